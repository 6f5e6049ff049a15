/*
 * Checks that data files of nine older kinds still read into the current application state, and
 * that the writers for kinds 2 to 6 and 9 make files their readers accept. The rich builders fill
 * an image of one layout, bytesOf turns it into file bytes, and decodeKind hands those to the
 * decoder for the kind. Each decode starts from a base state, because records a layout lacks may
 * keep what the document held before. The OldKindFiles fixture repeats the work on real files,
 * where the readers and writers act on the shared application state and report failures through
 * scripted message boxes.
 */
#include "recordfill.h"

#include <applicationstate.h>
#include <datafileversion.h>
#include <olddatafiles.h>
#include <oldconversions.h>
#include <recordreset.h>
#include <staffconversion.h>

#include <binio.h>
#include <date.h>
#include <msgbox.h>
#include <sjis.h>
#include <testsupport.h>

#include <datafile.h>

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Fixed, so that results do not depend on the day of the run. The readers of kinds 1 to 3 complete
// change dates from it: in year 8 of Reiwa, an entry holding only month 5 and day 3 becomes
// R08/05/03.
const vb::Date kToday = vb::DateSerial(2026, 12, 14);  // 令和8年
// The message expected when a damaged file is opened. It is compared exactly, with two line breaks
// and the file's path after it, so any change of wording in the program has to be made here too.
const QString kUnknown = QStringLiteral(
    "このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。");

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Copies the value as it lies in memory, so the bytes follow the host's order. On a little-endian
// machine 3 gives 03 00, which is how the files hold their Integers.
QByteArray le16(qint16 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 2);
}

QByteArray le32(qint32 v)
{
    return QByteArray(reinterpret_cast<const char *>(&v), 4);
}

// With this six-letter name the header takes 26 bytes: a two-byte length and 6 for the name, five
// 16-bit numbers, and 8 for the date. The size check for format 1 and the 30-byte cut in the
// damage test count on that.
FileHeader header(qint16 major, qint16 minor, qint16 format, qint16 sub)
{
    return FileHeader{u("Korvan"), major, minor, 92, format, sub, vb::DateSerial(2005, 4, 1)};
}

