// The SS social items of the review-data import: the insurance flags file "Dispdata\KeishinF",
// the social-items ledger and the accountants.

#include "mdlConvertSSToKs.h"
#include "sspath.h"
#include "ssreviewstep.h"

#include <libraryhooks.h>
#include <mdlFileExist.h>
#include <reviewdata.h>
#include <reviewfixups.h>

#include <decimal.h>

#include <QFileInfo>

#include <bit>
#include <cmath>

namespace fintrans::mdlConvertSSToKs {

using namespace ssreview;
namespace common = mdlConvertSSCommon;

namespace {

const LedgerStep kShakaisei{u"KEN17", u"経審社会性", {}, common::TableLog::NoReadLine};
const LedgerStep kKeirishi{u"KENKIN", u"計理士", {56}};

constexpr int kKeirishiEntries = 5;
// The company records of "Dispdata\KeishinF".
constexpr qint64 kKeishinRecordLength = 1024;

// Enrolled 1 and exempt 3 of the insurance flags are 1 and 2 of the welfare flags.
quint8 welfareOfInsurance(qint32 insurance)
{
    return insurance == 1 ? 1 : insurance == 3 ? 2 : 0;
}

// The numeric value of a packed field as plain number text, "0" for an empty field.
QString amountText(const QString &text)
{
    const std::optional<vb::Decimal> value = vb::Decimal::parse(text.trimmed());
    return value ? value->toString() : QStringLiteral("0");
}

// A text field of the KeishinF record: cut at its first NUL and trimmed.
QString recordText(const SsLedgerFile &file, qint64 offset, int count)
{
    return common::ReadText(file, offset, count, true).trimmed();
}

} // namespace

qint32 DecodeSingleCount(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    // The stored bytes are the upper three of a little-endian single; the lowest is 0.
    std::array<unsigned char, 4> little{};
    for (int i = 0; i < 3 && i < bytes.size(); ++i)
        little[std::size_t(i + 1)] = static_cast<unsigned char>(bytes.at(i));
    const quint32 bits = quint32(little[0]) | quint32(little[1]) << 8 | quint32(little[2]) << 16 | quint32(little[3]) << 24;
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value) || value < 0 || value > 999 || std::trunc(value) != value)
        return 0;
    return qint32(value);
}

bool ReadKeishinF(const QString &rootList, const QString &corpCode)
{
    QString relative = QStringLiteral("Dispdata\\KeishinF");
    QString folder;
    const QString root = common::FindRootPath(rootList, relative, folder);
    if (root.isEmpty())
        return true;
    const QString path = resolveSsPath(root, relative);
    // Checked before it is searched: a last record cut inside its company code hides that
    // company, whose flags would otherwise be left out without a word.
    if (PathExists(path)) {
        const qint64 size = QFileInfo(path).size();
        if (size % kKeishinRecordLength != 0)
            common::NoteCutLedger(path, QStringLiteral("KeishinF"), size, kKeishinRecordLength);
    }
    const qint64 record = common::FindCorpRecord(path, corpCode);
    if (record < 0)
        return true;
    if (!PathExists(path))
        return false;
    const SsLedgerFile file = SsLedgerFile::open(path);
    if (!file.isOpen())
        return false;
    common::LogReadRecord(path, record);

    ReviewDataSet &d = reviewData();
    review::KeisinKindRecord &kind = d.gtKeisinApplication[0].Kind;
    static constexpr std::pair<qint64, int> kWelfare[] = {{13, 1}, {14, 1}, {15, 2}, {17, 1}, {18, 1}, {19, 1}, {20, 1}};
    for (std::size_t i = 0; i < std::size(kWelfare); ++i)
        setFitting(kind.KindSwitch[i], recordText(file, record + kWelfare[i].first, kWelfare[i].second));

    // Deaths and injuries of the previous year and the year before, three types each. The
    // counts take the even elements, each group's total follows the twelve counts.
    static constexpr qint64 kGroups[4] = {22, 38, 54, 70};
    for (int group = 0; group < 4; ++group) {
        float total = 0;
        for (int type = 0; type < 3; ++type) {
            const qint64 offset = record + kGroups[group] + 4 * type;
            const float count = float(DecodeSingleCount(common::ReadBytes(file, offset, 3)));
            kind.Field2[std::size_t(2 * (3 * group + type))] = count;
            total += count;
        }
        kind.Field2[std::size_t(24 + 2 * group)] = total;
    }

    for (int grade = 0; grade < 3; ++grade)
        setFitting(kind.Field3[std::size_t(grade)], recordText(file, record + 85 + 4 * grade, 4));
    setFitting(d.glngReviewOptions[3], recordText(file, record + 775, 4));

    SetWelfareItems(d.gtOtherReviewItems[0], kind.KindSwitch, d.glngReviewOptions[3]);
    return true;
}

