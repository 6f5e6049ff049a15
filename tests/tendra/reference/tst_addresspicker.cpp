/*
 * Covers the address pickers from the bottom up: first the functions that build list entries and
 * split or join codes, then the two windows, driven by setting rows and clicking buttons. The
 * fixture writes a small Citycode.dat into a fresh folder and points mdlZipCode at it, so the
 * municipalities a window lists are the rows inserted here. Messages go through a scripted msgbox,
 * which lets a test compare what was said. Window tests open the database before they set a code.
 */
#include <addresspicker.h>
#include <frmAreaCode.h>
#include <frmSelectAddress.h>
#include <mdlZipCode.h>

#include <database.h>
#include <msgbox.h>

#include <sqlitefixture.h>
#include <testsupport.h>

#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Takes the plain char pointers of the case tables too, which QStringLiteral cannot, as it needs a
// literal.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class PickerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = testsupport::freshFolder(QStringLiteral("picker"));
        // The rows are deliberately uneven: 13102 goes in before 13101 to show that the list is
        // sorted, and Other1 is once filled, once NULL and otherwise empty.
        ASSERT_TRUE(testsupport::makeSqliteFile(m_folder + QStringLiteral("/Citycode.dat"), {
            u("CREATE TABLE tCitycode (Code TEXT, Address TEXT, Other1 TEXT)"),
            u("INSERT INTO tCitycode VALUES ('13102', '東京都中央区', '')"),
            u("INSERT INTO tCitycode VALUES ('13101', '東京都千代田区', '')"),
            u("INSERT INTO tCitycode VALUES ('14101', '神奈川県横浜市鶴見区', '（付記）')"),
            u("INSERT INTO tCitycode VALUES ('01101', '北海道札幌市中央区', NULL)"),
        }));
        mdlZipCode::setLookupDataFolder(m_folder);
        // Starts an empty record of messages, so a test can compare the whole list and not just
        // its end.
        msgbox::scriptAnswers({});
    }
    // The lookup folder and the message script outlive the fixture object; left in place, they
    // would carry over into the next test of the same process.
    void TearDown() override
    {
        mdlZipCode::setLookupDataFolder(QString());
        msgbox::resetScript();
    }

    // Keeps the row order, so comparing the result checks the sorting as well as the texts.
    QStringList cityTexts(const frmSelectAddress &window) const
    {
        QStringList texts;
        for (int row = 0; row < window.lstCity->count(); ++row)
            texts.append(window.lstCity->item(row)->text());
        return texts;
    }

    QString m_folder;
};

} // namespace

TEST(AddressPicker, ListsAndChoices)
{
    const QList<addresspicker::ListEntry> prefectures = addresspicker::prefectureEntries();
    ASSERT_EQ(prefectures.size(), 47);
    EXPECT_EQ(prefectures.first(), (addresspicker::ListEntry{u("01: 北海道"), 1}));
    // Rows count from 0 and codes from 1, so prefecture 14 stands at row 13.
    EXPECT_EQ(prefectures.at(13), (addresspicker::ListEntry{u("14: 神奈川県"), 14}));
    EXPECT_EQ(prefectures.last(), (addresspicker::ListEntry{u("47: 沖縄県"), 47}));

    // Code and name are both rebuilt from the two list texts: 01 and 101 give 01101, and the parts
    // after the colons are joined into the full name.
    EXPECT_EQ(addresspicker::choiceOf(u("01: 北海道"), u("101: 札幌市中央区")),
              (addresspicker::Choice{u("01101"), u("北海道札幌市中央区")}));

    // The first two characters give the prefecture and the rest the municipality. A rest that is
    // too short, as in 131, leaves the municipality unselected, while 13000 does carry a
    // municipality, 0. Reading stops at a non-digit, so 1x gives 1. Twelve nines do not fit an int
    // and give -1, which differs from no value at all.
    const struct { const char *code; int prefecture, municipality; } cases[] = { // -2: not selected
        {"13101", 13, 101}, {"13000", 13, 0}, {"13", 13, -2}, {"131", 13, -2}, {"", -2, -2},
        {"1x101", 1, 101}, {"13999999999999", 13, -1},
    };
    for (const auto &c : cases) {
        const addresspicker::Preselection s = addresspicker::preselectionOf(u(c.code));
        EXPECT_EQ(s.prefecture.value_or(-2), c.prefecture) << c.code;
        EXPECT_EQ(s.municipality.value_or(-2), c.municipality) << c.code;
    }

    // Here 00 for the whole country takes row 0, so row and code agree, unlike in the prefecture
    // list.
    const QList<addresspicker::Area> areas = addresspicker::areaEntries();
    ASSERT_EQ(areas.size(), 48);
    EXPECT_EQ(areas.at(0).code + areas.at(0).name, u("00全国"));
    EXPECT_EQ(areas.at(13).code + areas.at(13).name, u("13東京都"));
    EXPECT_EQ(areas.at(47).code + areas.at(47).name, u("47沖縄県"));
}

