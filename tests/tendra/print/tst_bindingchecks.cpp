/*
 * Checks which boxes GetCheckData marks for the form, companies, offices, staff, licences and
 * transitional measures. A test fills the records, runs the rebuild step where one is needed
 * (ResetStaffOrder or BuildPermitDatePages), and then compares group, number and row with the
 * expected mark. Numbers past the end of a group must come back unmarked, so several tables end
 * with such cases.
 */
#include "bindingfixture.h"

using CheckBinding = BindingTest;

namespace {

struct CheckCase final
{
    int group;
    int number;
    bool expected;
    int startRow = 1;
    int pageRows = 1;
    int page = 1;
    int mainShNo = 0;
};

void expectChecks(std::initializer_list<CheckCase> cases)
{
    for (const CheckCase &c : cases) {
        // Compares the raw byte, so a nonzero value other than 255 fails too.
        const quint8 result = mdlGetData::GetCheckData(c.group, c.number, c.startRow, c.pageRows, c.page, c.mainShNo);
        EXPECT_EQ(result, c.expected ? 255 : 0) << "check group " << c.group << " number " << c.number << " row "
                                                << c.startRow << " page " << c.page << " sheet " << c.mainShNo;
    }
}

} // namespace

TEST_F(CheckBinding, ApplicationFormAndCompletedWorks)
{
    ApplicationForm &form = app().gtApplicationForm;
    form.Kind = {false, true, false};
    form.Foreign = {true, false, true};
    form.Wishes(0, 0) = -1;   // category 1's own mark
    form.Wishes(28, 0) = -1;  // category 29's own mark
    form.Wishes(0, 1) = -1;   // category 1, bureau 01
    form.Wishes(28, 22) = -1; // category 29, bureau 22
    // Group 1 has the categories' own marks at 0 to 28. The bureau marks start at 30 with 22 per
    // category, so category 29, bureau 22 is 30 + 28 * 22 + 21 = 667, the last one.
    expectChecks({
        {0, 0, false}, {0, 1, true}, {0, 2, false}, {0, 3, true}, {0, 4, false}, {0, 5, true}, {0, 6, false},
        {1, 0, true}, {1, 1, false}, {1, 28, true},
        {1, 29, false},  // the total row has no mark of its own
        {1, 30, true}, {1, 31, false}, {1, 667, true}, {1, 666, false}, {1, 668, false}, {1, -1, false},
    });
}

TEST_F(CheckBinding, ParentCompaniesOfficesAndChangeNotice)
{
    app().gtParentSubsidiary.Marks = {0, 1};
    app().glngSurveyApplicable[0] = 1;
    app().glngSurveyApplicable[1] = 0;
    app().gtChangeNotice.Changed[0] = true;
    app().gtChangeNotice.Changed[10] = true;
    // The count is stored apart from the list, so the test sets both to 3.
    app().gtOfficeList.Count = 3;
    app().gtOffices.resize(3);
    Office &office = app().gtOffices[2];
    office.Trades(0, 0) = QStringLiteral("○");
    office.Trades(1, 0) = QStringLiteral(" ");
    office.Trades(27, 1) = QStringLiteral("1");
    office.Others[0] = QStringLiteral("有");
    // Office numbers run through 28 trades per column: Trades(27, 1) is 28 + 27 = 55, and Others
    // starts at 56. Text such as "1" marks as well as ○, but a single space does not. With two
    // rows per page, page 2 starts at row 1 + 2 = 3, the filled office, and page 3 at row 5, past
    // the list.
    expectChecks({
        {2, 0, false}, {2, 1, true}, {2, 2, true}, {2, 3, false},
        {14, 0, false}, {14, 5, false},
        {4, 0, true}, {4, 1, false}, {4, 10, true}, {4, 11, false}, {4, -1, false},
        {3, 0, true, 3}, {3, 1, false, 3}, {3, 2, false, 3}, {3, 55, true, 3}, {3, 28, false, 3}, {3, 56, true, 3},
        {3, 57, false, 3}, {3, 0, true, 1, 2, 2}, {3, 0, false, 1, 2, 3}, {3, 0, false, 1, 1, 1},
    });
    // Group 14 follows this second value whatever the number, so 0 and 99 agree.
    app().glngSurveyApplicable[1] = 1;
    expectChecks({{14, 0, true}, {14, 99, true}});
}

TEST_F(CheckBinding, StaffRows)
{
    QList<StaffMember> &staff = app().gtStaff;
    staff.resize(3);
    staff[0].BirthDate = QStringLiteral("M40/01/01");
    staff[0].Sex = QStringLiteral("男");
    staff[0].Employment = 1;
    staff[1].BirthDate = QStringLiteral("H02/03/04");
    staff[1].Sex = QStringLiteral("女");
    staff[1].Employment = 2;
    staff[1].Marks[7] = QStringLiteral("○");
    staff[1].Marks[4] = QStringLiteral(" ○ ");
    staff[1].Marks[5] = QStringLiteral("  ");
    staff[2].BirthDate = QStringLiteral("S50/05/05");
    staff[2].Marks[7] = QStringLiteral("○");
    staff[2].Marks[0] = QStringLiteral("○");
    // Rows are looked up through the staff order, so it is rebuilt once the list has its size.
    ResetStaffOrder(app());
    // In group 5 the letter of the birth date picks among 0 to 3, sex is 4 or 5, Marks start at 6
    // and Employment at 14. Marks[5] holds two spaces and still counts, as number 11. Group 10
    // lists staff[1] and staff[2], the two with Marks[7], so its row 3 is empty.
    expectChecks({
        {5, 0, true}, {5, 1, false}, {5, 3, false}, {5, 4, true}, {5, 5, false}, {5, 14, true}, {5, 15, false},
        {5, 3, true, 2}, {5, 5, true, 2}, {5, 15, true, 2}, {5, 10, true, 2}, {5, 11, true, 2}, {5, 12, false, 2},
        {5, 2, true, 3}, {5, 6, true, 3}, {5, 16, false, 3}, {5, 0, false, 4},
        // The 事務 roster (check group 10) counts only the staff with that mark.
        {10, 3, true, 1}, {10, 2, true, 2}, {10, 0, false, 3}, {10, 10, true, 1, 1, 2},
        {6, 2, true}, {6, 0, false, 2},
    });
    // The sorted display order decides whose marks a row shows.
    app().gcolStaffOrder = {2, 1, 0};
    // Row 1 is now staff[2] and row 3 staff[0]; the group 10 roster follows the same order and
    // starts with staff[2].
    expectChecks({{5, 2, true, 1}, {5, 0, true, 3}, {10, 2, true, 1}});
}

