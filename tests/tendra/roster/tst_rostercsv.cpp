/*
 * Pins the roster's CSV export down to the byte in both layouts, with the names split over four
 * columns or joined into two. fillRoster builds the common roster, and satoRest and suzukiRest
 * spell out the fields after the names, which the layouts share, so each layout test adds just its
 * own name columns. Rows follow gcolStaffOrder, not the order of gtStaff. WriteRosterCsv is given
 * no state and works on the current one, which is why the test that writes to disk also needs
 * ScopedApplicationState.
 */
#include <applicationstate.h>
#include <basCSVFileIO.h>
#include <msgbox.h>
#include <sjis.h>
#include <testsupport.h>

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// A roster of three entries shown in the order 2, 0, 1: Sato, an empty entry with only
// remarks and dates, and Suzuki with a comma, a quote and a line break in his texts.
void fillRoster(ApplicationState &state)
{
    state.gtStaff.resize(3);
    StaffMember &sato = state.gtStaff[0];
    sato.No = QStringLiteral("9");
    sato.Names = {QStringLiteral("佐藤"), QStringLiteral("一郎"), QStringLiteral("サトウ"), QStringLiteral("イチロウ")};
    // Dates are exported without leading zeros, S47/8/23 here, and the unreadable hire date below
    // becomes an empty field.
    sato.BirthDate = QStringLiteral("S47/08/23");
    sato.HireDate = QStringLiteral("not a date");
    // Qualification codes are padded to three digits, so 5 is written as 005, while the trade code
    // 12 stays as it is.
    sato.QualCodes[0] = 5;
    sato.QualCodes[1] = 113;
    sato.TradeCodes[0] = 12;
    sato.Licences[0] = QStringLiteral("一級建築士");
    sato.LicenceDates[0] = QStringLiteral("H08/04/01");
    sato.Marks[0] = QStringLiteral("○");
    sato.Marks[7] = QStringLiteral("○");  // 事務
    sato.Employment = 2;
    // Index 9 is exported under 経験年数, ahead of index 0, which comes out as その他１; the column order
    // is not the index order.
    sato.OtherCols[9] = QStringLiteral("12");
    sato.OtherCols[0] = QStringLiteral("first");
    // Dates, remarks and a licence do not make a person: with neither number nor name the entry
    // gets no row, although the display order lists it.
    StaffMember &blank = state.gtStaff[1];
    blank.BirthDate = QStringLiteral("H01/01/08");
    blank.Note = QStringLiteral("only remarks");
    blank.Licences[4] = QStringLiteral("fifth licence only");
    StaffMember &suzuki = state.gtStaff[2];
    suzuki.No = QStringLiteral("10");
    suzuki.Names[0] = QStringLiteral("鈴木");
    suzuki.Address = QStringLiteral("東京都千代田区1-2,3");
    suzuki.Note = QStringLiteral("say \"hi\"\r\nnext");
    suzuki.Employment = 1;
    state.gcolStaffOrder = {2, 0, 1};
}

// Empty fields are quoted too. The result has no comma at either end, so 3 gives three pairs of
// quotes and two commas, and the caller supplies the commas at the joints.
QString emptyFields(int count)
{
    QStringList fields;
    for (int i = 0; i < count; ++i)
        fields << QStringLiteral("\"\"");
    return fields.join(QLatin1Char(','));
}

// These are 58 captions. satoRest and suzukiRest must yield 58 fields each as well, or the columns
// shift against the header.
const char kCommon[] =
    "\"生年月日\",\"採用年月日\",\"有資格区分コード（１）\",\"有資格区分コード（２）\",\"有資格区分コード（３）\","
    "\"有資格区分コード（４）\",\"有資格区分コード（５）\",\"有資格区分コード（６）\",\"有資格区分コード（７）\","
    "\"有資格区分コード（８）\",\"有資格区分コード（９）\",\"有資格区分コード（10）\",\"業種コード（１）\","
    "\"業種コード（２）\",\"資格者証交付番号\",\"性別\",\"役職名\",\"最終学校名\",\"専攻学科\",\"法令による免許（１）\","
    "\"取得年月日（１）\",\"法令による免許（２）\",\"取得年月日（２）\",\"法令による免許（３）\",\"取得年月日（３）\","
    "\"法令による免許（４）\",\"取得年月日（４）\",\"法令による免許（５）\",\"取得年月日（５）\",\"経歴\","
    "\"実務経験年数（自・年）\",\"実務経験年数（自・月）\",\"実務経験年数（至・年）\",\"実務経験年数（至・月）\","
    "\"職種\",\"備考\",\"技術者\",\"専任\",\"役員\",\"経営\",\"事務\",\"株主\",\"分類１\",\"分類２\",\"分類３\","
    "\"所属営業所\",\"常勤・非常勤\",\"住所\",\"経験年数\",\"その他１\",\"その他２\",\"その他３\",\"その他４\","
    "\"その他５\",\"その他６\",\"その他７\",\"その他８\",\"その他９\"";

