// The technical-staff lists of review years 0 and 1 from the Clicks database.

#include "mdlConvertClicksToKs.h"

#include <clicksaccess.h>
#include <mdlClicksDB.h>
#include <mdlConvertCalcZnum.h>

#include <reviewdata.h>

#include <conversion.h>
#include <format.h>

namespace fintrans {

using clicks::assign;
using clicks::present;
using database::Recordset;

namespace {

QString col(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

using Page = std::array<TechStaffEntry, 30>;

// A list element from a column that holds a number other than 0.
void setCountedCode(const Recordset &rs, const QString &name, CompactText &target, const char *pattern)
{
    const std::optional<vb::Variant> value = present(rs, name);
    if (!value || !vb::IsNumeric(*value))
        return;
    try {
        // Zero stands for no code and leaves the target as it was. A value that fails to convert
        // ends in the empty catch with the same result.
        if (vb::CDbl(*value) == 0)
            return;
        // The pattern pads with zeros: 5 becomes 05 under "00" and 005 under "000". Without a
        // pattern the number is written as it is.
        target = pattern ? vb::Format(*value, pattern) : vb::CStr(*value);
    } catch (const vb::Error &) {
    }
}

// Turns one person row into one list line. Both years' tables pass through here, so a column used
// must be thought of for both. Most fields are written only when their column has a value and
// otherwise keep the defaults of the new page.
void fillEntry(const Recordset &rs, TechStaffEntry &entry)
{
    // Both halves are assigned even when the column has no value, as SplitName then works on an
    // empty text.
    auto split = [&](const char *column, CompactText &family, CompactText &given) {
        QString full;
        if (const auto value = present(rs, col(column)))
            assign(full, [&] { return clicks::text(*value); });
        QString familyName;
        QString givenName;
        SplitName(full, familyName, givenName);
        family = familyName;
        given = givenName;
    };
    split("氏名", entry.Field1[0], entry.Field1[1]);
    split("フリガナ", entry.Field1[2], entry.Field1[3]);
    if (const auto value = present(rs, col("生年月日"))) {
        // Era letter with a two-digit era year: 1 April 1985 becomes S60/04/01.
        if (const std::optional<vb::Date> date = clicks::dateOf(*value))
            entry.Field2 = vb::Format(vb::Variant(*date), "gee/mm/dd");
    }
    entry.Field4.clear();
    // These column names end in full-width digits, unlike the numbered columns of the next loop,
    // so they are listed instead of built from the index.
    static const char *const experience[] = {"実務経験業種コード１", "実務経験業種コード２"};
    for (int i = 0; i < 2; ++i) {
        if (const auto value = present(rs, col(experience[i]))) {
            // The same code is kept twice, as a byte in Field5 and as a 16-bit number in Field15.
            // Both go through byteOf, so the two agree.
            assign(entry.Field5[std::size_t(i)], [&] { return clicks::byteOf(*value); });
            assign(entry.Field15[std::size_t(i)], [&] { return qint16(clicks::byteOf(*value)); });
        }
    }
    for (int i = 0; i < 2; ++i) {
        const QString number = QString::number(i + 1);
        setCountedCode(rs, col("経審算出対象業種") + number, entry.Field6[std::size_t(i)], "00");
        setCountedCode(rs, col("経審算出対象資格") + number, entry.Field7[std::size_t(i)], "000");
        setCountedCode(rs, col("講習受講") + number, entry.Field8[std::size_t(i)], nullptr);
    }
    if (const auto value = present(rs, col("資格者証交付番号2")))
        assign(entry.Field9, [&] { return clicks::text(*value); });
    if (const auto value = present(rs, col("T09_整理番号")))
        assign(entry.Field10[0], [&] { return clicks::text(*value); });
    if (const auto value = present(rs, col("T19_資格者証交付番号備考")))
        assign(entry.Field10[1], [&] { return clicks::text(*value); });
    // Writes a fixed word when the column holds a number other than 0, so True stored as -1
    // counts. Zero, no value or a value that is not a number leaves the target alone.
    auto mark = [&](const char *column, CompactText &target, const char *text) {
        const std::optional<vb::Variant> value = present(rs, col(column));
        if (!value)
            return;
        try {
            if (vb::CDbl(*value) != 0)
                target = col(text);
        } catch (const vb::Error &) {
        }
    };
    mark("T25_雇用保険", entry.Field10[2], "雇用保険");
    mark("T25_社会保険", entry.Field10[3], "社会保険");
}

// Collects a person's qualification codes in ID order until the array of the entry is full;
// further rows are ignored. Having no rows leaves the codes as they were.
void fillQualifications(const QString &table, qint32 personCode, TechStaffEntry &entry)
{
    std::optional<Recordset> rows = clicks::open(
        QStringLiteral("SELECT * FROM [%1] WHERE [技術職員コード]=? ORDER BY [ID];").arg(table), {personCode});
    if (clicks::isEmpty(rows))
        return;
    std::size_t element = 0;
    for (rows->MoveFirst(); !rows->isEOF() && element < entry.QualificationCodes.size(); rows->MoveNext()) {
        const std::optional<vb::Variant> code = present(*rows, col("有資格区分コード"));
        if (!code)
            continue;
        // Set inside the reader after the conversion has succeeded, so a code that cannot be read
        // uses up no element. If the second of three codes is unreadable, the third goes to
        // element 1 and no gap arises.
        bool stored = false;
        assign(entry.QualificationCodes[element], [&] {
            const qint16 value = clicks::integerOf(*code);
            stored = true;
            return value;
        });
        if (stored)
            ++element;
    }
}

} // namespace

// Builds the lists of both years in the same way: persons are gathered into pages of 30 in print
// order, copied into the review data, and both lists are then passed to CalcZnum_N. A year without
// persons is skipped, and the result is always true.
bool ReadGijutsuShokuin(qint32 corpCode)
{
    ReviewDataSet &d = reviewData();
    // Each review year is brought to one page first, so a year skipped below still has a page.
    for (int y = 0; y < kReviewYears; ++y) {
        d.gtTechStaffList[std::size_t(y)].resize(1);
    }
    struct Source final
    {
        const char *query;
        const char *qualifications;
    };
    // The index is the review year: 0 reads the staff master, limited to technical staff, and 1
    // the separate list of the previous period. Each query is paired with the table that holds the
    // qualifications for its person codes.
    static const Source sources[] = {
        {"SELECT * FROM [T_職員マスタ] WHERE [所属会社コード]=? AND [技術職員フラグ]<> 0  ORDER BY "
         "[印刷順],[専任技術者フラグ],[フリガナ],[氏名];",
         "T_技術職員有資格区分明細"},
        {"SELECT * FROM [T_技術職員名簿前期_MAIN] WHERE [所属会社コード]=? ORDER BY [印刷順],[フリガナ],[氏名];",
         "T_技術職員名簿前期_SUB"},
    };
    for (int y = 0; y < 2; ++y) {
        std::optional<Recordset> persons = clicks::open(col(sources[y].query), {corpCode});
        if (clicks::isEmpty(persons))
            continue;
        QList<Page> pages(1);
        int row = 0;
        for (persons->MoveFirst(); !persons->isEOF(); persons->MoveNext()) {
            // A page is added only when another person needs it: 30 persons make one page, and the
            // 31st starts the second at row 0.
            if (row > 29) {
                pages.append(Page{});
                row = 0;
            }
            // Valid for this person only, as appending a page can move the list's storage.
            TechStaffEntry &entry = pages.last()[std::size_t(row)];
            fillEntry(*persons, entry);
            // A person whose code cannot be read gets no qualification codes.
            if (const std::optional<qint32> code = clicks::optionalLong(*persons, col("コード")))
                fillQualifications(col(sources[y].qualifications), *code, entry);
            ++row;
        }
        TechStaffList &list = d.gtTechStaffList[std::size_t(y)];
        list.resize(int(pages.size()));
        // All 30 rows of each page are copied, the blank ones too, so entries left in the list
        // from before are overwritten behind the last person.
        for (int page = 0; page < pages.size(); ++page) {
            for (int r = 0; r < 30; ++r)
                list.entry(page, r) = pages.at(page)[std::size_t(r)];
        }
    }
    // Runs for both years, even for one whose query gave no rows, and needs the finished lists.
    CalcZnum_N(0);
    CalcZnum_N(1);
    return true;
}

} // namespace fintrans
