/*
 * Checks the staff groups: 11 for the whole roster and 12 to 19 for lists filtered by a mark. The
 * fixture makes 25 members numbered from 1 and an order list over them. A lookup turns row, rows
 * per page and page into a position, goes through the order to a member, and formats the column
 * asked for. Tests change members or order in place, and a position with no valid order entry
 * leaves its row blank.
 */
#include "bindingfixture.h"

#include <datagroups.h>

namespace {

class StaffBinding : public BindingTest
{
protected:
    StaffBinding()
    {
        QList<StaffMember> &staff = app().gtStaff;
        staff.resize(25);
        for (int i = 0; i < 25; ++i)
            staff[i].No = QString::number(i + 1);
        // The order refers to members by index, so it is reset after the roster has its 25
        // entries.
        ResetStaffOrder(app());
    }
    StaffMember &member(int number) { return app().gtStaff[number - 1]; }
};

} // namespace

TEST_F(StaffBinding, ListRowsCountFromTheStartRowPerPage)
{
    // The position is (page - 1) * rows per page + row, so row 5 of page 2 at 20 a page is member
    // 25 and row 6 falls past the end. Row 0 and page 0 give nothing. With 0 rows per page the
    // page is ignored, so row 7 on page 9 is still member 7.
    expectTexts({
        {11, 0, "1"}, {11, 0, "25", 5, 20, 2}, {11, 0, "", 6, 20, 2}, {11, 0, "21", 1, 20, 2},
        {11, 0, "", 0, 20, 1}, {11, 0, "", 1, 20, 0}, {11, 0, "7", 7, 0, 9},
    });
    // The roster window's sorted order, not yet applied to the list, decides the rows.
    std::reverse(app().gcolStaffOrder.begin(), app().gcolStaffOrder.end());
    expectTexts({{11, 0, "25"}, {11, 0, "1", 25}});

    // A filtered list counts only the staff holding its mark.
    member(3).Marks[7] = QStringLiteral("○");
    member(7).Marks[7] = QStringLiteral("○");
    member(5).Marks[0] = QStringLiteral("○");
    member(9).Marks[4] = QStringLiteral("○");
    member(9).Marks[6] = QStringLiteral("○");
    // The order is still reversed, so member 7 precedes 3 until the reset below turns them round.
    expectTexts({
        {16, 0, "7"}, {16, 0, "3", 2}, {16, 0, "", 3}, {12, 0, "5"}, {12, 0, "", 2},
        {17, 0, "9"}, {19, 0, "9"}, {18, 0, ""}, {13, 0, ""}, {14, 0, ""}, {15, 0, ""},
    });
    ResetStaffOrder(app());
    expectTexts({{16, 0, "3"}, {16, 0, "7", 1, 1, 2}});
}

