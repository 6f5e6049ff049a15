/*
 * Fills the shared review data set from one company's rows, then loads the statements of its
 * business years. ConvertClicksToKs opens the company and application rows once, passes them
 * through the review steps and ends with a loop over the years. ReadBunsekiShinsei is the first of
 * those steps. It copies from the company record already held in gtCompanyInfo as well as from the
 * database, so that record has to be filled before the driver runs. The small text and date
 * helpers turn stored values into the marks, readings and era bytes the data set keeps.
 */
#include "mdlConvertClicksToKs.h"

#include "clicksreportfile.h"
#include "mdlConvertClicksToZaimu.h"

#include <clicksaccess.h>

#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlFileIOOld.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <MdlErrTrap.h>

#include <conversion.h>
#include <date.h>
#include <format.h>

namespace fintrans {

using clicks::assign;
using clicks::assignColumn;
using clicks::present;
using database::Recordset;

namespace {

// Column names in this database are Japanese, so the literals are decoded explicitly as UTF-8 and
// do not depend on the system's code page.
QString columnName(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Era year, month and day of a date as the era formats give them.
struct EraParts final
{
    int year = 0;
    int month = 0;
    int day = 0;
};

// The year counts within the era, not from year 0: 1 April 2010 gives 22, 4, 1. That is why each
// part fits the single byte setEraBytes stores.
EraParts eraParts(vb::Date date)
{
    return {vb::Format(vb::Variant(date), "e").toInt(), vb::Month(date), vb::Day(date)};
}

// Sets three era-date bytes from a value that holds a date; leaves them when it holds none.
void setEraBytes(const std::optional<vb::Variant> &value, quint8 &year, quint8 &month, quint8 &day)
{
    if (!value)
        return;
    if (const std::optional<vb::Date> date = clicks::dateOf(*value)) {
        const EraParts parts = eraParts(*date);
        year = quint8(parts.year);
        month = quint8(parts.month);
        day = quint8(parts.day);
    }
}

// The IsNumeric test has to come first, because only text that passes it is handed to CDec. Empty
// text therefore counts the same as "0" or "0.00".
bool zeroOrNoNumber(const QString &amount)
{
    return !vb::IsNumeric(amount) || vb::CDec(vb::Variant(amount)) == vb::Decimal();
}

} // namespace

// A type outside 1 to 7 gives an empty mark and returns the name unchanged; the range test also
// protects the array read, whose index is corpType - 1. Every position other than 1, including 0,
// puts the mark behind. Type 2 with position 1 turns "甲" into "（有）甲", and position 2 gives "甲（有）".
QString AddCorpTypeMark(const QString &name, qint32 corpType, qint32 position)
{
    static const char *const marks[] = {"（株）", "（有）", "（資）", "（名）", "（同）", "（業）", "（企）"};
    const QString mark = corpType >= 1 && corpType <= 7 ? QString::fromUtf8(marks[corpType - 1]) : QString();
    return position == 1 ? mark + name : name + mark;
}

QString GetBunsekiKikanText(qint32 agencyId)
{
    // The representatives' names are office holders' and change with them; the library ships
    // none, so the representative's part stays empty for every agency.
    const char *name = "Quen TZR 株式会社";
    const char *title = "代表取締役";
    // Ids without a case, such as 4, keep both initial values, and cases that set only a name keep
    // the initial title.
    switch (agencyId) {
    case 1: name = "財団法人 建設業情報管理センター"; title = "理事長"; break;
    case 2: name = "株式会社 マネージメント・データ・リサーチ"; break;
    case 3: name = ""; title = "理事長"; break;
    case 5: name = "有限会社 九州経営情報分析センター"; break;
    case 6: name = "株式会社 日本建設業分析センター"; break;
    case 7: name = "有限会社 北海道経営情報センター"; break;
    default: break;
    }
    // Both separators are written even when a part is empty, so splitting at # yields exactly
    // three parts, the last one empty. The caller relies on those positions.
    return QString::fromUtf8(name) + u'#' + QString::fromUtf8(title) + u'#';
}

// Works from the end because a half-width voiced mark follows its base letter: meeting the mark
// first tells the loop to take two characters as one piece. For "ｶﾞｷ" it converts "ｷ", then finds
// the mark at index 1, steps start back to 0 and converts "ｶﾞ" in one call. Each piece is
// prepended, which restores the reading order. A mark at index 0 has no base letter and is
// converted alone.
QString ToFullWidthReading(const QString &reading)
{
    QString built;
    qsizetype i = reading.size() - 1;
    while (i >= 0) {
        qsizetype start = i;
        const QChar c = reading.at(i);
        if ((c == QChar(0xFF9E) || c == QChar(0xFF9F)) && i > 0)
            start = i - 1;
        QString piece;
        ToFullWidthKana(piece, reading.mid(start, i - start + 1));
        built.prepend(piece);
        i = start - 1;
    }
    return built;
}

// Fills entry 0 of gtBunsekiApplication and gtBunsekiKikan from the application row, the company
// row and gtCompanyInfo. It returns true on every path, so it never stops the driver's chain of
// steps.
bool ReadBunsekiShinsei(qint32 corpCode, const Recordset &company, const Recordset &application)
{
    const std::optional<Recordset> found = clicks::open(
        QStringLiteral("SELECT * FROM [T_経営状況分析申請書] WHERE [会社コード] = ?"), {corpCode});
    // Having no application row is not a failure, but it skips the whole step, including the trade
    // name, address and licence dates that come from the company row.
    if (clicks::isEmpty(found))
        return true;
    // MoveFirst changes the cursor and found is const, so the step works on its own Recordset.
    Recordset rs = *found;
    rs.MoveFirst();
    ReviewDataSet &d = reviewData();
    CompanyInfo &info = d.gtCompanyInfo;
    BunsekiApplication &a = d.gtBunsekiApplication[0];
    BunsekiKikan &k = d.gtBunsekiKikan[0];
    const auto col = columnName;

    // The application date, with the date's own era.
    if (const auto value = present(rs, col("申請年月日"))) {
        // The pattern pads year, month and day to two digits: 1 April 2010 becomes 平成22年04月01日.
        if (const std::optional<vb::Date> date = clicks::dateOf(*value))
            info.Dates[5] = vb::Format(vb::Variant(*date), "gggee年mm月dd日");
    }

    // Index 0 of these fields takes the licence from gtCompanyInfo, and index 1 takes the one
    // stored with the previous application.
    a.PreviousApplication(0, 0) = info.LicenceNo[0];
    a.PreviousApplication(0, 1) = info.LicenceNo[1];
    // Packs two kind flags into one number: 1 for the first alone, 2 for the second alone, 3 for
    // both and 0 for neither.
    a.PreviousLicenceKind[0] = quint8(info.LicenceKind[1] * 2 + info.LicenceKind[0]);
    a.PreviousLicenceNumber[0] = info.LicenceNumber;

    if (const auto value = present(rs, col("前回申請時の知事コード")))
        assign(a.PreviousApplication(1, 0), [&] { return clicks::text(*value); });
    if (const auto value = present(rs, col("前回申請時の和暦")))
        assign(a.PreviousApplication(1, 1), [&] { return clicks::text(*value); });
    if (const auto value = present(rs, col("前回申請時の般特")))
        assign(a.PreviousLicenceKind[1], [&] { return clicks::byteOf(*value); });
    if (const auto value = present(rs, col("前回申請時の許可番号")))
        assign(a.PreviousLicenceNumber[1], [&] { return clicks::text(*value); });

    setEraBytes(present(rs, col("審査基準日")), a.Field5[0], a.Field5[1], a.Field5[2]);

    assignColumn(a.Field7, rs, col("前回の申請の有無"), clicks::byteOf);
    assignColumn(a.Field8[0], rs, col("連結財務諸表の提出義務今回"), clicks::byteOf);
    assignColumn(a.Field8[1], rs, col("連結財務諸表の提出義務前回"), clicks::byteOf);

    assignColumn(a.Depreciation[0], rs, col("当期減価償却実施額_単独決算"), clicks::text);
    assignColumn(a.Depreciation[1], rs, col("当期減価償却実施額_連結決算"), clicks::text);
    assignColumn(a.DiscountedNotes[0], rs, col("受取手形割引高_単独決算"), clicks::text);
    assignColumn(a.DiscountedNotes[1], rs, col("受取手形割引高_連結決算"), clicks::text);

    // These tests must follow the assignments above, since they judge the amounts just read. They
    // only set a flag; a nonzero amount does not clear one that was set earlier.
    if (zeroOrNoNumber(a.Depreciation[0]))
        d.gbytBunsekiZeroFlags[0] = 1;
    if (zeroOrNoNumber(a.DiscountedNotes[0]))
        d.gbytBunsekiZeroFlags[21] = 1;

    a.Readings[0] = ToFullWidthReading(info.Kana[0]);
    a.Readings[1] = ToFullWidthReading(info.RepKana[0]);

    // The zeros stand when a column is missing: type 0 adds no mark, so AddCorpTypeMark then
    // returns the bare name.
    qint32 corpType = 0;
    qint32 markPosition = 0;
    QString name;
    if (const auto value = present(company, col("法人の種類")))
        assign(corpType, [&] { return clicks::longOf(*value); });
    if (const auto value = present(company, col("法人の種類の位置")))
        assign(markPosition, [&] { return clicks::longOf(*value); });
    if (const auto value = present(company, col("商号又は名称")))
        assign(name, [&] { return clicks::text(*value); });
    a.TradeName = AddCorpTypeMark(name, corpType, markPosition);

    a.Phone = info.Phone;
    a.CompanyText = info.RepName[0];
    a.Zip = {info.Zip.Upper, info.Zip.Lower};

    if (const auto value = present(company, col("主営業所市区町村コード")))
        assign(a.MunicipalityCode, [&] { return clicks::longOf(*value); });
    if (const auto value = present(company, col("主営業所所在地")))
        assign(a.Address, [&] { return clicks::text(*value); });

    // Without an application row the whole staff block keeps its earlier values. That covers the
    // driver's substitute for a failed query.
    if (!application.isBOF() && !application.isEOF()) {
        assignColumn(a.Field18(0, 0), application, col("建設業に従事する使用人"), clicks::longOf);
        assignColumn(a.Field18(0, 1), application, col("常勤の役員等"), clicks::longOf);
        // The totals build on each other, so the order matters: 12 construction staff and 3
        // officers give 15 here, and 5 side-business staff then make 20 in column 4.
        a.Field18(0, 2) = a.Field18(0, 0) + a.Field18(0, 1);
        assignColumn(a.Field18(0, 3), application, col("兼業事業に従事する使用人"), clicks::longOf);
        a.Field18(0, 4) = a.Field18(0, 2) + a.Field18(0, 3);
        // Row 1 holds the previous period. A column without a number counts as 0 here, whereas row
        // 0 keeps the earlier value of its target.
        a.Field18(1, 0) = clicks::longOrZero(application, col("前期_建設業に従事する使用人"));
        a.Field18(1, 1) = clicks::longOrZero(application, col("前期_常勤の役員等"));
        a.Field18(1, 2) = a.Field18(1, 0) + a.Field18(1, 1);
        a.Field18(1, 3) = clicks::longOrZero(application, col("前期_兼業事業に従事する使用人"));
        a.Field18(1, 4) = a.Field18(1, 2) + a.Field18(1, 3);
    }

    if (const std::optional<qint32> agency = clicks::optionalLong(rs, col("分析機関ID"))) {
        const QStringList parts = GetBunsekiKikanText(*agency).split(u'#');
        // value(i) returns empty text for a missing index, so the copy cannot run past the end of
        // the list.
        for (int i = 0; i < 3; ++i)
            k.Field1[std::size_t(i)] = parts.value(i);
    }

    // The earliest licence date among the 28 trades.
    auto textOf = [&](const QString &name) {
        const std::optional<vb::Variant> value = present(company, name);
        QString result;
        if (value)
            assign(result, [&] { return clicks::text(*value); });
        return result;
    };
    QString earliest = textOf(col("日付_業種1"));
    for (int trade = 2; trade <= 28; ++trade) {
        const QString candidate = textOf(col("日付_業種") + QString::number(trade));
        // The kept text is parsed again on each pass because it may still be blank or no date. In
        // that case the next candidate replaces it unconditionally, even if that is no date
        // either. Otherwise only a strictly earlier date wins, so unreadable candidates and ties
        // change nothing. With blank, 平成12年4月1日 and 平成10年4月1日 in the first three trades, the third
        // is kept.
        const std::optional<vb::Date> kept = vb::parseDateText(earliest.trimmed());
        if (!kept) {
            earliest = candidate;
        } else if (const std::optional<vb::Date> date = vb::parseDateText(candidate.trimmed()); date && *date < *kept) {
            earliest = candidate;
        }
    }
    // Field2 interleaves two dates: elements 0, 2 and 4 are year, month and day of the earliest
    // licence, and 1, 3 and 5 those of the previous application's licence. If no trade had a date,
    // the first three stay as they were.
    setEraBytes(vb::Variant(earliest), k.Field2[0], k.Field2[2], k.Field2[4]);
    setEraBytes(present(rs, col("前回申請時の許可年月日")), k.Field2[1], k.Field2[3], k.Field2[5]);

    for (int slot = 1; slot <= 3; ++slot) {
        const std::size_t s = std::size_t(slot - 1);
        // Field3 and Field4 group by date part, three slots each: years at 0 to 2, months at 3 to
        // 5, days at 6 to 8. Slot 2 therefore uses elements 1, 4 and 7.
        setEraBytes(present(rs, col("審査対象営業年度自") + QString::number(slot)), k.Field3[s], k.Field3[3 + s],
                    k.Field3[6 + s]);
        setEraBytes(present(rs, col("審査対象営業年度至") + QString::number(slot)), k.Field4[s], k.Field4[3 + s],
                    k.Field4[6 + s]);
        // The column name ends in the slot and then a 1 or 2, so slot 3 reads 処理の区分31 for Field5
        // and 処理の区分32 for Field6.
        if (const auto value = present(rs, col("処理の区分") + QString::number(slot) + u'1'))
            assign(k.Field5[s], [&] { return clicks::text(*value); });
        if (const auto value = present(rs, col("処理の区分") + QString::number(slot) + u'2'))
            k.Field6[s] = vb::Format(*value, "##");
    }

    if (const auto value = present(rs, col("前期減価償却実施額")))
        assign(d.gtBunsekiApplication[1].Depreciation[0], [&] { return clicks::text(*value); });
    if (const auto value = present(rs, col("単独決算又は連結決算の別")))
        assign(d.gtOtherReviewItems[0].Field1, [&] { return clicks::byteOf(*value); });

    const QString previous = d.gtBunsekiApplication[1].Depreciation[0];
    if (!vb::IsNumeric(previous)) {
        d.gbytBunsekiZeroFlags[21] = 1;
    } else if (vb::CDec(vb::Variant(previous)) == vb::Decimal()) {
        d.gbytBunsekiZeroFlags[21] = 1;
        d.gbytBunsekiZeroFlags[1] = 1;
    } else {
        d.gbytBunsekiZeroFlags[21] = 0;
        d.gbytBunsekiZeroFlags[1] = 0;
    }
    return true;
}

// Returns false only when the company row is missing or a review step fails. Values written by
// earlier steps stay in the data set then, as nothing is rolled back. Trouble with a single year's
// statements does not change the result.
bool ConvertClicksToKs(qint32 ClicksCorpCode, const QString &file1, const QString &file2, const QString &file3,
                       const QString &file4, const QString &file5)
{
    const std::optional<Recordset> found =
        clicks::open(QStringLiteral("SELECT * FROM [T_会社情報] WHERE [会社コード] = ?"), {ClicksCorpCode});
    // A query that failed is named by the member (a missing table); a company that is not
    // there is named here.
    if (!found)
        return false;
    if (clicks::isEmpty(found)) {
        libraryMessage(QStringLiteral("会社コード %1 の会社がデータベースにないため、変換できません。").arg(ClicksCorpCode),
                       msgbox::vbExclamation);
        return false;
    }
    Recordset company = *found;
    company.MoveFirst();
    // A review-application query that fails counts as one without a row.
    Recordset application =
        clicks::open(QStringLiteral("SELECT * FROM [T_経営事項審査申請書] WHERE [会社コード] = ?"), {ClicksCorpCode})
            .value_or(Recordset());

    ReviewDataSet &d = reviewData();
    // The kind must be in place before the statements loop, because ReadZaimuFromDB looks at entry
    // 0 to choose between the corporate and the sole-proprietor readers. The other periods get the
    // same value.
    if (const auto value = present(company, columnName("法人個人区別")))
        assign(d.gtBunsekiApplication[0].CompanyKind, [&] { return clicks::byteOf(*value); });
    for (int p = 1; p < kPeriods; ++p)
        d.gtBunsekiApplication[std::size_t(p)].CompanyKind = d.gtBunsekiApplication[0].CompanyKind;

    // The && chain fixes the order and stops at the first step that returns false; later steps and
    // the statements are then not run.
    const bool converted = ReadBunsekiShinsei(ClicksCorpCode, company, application)
                           && ReadKeisinShinsei(ClicksCorpCode, company, application)
                           && ReadSonotaShinsaKomoku(ClicksCorpCode) && ReadKankodaka(ClicksCorpCode)
                           && ReadKeisinShinseiHeader(application, company) && ReadEbitda(application, company)
                           && ReadGijutsuShokuin(ClicksCorpCode);
    if (!converted)
        return false;

    // Statements: years of the net-assets layout start from that layout's reset and are read
    // from the statements database; older years come from their report files (file1 is the
    // current year). A report file that cannot be read leaves its year as reset and is named
    // in a message.
    const CustomerPeriods &years = customerData().gtCustomerPeriods;
    const QString reportFiles[kPeriods] = {file1, file2, file3, file4, file5};
    // Runs from the oldest year down to 0, the current one. The index y selects the report file,
    // the layout type and the term number alike, so these arrays must stay in the same order.
    for (int y = kPeriods - 1; y >= 0; --y) {
        if (years.LayoutType[std::size_t(y)] == 0) {
            bool read = true;
            ConvertReportFileYear(reportFiles[y], y, &read);
            if (!read)
                libraryMessage(QStringLiteral("第%1期の決算書ファイル「%2」を読み込めませんでした。この期の決算書は空のままです。")
                                   .arg(years.PeriodNo[std::size_t(y)].trimmed().isEmpty()
                                            ? QString::number(y) : years.PeriodNo[std::size_t(y)].trimmed(),
                                        reportFiles[y]),
                               msgbox::vbExclamation);
            continue;
        }
        // Both layouts are reset whatever the company kind, so neither keeps figures from an
        // earlier conversion. The resets come before the term check, so a year that is skipped
        // there is still cleared.
        InitHojinZaimu_N(y);
        InitKojinZaimu_N(y);
        // A year whose term number is no number keeps only the resets.
        const QString term = years.PeriodNo[std::size_t(y)];
        if (!vb::IsNumeric(term))
            continue;
        // A term too large for CLng, or an error that escapes the readers, ends only this year;
        // the loop goes on with the next one.
        try {
            ReadZaimuFromDB(ClicksCorpCode, y, vb::CLng(vb::Variant(term)));
        } catch (const vb::Error &) {
        }
    }
    return true;
}

// Goes one month on from the first of the month and one day back, which leaves leap years to the
// date library: year 12, month 2 runs from 1 February 2000 to 1 March and back to 29. Failure has
// two results: 1 when the first day cannot be parsed, 0 when the date arithmetic fails.
qint32 DaysInMonth(qint32 eraYear, qint32 month)
{
    const std::optional<vb::Date> first = vb::parseDateText(
        QStringLiteral("平成%1年%2月1日").arg(eraYear).arg(month));
    if (!first)
        return 1;
    try {
        return vb::Day(vb::DateAdd(u"d", -1, vb::DateAdd(u"m", 1, *first)));
    } catch (const vb::Error &) {
        return 0;
    }
}

// The core reaches the driver only through this pointer, so this has to run before a conversion is
// started.
void installClicksImportHooks()
{
    converterHooks().ConvertClicksToKs = &ConvertClicksToKs;
}

} // namespace fintrans
