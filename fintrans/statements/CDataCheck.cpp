/*
 * Compares the totals entered in a statement with the sum of their items and records what does not
 * agree. A rule hands its signed terms to totalRule, which adds them up and builds the messages;
 * CheckZaimuTotal then looks up the entered total and passes any finding to AddErrLog. The period
 * comes from m_selYear, so it must be set before a rule runs. Values are read through
 * check::amount, and the rules treat blank, non-numeric and zero values alike as not entered. The
 * period accessors give an empty record for a period out of range, so callers need no index test.
 */
#include "CDataCheck.h"

#include "datacheck_p.h"

#include <conversion.h>
#include <resstrings.h>
#include <variant.h>

#include <cmath>

namespace fintrans {

namespace check {

// Dates are turned away by type before the numeric test. Zero is returned as a number; callers
// that want it to mean "nothing entered" use entered or test it themselves.
std::optional<vb::Decimal> amount(const vb::Variant &value)
{
    try {
        if (value.type() == vb::Variant::Type::Date || !vb::IsNumeric(value))
            return std::nullopt;
        return vb::CDec(value);
    } catch (...) {
        // A number beyond the Decimal range cannot be read: no number.
        return std::nullopt;
    }
}

// A negative amount counts as entered, a zero does not.
bool entered(const vb::Variant &value)
{
    const std::optional<vb::Decimal> number = amount(value);
    return number && !number->isZero();
}

// Cuts the fraction off towards zero: 1234.9 gives 1234 and -1.7 gives -1.
std::optional<vb::Decimal> wholeAmount(const vb::Variant &value)
{
    const std::optional<vb::Decimal> number = amount(value);
    if (!number)
        return std::nullopt;
    return vb::Fix(*number);
}

namespace {

// The empty record is static because it is returned by reference and must outlive the call. It is
// shared by all misses for the same record type and array size.
template<typename Record, std::size_t N>
const Record &periodRecord(const std::array<Record, N> &records, int p)
{
    static const Record empty{};
    return p >= 0 && std::size_t(p) < N ? records[std::size_t(p)] : empty;
}

} // namespace

const HojinZaimu &hojin(int p)
{
    return periodRecord(reviewData().gtHojinZaimu, p);
}

const KojinZaimu &kojin(int p)
{
    return periodRecord(reviewData().gtKojinZaimu, p);
}

const HojinSeparateItems &hojinSeparate(int p)
{
    return periodRecord(reviewData().gtHojinSeparateItems, p);
}

const KojinSeparateItems &kojinSeparate(int p)
{
    return periodRecord(reviewData().gtKojinSeparateItems, p);
}

const EquityChanges &equityChanges(int p)
{
    return periodRecord(reviewData().gtEquityChanges, p);
}

const BunsekiApplication &application(int p)
{
    return periodRecord(reviewData().gtBunsekiApplication, p);
}

// Goes by the period being worked on, not by a checker's SelYear; a period beyond the array counts
// as layout 0.
int currentLayoutType()
{
    const ReviewDataSet &data = reviewData();
    return data.gbytCurrentPeriod < data.glngZaimuLayoutType.size() ? data.glngZaimuLayoutType[data.gbytCurrentPeriod] : 0;
}

// Items are numbered straight through rows of 21: n = 45 is row 2, column 3. There is no range
// check, so n must lie within the array.
const vb::Variant &separateAmount(const HojinSeparateItems &items, int n)
{
    return items.Amount[std::size_t(n / 21)][std::size_t(n % 21)];
}

const vb::Variant &separateAmount(const KojinSeparateItems &items, int n)
{
    return items.Amount[std::size_t(n / 21)][std::size_t(n % 21)];
}

// Splits n as separateAmount does, so name n always belongs to amount n.
const QString &separateName(const HojinSeparateItems &items, int n)
{
    return items.Name[std::size_t(n / 21)][std::size_t(n % 21)];
}

const QString &separateName(const KojinSeparateItems &items, int n)
{
    return items.Name[std::size_t(n / 21)][std::size_t(n % 21)];
}

// Both ends are included, and a range with to below from adds nothing. The terms hold pointers
// into items, which must therefore stay alive and unchanged in place until the rule has run.
void addSeparate(QList<CDataCheck::Term> &terms, const HojinSeparateItems &items, int from, int to)
{
    for (int n = from; n <= to; ++n)
        terms.append({&separateAmount(items, n), 1});
}

void addSeparate(QList<CDataCheck::Term> &terms, const KojinSeparateItems &items, int from, int to)
{
    for (int n = from; n <= to; ++n)
        terms.append({&separateAmount(items, n), 1});
}

// Shifts each ASCII digit to its full-width form, so 7 (U+0037) becomes U+FF17. A minus sign stays
// as it is.
QString fullWidthNumber(int number)
{
    QString text = QString::number(number);
    for (QChar &c : text) {
        if (c.isDigit())
            c = QChar(char16_t(0xFF10 + (c.unicode() - u'0')));
    }
    return text;
}

} // namespace check

// Every value other than 1 and 2, not only 0, gets the label of the base period.
QString CDataCheck::yearLabel(qint32 selYear)
{
    switch (selYear) {
    case 1:
        return QStringLiteral("（前期）");
    case 2:
        return QStringLiteral("（前々期）");
    default:
        return QStringLiteral("（基準決算）");
    }
}

// Text and level are stored both in the two lists and in the log entry. All three must grow
// together, because errnum counts the log entries while ErrMessage and ErrLevel read the lists.
void CDataCheck::AddErrLog(const QString &text, qint32 level, qint32 kubun, qint32 viewForm, qint32 category1,
                           qint32 category2)
{
    m_messages.append(text);
    m_levels.append(level);
    CDataCheckLog *log = m_logs.Add();
    log->YearFlg = m_selYear;
    log->Kubun = kubun;
    log->ErrLog1 = text;
    log->Level = level;
    log->ViewForm = viewForm;
    log->Category1 = category1;
    log->Category2 = category2;
}

// Allows 999 yen of rounding for each of n item lines, with a and b in thousands of yen. For n = 3
// the limit is 2997: 100 against 102 differs by 2000 and passes, 100 against 103 differs by 3000
// and fails. With n = 0 the two must be equal.
bool CDataCheck::WithinTolerance(double a, double b, qint32 n)
{
    return std::fabs(a * 1000 - b * 1000) <= double(n) * 999;
}

// Items without a total give a level 1 finding, a total without items a level 0 one, and both
// together are compared within the tolerance. With neither, nothing is logged. The total is taken
// from the period in m_selYear; yearSelector only chooses the label, so the two should agree.
void CDataCheck::CheckZaimuTotal(double expected, qint32 toleranceCount, qint32 lineIndex, bool hasItems,
                                 const QString &noItemsText, const QString &mismatchText,
                                 const QString &noTotalText, qint32 part, qint32 yearSelector, qint32 viewForm,
                                 qint32 category1)
{
    const vb::Variant *total = nullptr;
    // A line outside the array gives no pointer, which is then handled like a total that was not
    // entered.
    const auto pick = [lineIndex](const auto &values) -> const vb::Variant * {
        return lineIndex >= 0 && std::size_t(lineIndex) < values.size() ? &values[std::size_t(lineIndex)] : nullptr;
    };
    switch (part) {
    case kPartHojinBS:
        total = pick(check::hojin(m_selYear).BS);
        break;
    case kPartHojinPL:
        total = pick(check::hojin(m_selYear).PL);
        break;
    case kPartKojinBS:
        total = pick(check::kojin(m_selYear).BS);
        break;
    case kPartKojinPL:
        total = pick(check::kojin(m_selYear).PL);
        break;
    default:
        return;
    }
    const qint32 kubun = part == kPartKojinBS || part == kPartKojinPL ? 2 : 1;
    const QString label = yearLabel(yearSelector);
    const std::optional<vb::Decimal> value = total ? check::amount(*total) : std::nullopt;
    if (!value || value->isZero()) {
        // An empty noTotalText switches this finding off; totalRule uses that for items that
        // cancel out.
        if (hasItems && !noTotalText.isEmpty())
            AddErrLog(label + noTotalText, 1, kubun, viewForm, category1, -1);
        return;
    }
    if (hasItems) {
        if (!WithinTolerance(expected, value->toDouble(), toleranceCount))
            AddErrLog(label + mismatchText, 1, kubun, viewForm, category1, -1);
    } else {
        AddErrLog(label + noItemsText, 0, kubun, viewForm, category1, -1);
    }
}

// Adds up in Decimal, so that items which cancel out give exactly 0 for the zeroSum test. The
// tolerance uses the caller's toleranceCount, not the number of items found to be entered.
void CDataCheck::totalRule(const QList<Term> &items, qint32 toleranceCount, qint32 totalIndex, qint32 part,
                           bool zeroSum, const RuleTexts &texts, qint32 viewForm, qint32 category1)
{
    vb::Decimal sum;
    int enteredCount = 0;
    for (const Term &term : items) {
        const std::optional<vb::Decimal> value = check::amount(*term.value);
        if (!value || value->isZero())
            continue;
        // Counted apart from the sum, since entered items can add up to 0 and must not look like
        // no items. Terms of 500 with sign 1 and 200 with sign -1 give a sum of 300 and a count of
        // 2.
        ++enteredCount;
        sum += term.sign < 0 ? -*value : *value;
    }
    const QString body = QStringLiteral("が入力されていません。千円単位入力で内訳科目が全て千円以下の場合は入力の必要はありません。　");
    const QString noItems = texts.heading + u' ' + texts.missing + body;
    const auto mismatch = [&texts](const QString &computed, const QString &heading) -> QString {
        return heading + u' ' + texts.total + QStringLiteral("に入力されている金額と実際に計算した") + computed
            + QStringLiteral("の金額の差が(内訳科目数×999円)の誤差範囲を超えています。　");
    };
    const QString noTotal = texts.heading + u' ' + (texts.noTotalName.isEmpty() ? texts.total : texts.noTotalName)
        + QStringLiteral("が入力されていません。　");

    if (zeroSum && enteredCount > 0 && sum.isZero()) {
        // Items that cancel out need no total; an entered total must still match them.
        const QString computed = texts.zeroSumComputed.isEmpty() ? texts.computed : texts.zeroSumComputed;
        const QString heading = texts.zeroSumHeading.isEmpty() ? texts.heading : texts.zeroSumHeading;
        // The empty text in place of noTotal is what exempts a missing total. An entered one is
        // compared with 0: with a toleranceCount of 5, a total of 4 passes (4000 against 4995) and
        // one of 5 is reported.
        CheckZaimuTotal(0.0, toleranceCount, totalIndex, true, noItems, mismatch(computed, heading), QString(), part,
                        m_selYear, viewForm, category1);
        return;
    }
    CheckZaimuTotal(sum.toDouble(), toleranceCount, totalIndex, enteredCount > 0, noItems, mismatch(texts.computed, texts.heading),
                    noTotal, part, m_selYear, viewForm, category1);
}

QString CDataCheck::GetHendoItemName(qint32 item)
{
    // Indexed by item, 0 to 18. The zeros at 6 and 7 only hold the places of the two reserve
    // columns, which return before the table is used.
    static const int kIds[] = {1804, 1805, 1807, 1808, 1809, 1811, 0, 0, 1815, 1816,
                               1817, 1818, 1819, 1820, 1821, 1822, 1823, 1802, 1803};
    if (item < 0 || item > 18)
        return QString();
    if (item == 6 || item == 7) {
        // The two free reserve columns are named by the period being worked on, not the one
        // under check: the changes statement shows them with that period's names.
        const ReviewDataSet &data = reviewData();
        const int period = data.gbytCurrentPeriod;
        const EquityChanges &changes = check::equityChanges(period);
        const HojinZaimu &statements = check::hojin(period);
        return item == 6 ? changes.ColumnName[0] + statements.BSName[109] : changes.ColumnName[1] + statements.BSName[110];
    }
    return resString(kIds[item]);
}

} // namespace fintrans
