// The company-data and analysis-application checks (CDataCheck::CheckCompanyData and
// CheckBunsekiDataEasy), run once before the statements of the periods.

#include "CDataCheck.h"

#include "datacheck_p.h"

#include <conversion.h>
#include <date.h>

namespace fintrans {

namespace check {

// Walks from the base period to older ones and adds up their lengths. The periods are not compared
// with each other, so gaps or overlaps between them do not change the result.
bool PeriodsCoverMonths(qint32 months)
{
    const FiscalPeriods &periods = reviewData().gtFiscalPeriods;
    qint64 sum = 0;
    for (int p = 0; p < kPeriods; ++p) {
        const QString &start = periods.StartDate[std::size_t(p)];
        const QString &end = periods.EndDate[std::size_t(p)];
        // Enough months would already have returned true, so a missing date here means the
        // unbroken run of periods is too short.
        if (start.isEmpty() || end.isEmpty())
            return false;
        const std::optional<vb::Date> from = vb::parseDateText(start);
        const std::optional<vb::Date> to = vb::parseDateText(end);
        // A date text that is no date ends the walk as the failed conversion did.
        if (!from || !to)
            return false;
        // Counts calendar months with both ends included and ignores the days: April 2023 to March
        // 2024 gives (2024 * 12 + 3) - (2023 * 12 + 4) + 1 = 12.
        sum += (qint64(vb::Year(*to)) * 12 + vb::Month(*to)) - (qint64(vb::Year(*from)) * 12 + vb::Month(*from)) + 1;
        // Stopping here means that older periods need no dates once the requirement is met; three
        // full years satisfy 36 months.
        if (sum >= months)
            return true;
    }
    return false;
}

} // namespace check

namespace {

// Logs the same must-fix finding at both places where the value may be entered, so that the user
// can be led to either form.
void addTwice(CDataCheck &c, const char *text, int applicationItem, int companyItem)
{
    const QString message = QString::fromUtf8(text);
    c.AddErrLog(message, 1, 1, kFormAnalysis, applicationItem);
    c.AddErrLog(message, 1, 1, kFormCompany, companyItem);
}

// Reads three date parts that lie `stride` bytes apart; with stride 3 these are bytes 0, 3 and 6.
// One zero part is enough to make the date incomplete.
bool anyZero(const quint8 *parts, int stride)
{
    return parts[0] == 0 || parts[stride] == 0 || parts[2 * stride] == 0;
}

// "A value is entered": a text whose whole-number value is not 0; a text that is no number
// counts as entered.
bool valueEntered(const QString &text)
{
    // An empty text is neither entered nor zero; amountRule relies on this to give a missing
    // amount its own wording.
    if (text.isEmpty())
        return false;
    if (!vb::IsNumeric(text))
        return true;
    try {
        return vb::CLng(vb::Variant(text)) != 0;
    } catch (...) {
        return true;   // beyond a Long: certainly not 0
    }
}

// "The value is zero": a text whose value is 0; a text that is no number counts as zero.
bool valueZero(const QString &text)
{
    if (text.isEmpty())
        return false;
    const std::optional<vb::Decimal> value = check::amount(vb::Variant(text));
    return !value || value->isZero();
}

// The three wordings of one amount rule, as UTF-8 literals that amountRule puts behind the
// period's prefix.
struct AmountTexts
{
    const char *markedButEntered;
    const char *empty;
    const char *zero;
};

// Checks an amount against its "there was none" mark. A mark beside an entered amount is a
// contradiction and must be fixed; without the mark, an empty or zero amount is only a warning. A
// marked amount that is empty or 0 gives no finding.
void amountRule(CDataCheck &c, const QString &prefix, bool marked, const QString &text, const AmountTexts &texts,
                int category)
{
    if (marked) {
        if (valueEntered(text))
            c.AddErrLog(prefix + QString::fromUtf8(texts.markedButEntered), 1, 1, kFormAnalysis, category);
    } else if (text.isEmpty()) {
        c.AddErrLog(prefix + QString::fromUtf8(texts.empty), 0, 1, kFormAnalysis, category);
    } else if (valueZero(text)) {
        c.AddErrLog(prefix + QString::fromUtf8(texts.zero), 0, 1, kFormAnalysis, category);
    }
}

} // namespace

// Most values here can stand in either the analysis application or the company data, so a finding
// arises only when both are missing. The application is that of the base period, whichever period
// is selected.
void CDataCheck::CheckCompanyData()
{
    const ReviewDataSet &data = reviewData();
    const BunsekiApplication &a = check::application(0);
    const CompanyInfo &company = data.gtCompanyInfo;

    if (a.TradeName.isEmpty() && company.Names[0].isEmpty())
        addTwice(*this, "[経営状況分析申請書] 商号または名称 と、[会社情報] 会社名 のどちらも入力されていません。どちらかを必ず入力して下さい。", 37, 13);
    if (a.PreviousApplication(0, 0).isEmpty() && company.LicenceNo[0].isEmpty())
        addTwice(*this, "[経営状況分析申請書] 申請時の許可番号－大臣知事コード と、[会社情報 申請先・許可業種] 許可番号 のどちらも入力されていません。どちらかを必ず入力して下さい。", 18, 14);
    // A kind of 0 means not chosen. Either of the two company kinds is enough to make up for the
    // application's missing one.
    if (a.PreviousLicenceKind[0] == 0 && company.LicenceKind[0] == 0 && company.LicenceKind[1] == 0)
        addTwice(*this, "[経営状況分析申請書] 申請時の許可番号－般・特の区分 と、[会社情報 申請先・許可業種] 許可の般・特の区分 のどちらも選択されていません。どちらかを必ず選択して下さい。", 19, 15);
    if (a.PreviousApplication(0, 1).isEmpty() && company.LicenceNo[1].isEmpty())
        addTwice(*this, "[経営状況分析申請書] 申請時の許可番号－許可年度 と、[会社情報 申請先・許可業種] 許可年度 のどちらも入力されていません。どちらかを必ず入力して下さい。", 20, 16);
    if (a.PreviousLicenceNumber[0].isEmpty() && company.LicenceNumber.isEmpty())
        addTwice(*this, "[経営状況分析申請書] 申請時の許可番号－許可番号 と、[会社情報 申請先・許可業種] 許可番号 のどちらも入力されていません。どちらかを必ず入力して下さい。", 21, 17);

    const FiscalPeriods &periods = data.gtFiscalPeriods;
    // The three parts of this date are adjacent, hence stride 1. An incomplete date is accepted as
    // long as the base period has an end date.
    if (anyZero(a.Field5.data(), 1) && periods.EndDate[0].isEmpty())
        addTwice(*this, "[経営状況分析申請書] 審査基準日 と、[会社情報 決算期] 決算期日 のどちらも入力されていません。どちらかを必ず入力して下さい。", 23, 4);

    const BunsekiKikan &kikan = data.gtBunsekiKikan[0];
    const QString &processingClass = kikan.Field5[0];
    // From class 3 upwards only the start and end of the review-target year are required. An empty
    // or lower class takes one of the branches below, which look at the length of the fiscal
    // history instead.
    if (!processingClass.isEmpty() && vb::Val(processingClass) >= 3) {
        // The review-target year's own dates stand in for the fiscal period; the three parts
        // of the first year's date lie three bytes apart.
        if (anyZero(kikan.Field3.data(), 3) && periods.StartDate[0].isEmpty())
            addTwice(*this, "[経営状況分析申請書] 審査対象営業年度－期間（自）と、[会社情報 決算期] 決算期日（自）のどちらも入力されていません。どちらかを必ず入力して下さい。", 24, 2);
        if (anyZero(kikan.Field4.data(), 3) && periods.EndDate[0].isEmpty())
            addTwice(*this, "[経営状況分析申請書] 審査対象営業年度－期間（至）と、[会社情報 決算期] 決算期日（至）のどちらも入力されていません。どちらかを必ず入力して下さい。", 25, 4);
    } else if (check::application(data.gbytCurrentPeriod).Field7 == 1) {
        // Field7 of the current period's application decides the length needed: 12 months when it
        // is 1, otherwise 36.
        if (!check::PeriodsCoverMonths(12))
            AddErrLog(QStringLiteral("[会社情報 決算期] 決算期間が正しく入力されていません。基準決算、及び前期以前の決算期日を正しく入力してください。(※設立後、初回の決算で12ヶ月に満たない場合を除く)"),
                      1, 1, kFormCompany, 2);
    } else if (!check::PeriodsCoverMonths(36)) {
        AddErrLog(QStringLiteral("[会社情報 決算期] 決算期間が正しく入力されていません。基準決算、及び前期以前の決算期日を正しく入力してください。(※設立後の営業期間が36ヶ月に満たない場合を除く)"),
                  1, 1, kFormCompany, 2);
    }

    // One row for each of the periods 0 to 2, picked by the loop index below. Only the base
    // period's missing date must be fixed; the two earlier ones are warnings and share an item
    // number.
    const struct { const char *text; int level, category; } appropriation[] = {
        {"[会社情報 決算期] 利益処分日 が入力されていません。", 1, 6},
        {"（※記入の必要がある場合のみ）[会社情報 決算期] 前期利益処分日 が入力されていません。", 0, 7},
        {"（※記入の必要がある場合のみ）[会社情報 決算期] 前々期利益処分日 が入力されていません。", 0, 7},
    };
    for (int p = 0; p < 3; ++p) {
        // The date is asked for only under the old layout and when the company kind is not 2; both
        // are tested period by period, so a mix of layouts is handled.
        if (data.glngZaimuLayoutType[std::size_t(p)] == 0 && check::application(p).CompanyKind != 2
            && periods.ProfitDate[std::size_t(p)].isEmpty())
            AddErrLog(QString::fromUtf8(appropriation[p].text), appropriation[p].level, 1, kFormCompany,
                      appropriation[p].category);
    }
}

// Checks two amounts for each period from the base period to `last`. Each has its own mark and
// goes through amountRule, so both follow the same pattern of contradiction, missing and zero.
void CDataCheck::CheckBunsekiDataEasy(qint32 last)
{
    const ReviewDataSet &data = reviewData();
    const AmountTexts depreciation = {
        "『当期の減価償却実施額はありません』にチェックが付けられていますが、金額が入力されています。",
        "当期減価償却実施額 が入力されていません。当期の減価償却実施額が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『当期の減価償却実施額はありません』にチェックをつけて下さい。",
        "当期減価償却実施額 が入力されていません。当期の減価償却実施額が無かった場合でQuen TZRに電子申請していただく場合は『当期の減価償却実施額はありません』にチェックをつけて下さい。",
    };
    const AmountTexts previousDepreciation = {
        "『前期の減価償却実施額はありません』にチェックが付けられていますが、金額が入力されています。",
        "前期減価償却実施額 が入力されていません。前期の減価償却実施額が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『前期の減価償却実施額はありません』にチェックをつけて下さい。",
        "前期減価償却実施額 が入力されていません。前期の減価償却実施額が無かった場合でQuen TZRに電子申請していただく場合は『前期の減価償却実施額はありません』にチェックをつけて下さい。",
    };
    const AmountTexts discountedNotes = {
        "『当期の受取手形割引高はありません』にチェックが付けられていますが、金額が入力されています。",
        "受取手形割引高 が入力されていません。当期の受取手形割引高が無かった場合はゼロを入力し、Quen TZRに電子申請していただく場合は『当期の受取手形割引高はありません』にチェックをつけて下さい。",
        "受取手形割引高 が入力されていません。当期の受取手形割引高が無かった場合でQuen TZRに電子申請していただく場合は『当期の受取手形割引高はありません』にチェックをつけて下さい。",
    };
    // The flags hold room for 21 periods in each of their two groups.
    for (int p = 0; p <= last && p <= 20; ++p) {
        // The period is named only when several are checked; with `last` 0 the heading stands
        // alone.
        const QString prefix = QStringLiteral("[経営状況分析申請書] ") + (last > 0 ? yearLabel(p) : QString());
        amountRule(*this, prefix, data.gbytBunsekiZeroFlags[std::size_t(p)] == 1, check::application(p).Depreciation[0],
                   depreciation, 45);
        // The second group of marks follows the first 21, so period 3 has its marks at 3 and 24.
        const bool secondMark = data.gbytBunsekiZeroFlags[std::size_t(21 + p)] == 1;
        // With calculation way 3 the second mark refers to the previous period's depreciation,
        // which is the first amount of application p + 1. Past the last stored period that record
        // reads as empty. In the other ways the mark refers to the period's discounted notes, and
        // both cases use item 46.
        if (data.glngZaimuCalcWay[std::size_t(p)] == 3)
            amountRule(*this, prefix, secondMark, check::application(p + 1).Depreciation[0], previousDepreciation, 46);
        else
            amountRule(*this, prefix, secondMark, check::application(p).DiscountedNotes[0], discountedNotes, 46);
    }
}

} // namespace fintrans