TEST_F(PickerFixture, MunicipalityEntriesCutThePrefecture)
{
    Result<database::Database> db = database::Database::openReadOnly(m_folder + QStringLiteral("/Citycode.dat"));
    ASSERT_TRUE(db);
    const Result<QList<addresspicker::ListEntry>> tokyo = addresspicker::municipalityEntries(*db, 13);
    ASSERT_TRUE(tokyo);
    // The prefecture is cut from the front of each address, and the number shown is the code
    // without its first two digits.
    EXPECT_EQ(*tokyo, (QList<addresspicker::ListEntry>{{u("101: 千代田区"), 101}, {u("102: 中央区"), 102}}));
    const Result<QList<addresspicker::ListEntry>> kanagawa = addresspicker::municipalityEntries(*db, 14);
    ASSERT_TRUE(kanagawa);
    // The text in Other1 follows the name directly, with no space between.
    EXPECT_EQ(*kanagawa, (QList<addresspicker::ListEntry>{{u("101: 横浜市鶴見区（付記）"), 101}}));
    // A prefecture without rows is a successful, empty result and not an error.
    EXPECT_TRUE(addresspicker::municipalityEntries(*db, 47)->isEmpty());
}

TEST_F(PickerFixture, PreselectsAndChooses)
{
    frmSelectAddress window;
    EXPECT_EQ(window.windowTitle(), u("市区町村コードの選択"));
    ASSERT_TRUE(window.OpenDatabase(false));
    EXPECT_EQ(window.lstPref->count(), 47);
    EXPECT_FALSE(window.cmdSelect->isEnabled());

    // One call does the whole chain: it selects the prefecture, fills the municipality list for it
    // and selects the row for 101, which in turn enables the button.
    window.setSelectCode(QStringLiteral("13101"));
    EXPECT_EQ(window.lstPref->currentItem()->text(), u("13: 東京都"));
    EXPECT_EQ(cityTexts(window), (QStringList{u("101: 千代田区"), u("102: 中央区")}));
    ASSERT_NE(window.lstCity->currentItem(), nullptr);
    EXPECT_EQ(window.lstCity->currentItem()->text(), u("101: 千代田区"));
    EXPECT_TRUE(window.cmdSelect->isEnabled());

    // Row 1 is 102, so the click must replace the preset 13101 with 13102 and put the prefecture
    // back in front of the name.
    window.lstCity->setCurrentRow(1);
    window.cmdSelect->click();
    EXPECT_TRUE(window.Selected());
    EXPECT_EQ(window.SelectCode(), QStringLiteral("13102"));
    EXPECT_EQ(window.SelectName(), u("東京都中央区"));
}

