// The technical-staff lists of review years 0-2 and the statement layout type of each period
// from the customer-management (Mirel) databases.

#include "mdlConvertMirelToKs.h"

#include "mirelaccess.h"

#include <mdlClicksDB.h>
#include <mdlConvertCalcZnum.h>

#include <customerfile.h>
#include <mdlFileIOOld.h>
#include <reviewdata.h>

#include <conversion.h>

namespace fintrans {

using clicks::assign;
using clicks::present;
using database::Recordset;

namespace {

QString col(const char *utf8)
{
    // Column names and SQL with Japanese text are written as UTF-8 literals, so every such literal
    // has to pass through here before it reaches a query or a column lookup.
    return QString::fromUtf8(utf8);
}

// The column as text; `found` false when it is Null, missing or no text.
QString textOf(const Recordset &rs, const char *column, bool &found)
{
    found = false;
    QString result;
    if (const auto value = present(rs, col(column))) {
        // The flag is set only after the conversion has returned, so a value that raises leaves it
        // false together with the empty text.
        assign(result, [&] {
            QString t = clicks::text(*value);
            found = true;
            return t;
        });
    }
    return result;
}

// The texts both list layouts take from a row. An unset optional means that the entry keeps what
// it has; a set `continuation` may still be an empty text, which is written.
struct PersonTexts final
{
    QString family;
    QString given;
    QString fullName;
    std::optional<QString> birthDate;
    std::optional<QString> continuation;
};

PersonTexts personTexts(const Recordset &rs)
{
    PersonTexts p;
    bool found = false;
    p.fullName = textOf(rs, "社員名", found);
    SplitName(p.fullName, p.family, p.given);
    // Each part needs its own flag, because textOf resets the flag it is given. One unreadable
    // part drops the whole date. The parts are joined without padding: era A, year 45, month 3 and
    // day 7 give "A45/3/7".
    if (present(rs, col("生年年号"))) {
        bool a = false, b = false, c = false, d = false;
        const QString era = textOf(rs, "生年年号", a);
        const QString year = textOf(rs, "生年年", b);
        const QString month = textOf(rs, "生年月", c);
        const QString day = textOf(rs, "生年日", d);
        if (a && b && c && d)
            p.birthDate = era + year + u'/' + month + u'/' + day;
    }
    // A number below 2 gives an empty mark, anything else gives "+": 1 becomes "", 2 becomes "+",
    // and so does a value that is no number, since `below2` then stays false. Without a value the
    // mark stays unset.
    if (const auto mark = present(rs, col("行識別"))) {
        bool below2 = false;
        try {
            below2 = vb::IsNumeric(*mark) && vb::CDbl(*mark) < 2;
        } catch (const vb::Error &) {
        }
        p.continuation = below2 ? QString() : QStringLiteral("+");
    }
    return p;
}

// The name with every half-width and full-width space removed.
QString withoutSpaces(QString name)
{
    name.remove(u' ');
    name.remove(QChar(0x3000));
    return name;
}

void fillOld(const Recordset &rs, TechStaffEntryOld &entry)
{
    const PersonTexts p = personTexts(rs);
    entry.Texts[0] = p.family;
    entry.Texts[1] = p.given;
    entry.Texts[2].clear();
    entry.Texts[3].clear();
    if (p.birthDate)
        entry.Text5 = *p.birthDate;
    if (p.continuation)
        entry.Continuation = *p.continuation;
    // The columns are numbered from 1 and the array from 0, so 有資格区分CD1 fills
    // QualificationCodes[0]. A column without a value leaves its slot alone.
    for (int i = 0; i < 5; ++i) {
        if (const auto v = present(rs, col("有資格区分CD") + QString::number(i + 1)))
            assign(entry.QualificationCodes[size_t(i)], [&] { return qint16(vb::CByte(*v)); });
    }
    for (int i = 0; i < 2; ++i) {
        if (const auto v = present(rs, col("実務業種CD") + QString::number(i + 1)))
            assign(entry.Trades[size_t(i)], [&] { return vb::CByte(*v); });
    }
    if (const auto v = present(rs, col("資格者証交付番号")))
        assign(entry.Text6, [&] { return clicks::text(*v); });
}

// Combines two sources: the name, date and texts come from the row, while the ten qualification
// codes and two trade codes come from the customer's staff list, matched by name. Without a match
// those codes keep the entry's defaults.
void fillCurrent(const Recordset &rs, TechStaffEntry &entry)
{
    const PersonTexts p = personTexts(rs);
    entry.Field1[0] = p.family;
    entry.Field1[1] = p.given;
    entry.Field1[2].clear();
    entry.Field1[3].clear();
    if (p.birthDate)
        entry.Field2 = *p.birthDate;
    if (p.continuation)
        entry.Field4 = *p.continuation;
    const QString key = withoutSpaces(p.fullName);
    const CustomerData &customer = customerData();
    // Both limits are needed: the count may be smaller than the list, and a count larger than the
    // list must not read past its end. The first match wins, so two members of the same name both
    // get the codes of the first.
    for (qsizetype i = 0; i < customer.gtCustomerStaff.size() && i < customer.glngCustomerStaffCount; ++i) {
        const CustomerStaffMember &m = customer.gtCustomerStaff.at(i);
        // Only the row's name has its spaces removed: "A B" becomes "AB" and matches Names "A" and
        // "B". An empty key is refused, as it would match a member whose names are both empty.
        if (!key.isEmpty() && m.Names[0] + m.Names[1] == key) {
            for (int q = 0; q < 10; ++q)
                entry.QualificationCodes[size_t(q)] = qint16(m.QualificationCodes[size_t(q)]);
            entry.Field15[0] = qint16(m.TradeCodes[0]);
            entry.Field15[1] = qint16(m.TradeCodes[1]);
            break;
        }
    }
    auto setText = [&](const QString &column, CompactText &target) {
        if (const auto v = present(rs, column))
            assign(target, [&] { return clicks::text(*v); });
    };
    setText(col("資格者証交付番号"), entry.Field9);
    for (int i = 0; i < 2; ++i) {
        const QString n = QString::number(i + 1);
        setText(col("実務業種CD") + n, entry.Field6[size_t(i)]);
        setText(col("有資格区分CD") + n, entry.Field7[size_t(i)]);
        setText(col("講習受講") + n, entry.Field8[size_t(i)]);
    }
}

// Fills a list page by page from the rows.
template<typename List, typename Entry>
void fillList(Recordset &rows, List &list, void (*fill)(const Recordset &, Entry &))
{
    constexpr int perPage = List::rowsPerPage;
    // There is always at least one page. A further page is added only when another row arrives, so
    // a list that exactly fills its page does not get a blank one after it.
    QList<std::array<Entry, perPage>> pages(1);
    int row = 0;
    for (rows.MoveFirst(); !rows.isEOF(); rows.MoveNext()) {
        if (row == perPage) {
            pages.append(std::array<Entry, perPage>{});
            row = 0;
        }
        fill(rows, pages.last()[size_t(row)]);
        ++row;
    }
    // The list is touched only after all rows have been read, so a raise in `fill` leaves it as it
    // was. Every slot is then written, which puts default entries after the last row.
    list.resize(int(pages.size()));
    for (int page = 0; page < pages.size(); ++page) {
        for (int r = 0; r < perPage; ++r)
            list.entry(page, r) = pages.at(page)[size_t(r)];
    }
}

} // namespace

// Works in two passes: the first reads each year's rows into the list that fits its calculation
// way, the second derives the other layout from it. False only when the list heads cannot be
// queried; without any head it answers true and the second pass does not run.
bool ConvertTechStaff(qint32 officeCode)
{
    ReviewDataSet &d = reviewData();
    for (int y = 0; y < kReviewYears; ++y) {
        d.gtTechStaffListOld[size_t(y)].resize(1);
        d.gtTechStaffList[size_t(y)].setPageCount(1);
    }
    // The descending order matters: FindFirst below stops at the first match, so the highest 書式NO
    // wins when a period has several lists.
    std::optional<Recordset> heads = mirel::open(
        mirel::keisinDatabase(),
        col("SELECT * FROM [経審技術職員名簿] WHERE [事業所CD]=? ORDER BY [書式NO] DESC;"), {officeCode});
    if (!heads)
        return false;
    if (clicks::isEmpty(heads))
        return true;
    for (int y = 0; y < kReviewYears; ++y) {
        const std::optional<vb::Date> end = mirel::periodEnd(y);
        if (!end)
            continue;
        const mirel::EraYearMonth key = mirel::eraYearMonth(*end);
        // The years share one recordset, so each search starts again from the first head.
        heads->MoveFirst();
        heads->FindFirst({{col("審査基準年"), vb::Variant(qint32(key.year))},
                          {col("審査基準月"), vb::Variant(qint32(key.month))},
                          {col("審査基準識別"), vb::Variant(qint32(1))}});
        if (heads->NoMatch())
            continue;
        const qint32 form = clicks::longOrZero(*heads, col("書式NO"));
        std::optional<Recordset> rows = mirel::open(
            mirel::keisinDatabase(),
            col("SELECT * FROM [経審技術職員名簿sub] WHERE [事業所CD]=? AND [書式NO] = ? ORDER BY [No];"),
            {officeCode, form});
        // A year whose rows cannot be read is skipped without failing the conversion.
        if (clicks::isEmpty(rows))
            continue;
        const qint32 way = d.glngZaimuCalcWay[size_t(y)];
        if (way == 2)
            fillList(*rows, d.gtTechStaffListOld[size_t(y)], &fillOld);
        else if (way == 3)
            fillList(*rows, d.gtTechStaffList[size_t(y)], &fillCurrent);
        else
            d.gtTechStaffList[size_t(y)].setPageCount(1);
    }
    // Runs for every year, including those skipped above. It must follow the first pass, since the
    // calls work on the lists filled there; a way other than 2 or 3 runs neither pair.
    for (int y = 0; y < kReviewYears; ++y) {
        const qint32 way = d.glngZaimuCalcWay[size_t(y)];
        if (way == 2) {
            CalcZnum(y);
            ConvertTechStaffFromOld(y);
        } else if (way == 3) {
            CalcZnum_N(y);
            ConvertTechStaffToOld(y);
        }
    }
    return true;
}

// Looks for the account names that tell the layouts apart. A period without a usable number,
// without rows or without a deciding row keeps its present type; a failed query ends the loop, so
// later periods are not examined.
bool DetectLayoutTypes(qint32 officeCode)
{
    ReviewDataSet &d = reviewData();
    const CustomerPeriods &periods = customerData().gtCustomerPeriods;
    for (int p = 0; p < 5; ++p) {
        const QString number = periods.PeriodNo[size_t(p)].trimmed();
        if (!vb::IsNumeric(number))
            continue;
        qint32 n = 0;
        // A text can be numeric and still not fit a 32-bit number, such as "99999999999"; such a
        // period is skipped.
        try {
            n = vb::CLng(vb::Variant(number));
        } catch (const vb::Error &) {
            continue;
        }
        std::optional<Recordset> rows = mirel::open(
            mirel::kessanDatabase(),
            col("SELECT * FROM [Ks_Zaihyo] WHERE [事業所CD] = ? AND [決算期] = ? ORDER BY [建設科目CD];"),
            {officeCode, n});
        if (!rows)
            return false;
        if (clicks::isEmpty(rows))
            continue;
        int count = 0;
        // Counting from 0 through 240 examines at most 241 rows, the same number the statement
        // reader accepts from this table.
        for (rows->MoveFirst(); !rows->isEOF() && count <= 240; rows->MoveNext(), ++count) {
            const qint32 code = clicks::longOrZero(*rows, col("建設科目CD"));
            bool found = false;
            const QString name = textOf(*rows, "建設科目名", found);
            // Rows come in code order, so 152 is met before 234. Under another name it decides
            // nothing and the scan goes on to 234, which settles the type as 1 or 0 either way.
            if (code == 152 && found && name == col("のれん")) {
                d.glngZaimuLayoutType[size_t(p)] = 1;
                break;
            }
            if (code == 234) {
                d.glngZaimuLayoutType[size_t(p)] = found && name == col("負ののれん") ? 1 : 0;
                break;
            }
        }
    }
    return true;
}

} // namespace fintrans