// Uses EXPECT and not ASSERT because a function that returns a value cannot contain an ASSERT.
// After a write error the test is marked as failed but runs on with whatever bytes came back.
template<typename Image>
QByteArray bytesOf(const Image &image)
{
    QString error;
    const QByteArray bytes = binio::write(image, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return bytes;
}

// The application as a new document has it, with the roster titles an older version left.
ApplicationState baseState()
{
    // The four values set after the reset are markers for what a reader replaces and what it
    // keeps. For example, roster title 10 survives a kind 2 file but is emptied by a kind 4 file,
    // while title 9 is replaced by both.
    ApplicationState s;
    ResetDocumentData(s, kToday);
    s.gstrRosterOtherNames[9] = u("その他10");
    s.gstrRosterOtherNames[10] = u("前の文書");
    s.gstrRosterClassNames[3] = u("分類4");
    s.gtCompanyExtra.Texts[0] = u("前の文書");
    return s;
}

// Kinds 5 and 6 are subformats 0 and 1 of one layout, and kinds 7 to 9 are subformats 0 to 2 of
// the next, hence the subtractions. Kinds 2 and 3 share a decoder that is given no subformat. Only
// the decoders for kinds 1 to 3 take a date, to complete partial change dates. Any other number
// falls through to the 2007 decoder, so callers must stay within 1 to 9.
Result<ApplicationState> decodeKind(int kind, const QByteArray &bytes, const ApplicationState &base,
                                    const vb::Date &today = kToday)
{
    switch (kind) {
    case 1:
        return decodeDataFile98(bytes, base, today);
    case 2:
    case 3:
        return decodeDataFile2000(bytes, base, today);
    case 4:
        return decodeDataFile2002(bytes, base);
    case 5:
    case 6:
        return decodeDataFile2005(bytes, base, kind - 5);
    default:
        return decodeDataFile2007(bytes, base, kind - 7);
    }
}

// For files that must decode. On failure it records the error text and returns a blank state, so
// the caller's comparisons go on without touching a result that is not there. Tests that expect a
// refusal call decodeKind directly.
ApplicationState decoded(int kind, const QByteArray &bytes, const ApplicationState &base = baseState())
{
    Result<ApplicationState> read = decodeKind(kind, bytes, base);
    EXPECT_TRUE(read.ok()) << "kind " << kind << ": " << read.error().toStdString();
    return read ? *read : ApplicationState{};
}

Office officeWithTwoLines()
{
    Office office;
    office.Name = u("本店");
    office.Address = {u("東京都千代田区"), u("丸の内1-1")};
    office.Trades(27, 1) = u("13");
    return office;
}

// A format-1 file with a value in the members that its conversions treat specially.
olddata::DataFile98Image rich98()
{
    // Many values go to high indexes, such as the tenth desired work and row 31 of the results. A
    // wrong element count or order in the layout then moves them and the comparison fails, where a
    // value at index 0 could still match.
    olddata::DataFile98Image image;
    image.Header = header(1, 0, 1, 0);
    ApplicationForm98 &form = image.Application;
    form.Kind = {false, true, false};
    form.CoopDate = {u("平成"), u("10"), u("4"), u("1")};
    // Three spellings of a number that format 1 keeps as one string. Those with hyphens or
    // brackets split at the signs into 03, 1234 and 5678. The one without separators gives 0312,
    // 34 and 5678, that is, four digits from each end and the rest in the middle.
    form.ClerkPhone = u("03-1234-5678");
    form.HeadPhone = u("0312345678");
    form.HeadFax = u("03(1234)5678");
    form.Address = {u("ﾄｳｷｮｳ"), u("東京都")};
    form.CorpName = {u("ﾃｽﾄ"), u("㈱テスト工業")};
    form.WorkTypes[59] = u("合　　　計");
    image.StaffCounts.GroupD[0].Name = u("建設");
    image.StaffCounts.GroupD[1].Name = u("農業");
    image.StaffCounts.Holders = 3;
    image.DesiredWorks[9].Codes10[2] = u("○");
    image.OfficeHead.Texts[21] = u("head");
    image.Offices = {officeWithTwoLines(), Office{}};
    image.JointVenture.Rows(1, 27).Col1[5] = u("3");
    image.JointVenture.Reserved = 1234.5;
    image.Results.Rows[31].ScoreP = u("700");
    image.Results.BaseDate = {u("平成"), u("19"), u("7"), u("1")};
    image.Results.Capital = 2.5e7;
    image.Notice.NoticeDate = {u("平成"), u("15"), u("10"), u("1")};
    // Partial dates that need completing: an era and year alone become the first of January,
    // H10/01/01, while a month and day alone take era and year from the date handed to the
    // decoder. Row 0 stays blank and must come out as an empty string.
    image.Notice.Rows[1].Date = {u("平成"), u("10"), u(""), u("")};
    image.Notice.Rows[2].Date = {u(""), u(""), u("5"), u("3")};
    image.Notice.Rows[9].Item = u("商号");
    image.Notice.Attachment = u("登記簿謄本");
    StaffMember98 member;
    member.No = u("001");
    member.Names = {u("山田"), u("太郎")};
    member.BirthDate = {u("昭和"), u("45"), u("5"), u("3")};
    member.LicenceDates[0] = {u("平成"), u("10"), u("4"), u("1")};
    member.Flags = {true, false, true, false, false, true};
    member.OtherCols[3] = u("4列目");
    // The two blank entries behind the filled one have a known size of 144 bytes each, which lets
    // the test below find the staff count by measuring back from the end of the file.
    image.Staff = {member, StaffMember98{}, StaffMember98{}};
    return image;
}

// With nothing but the header filled, every string is at its shortest, so the length depends on
// the layout alone. A field added, dropped or resized anywhere in the image changes the total of
// 7840.
TEST(OldKindOne, EmptyFileHasItsHandCountedLength)
{
    olddata::DataFile98Image image;
    image.Header = header(1, 0, 1, 0);
    const QByteArray bytes = bytesOf(image);
    // Header 26, form 1946, counts 1012, ten desired works 800, office head 46, joint venture
    // 2696, results 1092, change notice 220, staff count 2.
    EXPECT_EQ(bytes.size(), 7840);
    // Kept1 and the three flags of Kind take two bytes each, 8 in all, and start directly behind
    // the 26-byte header.
    EXPECT_EQ(bytes.mid(26, 8), QByteArray::fromHex("0000 0000 0000 0000"));  // Kept1, Kind
    EXPECT_EQ(bytes.right(2), le16(0));

    const ApplicationState base = baseState();
    const ApplicationState s = decoded(1, bytes, base);
    EXPECT_TRUE(s.gtStaff.isEmpty());
    EXPECT_TRUE(s.gtOffices.isEmpty());
    EXPECT_TRUE(s.gbDataFromOldFormat);
    // What format 1 does not hold stays as it was.
    EXPECT_EQ(s.gtWorksPages, base.gtWorksPages);
    EXPECT_EQ(s.gtSubmissionTargets, base.gtSubmissionTargets);
    EXPECT_EQ(s.gtDocumentInfo, base.gtDocumentInfo);
    EXPECT_EQ(s.gtCompanyExtra, base.gtCompanyExtra);
}

// Follows one value of each sort through the conversions from format 1. The decode starts from
// baseState, so old titles left in the document are there to be replaced as well.
TEST(OldKindOne, RichFileReachesTheCurrentRecords)
{
    const olddata::DataFile98Image image = rich98();
    const QByteArray bytes = bytesOf(image);
    // The staff count is the Integer right after the change notice, before three entries of
    // which the last two are empty (144 bytes each).
    EXPECT_EQ(bytes.mid(bytes.size() - 2 * 144 - binio::write(image.Staff[0]).size() - 2, 2), le16(3));

    const ApplicationState s = decoded(1, bytes);
    EXPECT_EQ(s.gtFileHeader, image.Header);
    EXPECT_EQ(s.gtApplicationForm.Kind, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(s.gtApplicationForm.CoopDate, (EraDate{u("平成"), 10, 4, 1}));
    // Shows how the single phone strings are split. The number without separators has its area
    // code cut at four digits, not at the two that the other spellings mark.
    EXPECT_EQ(s.gtApplicationForm.ClerkPhone, (PhoneNumber{u("03"), u("1234"), u("5678")}));
    EXPECT_EQ(s.gtApplicationForm.HeadPhone, (PhoneNumber{u("0312"), u("34"), u("5678")}));
    EXPECT_EQ(s.gtApplicationForm.HeadFax, (PhoneNumber{u("03"), u("1234"), u("5678")}));
    EXPECT_EQ(s.gtApplicationForm.CorpName[1], u("㈱テスト工業"));
    // Reading exchanges the first two rows of GroupD: 建設 was stored in row 0 and comes out in row
    // 1. The same exchange is expected for kinds 2 to 4, but for kinds 5 and 6 the counts must
    // come through unchanged.
    EXPECT_EQ(s.gtQualifiedStaffCounts.GroupD[0].Name, u("農業"));
    EXPECT_EQ(s.gtQualifiedStaffCounts.GroupD[1].Name, u("建設"));
    EXPECT_EQ(s.gtQualifiedStaffCounts.Holders, 3.0f);
    EXPECT_EQ(s.gtDesiredWorks[9].Codes10[2], u("○"));
    // The count matches the number of offices read, blank ones included: one filled and one empty
    // office give 2.
    EXPECT_EQ(s.gtOfficeList.Count, 2);
    EXPECT_EQ(s.gtOfficeList.Texts[21], u("head"));
    EXPECT_EQ(s.gtOfficeList.OtherNames[0], u("その他1"));  // not in format 1
    ASSERT_EQ(s.gtOffices.size(), 2);
    EXPECT_EQ(s.gtOffices[0].Address, (std::array<QString, 2>{u("東京都千代田区丸の内1-1"), u("")}));
    EXPECT_EQ(s.gtOffices[0].Trades(27, 1), u("13"));
    EXPECT_EQ(s.gtJointVenture.Rows(1, 27).Grade1[5], u("3"));
    // The value that format 1 holds in Reserved becomes the annual average of the current record.
    EXPECT_EQ(s.gtJointVenture.AnnualAverage, 1234.5);
    EXPECT_EQ(s.gtTradeResults.Rows[31].ScoreP, u("700"));
    EXPECT_EQ(s.gtTradeResults.BaseDate, (EraDate{u("平成"), 19, 7, 1}));
    EXPECT_EQ(s.gtTradeResults.Capital, 2.5e7);
    EXPECT_EQ(s.gtChangeNotice.NoticeDate, (EraDate{u("平成"), 15, 10, 1}));
    EXPECT_EQ(s.gtChangeNotice.Rows[0].Date, u(""));
    EXPECT_EQ(s.gtChangeNotice.Rows[1].Date, u("H10/01/01"));
    EXPECT_EQ(s.gtChangeNotice.Rows[2].Date, u("R08/05/03"));
    EXPECT_EQ(s.gtChangeNotice.Rows[9].Item, u("商号"));
    EXPECT_EQ(s.gtChangeNotice.Attachment, u("登記簿謄本"));
    ASSERT_EQ(s.glngStaffCount(), 3);
    EXPECT_EQ(s.gcolStaffOrder, (QList<int>{0, 1, 2}));
    const StaffMember &m = s.gtStaff[0];
    EXPECT_EQ(m.No, u("001"));
    // Era, year, month and day were four separate strings. They are joined with the era's letter
    // and padded to two digits, so 昭和, 45, 5, 3 becomes S45/05/03.
    EXPECT_EQ(m.BirthDate, u("S45/05/03"));
    EXPECT_EQ(m.LicenceDates[0], u("H10/04/01"));
    EXPECT_TRUE(m.HireDate.isEmpty());
    // Flags 0, 2 and 5 were set, yet the marks appear at 0, 4 and 7, so flags and marks do not
    // share their indexes. Anyone adding a mark must go by the conversion's own mapping. Mark 2 is
    // checked as one that must stay empty.
    EXPECT_EQ(m.Marks[0], u("○"));
    EXPECT_EQ(m.Marks[4], u("○"));
    EXPECT_EQ(m.Marks[7], u("○"));
    EXPECT_TRUE(m.Marks[2].isEmpty());
    EXPECT_EQ(m.OtherCols[3], u("4列目"));
    // Format 1 has no roster titles, but the document's old titles その他10 and 分類4 are replaced all
    // the same by the current ones for these two columns.
    EXPECT_EQ(s.gstrRosterOtherNames[9], u("経験年数"));
    EXPECT_EQ(s.gstrRosterClassNames[3], u("事務"));
    // No company information in format 1: the periods 1 and 2 come out empty.
    EXPECT_TRUE(s.gtFiscalPeriods.PeriodNo[1].isEmpty());
    EXPECT_TRUE(s.gbDataFromOldFormat);
}

// Builds a kind 2 file for subformat 0 and a kind 3 file for subformat 1. Only the header differs
// between them, so one set of expectations serves both.
olddata::DataFile2000Image rich2000(int sub)
{
    olddata::DataFile2000Image image;
    image.Header = header(4, qint16(sub), 4, qint16(sub));
    image.Company.PeriodNo = u("21");
    // The positions change on reading: the third date goes to company date 5 and the fourth to the
    // profit date of period 0. The second of the Names below is not carried over, and the document
    // keeps its own.
    image.Company.Dates = {u("H17/04/01"), u("H18/03/31"), u("H18/05/01"), u("H18/06/29")};
    image.Company.Names = {u("㈱テスト工業"), u("second")};
    image.Company.Address = {u("千代田区丸の内"), u("1-1-1")};
    image.Company.ClerkPhone = {u("03"), u("1111"), u("2222")};
    image.Application.Email = u("info@example.jp");
    image.Application.TotalStaff = u("25");
    image.Application.OtherNames[10] = u("その他11");
    image.StaffCounts.GroupD[0].Count = 1;
    image.StaffCounts.GroupD[1].Count = 2;
    image.OfficeHead.OtherNames = {u("営業"), u("拠点"), u("備考")};
    image.Offices = {officeWithTwoLines()};
    image.JointVenture.Rows(0, 0).Col6[0] = u("0");
    image.Results.ScoreW = 812;
    // Four spellings of a change date. Separators alone give an empty date, and so does H/10//1,
    // where the month is missing. In /10/4/1 only the era is missing, so it is taken from the
    // decoder's date and gives R10/04/01. The written-out Japanese form becomes H10/04/01.
    image.Notice.Rows[0].Date = u("///");
    image.Notice.Rows[1].Date = u("H/10//1");
    image.Notice.Rows[2].Date = u("/10/4/1");
    image.Notice.Rows[3].Date = u("平成10年4月1日");
    image.Notice.OtherNames = {u("欄1"), u("欄2")};
    // These titles go into the file without a length, so each must fill exactly the bytes the
    // reader takes: 7 for a title here, as three double-byte characters and a digit, and 5 for
    // each of the class titles below.
    image.OtherNames = {u("項目Ａ1"), u("項目Ａ2"), u("項目Ａ3"), u("項目Ａ4"), u("項目Ａ5"), u("項目Ａ6")};
    image.ClassNames = {u("分類X"), u("分類Y"), u("分類Z"), u("分類4")};
    StaffMember2000 member;
    // A western date is turned into an era date on reading: 1970 is Showa 45, giving S45/05/03.
    // The hire date below is no date at all and comes out empty instead of making the file
    // unreadable.
    member.BirthDate = u("1970/05/03");
    member.HireDate = u("不明");
    member.Flags[1] = true;
    member.OtherCols[10] = u("dropped");
    image.Staff = {member, StaffMember2000{}};
    image.Pages = QList<WorksBreakdownPage>(2);
    image.Pages[1].Amounts(28, 14) = 99.5;
    image.Document.Text4 = u("税務署長");
    return image;
}

TEST(OldKindTwoAndThree, RichFileReachesTheCurrentRecords)
{
    for (int sub : {0, 1}) {
        const olddata::DataFile2000Image image = rich2000(sub);
        const QByteArray bytes = bytesOf(image);
        // The staff count, then the titles as bare CP932 bytes without a length.
        const QByteArray names = le32(2) + sjis::toCp932(u("項目Ａ1")) + sjis::toCp932(u("項目Ａ2"));
        // Guards the test's own data: with a title of another length the reader would take its
        // bytes from the wrong places, and the failures further down would be hard to understand.
        ASSERT_EQ(sjis::toCp932(u("項目Ａ1")).size(), 7);
        EXPECT_TRUE(bytes.contains(names));
        EXPECT_TRUE(bytes.contains(sjis::toCp932(u("項目Ａ6分類X分類Y分類Z分類4"))));

        const ApplicationState base = baseState();
        const ApplicationState s = decoded(2 + sub, bytes, base);
        EXPECT_EQ(s.gtFileHeader.SubFormat, sub);
        EXPECT_EQ(s.gtCompanyInfo.Address, (std::array<QString, 3>{u(""), u("千代田区丸の内"), u("1-1-1")}));
        EXPECT_EQ(s.gtCompanyInfo.Dates[5], u("H18/05/01"));
        EXPECT_EQ(s.gtCompanyInfo.Phone, image.Company.ClerkPhone);
        EXPECT_EQ(s.gtCompanyInfo.Names[1], base.gtCompanyInfo.Names[1]);
        EXPECT_EQ(s.gtFiscalPeriods.PeriodNo[0], u("21"));
        EXPECT_EQ(s.gtFiscalPeriods.ProfitDate[0], u("H18/06/29"));
        EXPECT_EQ(s.gtApplicationForm.Email, u("info@example.jp"));
        EXPECT_EQ(s.gtApplicationForm.TotalStaff, u("25"));
        EXPECT_EQ(s.gtApplicationForm.OtherNames[10], u("その他11"));
        EXPECT_EQ(s.gtQualifiedStaffCounts.GroupD[0].Count, 2.0f);
        EXPECT_EQ(s.gtQualifiedStaffCounts.GroupD[1].Count, 1.0f);
        EXPECT_EQ(s.gtOfficeList.OtherNames[2], u("備考"));
        EXPECT_EQ(s.gtOffices[0].Address[0], u("東京都千代田区丸の内1-1"));
        EXPECT_EQ(s.gtJointVenture.Rows(0, 0).Col6[0], u("0"));
        EXPECT_EQ(s.gtTradeResults.ScoreW, 812);
        EXPECT_EQ(s.gtChangeNotice.Rows[0].Date, u(""));
        EXPECT_EQ(s.gtChangeNotice.Rows[1].Date, u(""));
        EXPECT_EQ(s.gtChangeNotice.Rows[2].Date, u("R10/04/01"));
        EXPECT_EQ(s.gtChangeNotice.Rows[3].Date, u("H10/04/01"));
        EXPECT_EQ(s.gtChangeNotice.OtherNames[1], u("欄2"));
        EXPECT_EQ(s.gstrRosterOtherNames[0], u("項目Ａ1"));
        // The file holds six titles. Titles 6 to 8 come out as the numbered defaults and title 9
        // as 経験年数, while title 10 is left as the previous document had it.
        EXPECT_EQ(s.gstrRosterOtherNames[6], u("その他7"));
        EXPECT_EQ(s.gstrRosterOtherNames[9], u("経験年数"));
        EXPECT_EQ(s.gstrRosterOtherNames[10], u("前の文書"));
        // The array has six places and four are given, so the last two must be empty. The fourth
        // title in the file, 分類4, is replaced by 事務.
        EXPECT_EQ(s.gstrRosterClassNames, (std::array<QString, 6>{u("分類X"), u("分類Y"), u("分類Z"), u("事務")}));
        ASSERT_EQ(s.glngStaffCount(), 2);
        EXPECT_EQ(s.gtStaff[0].BirthDate, u("S45/05/03"));
        EXPECT_TRUE(s.gtStaff[0].HireDate.isEmpty());
        EXPECT_EQ(s.gtStaff[0].Marks[2], u("○"));
        EXPECT_EQ(s.gcolStaffOrder, (QList<int>{0, 1}));
        ASSERT_EQ(s.glngWorksPageCount(), 2);
        EXPECT_EQ(s.gtWorksPages[1].Amounts(28, 14), 99.5);
        // This layout has no page blocks, so each of the two pages gets 120 zero bytes. The list
        // of tails must have as many entries as there are pages.
        EXPECT_EQ(s.gbytWorksPageTails, QList<QByteArray>(2, QByteArray(120, '\0')));
        // A count of 0 receivers leaves one empty entry to type into.
        EXPECT_EQ(s.gtSubmissionTargets, QList<SubmissionTarget>(1));
        EXPECT_EQ(s.gtDocumentInfo.Text4, u("税務署長"));
        EXPECT_TRUE(s.gbDataFromOldFormat);
    }
}

// Because the titles carry no length, a reader that took their sizes from the document in memory
// would go wrong as soon as that document had other titles. Both decodes get the same bytes but
// start from titles of very different lengths.
TEST(OldKindTwoAndThree, ReadsTheSameWhateverTitlesThePreviousDocumentHad)
{
    const QByteArray bytes = bytesOf(rich2000(0));
    ApplicationState other = baseState();
    other.gstrRosterOtherNames.fill(u("とても長い列の名前"));
    other.gstrRosterClassNames.fill(u("x"));
    const ApplicationState a = decoded(2, bytes);
    const ApplicationState b = decoded(2, bytes, other);
    // The comparison ends at ten titles on purpose: title 10 is kept from the base state and so
    // differs between the two.
    EXPECT_EQ(std::vector<QString>(a.gstrRosterOtherNames.begin(), a.gstrRosterOtherNames.begin() + 10),
              std::vector<QString>(b.gstrRosterOtherNames.begin(), b.gstrRosterOtherNames.begin() + 10));
    EXPECT_EQ(a.gstrRosterClassNames, b.gstrRosterClassNames);
    EXPECT_EQ(a.gtStaff, b.gtStaff);
}

olddata::DataFile2002Image rich2002()
{
    olddata::DataFile2002Image image;
    image.Header = header(5, 0, 5, 0);
    image.Company.Address = {u("東京都"), u("千代田区"), u("丸の内1-1")};
    // Date 2 moves to place 5 of the current record, while date 4 stays where it is. Filling both
    // shows that only the one is moved.
    image.Company.Dates[2] = u("H14/05/01");
    image.Company.Dates[4] = u("fifth");
    image.Company.Names = {u("㈱テスト"), u("ignored")};
    image.Company.LicenceKind = {1, 0};
    image.Company.ClerkFax = {u("03"), u("5555"), u("6666")};
    image.Application.Common.ApplyDate = {u("平成"), 14, 5, 1};
    image.Application.Kept50[27] = u("never carried");
    image.StaffCounts.GroupI[12] = {u("総合技術監理"), 4, true};
    image.StaffCounts.Common.GroupD[0].Name = u("first");
    image.Offices = {officeWithTwoLines()};
    // Titles are stored without lengths here too, but the tenth takes 8 bytes and not 7, because
    // its number has two digits. Test data must keep to these sizes for the reader to stay in
    // step.
    image.OtherNames = {u("その他1"), u("その他2"), u("その他3"), u("その他4"), u("その他5"),
                        u("その他6"), u("その他7"), u("その他8"), u("その他9"), u("その他10")};
    image.ClassNames = {u("分類1"), u("分類2"), u("分類3"), u("分類4")};
    StaffMember2002 member;
    member.Marks[1] = u("○");
    member.Employment = 2;
    member.Office = u("本店");
    member.OtherCols[9] = u("15年");
    image.Staff = {member};
    image.Pages = QList<WorksBreakdownPage>(1);
    image.Targets = QList<SubmissionTarget>(3);
    image.Targets[2].Organisation = u("市");
    return image;
}

TEST(OldKindFour, RichFileReachesTheCurrentRecords)
{
    const olddata::DataFile2002Image image = rich2002();
    const QByteArray bytes = bytesOf(image);
    // Nine titles of 7 bytes, one of 8, four of 5: 91 bytes right after the staff count.
    const QByteArray titles = sjis::toCp932(u("その他1その他2その他3その他4その他5その他6その他7その他8その他9その他10"
                                              "分類1分類2分類3分類4"));
    ASSERT_EQ(titles.size(), 9 * 7 + 8 + 4 * 5);
    EXPECT_TRUE(bytes.contains(QByteArray(le32(1) + titles)));

    const ApplicationState base = baseState();
    const ApplicationState s = decoded(4, bytes, base);
    EXPECT_EQ(s.gtCompanyInfo.Address, image.Company.Address);
    EXPECT_EQ(s.gtCompanyInfo.Dates[4], u("fifth"));
    EXPECT_EQ(s.gtCompanyInfo.Dates[5], u("H14/05/01"));
    EXPECT_EQ(s.gtCompanyInfo.Names[1], base.gtCompanyInfo.Names[1]);
    EXPECT_EQ(s.gtCompanyInfo.LicenceKind, (std::array<quint8, 2>{1, 0}));
    EXPECT_EQ(s.gtCompanyInfo.Fax, image.Company.ClerkFax);
    EXPECT_TRUE(s.gtFiscalPeriods.StartDate[1].isEmpty());
    EXPECT_EQ(s.gtApplicationForm.ApplyDate, (EraDate{u("平成"), 14, 5, 1}));
    EXPECT_EQ(s.gtQualifiedStaffCounts.GroupI[12], (QualificationCountRow{u("総合技術監理"), 4, true}));
    EXPECT_EQ(s.gtQualifiedStaffCounts.GroupD[1].Name, u("first"));
    EXPECT_EQ(s.gtOffices[0].Address[1], u(""));
    // Unlike kinds 2 and 3, this kind leaves nothing of the previous document's titles: title 10,
    // which held a marker in the base state, comes out empty.
    EXPECT_EQ(s.gstrRosterOtherNames[9], u("経験年数"));
    EXPECT_TRUE(s.gstrRosterOtherNames[10].isEmpty());
    EXPECT_EQ(s.gstrRosterClassNames[3], u("事務"));
    EXPECT_TRUE(s.gstrRosterClassNames[4].isEmpty());
    ASSERT_EQ(s.glngStaffCount(), 1);
    EXPECT_EQ(s.gtStaff[0].Marks[1], u("○"));
    EXPECT_EQ(s.gtStaff[0].Employment, 2);
    EXPECT_EQ(s.gtStaff[0].OtherCols[9], u("15年"));
    EXPECT_EQ(s.gtSubmissionTargets.size(), 3);
    EXPECT_EQ(s.gtSubmissionTargets[2].Organisation, u("市"));
    EXPECT_EQ(s.gbytWorksPageTails, QList<QByteArray>(1, QByteArray(120, '\0')));
    EXPECT_TRUE(s.gbDataFromOldFormat);
}

// A format-8 image whose current-layout records are all filled, with a roster in the layout
// of the variant.
olddata::DataFile2005Image rich2005(int sub)
{
    olddata::DataFile2005Image image;
    image.Sub = sub;
    FillingIo io(11);
    io.record(image.Company);
    io.record(image.Periods);
    io.record(image.Registered);
    io.record(image.Trades);
    io.record(image.RosterNames);
    io.record(image.Application);
    io.record(image.StaffCounts);
    io.fixedArray(image.DesiredWorks);
    io.record(image.OfficeHead);
    image.Offices = QList<Office>(3);
    for (Office &office : image.Offices)
        io.record(office);
    io.record(image.JointVenture);
    io.record(image.Results);
    io.record(image.Notice);
    image.Pages = QList<WorksBreakdownPage>(2);
    for (WorksBreakdownPage &page : image.Pages)
        io.record(page);
    image.PageBlocks = QList<QByteArray>(2);
    for (QByteArray &block : image.PageBlocks)
        io.raw(block, 120);
    image.Targets = QList<SubmissionTarget>(2);
    for (SubmissionTarget &target : image.Targets)
        io.record(target);
    io.record(image.Document);
    io.record(image.ParentSubsidiary);
    io.record(image.Attached);
    // The members are filled in the current layout and then converted down, to the 2007 layout and
    // for 8.0 on to the 2002 one. An image thus holds only one roster, the one its subformat
    // writes, and Staff2007 is emptied for 8.0.
    QList<StaffMember> staff(4);
    for (StaffMember &member : staff)
        io.record(member);
    ConvertStaffToStaff2007(staff, image.Staff2007);
    if (sub == 0) {
        ConvertStaff2007To2002(image.Staff2007, image.Staff2002);
        image.Staff2007.clear();
    }
    image.Header = header(8, 0, 8, qint16(sub));
    return image;
}

// Compares the records that 8.0 and 8.1 must deliver alike. Offices, fiscal periods, licensed
// trades, page tails and staff are left to the caller, as most of them depend on the subformat.
void expectCurrentRecordsOf(const olddata::DataFile2005Image &image, const ApplicationState &s)
{
    EXPECT_EQ(s.gtCompanyInfo, image.Company);
    EXPECT_EQ(s.gtRegisteredAddress, image.Registered);
    EXPECT_EQ(s.gstrRosterOtherNames, image.RosterNames.OtherNames);
    EXPECT_EQ(s.gstrRosterClassNames, image.RosterNames.ClassNames);
    EXPECT_EQ(s.gtApplicationForm, image.Application);
    EXPECT_EQ(s.gtQualifiedStaffCounts, image.StaffCounts);
    EXPECT_EQ(s.gtDesiredWorks, image.DesiredWorks);
    EXPECT_EQ(s.gtTradeResults, image.Results);
    EXPECT_EQ(s.gtChangeNotice, image.Notice);
    EXPECT_EQ(s.gtWorksPages, image.Pages);
    EXPECT_EQ(s.gtSubmissionTargets, image.Targets);
    EXPECT_EQ(s.gtDocumentInfo, image.Document);
    EXPECT_EQ(s.gtParentSubsidiary, image.ParentSubsidiary);
    EXPECT_EQ(s.gtAttachedTable, image.Attached);
    // The conversion writes into an existing record, so the expected value has to start from the
    // same base state as the decode. Otherwise members the conversion does not set could differ.
    JointVenture expected = baseState().gtJointVenture;
    ConvertJointVenture98(image.JointVenture, expected);
    EXPECT_EQ(s.gtJointVenture, expected);
}

TEST(OldKindFiveAndSix, RichFilesReachTheCurrentRecords)
{
    const olddata::DataFile2005Image image0 = rich2005(0);
    const QByteArray bytes0 = bytesOf(image0);
    // 8.0 ends with the marker 9999 and the two page blocks.
    EXPECT_EQ(bytes0.right(244), le32(9999) + image0.PageBlocks[0] + image0.PageBlocks[1]);
    const ApplicationState base = baseState();
    const ApplicationState s0 = decoded(5, bytes0, base);
    olddata::DataFile2005Image expected0 = image0;
    // The expected values for 8.0 are made with the program's own conversion functions. This test
    // therefore proves that the reader applies them, and not that their results are right.
    JoinOfficeAddresses(expected0.Offices);
    PeriodsFromKihon(image0.Company, expected0.Periods);
    expectCurrentRecordsOf(expected0, s0);
    EXPECT_EQ(s0.gtOffices, expected0.Offices);
    EXPECT_EQ(s0.gbytWorksPageTails, image0.PageBlocks);
    // 8.0 has no periods of its own: period 0 is taken from the company record, period 1 is
    // emptied, and period 3 keeps what the document held. The licensed trades are kept from the
    // document as well.
    EXPECT_EQ(s0.gtFiscalPeriods.PeriodNo[0], image0.Company.PeriodNo);
    EXPECT_TRUE(s0.gtFiscalPeriods.PeriodNo[1].isEmpty());
    EXPECT_EQ(s0.gtFiscalPeriods.PeriodNo[3], base.gtFiscalPeriods.PeriodNo[3]);
    EXPECT_EQ(s0.gtLicensedTrades, base.gtLicensedTrades);
    QList<StaffMember2007> staff2007;
    ConvertStaff2002To2007(image0.Staff2002, staff2007);
    QList<StaffMember> staff;
    ConvertStaff2007ToCurrent(staff2007, staff);
    EXPECT_EQ(s0.gtStaff, staff);
    // The flag does not follow the age of the format: 8.0 clears it, whereas 8.1 further down sets
    // it.
    EXPECT_FALSE(s0.gbDataFromOldFormat);

    const olddata::DataFile2005Image image1 = rich2005(1);
    const ApplicationState s1 = decoded(6, bytesOf(image1), base);
    expectCurrentRecordsOf(image1, s1);
    EXPECT_EQ(s1.gtOffices, image1.Offices);  // 8.1 does not join the address lines
    EXPECT_EQ(s1.gtFiscalPeriods, image1.Periods);
    EXPECT_EQ(s1.gtLicensedTrades, image1.Trades);
    EXPECT_EQ(s1.gbytWorksPageTails, image1.PageBlocks);
    // The list still holds the four members from the 8.0 comparison, so this relies on the
    // conversion replacing its target and not adding to it.
    ConvertStaff2007ToCurrent(image1.Staff2007, staff);
    EXPECT_EQ(s1.gtStaff, staff);
    EXPECT_EQ(s1.gcolStaffOrder, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(s1.gbDataFromOldFormat);
}

// The blocks at the end of an 8.0 file are optional. The 244 bytes cut off are the 4-byte marker
// and two blocks of 120. Without a marker, or with a number other than 9999 there, the file still
// reads and the tails are zero.
TEST(OldKindFive, PageBlocksBehindTheMarkerOrNone)
{
    const olddata::DataFile2005Image image = rich2005(0);
    const QByteArray withBlocks = bytesOf(image);
    const QByteArray withoutMarker = withBlocks.left(withBlocks.size() - 244);
    const QByteArray otherMarker = withoutMarker + le32(1);
    const QList<QByteArray> zero(2, QByteArray(120, '\0'));
    EXPECT_EQ(decoded(5, withBlocks).gbytWorksPageTails, image.PageBlocks);
    EXPECT_EQ(decoded(5, withoutMarker).gbytWorksPageTails, zero);
    EXPECT_EQ(decoded(5, otherMarker).gbytWorksPageTails, zero);
    // A marker announcing blocks that are not all there, or half a marker, is damage.
    EXPECT_FALSE(decodeKind(5, withBlocks.left(withBlocks.size() - 1), baseState()).ok());
    EXPECT_FALSE(decodeKind(5, withoutMarker + le16(0), baseState()).ok());
}

// Takes the shared records from an 8.1 image, because only that one still has its 2007 roster.
// Subformats 0 and 1 store that roster as it is, and subformat 2 stores the current layout, so
// only one of the two lists is filled.
olddata::DataFile2007Image rich2007(int sub)
{
    olddata::DataFile2007Image image;
    const olddata::DataFile2005Image same = rich2005(1);
    image.Sub = sub;
    image.Header = header(8, 0, 9, qint16(sub));
    image.Company = same.Company;
    image.Periods = same.Periods;
    image.Registered = same.Registered;
    image.Trades = same.Trades;
    image.RosterNames = same.RosterNames;
    image.Application = same.Application;
    image.StaffCounts = same.StaffCounts;
    image.DesiredWorks = same.DesiredWorks;
    image.OfficeHead = same.OfficeHead;
    image.Offices = same.Offices;
    image.JointVenture = same.JointVenture;
    image.Results = same.Results;
    image.Notice = same.Notice;
    image.Pages = same.Pages;
    image.PageBlocks = same.PageBlocks;
    image.Targets = same.Targets;
    image.Document = same.Document;
    image.ParentSubsidiary = same.ParentSubsidiary;
    image.Attached = same.Attached;
    FillingIo io(23);
    io.fixedArray(image.SurveyApplicable);
    io.record(image.CompanyExtras);
    io.record(image.ApplicationExtras);
    if (sub > 1)
        ConvertStaff2007ToCurrent(same.Staff2007, image.Staff);
    else
        image.Staff2007 = same.Staff2007;
    return image;
}

TEST(OldKindsSevenToNine, RichFilesReachTheCurrentRecords)
{
    for (int sub : {0, 1, 2}) {
        const olddata::DataFile2007Image image = rich2007(sub);
        const ApplicationState base = baseState();
        const ApplicationState s = decoded(7 + sub, bytesOf(image), base);
        EXPECT_EQ(s.gtCompanyInfo, image.Company) << sub;
        EXPECT_EQ(s.gtFiscalPeriods, image.Periods) << sub;
        EXPECT_EQ(s.gtLicensedTrades, image.Trades) << sub;
        EXPECT_EQ(s.gtApplicationForm, image.Application) << sub;
        EXPECT_EQ(s.gtOffices, image.Offices) << sub;
        EXPECT_EQ(s.gbytWorksPageTails, image.PageBlocks) << sub;
        EXPECT_EQ(s.gtSubmissionTargets, image.Targets) << sub;
        EXPECT_EQ(s.glngSurveyApplicable, image.SurveyApplicable) << sub;
        // For 9.2 the image already holds the current layout and is compared directly. For 9.0 and
        // 9.1 this copy is empty, and the expected roster comes from the conversion below.
        QList<StaffMember> staff = image.Staff;
        if (sub < 2)
            ConvertStaff2007ToCurrent(image.Staff2007, staff);
        EXPECT_EQ(s.gtStaff, staff) << sub;
        // 9.0 has no extension records: they keep what the document held.
        EXPECT_EQ(s.gtCompanyExtra, sub == 0 ? base.gtCompanyExtra : image.CompanyExtras) << sub;
        EXPECT_EQ(s.gtApplicationExtra, sub == 0 ? base.gtApplicationExtra : image.ApplicationExtras) << sub;
        EXPECT_FALSE(s.gbDataFromOldFormat) << sub;
    }
}

// A stored count of 0 does not mean that no entry follows. The reader has to take the one entry
// behind it, both to keep the receiver and to find the records that come after.
TEST(OldKindsSevenToNine, ReceiverCountOfZeroStillReadsOneEntry)
{
    olddata::DataFile2007Image image = rich2007(2);
    image.Targets = {SubmissionTarget{true, u("県"), u("知事")}};
    QByteArray bytes = bytesOf(image);
    // The count sits right before the one entry (2 + 2 + 2 + 2 + 4 bytes); write it as 0.
    const QByteArray entry = binio::write(image.Targets[0]);
    // Searching for the count together with its entry finds the right place, where a bare 1 could
    // match much earlier. A search without a hit gives -1, which the check below catches before
    // anything is overwritten.
    const qsizetype at = bytes.indexOf(QByteArray(le32(1) + entry));
    ASSERT_GT(at, 0);
    bytes.replace(at, 4, le32(0));
    const ApplicationState s = decoded(9, bytes);
    EXPECT_EQ(s.gtSubmissionTargets, image.Targets);
}

// Minimal files of every kind, each from an empty or new document.
QByteArray minimalFile(int kind)
{
    // Kinds with an encoder are written from a freshly reset document, while 1, 7 and 8 are built
    // as bare images. The results are dereferenced without a check, so the encoders must accept a
    // reset document.
    ApplicationState s;
    ResetDocumentData(s, kToday);
    switch (kind) {
    case 1: {
        olddata::DataFile98Image image;
        image.Header = header(1, 0, 1, 0);
        return bytesOf(image);
    }
    case 2:
    case 3:
        return *encodeDataFile2000(s, kind - 2, kToday);
    case 4:
        return *encodeDataFile2002(s, kToday);
    case 5:
    case 6:
        return *encodeDataFile2005(s, kind - 5, kToday);
    case 9:
        return *encodeDataFile2007(s, kToday);
    default: {
        olddata::DataFile2007Image image;
        image.Sub = kind - 7;
        image.Header = header(8, 0, 9, qint16(kind - 7));
        image.Targets = QList<SubmissionTarget>(1);
        return bytesOf(image);
    }
    }
}

// Must give the same bytes on each call: the file tests write one result to disk and decode a
// second one to get the expected state.
QByteArray richFile(int kind)
{
    switch (kind) {
    case 1:
        return bytesOf(rich98());
    case 2:
    case 3:
        return bytesOf(rich2000(kind - 2));
    case 4:
        return bytesOf(rich2002());
    case 5:
    case 6:
        return bytesOf(rich2005(kind - 5));
    default:
        return bytesOf(rich2007(kind - 7));
    }
}

TEST(OldKinds, MinimalFilesReadAndSetTheOldFormatFlag)
{
    // Indexed by kind, so entry 0 is only a filler. Kinds 1 to 4 and 6 set the flag, and kinds 5
    // and 7 to 9 clear it.
    const bool expectedFlag[] = {false, true, true, true, true, false, true, false, false, false};
    for (int kind = 1; kind <= 9; ++kind) {
        ApplicationState base = baseState();
        // Starts from the opposite of the expected value. A reader that left the flag alone would
        // otherwise pass whenever the old value happened to fit.
        base.gbDataFromOldFormat = !expectedFlag[kind];
        const Result<ApplicationState> s = decodeKind(kind, minimalFile(kind), base);
        ASSERT_TRUE(s.ok()) << kind << " " << s.error().toStdString();
        EXPECT_EQ(s->gbDataFromOldFormat, expectedFlag[kind]) << kind;
        EXPECT_FALSE(s->gtWorksPages.isEmpty()) << kind;
        EXPECT_EQ(s->gbytWorksPageTails.size(), s->gtWorksPages.size()) << kind;
        EXPECT_FALSE(s->gtSubmissionTargets.isEmpty()) << kind;
        EXPECT_EQ(s->gcolStaffOrder.size(), s->gtStaff.size()) << kind;
    }
}

TEST(OldKinds, DamagedFilesAreRefused)
{
    for (int kind = 1; kind <= 9; ++kind) {
        for (const QByteArray &good : {minimalFile(kind), richFile(kind)}) {
            ASSERT_TRUE(decodeKind(kind, good, baseState()).ok()) << kind;
            // The cuts take off the last byte, half the file, and all but 4 bytes behind the
            // 26-byte header. One byte too many must be refused as well, so a reader has to end
            // exactly at the end of the data.
            const QList<QByteArray> damaged = {
                good.left(good.size() - 1), good.left(good.size() / 2), good.left(30), good + QByteArray(1, '\0'),
                QByteArray(),
            };
            for (const QByteArray &bytes : damaged)
                EXPECT_FALSE(decodeKind(kind, bytes, baseState()).ok()) << kind << " at " << bytes.size();
        }
    }
}

TEST(OldKinds, HugeCountsAreRefusedBeforeAllocating)
{
    // Format 1: the staff count is the file's last two bytes when the roster is empty.
    QByteArray bytes = minimalFile(1);
    // A roster of 32767 entries would need more than 4.7 million bytes even at 144 each, and
    // nothing follows the count here. The negative count below must be refused too, not taken as
    // an empty roster.
    bytes.replace(bytes.size() - 2, 2, le16(32767));
    EXPECT_FALSE(decodeKind(1, bytes, baseState()).ok());
    bytes.replace(bytes.size() - 2, 2, le16(-1));
    EXPECT_FALSE(decodeKind(1, bytes, baseState()).ok());

    // Format 9.2: the staff count follows the roster titles; a reset roster has 50 entries.
    bytes = minimalFile(9);
    // Takes the first place where the bytes of 50 occur as the staff count. This holds only while
    // no earlier part of a reset document contains the same four bytes.
    const qsizetype at = bytes.indexOf(le32(50));
    ASSERT_GT(at, 0);
    for (qint32 count : {0x7fffffff, -5}) {
        QByteArray damaged = bytes;
        damaged.replace(at, 4, le32(count));
        EXPECT_FALSE(decodeKind(9, damaged, baseState()).ok()) << count;
    }
}

TEST(OldKinds, CountsOfZeroReadAsEmptyLists)
{
    olddata::DataFile2005Image image = rich2005(0);
    image.Staff2002.clear();
    image.Offices.clear();
    // Pages and their blocks are emptied together, since there is one block for each page.
    image.Pages.clear();
    image.PageBlocks.clear();
    image.Targets.clear();
    const ApplicationState s = decoded(5, bytesOf(image));
    EXPECT_TRUE(s.gtStaff.isEmpty());
    EXPECT_TRUE(s.gtOffices.isEmpty());
    EXPECT_EQ(s.gtOfficeList.Count, 0);
    // The breakdown keeps a page and the list a receiver to type into.
    EXPECT_EQ(s.gtWorksPages, QList<WorksBreakdownPage>(1));
    EXPECT_EQ(s.gbytWorksPageTails, QList<QByteArray>(1, QByteArray(120, '\0')));
    EXPECT_EQ(s.gtSubmissionTargets, QList<SubmissionTarget>(1));
}

// For tests that go through real files, the shared state and the message boxes. SetUp and TearDown
// keep them independent of each other and of the other tests in the program.
class OldKindFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        // Another test of this program may have put a reader of its own in place.
        const QHash<int, DataFileReader> older = olderDataFileReaders();
        for (auto it = older.begin(); it != older.end(); ++it)
            registerDataFileReader(it.key(), it.value());
        // A folder named after the running test keeps the files of one test away from those of
        // another.
        folder = testsupport::freshFolder(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { msgbox::resetScript(); }
    QString folder;
};

TEST_F(OldKindFiles, EveryKindOpensThroughTheKindItsHeaderTells)
{
    for (int kind = 1; kind <= 9; ++kind) {
        const QString path = folder + QStringLiteral("/kind%1.tns").arg(kind);
        ASSERT_TRUE(testsupport::writeFile(path, richFile(kind)));
        ASSERT_EQ(GetDataFileVersion(path, true), kind);
        ScopedApplicationState scoped;
        // The same base must be in place for the direct decode and for the reading from disk,
        // because parts of it survive into the result.
        scoped.state() = baseState();
        // The readers fill a missing change-date era from the real today.
        const Result<ApplicationState> expected = decodeKind(kind, richFile(kind), scoped.state(), vb::Today());
        ASSERT_TRUE(expected.ok()) << kind;
        EXPECT_TRUE(ReadDataFileOfKind(kind, path)) << kind;
        EXPECT_TRUE(scoped.state() == *expected) << kind;
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(OldKindFiles, DamagedFileChangesNothingAndSaysSo)
{
    for (int kind = 1; kind <= 9; ++kind) {
        const QString path = folder + QStringLiteral("/kind%1.tns").arg(kind);
        const QByteArray good = richFile(kind);
        ASSERT_TRUE(testsupport::writeFile(path, good.left(good.size() - 3)));
        ScopedApplicationState scoped;
        scoped.state() = baseState();
        const ApplicationState before = scoped.state();
        // Starts the record of shown messages afresh for each kind. The check below expects
        // exactly one message, and those of the earlier kinds would otherwise still be in the
        // list.
        msgbox::scriptAnswers({});
        EXPECT_FALSE(ReadDataFileOfKind(kind, path)) << kind;
        EXPECT_TRUE(scoped.state() == before) << kind;
        EXPECT_EQ(msgbox::shownMessages(),
                  (QList<msgbox::Shown>{{kUnknown + QStringLiteral("\r\n\r\nファイル：") + path,
                                         msgbox::vbExclamation, programTitle()}})) << kind;
    }
}

// Writes the same filled document in each kind that has a writer and reads it back. The checks
// widen with the kind, because the older layouts change or drop more of the document on the way.
TEST_F(OldKindFiles, WritersMakeFilesTheirReadersTakeBack)
{
    const struct {
        int kind;
        std::function<bool(const QString &)> write;
    } kWriters[] = {
        {2, WriteDataFile2000}, {3, WriteDataFile2000Sub1}, {4, WriteDataFile2002},
        {5, WriteDataFile2005Sub0}, {6, WriteDataFile2005}, {9, WriteDataFile2007},
    };
    for (const auto &w : kWriters) {
        ScopedApplicationState scoped;
        scoped.state() = populatedApplication(6);
        for (StaffMember &member : scoped.state().gtStaff) {
            member.QualCodes.fill(7);   // the 2000 roster keeps 16-bit codes
            member.TradeCodes.fill(3);
        }
        // Reverses the display order, so that writing in stored order would be noticed: the file
        // has to begin with the member stored at index 5.
        scoped.state().gcolStaffOrder = {5, 4, 3, 2, 1, 0};
        const QList<StaffMember> shown = [&] {
            QList<StaffMember> list;
            for (int i : scoped.state().gcolStaffOrder)
                list.append(scoped.state().gtStaff[i]);
            return list;
        }();
        // Copied before writing, because the writer changes the live state: it puts the roster
        // into display order and sets a new header. The comparisons after reading need the
        // document as it was.
        const ApplicationState written = scoped.state();
        const QString path = folder + QStringLiteral("/written%1.tns").arg(w.kind);
        ASSERT_TRUE(w.write(path)) << w.kind;
        EXPECT_EQ(scoped.state().gtStaff, shown) << w.kind;
        EXPECT_EQ(scoped.state().gtFileHeader.Format, w.kind == 9 ? 9 : (w.kind >= 5 ? 8 : (w.kind == 4 ? 5 : 4)));
        ASSERT_EQ(GetDataFileVersion(path, true), w.kind);

        ScopedApplicationState reader;
        reader.state() = baseState();
        ASSERT_TRUE(ReadDataFileOfKind(w.kind, path)) << w.kind;
        const ApplicationState &r = reader.state();
        EXPECT_EQ(r.gtTradeResults, written.gtTradeResults) << w.kind;
        EXPECT_EQ(r.gtDocumentInfo, written.gtDocumentInfo) << w.kind;
        EXPECT_EQ(r.gtWorksPages, written.gtWorksPages) << w.kind;
        EXPECT_EQ(r.gtSubmissionTargets, written.gtSubmissionTargets) << w.kind;
        EXPECT_EQ(r.gtStaff.size(), 6) << w.kind;
        EXPECT_EQ(r.gtStaff[0].No, shown[0].No) << w.kind;
        EXPECT_EQ(r.gtJointVenture.AnnualAverage, written.gtJointVenture.AnnualAverage) << w.kind;
        // From 8.1 on these records come back whole. 8.0 is left out because its reader joins the
        // office address lines, so the offices could not compare equal.
        if (w.kind >= 6) {
            EXPECT_EQ(r.gtApplicationForm, written.gtApplicationForm) << w.kind;
            EXPECT_EQ(r.gtQualifiedStaffCounts, written.gtQualifiedStaffCounts) << w.kind;
            EXPECT_EQ(r.gtOffices, written.gtOffices) << w.kind;
            EXPECT_EQ(r.gbytWorksPageTails, written.gbytWorksPageTails) << w.kind;
        }
        if (w.kind <= 4) {
            // Down without the exchange, up with it: the first two rows of GroupD change places.
            EXPECT_EQ(r.gtQualifiedStaffCounts.GroupD[0], written.gtQualifiedStaffCounts.GroupD[1]) << w.kind;
            EXPECT_EQ(r.gtApplicationForm.Wishes, written.gtApplicationForm.Wishes) << w.kind;
        }
        if (w.kind == 9) {
            // Only 9.2 stores the roster in its current layout, so only there can whole members be
            // compared. For the other kinds the checks stop at the number of members and the first
            // one's number.
            EXPECT_EQ(r.gtStaff, shown);
            EXPECT_EQ(r.gtCompanyExtra, written.gtCompanyExtra);
            EXPECT_EQ(r.gtApplicationExtra, written.gtApplicationExtra);
        }
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

TEST_F(OldKindFiles, FailedWriteKeepsThePreviousFile)
{
    const QString path = folder + QStringLiteral("/previous.tns");
    ASSERT_TRUE(testsupport::writeFile(path, "previous content"));
    ScopedApplicationState scoped;
    scoped.state() = baseState();
    // The largest 16-bit code is 32767. Cut down to 16 bits, 70000 would turn into 4464, a
    // different code, so the write has to fail and leave the old file, and the header in memory,
    // untouched.
    scoped.state().gtStaff[0].QualCodes[0] = 70000;  // beyond the 2000 roster's codes
    const FileHeader before = scoped.state().gtFileHeader;
    EXPECT_FALSE(WriteDataFile2000(path));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("previous content"));
    EXPECT_EQ(scoped.state().gtFileHeader, before);
    // The program's own failure has no system's reason; the file is named all the same.
    EXPECT_EQ(msgbox::shownMessages(),
              (QList<msgbox::Shown>{{u("ファイルの保存に失敗しました。もう一度お試し下さい。　\r\n\r\nファイル：") + path,
                                     msgbox::vbExclamation, u("保存できません")}}));

    // A 9.2 write over the file replaces it and leaves no backup behind.
    msgbox::scriptAnswers({});
    // The same document, with the code 70000 still in it, can be written here, because this layout
    // stores the wider codes.
    EXPECT_TRUE(WriteDataFile2007(path));
    EXPECT_TRUE(VerifyDataFile2007(path, 2));
    EXPECT_FALSE(QFile::exists(dataFileBackupPath(path)));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

// In 7 bytes, とても長い名前 would be cut in the middle of 長, so it ends after three characters, 6 bytes,
// and one blank. 短 gets five blanks. The class title has 5 bytes and keeps 分類 and one blank.
TEST(OldKindWriters, RosterTitlesTakeTheirFixedBytes)
{
    // Titles longer than the bytes the readers take are cut at a whole character, shorter ones
    // padded with blanks, so that the file stays readable.
    ApplicationState s;
    ResetDocumentData(s, kToday);
    s.gstrRosterOtherNames[0] = u("とても長い名前");
    s.gstrRosterOtherNames[1] = u("短");
    s.gstrRosterClassNames[0] = u("分類の名前");
    for (int kind : {2, 4}) {
        ApplicationState copy = s;
        const Result<QByteArray> bytes = kind == 2 ? encodeDataFile2000(copy, 0, kToday) : encodeDataFile2002(copy, kToday);
        ASSERT_TRUE(bytes.ok()) << kind;
        const ApplicationState r = decoded(kind, *bytes);
        EXPECT_EQ(r.gstrRosterOtherNames[0], u("とても ")) << kind;
        EXPECT_EQ(r.gstrRosterOtherNames[1], u("短     ")) << kind;
        EXPECT_EQ(r.gstrRosterClassNames[0], u("分類 ")) << kind;
        // The members follow the titles, so a title of the wrong length would shift them all.
        // Getting back the 50 members of a reset roster shows that the reader stayed in step.
        EXPECT_EQ(r.glngStaffCount(), 50) << kind;
    }
}

// The last four headers all say 8.0, so program version alone cannot tell these kinds apart;
// format and subformat do. The 2002 header also says 8.0 here, while the image built by rich2002
// is headed 5.0.
TEST(OldKindHeaders, EachWriterSetsItsFormat)
{
    const struct {
        void (*set)(ApplicationState &, const vb::Date &);
        qint16 major, minor, format, sub;
    } kHeaders[] = {
        {SetFileHeader2000, 4, 0, 4, 0}, {SetFileHeader2000Sub1, 4, 1, 4, 1}, {SetFileHeader2002, 8, 0, 5, 0},
        {SetFileHeader2005Sub0, 8, 0, 8, 0}, {SetFileHeader2005, 8, 0, 8, 1}, {SetFileHeader2007, 8, 0, 9, 2},
    };
    for (const auto &h : kHeaders) {
        ApplicationState s;
        // The fraction 0.75 stands for six in the evening. The header must hold the plain date, so
        // the time of day has to be dropped.
        h.set(s, vb::Date(kToday.serial() + 0.75));
        EXPECT_EQ(s.gtFileHeader, (FileHeader{u("Korvan"), h.major, h.minor, 92, h.format, h.sub, kToday}));
    }
}

} // namespace