TEST_F(StaffBinding, PersonalColumns)
{
    StaffMember &m = member(1);
    m.Names = {QStringLiteral("山田"), QStringLiteral("太郎"), QStringLiteral("ヤマダ"), QStringLiteral("タロウ")};
    // Ten codes of three digits, zeros printing as blanks, make the 30 characters at number 37.
    // The two trade codes take two digits apiece, so 48 prints 07 and two spaces.
    m.QualCodes = {5, 120, 0, 0, 0, 0, 0, 0, 0, 0};
    m.TradeCodes = {7, 0};
    m.CertNo = QStringLiteral("A-1");
    m.Sex = QStringLiteral("男");
    m.Title = QStringLiteral("部長");
    m.School = QStringLiteral("工業高校");
    m.Subject = QStringLiteral("土木科");
    m.Career = QStringLiteral("経歴");
    m.Experience = {QStringLiteral("10"), QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("3")};
    m.JobType = QStringLiteral("技術");
    m.Note = QStringLiteral("備考");
    m.Marks[0] = QStringLiteral("○");
    m.Marks[7] = QStringLiteral("○");
    m.Marks[6] = QStringLiteral("○");
    m.Office = QStringLiteral("本社");
    m.Address = QStringLiteral("東京都");
    m.OtherCols[0] = QStringLiteral("その他の一");
    m.OtherCols[8] = QStringLiteral("その他の九");
    // The last of these columns prints at 149, ahead of the first at 150, so the numbers do not
    // follow the index throughout.
    m.OtherCols[9] = QStringLiteral("15");
    m.Employment = 0;
    expectTexts({
        {11, 1, "山田"}, {11, 2, "太郎"}, {11, 3, "ﾔﾏﾀﾞ"}, {11, 4, "ﾀﾛｳ"}, {11, 5, "山田太郎"}, {11, 6, "山田 太郎"},
        {11, 7, "ﾔﾏﾀﾞﾀﾛｳ"}, {11, 8, "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {11, 37, "005120                        "}, {11, 38, "005"}, {11, 39, "120"}, {11, 40, "   "},
        {11, 48, "07  "}, {11, 49, "07"}, {11, 50, "  "},
        {11, 51, "A-1"}, {11, 52, "男"}, {11, 53, "部長"}, {11, 54, "工業高校"}, {11, 55, "土木科"},
        {11, 131, "経歴"}, {11, 132, "10"}, {11, 135, "3"}, {11, 136, "技術"}, {11, 137, "備考"},
        {11, 138, "○"}, {11, 139, ""}, {11, 142, "○"}, {11, 145, "○"},
        {11, 146, "本社"}, {11, 147, ""}, {11, 148, "東京都"}, {11, 149, "15"}, {11, 150, "その他の一"},
        {11, 158, "その他の九"}, {11, 159, "1"}, {11, 159, "2", 1, 0, 2}, {11, 170, ""},
    });
    m.Employment = 1;
    expectTexts({{11, 147, "常勤"}});
    m.Employment = 2;
    expectTexts({{11, 147, "非常勤"}});
}

TEST_F(StaffBinding, DateBlocks)
{
    StaffMember &m = member(1);
    m.BirthDate = QStringLiteral("S45.1.2");
    m.HireDate.clear();
    // A licence takes 15 numbers, its name and 14 date forms, so licence 5 starts at 56 + 4 * 15 =
    // 116. Without a date its kanji forms are eight plain spaces, whereas the empty hire date
    // keeps wide spaces where the kanji would be.
    m.Licences[0] = QStringLiteral("一級土木施工管理技士");
    m.LicenceDates[0].clear();
    m.Licences[4] = QStringLiteral("二級建築士");
    m.LicenceDates[4] = QStringLiteral("R01/05/01");
    m.Marks[10] = QStringLiteral("R03/03/31");
    expectTexts({
        {11, 9, "昭"}, {11, 10, "昭和"}, {11, 11, "S"}, {11, 12, "S."}, {11, 13, "45年01月02日"}, {11, 14, "45年1月2日"},
        {11, 15, "45.01.02"}, {11, 16, "45.1.2"}, {11, 17, "45"}, {11, 18, "45"}, {11, 19, "01"}, {11, 20, "1"},
        {11, 21, "02"}, {11, 22, "2"},
        // An empty hire date: fillers where the parts would be.
        {11, 23, ""}, {11, 24, ""}, {11, 25, ""}, {11, 26, "  "}, {11, 27, "  　  　  　"}, {11, 28, "  　  　  　"},
        {11, 29, "        "}, {11, 30, "        "}, {11, 31, ""}, {11, 36, ""},
        // Licence 1 without a date, licence 5 in 令和.
        {11, 56, "一級土木施工管理技士"}, {11, 61, "        "}, {11, 62, "        "}, {11, 63, "        "},
        {11, 116, "二級建築士"}, {11, 117, "令"}, {11, 118, "令和"}, {11, 119, "R"}, {11, 120, "R."},
        {11, 121, "01年05月01日"}, {11, 122, "1年5月1日"}, {11, 123, "01.05.01"}, {11, 124, "1.5.1"},
        {11, 125, "01"}, {11, 126, "1"}, {11, 130, "1"},
        // The retirement date.
        {11, 160, "令和"}, {11, 161, "R."}, {11, 162, "03.03.31"}, {11, 163, "3.3.31"}, {11, 164, "03"},
        {11, 165, "3"}, {11, 166, "03"}, {11, 167, "3"}, {11, 168, "31"}, {11, 169, "31"},
    });
    m.BirthDate = QStringLiteral("h8/4/1");  // a lower-case era letter prints in upper case
    expectTexts({{11, 11, "H"}, {11, 12, "H."}, {11, 13, "08年04月01日"}, {11, 10, "平成"}});
    // Number 11 prints the first character of the text even where no date can be read, while the
    // forms built from year, month and day fall back to fillers.
    m.BirthDate = QStringLiteral("不明");
    expectTexts({{11, 9, ""}, {11, 11, "不"}, {11, 13, "  　  　  　"}, {11, 15, "        "}, {11, 17, ""}});
}

TEST_F(StaffBinding, RowsWithoutAMemberPrintNothing)
{
    member(25).Names[0] = QStringLiteral("最後");
    app().gcolStaffOrder.removeLast();  // an order shorter than the roster
    expectTexts({{11, 1, "", 25}, {11, 0, "24", 24}});
    app().gcolStaffOrder.append(99);   // an index outside the roster
    expectTexts({{11, 1, "", 25}});
    EXPECT_EQ(StaffOfListRow(9, 1, 0, 1), nullptr);
    EXPECT_EQ(StaffOfListRow(-1, 1, 0, 1), nullptr);
}