TEST_F(PickerFixture, PrefectureOnlyCodesAndSingleEntries)
{
    // Both codes must end alike: 13000 names municipality 0, which has no row, and 13 names none.
    // A new window for each keeps the first from influencing the second.
    for (const char *code : {"13000", "13"}) {
        frmSelectAddress window;
        ASSERT_TRUE(window.OpenDatabase(false));
        window.setSelectCode(u(code));
        EXPECT_EQ(window.lstPref->currentItem()->text(), u("13: 東京都")) << code;
        EXPECT_TRUE(window.lstCity->selectedItems().isEmpty()) << code;
        EXPECT_FALSE(window.cmdSelect->isEnabled()) << code;
        window.cmdSelect->click(); // disabled: nothing happens
        EXPECT_FALSE(window.Selected());
        // Without a confirmed choice the window still returns the code it was given, in the same
        // form.
        EXPECT_EQ(window.SelectCode(), u(code));
    }

    // A prefecture of one municipality selects it at once; one without rows keeps the list.
    frmSelectAddress window;
    ASSERT_TRUE(window.OpenDatabase(false));
    window.setSelectCode(QStringLiteral("01"));
    EXPECT_EQ(cityTexts(window), QStringList{u("101: 札幌市中央区")});
    EXPECT_TRUE(window.cmdSelect->isEnabled());
    // Row 46 is prefecture 47, for which the fixture has no rows. The old entry stays visible, so
    // the disabled button is what prevents pairing it with the wrong prefecture.
    window.lstPref->setCurrentRow(46);
    EXPECT_EQ(cityTexts(window), QStringList{u("101: 札幌市中央区")});
    EXPECT_FALSE(window.cmdSelect->isEnabled());
}

TEST_F(PickerFixture, CancelEmptiesTheChoice)
{
    frmSelectAddress window;
    ASSERT_TRUE(window.OpenDatabase(false));
    // Code and name are filled first, so the empty results below can only come from the cancel
    // button.
    window.setSelectCode(QStringLiteral("14101"));
    window.setSelectName(u("神奈川県横浜市鶴見区"));
    window.cmdCancel->click();
    EXPECT_FALSE(window.Selected());
    EXPECT_EQ(window.SelectCode(), QString());
    EXPECT_EQ(window.SelectName(), QString());
}

TEST_F(PickerFixture, MissingDataIsSaid)
{
    // Removes only the file; the folder setting stays, so the window looks in the right place and
    // finds nothing.
    QFile::remove(m_folder + QStringLiteral("/Citycode.dat"));
    frmSelectAddress window;
    EXPECT_FALSE(window.OpenDatabase(false));
    const QList<msgbox::Shown> expected = {
        {u("市区町村コードデータファイルが見つかりません。"), msgbox::vbExclamation, u("市区町村コードの選択")}};
    EXPECT_EQ(msgbox::shownMessages(), expected);
}

TEST(AreaCode, ChoosesOrAsks)
{
    // No fixture here, so the test sets up the message script and resets it at the end by itself.
    msgbox::scriptAnswers({});
    frmAreaCode window;
    EXPECT_EQ(window.windowTitle(), u("営業区域コード選択"));
    ASSERT_EQ(window.lvwArea->topLevelItemCount(), 48);
    window.cmdOK->click();
    EXPECT_EQ(window.Code(), QString());
    const QList<msgbox::Shown> expected = {
        {u("営業地域を選択してください。"), msgbox::vbExclamation, u("営業区域が選択されていません。")}};
    EXPECT_EQ(msgbox::shownMessages(), expected);

    // The same window is used again after OK, so each click has to replace the code chosen before.
    window.lvwArea->setCurrentItem(window.lvwArea->topLevelItem(0));
    window.cmdOK->click();
    EXPECT_EQ(window.Code(), QStringLiteral("00"));
    window.lvwArea->setCurrentItem(window.lvwArea->topLevelItem(13));
    window.cmdOK->click();
    EXPECT_EQ(window.Code(), QStringLiteral("13"));
    window.cmdCancel->click();
    EXPECT_EQ(window.Code(), QString());
    msgbox::resetScript();
}