// The fields after the names, of Sato and of Suzuki.
QString satoRest()
{
    return QStringLiteral("\"S47/8/23\",\"\",\"005\",\"113\",") + emptyFields(8) + QStringLiteral(",\"12\",\"\",")
         + emptyFields(5) + QStringLiteral(",\"一級建築士\",\"H8/4/1\",") + emptyFields(8) + QLatin1Char(',')
         + emptyFields(7) + QStringLiteral(",\"○\",\"\",\"\",\"\",\"○\",") + emptyFields(5)
         + QStringLiteral(",\"非常勤\",\"\",\"12\",\"first\",") + emptyFields(8);
}

QString suzukiRest()
{
    // 35 fields come before 備考. Inside the quotes a quote is doubled, while the line break and the
    // comma of the address stay as they are.
    return emptyFields(35) + QStringLiteral(",\"say \"\"hi\"\"\r\nnext\",") + emptyFields(10)
         + QStringLiteral(",\"常勤\",\"東京都千代田区1-2,3\",") + emptyFields(10);
}

} // namespace

TEST(RosterCsv, SplitLayoutExactBytes)
{
    ScopedApplicationState scoped;
    fillRoster(scoped.state());
    const QString expected =
        QStringLiteral("\"No\",\"氏名（姓）\",\"氏名（名）\",\"フリガナ（姓）\",\"フリガナ（名）\",") + QString::fromUtf8(kCommon)
        + QStringLiteral("\r\n\"10\",\"鈴木\",\"\",\"\",\"\",") + suzukiRest()
        + QStringLiteral("\r\n\"9\",\"佐藤\",\"一郎\",\"サトウ\",\"イチロウ\",") + satoRest() + QStringLiteral("\r\n");
    EXPECT_EQ(basCSVFileIO::rosterCsvBytes(scoped.state(), false), sjis::toCp932(expected));
}

TEST(RosterCsv, JoinedLayoutExactBytes)
{
    ScopedApplicationState scoped;
    fillRoster(scoped.state());
    // Family and given name are joined by a full-width space, the readings by a half-width one.
    // The space stays when a part is missing, so Suzuki, without readings, gets a field holding a
    // single space.
    const QString expected =
        QStringLiteral("\"No.\",\"氏名\",\"フリガナ\",") + QString::fromUtf8(kCommon)
        + QStringLiteral("\r\n\"10\",\"鈴木　\",\" \",") + suzukiRest()
        + QStringLiteral("\r\n\"9\",\"佐藤　一郎\",\"サトウ イチロウ\",") + satoRest() + QStringLiteral("\r\n");
    const QByteArray bytes = basCSVFileIO::rosterCsvBytes(scoped.state(), true);
    EXPECT_EQ(bytes, sjis::toCp932(expected));
    // 61 fields per line of the joined layout (the header counts them without quotes inside).
    EXPECT_EQ(sjis::fromCp932(bytes).section(QStringLiteral("\r\n"), 0, 0).count(QLatin1Char(',')), 60);
}

TEST(RosterCsv, OnlyHeaderWithoutPersons)
{
    ScopedApplicationState scoped;
    scoped.state().gtStaff.resize(2);
    scoped.state().gtStaff[1].Note = QStringLiteral("remark");
    // The entries were added by hand, so the display order has to be rebuilt to cover them;
    // otherwise the missing rows would prove nothing about the remark-only entry.
    ResetStaffOrder(scoped.state());
    const QByteArray bytes = basCSVFileIO::rosterCsvBytes(scoped.state(), false);
    // The one line end is that of the header.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_TRUE(bytes.endsWith(sjis::toCp932(QStringLiteral("\"その他９\"\r\n"))));
}

TEST(RosterCsv, WriteReplacesFileAndFailureKeepsIt)
{
    ScopedApplicationState scoped;
    fillRoster(scoped.state());
    msgbox::scriptAnswers({});
    const QString folder = testsupport::freshFolder(QStringLiteral("csv"));
    const QString path = folder + QStringLiteral("/職員名簿.csv");
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    ASSERT_TRUE(basCSVFileIO::WriteRosterCsv(path, true));
    // The previous content is gone entirely, and the file holds just what rosterCsvBytes yields
    // for the same state and layout.
    EXPECT_EQ(testsupport::readFile(path), basCSVFileIO::rosterCsvBytes(scoped.state(), true));
    // A folder in the way: the save fails, says so, and what was there stays.
    const QString blocked = folder + QStringLiteral("/blocked.csv");
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(basCSVFileIO::WriteRosterCsv(blocked, true));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    msgbox::resetScript();
}