TEST_F(CheckBinding, LicenceAuthorityAndPermitRows)
{
    CompanyInfo &info = app().gtCompanyInfo;
    // Code 0 means the minister and an empty code neither. Text that is no number, such as "ab",
    // counts as 0.
    const struct {
        const char *code;
        bool minister, governor, ministerLicence, governorLicence;
    } kCodes[] = {
        {"00", true, false, true, false}, {"13", false, true, false, true}, {"", false, false, false, false},
        {"0", true, false, true, false},  {"ab", true, false, true, false},
    };
    for (const auto &c : kCodes) {
        info.LicenceNo[0] = QString::fromUtf8(c.code);
        EXPECT_EQ(check(15, 0), c.minister) << c.code;
        EXPECT_EQ(check(15, 1), c.governor) << c.code;
        EXPECT_EQ(check(15, 2), c.ministerLicence) << c.code;
        EXPECT_EQ(check(15, 3), c.governorLicence) << c.code;
    }

    // Only the value 1 marks a kind; 2 does not.
    const struct {
        quint8 general, special;
        bool generalMark, specialMark;
    } kKinds[] = {{1, 0, true, false}, {0, 1, false, true}, {1, 1, true, true}, {0, 0, false, false}, {2, 0, false, false}};
    for (const auto &c : kKinds) {
        info.LicenceKind = {c.general, c.special};
        EXPECT_EQ(check(15, 4), c.generalMark) << int(c.general) << int(c.special);
        EXPECT_EQ(check(15, 5), c.specialMark) << int(c.general) << int(c.special);
    }

    info.LicenceNo[0] = QStringLiteral("40");
    LicensedTrades &trades = app().gtLicensedTrades;
    trades.Kinds[0] = 1;
    trades.Dates[0] = QStringLiteral("H20/04/01");
    trades.Kinds[1] = 2;
    trades.Dates[1] = QStringLiteral("R01/05/01");
    trades.Kinds[2] = 1;
    trades.Dates[2] = QStringLiteral("R02/02/02");
    // Must follow the filling of the trades, since the sheet 13 rows come from these pages. The
    // three dates take two rows on page 1 and leave row 2 of page 2 empty.
    BuildPermitDatePages();
    // The empty row leaves the kind marks off; only the missing page 3 sets both. On sheet 0 the
    // code 40 alone decides, which gives the governor mark.
    expectChecks({
        // Rows listing trades: exactly one authority mark.
        {15, 0, false, 1, 1, 1, 13}, {15, 1, true, 1, 1, 1, 13}, {15, 6, true, 1, 1, 1, 13}, {15, 7, false, 1, 1, 1, 13},
        {15, 6, false, 2, 1, 1, 13}, {15, 7, true, 2, 1, 1, 13},
        // An empty row and a missing page: both authority marks, and both kind marks.
        {15, 0, true, 2, 1, 2, 13}, {15, 1, true, 2, 1, 2, 13}, {15, 6, false, 2, 1, 2, 13},
        {15, 0, true, 1, 1, 3, 13}, {15, 1, true, 1, 1, 3, 13}, {15, 6, true, 1, 1, 3, 13}, {15, 7, true, 1, 1, 3, 13},
        // Other sheets ignore the permit rows for the authority marks.
        {15, 0, false, 1, 1, 3, 0}, {15, 1, true, 1, 1, 3, 0}, {15, 8, false},
    });
}

TEST_F(CheckBinding, TransitionalMeasures)
{
    TransitionalMeasures &measures = app().gtTransitionalMeasures;
    // The value 0 is a choice of its own and marks the first box, while 1 marks the second.
    measures.Wanted = 0;
    measures.Checks1[0] = 1;
    // Both 1 and -1 count as set. Each list takes nine numbers from 2 on, so Checks2[0] is 2 + 9 =
    // 11 and Checks11[8] is 2 + 90 + 8 = 100.
    measures.Checks2[0] = -1;
    measures.Checks11[8] = 1;
    measures.Checks11[9] = 1;  // the tenth value is no work type
    expectChecks({
        {16, 0, true}, {16, 1, false}, {16, 2, true}, {16, 3, false}, {16, 11, true}, {16, 12, false},
        {16, 100, true}, {16, 99, false}, {16, 101, false},
    });
    measures.Wanted = 1;
    expectChecks({{16, 0, false}, {16, 1, true}});
}
