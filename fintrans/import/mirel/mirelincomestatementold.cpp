// The corporation profit and loss of one old-layout year of the customer-management (Mirel)
// import.

#include "mirelold.h"
#include "mirelstatements.h"

#include <decimal.h>
#include <reviewdata.h>
#include <variantops.h>
#include <vberror.h>

namespace fintrans {

namespace {

struct PlLine
{
    int line;
    qint32 code;           // 0 writes a decimal 0
    int nameSlot = -1;     // the row's name goes there
    bool evenUnnamed = false;
};

// Lines after the cost of sales, up to the expense tail.
const PlLine kAfterTail[] = {
    {36, 445}, {37, 468}, {38, 469}, {39, 470}, {40, 471, 45}, {42, 472}, {43, 479}, {44, 480},
    {45, 0}, {46, 0}, {47, 481, 52}, {48, 482, 53}, {49, 483}, {50, 488}, {51, 489}, {52, 490},
    {53, 491, 58, true}, {54, 492, 59, true}, {55, 493, 60}, {56, 494}, {57, 499}, {58, 500},
    {59, 501, 64, true}, {60, 502, 65}, {61, 503}, {62, 509}, {63, 510}, {64, 511}, {65, 512},
};
const PlLine kLast[] = {{67, 519}, {68, 520}, {69, 0}, {70, 521}, {71, 522}, {72, 0}, {73, 523}, {74, 524}, {75, 529}};

// The tail of the selling and administrative expenses by what CD438 holds: lines 26-32 with
// their source accounts (0: not written), and the name slots of lines 27, 30, 31, 32.
struct Tail
{
    qint32 codes[7];
};
const Tail kTailNoUse{{437, 441, 439, 440, 442, 443, 444}};
const Tail kTailDevelopment{{437, 441, 439, 440, 443, 444, 0}};   // 26 is the sum of 437 and 438
const Tail kTailTaxes{{437, 440, 438, 439, 441, 443, 444}};

MirelZaihyo *row(qint32 code)
{
    return mirelStatements().gcolKsZaihyo.rows.ofCode(code);
}

} // namespace

bool MapMirelIncomeStatementOld(int year)
{
    if (year < 0 || year > 4)
        return false;
    HojinZaimu &z = reviewData().gtHojinZaimu[size_t(year)];
    z.PL.fill(vb::Variant(qint16(0)));
    if (mirelStatements().gcolKsZaihyo.rows.Count() == 0)
        return false;
    z.PLName[1] = QStringLiteral("(1) 完成工事");
    z.PLName[4] = QStringLiteral("(2) 兼業事業");

    // A missing row leaves its line at 0 and its name slot as it was.
    auto place = [&](const PlLine &l) {
        if (l.code == 0) {
            z.PL[size_t(l.line)] = vb::Variant(vb::Decimal(0));
            return;
        }
        const MirelZaihyo *r = row(l.code);
        if (!r)
            return;
        z.PL[size_t(l.line)] = vb::Variant(r->Value);
        if (l.nameSlot >= 0 && (l.evenUnnamed || !r->Name.isEmpty()))
            z.PLName[size_t(l.nameSlot)] = r->Name;
    };
    auto sum = [&](int line, int a, int b) {
        try {
            z.PL[size_t(line)] = z.PL[size_t(a)] + z.PL[size_t(b)];
        } catch (const vb::Error &) {
        }
    };

    for (const PlLine &l : {PlLine{0, 400}, PlLine{3, 401}, PlLine{6, 409}, PlLine{1, 410}, PlLine{4, 411}})
        place(l);
    sum(2, 0, 1);
    sum(5, 3, 4);
    for (int i = 0; i <= 18; ++i)
        place(PlLine{7 + i, 418 + i});

    // A missing CD438 fails both the mark and the name test and so falls into the development-
    // cost case on purpose: lines 27-31 are written as there, and line 26 stays 0 because its
    // sum cannot be formed.
    const MirelZaihyo *c438 = row(438);
    const Tail *tail = nullptr;
    if (c438 && c438->NoUse)
        tail = &kTailNoUse;
    else if (!c438 || c438->Name == QStringLiteral("開発費償却"))
        tail = &kTailDevelopment;
    else if (c438->Name == QStringLiteral("租税公課"))
        tail = &kTailTaxes;
    if (tail) {
        const qint32 *c = tail->codes;
        if (tail == &kTailDevelopment) {
            if (const MirelZaihyo *a = row(437); a && c438)
                z.PL[26] = vb::Variant(a->Value + c438->Value);
        } else {
            place(PlLine{26, c[0]});
        }
        place(PlLine{27, c[1], 31, true});
        place(PlLine{28, c[2]});
        place(PlLine{29, c[3]});
        place(PlLine{30, c[4], 34});
        place(PlLine{31, c[5], 35});
        if (c[6] != 0) {
            if (const MirelZaihyo *r = row(c[6]); r && !r->Name.isEmpty())
                place(PlLine{32, c[6], 36});
        }
    }

    for (const PlLine &l : kAfterTail)
        place(l);
    sum(66, 64, 65);
    for (const PlLine &l : kLast)
        place(l);
    const auto stemInto = [&](qint32 code, const QString &suffix, int slot) {
        if (const MirelZaihyo *r = row(code); r && r->Name.endsWith(suffix))
            z.PLName[size_t(slot)] = r->Name.left(r->Name.size() - suffix.size());
    };
    stemInto(521, QStringLiteral("準備金取崩額"), 79);
    stemInto(522, QStringLiteral("積立金取崩額"), 80);
    return true;
}

} // namespace fintrans
