// The profit appropriation of one old-layout year of the customer-management (Mirel) import,
// with the dividend per share read from the text of its account.

#include "mirelold.h"
#include "mirelstatements.h"

#include <decimal.h>
#include <reviewdata.h>
#include <sjis.h>

namespace fintrans {

namespace {

struct ApLine
{
    int line;
    qint32 code;           // 0 writes a decimal 0
    int nameSlot = -1;     // the name without `suffix` goes there when it ends with it
    const char *suffix = nullptr;
};

const ApLine kHead[] = {
    {0, 600}, {1, 601, 31, "準備金取崩額"}, {2, 602, 32, "積立金取崩額"},
    {3, 603}, {4, 608}, {5, 609}, {6, 610}, {7, 611},
};
const ApLine kTail[] = {
    {8, 613}, {9, 614}, {10, 0}, {11, 616, 34, "積立金"}, {12, 617}, {13, 629},
    {14, 630, 35, "準備金取崩額"}, {15, 631, 36, "積立金取崩額"}, {16, 0}, {17, 0},
    {18, 632}, {19, 0}, {20, 638}, {21, 639},
};

// The dividend per share in yen and sen from a name such as a six-character prefix followed by
// "５円５０銭": the yen as they stand, the sen narrowed.
void dividend(HojinZaimu &z, const QString &name)
{
    QString rest = name;
    const qsizetype yen = name.indexOf(QStringLiteral("円")) + 1;   // 1-based, 0 when absent
    if (yen > 6) {
        z.Appr[22] = vb::Variant(name.mid(6, yen - 7));
        rest = sjis::toNarrow(name.mid(yen));
    }
    const qsizetype sen = rest.indexOf(QStringLiteral("銭"));
    if (sen >= 0) {
        QString s = rest.left(sen);
        while (s.startsWith(QLatin1Char(' ')))
            s.remove(0, 1);
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        z.Appr[23] = vb::Variant(sjis::toNarrow(s));
    }
}

} // namespace

bool MapMirelAppropriationOld(int year)
{
    if (year < 0 || year > 4)
        return false;
    HojinZaimu &z = reviewData().gtHojinZaimu[size_t(year)];
    z.Appr.fill(vb::Variant(qint16(0)));
    MirelZaihyos &rows = mirelStatements().gcolKsZaihyo;
    if (rows.rows.Count() == 0)
        return false;

    // Each line on its own: a missing account leaves its line at 0 and its name slot as it was.
    // (The lines after the dividend are placed one by one too, so one absent account does not
    // leave the rest of the statement empty.)
    auto place = [&](const ApLine &l) {
        if (l.code == 0) {
            z.Appr[size_t(l.line)] = vb::Variant(vb::Decimal(0));
            return;
        }
        const MirelZaihyo *r = rows.rows.ofCode(l.code);
        if (!r)
            return;
        z.Appr[size_t(l.line)] = vb::Variant(r->Value);
        const QString suffix = l.suffix ? QString::fromUtf8(l.suffix) : QString();
        if (l.nameSlot >= 0 && r->Name.endsWith(suffix))
            z.ApprName[size_t(l.nameSlot)] = r->Name.left(r->Name.size() - suffix.size());
    };
    for (const ApLine &l : kHead)
        place(l);
    if (const MirelZaihyo *r = rows.rows.ofCode(612); r && !r->Name.isEmpty())
        dividend(z, r->Name);
    for (const ApLine &l : kTail)
        place(l);
    return true;
}

} // namespace fintrans
