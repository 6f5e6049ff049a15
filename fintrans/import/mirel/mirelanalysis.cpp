// The management-status analysis application of periods 0-4 from the customer-management
// (Mirel) review database.

#include "mdlConvertMirelToKs.h"

#include "mirelaccess.h"

#include <mdlClicksDB.h>

#include <customerfile.h>
#include <reviewdata.h>

#include <conversion.h>
#include <date.h>
#include <format.h>
#include <sjis.h>

namespace fintrans {

using clicks::assign;
using clicks::present;
using database::Recordset;

namespace {

QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The conversion runs inside the shared column read, so a value it cannot convert, such as 300 for
// a byte, leaves the target as it was.
template<typename Target, typename Convert>
void read(const Recordset &rs, const char *column, Target &target, Convert convert)
{
    clicks::assignColumn(target, rs, col(column), convert);
}

const auto asByte = [](const vb::Variant &v) { return vb::CByte(v); };
const auto asLong = [](const vb::Variant &v) { return vb::CLng(v); };
const auto asText = [](const vb::Variant &v) { return clicks::text(v); };
const auto asWide = [](const vb::Variant &v) { return sjis::toWide(clicks::text(v)); };
// "##" does not pad with zeros: 5 gives "5", not "05".
const auto asTwoDigits = [](const vb::Variant &v) { return vb::Format(v, "##"); };

// A text field whose Null column gives the empty text.
void readOrEmpty(const Recordset &rs, const char *column, QString &target)
{
    if (const auto value = present(rs, col(column)))
        assign(target, [&] { return clicks::text(*value); });
    else if (rs.hasField(col(column)))
        target.clear();
}

void readKind(const Recordset &rs, const char *column, quint8 &target)
{
    // A Null or absent column keeps the old kind, whereas a text other than the three below sets
    // 0.
    const auto value = present(rs, col(column));
    if (!value)
        return;
    assign(target, [&]() -> quint8 {
        const QString kind = clicks::text(*value);
        if (kind == col("般"))
            return 1;
        if (kind == col("特"))
            return 2;
        if (kind == col("般特"))
            return 3;
        return 0;
    });
}

bool zeroOrNoNumber(const QString &amount)
{
    // Text that does not convert to a number, such as an amount that was never filled, counts the
    // same as zero.
    const std::optional<vb::Decimal> value = vb::tryCDec(vb::Variant(amount));
    return !value || *value == vb::Decimal();
}

// The application date of the base period's row. The row stores only an era year; it counts
// in the era of the period's end date, and in the next era when only that reading falls
// after the period's end (an application made in 令和 for a period that ended in 平成).
std::optional<QString> applicationDate(const Recordset &rs, vb::Date periodEnd)
{
    QString parts[3];
    const char *const columns[] = {"申請年", "申請月", "申請日"};
    for (int i = 0; i < 3; ++i) {
        if (const auto value = present(rs, col(columns[i])))
            assign(parts[i], [&] { return clicks::text(*value); });
    }
    // All three parts are needed; without one of them the caller leaves the stored application
    // dates alone.
    if (parts[0].isEmpty() || parts[1].isEmpty() || parts[2].isEmpty())
        return std::nullopt;
    const QString tail = parts[0] + u'/' + parts[1] + u'/' + parts[2];
    static const char *const eras[] = {"M", "T", "S", "H", "R"};
    const QString endEra = vb::Format(vb::Variant(periodEnd), "g");
    // Heisei is the fallback when the period's era letter matches none of the list.
    int era = 3;
    for (int i = 0; i < 5; ++i) {
        if (endEra == QLatin1String(eras[i]))
            era = i;
    }
    const std::optional<vb::Date> own = vb::parseDateText(QString(QLatin1String(eras[era]) + tail));
    if (!own)
        return std::nullopt;
    vb::Date date = *own;
    // An era year below the period's own that reads as a date in the next era within two
    // years of the period's end is that era's (令和1年 for a period that ended in 平成31年).
    if (*own < periodEnd && era < 4) {
        const std::optional<vb::Date> next = vb::parseDateText(QString(QLatin1String(eras[era + 1]) + tail));
        // For a period ending 2019-03-31 and a row with 1/6/30, the Heisei reading is 1989-06-30,
        // before the end; the Reiwa reading is 2019-06-30, which is after it and 0 years away, so
        // it wins. DateDiff with "yyyy" counts changes of calendar year, not full years, so
        // 2021-12-31 would still pass with 2.
        if (next && *next >= periodEnd && vb::DateDiff(u"yyyy", periodEnd, *next) <= 2)
            date = *next;
    }
    return vb::Format(vb::Variant(date), "gggee年mm月dd日");
    return std::nullopt;
}

} // namespace

bool ConvertBunsekiApplication(qint32 officeCode, qint32 corpType)
{
    ReviewDataSet &d = reviewData();
    // Every period gets the caller's kind first, so a period without a row still has one. A
    // matching row can replace it below from its own column.
    for (BunsekiApplication &a : d.gtBunsekiApplication)
        assign(a.CompanyKind, [&] { return vb::CByte(vb::Variant(corpType)); });
    std::optional<Recordset> rs = mirel::openByForm(col("経分申請"), officeCode);
    // A query that cannot be opened fails the step and with it the whole conversion, while an
    // office without rows is a normal result.
    if (!rs)
        return false;
    if (clicks::isEmpty(rs))
        return true;
    CustomerData &customer = customerData();
    for (int i = 0; i < 5; ++i) {
        const std::optional<vb::Date> end = mirel::periodEnd(i);
        // A period without a valid end date or a matching row is skipped and keeps what it held,
        // apart from the company kind.
        if (!end || !mirel::findPeriodRow(*rs, col("審査基準年"), col("審査基準月"), *end))
            continue;
        // Only the base period supplies the application date, which is stored both in the customer
        // periods and in the company information.
        if (i == 0) {
            if (const std::optional<QString> date = applicationDate(*rs, *end)) {
                customer.gtCustomerPeriods.ApplicationDate = *date;
                d.gtCompanyInfo.Dates[5] = *date;
            }
        }
        BunsekiApplication &a = d.gtBunsekiApplication[size_t(i)];
        // Index 0 takes the plain columns and index 1 the ones prefixed "zs"; the same holds for
        // the licence kinds and numbers.
        readOrEmpty(*rs, "知事CD", a.PreviousApplication(0, 0));
        readOrEmpty(*rs, "許可番号年度", a.PreviousApplication(0, 1));
        readKind(*rs, "許可番号種別", a.PreviousLicenceKind[0]);
        readOrEmpty(*rs, "許可番号番号１", a.PreviousLicenceNumber[0]);
        readOrEmpty(*rs, "zs知事CD", a.PreviousApplication(1, 0));
        readOrEmpty(*rs, "zs許可番号年度", a.PreviousApplication(1, 1));
        readKind(*rs, "zs許可番号種別", a.PreviousLicenceKind[1]);
        readOrEmpty(*rs, "zs許可番号番号１", a.PreviousLicenceNumber[1]);
        read(*rs, "審査基準年", a.Field5[0], asByte);
        read(*rs, "審査基準月", a.Field5[1], asByte);
        read(*rs, "審査基準日", a.Field5[2], asByte);
        read(*rs, "法人個人", a.CompanyKind, asByte);
        read(*rs, "前回申請", a.Field7, asByte);
        read(*rs, "提出義務", a.Field8[0], asByte);
        read(*rs, "提出義務前回申請", a.Field8[1], asByte);

        // In generation 3 one row supplies the depreciation of two periods: its own and the
        // following index. The periods run upwards, so a row of the next period overwrites that
        // value on the next pass. With 500 and 450 in row 0 and 470 in row 1, period 1 ends at
        // 470, but flag 21 was judged on 450. Without row 1 the 450 stays.
        if (d.glngZaimuCalcWay[size_t(i)] == 3) {
            read(*rs, "当期減価償却単", a.Depreciation[0], asText);
            if (i < 4)
                read(*rs, "当期減価償却連", d.gtBunsekiApplication[size_t(i + 1)].Depreciation[0], asText);
            if (zeroOrNoNumber(a.Depreciation[0]))
                d.gbytBunsekiZeroFlags[size_t(i)] = 1;
            // Period 4 has no following entry to read, so its second flag is set whenever its row
            // is found. The flags are only ever set here, not cleared.
            if (i == 4 || zeroOrNoNumber(d.gtBunsekiApplication[size_t(i + 1)].Depreciation[0]))
                d.gbytBunsekiZeroFlags[size_t(21 + i)] = 1;
        } else {
            // In the other generation both depreciation values stay within the period, and the
            // second flag, at 21 plus the period, depends on the first notes amount instead.
            read(*rs, "当期減価償却単", a.Depreciation[0], asText);
            read(*rs, "当期減価償却連", a.Depreciation[1], asText);
            read(*rs, "受取手形単", a.DiscountedNotes[0], asText);
            read(*rs, "受取手形連", a.DiscountedNotes[1], asText);
            if (zeroOrNoNumber(a.Depreciation[0]))
                d.gbytBunsekiZeroFlags[size_t(i)] = 1;
            if (zeroOrNoNumber(a.DiscountedNotes[0]))
                d.gbytBunsekiZeroFlags[size_t(21 + i)] = 1;
        }

        read(*rs, "会社カナ名", a.Readings[0], asWide);
        read(*rs, "OCR会社名", a.TradeName, asText);
        read(*rs, "代表者フリガナ", a.Readings[1], asWide);
        read(*rs, "OCR代表者名", a.CompanyText, asText);
        read(*rs, "市区町村CD", a.MunicipalityCode, asLong);
        const auto &address = customer.gtCustomer.Address;
        // The address comes from the customer data, not from the row, so the customer must be
        // loaded before this step. Its three parts are joined without a separator.
        a.Address = address[0] + address[1] + address[2];
        // A Null column keeps the old parts. If the value is present but cannot be read as text,
        // the empty text makes the split clear both parts; the phone number below behaves the same
        // way.
        if (const auto zip = present(*rs, col("郵便番号"))) {
            QString text;
            assign(text, [&] { return clicks::text(*zip); });
            SplitZipCode(text, a.Zip[0], a.Zip[1]);
        }
        if (const auto phone = present(*rs, col("電話番号"))) {
            QString text;
            assign(text, [&] { return clicks::text(*phone); });
            SplitTelNo(text, a.Phone.Area, a.Phone.Exchange, a.Phone.Number);
        }

        BunsekiKikan &k = d.gtBunsekiKikan[size_t(i)];
        k.Field1 = {};
        const char *const licence[2][3] = {{"許可年", "許可月", "許可日"}, {"zs許可年", "zs許可月", "zs許可日"}};
        for (int n = 0; n < 2; ++n) {
            // The two licence dates are interleaved: years at 0 and 1, months at 2 and 3, days at
            // 4 and 5. The month of the "zs" licence, part 1 and n 1, goes to 3.
            for (int part = 0; part < 3; ++part)
                read(*rs, licence[n][part], k.Field2[size_t(2 * part + n)], asByte);
        }
        // The prefix selects one of three processing periods held in the same row, and n is its
        // place in each group of three.
        const char *const prefixes[] = {"", "z", "zz"};
        for (int n = 0; n < 3; ++n) {
            const QString p = QString::fromLatin1(prefixes[n]);
            const QString from[] = {p + col("処理年度年"), p + col("決算（自）月"), p + col("決算（自）日")};
            const QString to[] = {p + col("処理年度年(至)"), p + col("決算（至）月"), p + col("決算（至）日")};
            for (int part = 0; part < 3; ++part) {
                // Years take 0 to 2, months 3 to 5 and days 6 to 8, so the start month under "zz"
                // (part 1, n 2) goes to 5. The end dates in Field4 use the same layout.
                if (const auto v = present(*rs, from[part]))
                    assign(k.Field3[size_t(3 * part + n)], [&] { return vb::CByte(*v); });
                if (const auto v = present(*rs, to[part]))
                    assign(k.Field4[size_t(3 * part + n)], [&] { return vb::CByte(*v); });
            }
            if (const auto v = present(*rs, p + col("処理区分1")))
                assign(k.Field5[size_t(n)], [&] { return clicks::text(*v); });
            if (const auto v = present(*rs, p + col("処理区分2")))
                assign(k.Field6[size_t(n)], [&] { return asTwoDigits(*v); });
        }
    }
    // The step succeeds even if no period found its row; only the failed query above gives False.
    return true;
}

} // namespace fintrans