bool ReadKeishinShakaisei(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kShakaisei, [](const LedgerTable &table) {
        ReviewDataSet &d = reviewData();
        review::OtherReviewItems &items = d.gtOtherReviewItems[0];
        review::KeisinApplication &application = d.gtKeisinApplication[0];
        for (int i = 0; i < 5; ++i)
            setFitting(items.Field7[std::size_t(i)], packed(table, 31 + 117 * i, 4));

        // Flags 2, 4 and 5 stay: insurance flag 3 does not tell which of them applies.
        auto &welfare = application.Kind.KindSwitch;
        welfare[0] = welfareOfInsurance(items.Field7[0]);
        welfare[1] = welfareOfInsurance(items.Field7[1]);
        welfare[3] = items.Field7[2] == 1 ? 1 : 0;
        welfare[6] = items.Field7[4] == 1 ? 1 : 0;

        review::KeisinTradeFlags &flags = application.TradeFlags;
        setFitting(flags.Field7, packed(table, 616, 4));
        flags.Field8[0] = numberOf(packed(table, 733, 4)) == 1 ? 0 : 1;
        for (int part = 0; part < 3; ++part)
            setFitting(flags.Field8[std::size_t(1 + part)], packed(table, 744 + 11 * part, 4));
        setFitting(flags.Field9.Year, packed(table, 861, 4));
        setFitting(flags.Field9.Month, packed(table, 872, 4));
        flags.Field10 = trimmedText(table, 1022, 20);

        setFitting(items.Field8, packed(table, 1084, 4));
        setFitting(items.Field9[0], packed(table, 1201, 4));
        setFitting(items.Field9[1], packed(table, 1318, 4));
        setFitting(items.Field10, packed(table, 1435, 4));
        setFitting(application.Kind.Field3[0], packed(table, 1552, 4));
        setFitting(application.Kind.Field3[1], packed(table, 1669, 4));
        items.Field11[0] = amountText(packed(table, 1947, 8));
        d.gtOtherReviewItems[1].Field11[0] = amountText(packed(table, 2064, 8));
    });
}

bool ReadKeirishi(const QString &rootList, const QString &corpCode)
{
    return runLedgerStep(rootList, corpCode, kKeirishi, [](const LedgerTable &table) {
        const int length = converterSettings().glngSSSystemVersion < 2 ? 56 : 58;
        auto &accountants = reviewData().gtKeisinApplication[0].Kind.Phones;
        for (int i = 0; i < kKeirishiEntries; ++i) {
            const qint64 base = qint64(length) * i;
            // Only records the table holds: the grade, the last field, ends at byte 55.
            if (base + 55 > table.file.size())
                break;
            PhoneNumber &entry = accountants[std::size_t(i)];
            entry.Area = trimmedText(table, base + 1, 24);
            entry.Exchange = trimmedText(table, base + 25, 22);
            entry.Number = trimmedText(table, base + 47, 8);
        }
    });
}

} // namespace fintrans::mdlConvertSSToKs
