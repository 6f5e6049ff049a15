/*
 * Tests the options dialog and the value helpers beneath it, using GoogleTest. The plain tests
 * call the helpers that turn millimetre text into twips, preset two-up offsets and list item
 * names. The fixture tests set up the global options, application state and design sheets, then
 * build a dialog, because its constructor reads them. They put values in the widgets, call the
 * handlers directly and compare the globals before and after applying. These globals are shared by
 * the whole process, so the fixture puts them back after each test.
 */
#include <frmOption.h>
#include <MdlRegistory.h>
#include <dialogfolders.h>
#include <optionvalues.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <pathutil.h>
#include <sheets.h>
#include <testsupport.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QKeySequence>
#include <QHash>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Takes a run-time pointer, which QStringLiteral cannot, so the texts in the case table below can
// be converted too.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Gives each dialog test its own data folder and an empty message script, and keeps copies of the
// global options and sheets to restore afterwards. GoogleTest builds a new fixture object per
// test, so the copies are not shared between tests.
class OptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_options = gtOptions;
        m_sheets = design::gobjDesignSheets();
        msgbox::scriptAnswers({});
        // The dialog replaces a data path that doesn't exist and shows a message, so tests that
        // aren't about that need a usable folder. The path ends in a slash, and the style path
        // takes the same value on the next line, so the order matters.
        gtOptions.DataPath = testsupport::freshFolder(QStringLiteral("optdata")) + QLatin1Char('/');
        gtOptions.StylePath = gtOptions.DataPath;
    }
    void TearDown() override
    {
        gtOptions = m_options;
        design::gobjDesignSheets() = m_sheets;
        msgbox::resetScript();
    }
    // As a member it is built before SetUp and destroyed after TearDown, so it spans everything a
    // test does to the application state.
    ScopedApplicationState m_state;
    AppOptions m_options;
    design::CDesignSheets m_sheets;
};

} // namespace

TEST(OptionValues, ClampsAndConversions)
{
    // Each row holds the typed text, the expected margin and the expected move step. Margins stay
    // within -90 to 90 and steps within 0.1 to 99.9, so "120" gives 90.00 and 99.9. Text without a
    // number counts as 0, which the step lifts to 0.1, while a trailing unit as in "12.345mm" is
    // ignored.
    const struct { const char *text; const char *margin; const char *step; } cases[] = {
        {"95", "90.00", "95.0"},   {"-120", "-90.00", "0.1"}, {"abc", "0.00", "0.1"}, {"", "0.00", "0.1"},
        {"0", "0.00", "0.1"},      {"120", "90.00", "99.9"},  {"5", "5.00", "5.0"},   {"12.345mm", "12.35", "12.3"},
    };
    for (const auto &c : cases) {
        // The helper returns millimetres and millimetreText expects twips, hence the
        // multiplication before formatting.
        EXPECT_EQ(millimetreText(marginMillimetres(u(c.text)) * kTwipsPerMillimetre, "0.00"), u(c.margin)) << c.text;
        EXPECT_EQ(millimetreText(moveStepMillimetres(u(c.text)) * kTwipsPerMillimetre, "0.0"), u(c.step)) << c.text;
    }
    EXPECT_DOUBLE_EQ(marginMillimetres(QStringLiteral("95")) * kTwipsPerMillimetre, 5103.0);
    EXPECT_DOUBLE_EQ(moveStepMillimetres(QStringLiteral("5")) * kTwipsPerMillimetre, 283.5);
    // The second page moves along the shorter edge: right by the width 11907 for portrait (0),
    // down by the height 11907 for landscape (1).
    EXPECT_EQ(twoUpPreset(0, 11907, 16840), (TwoUpOffsets{11907, 0}));
    EXPECT_EQ(twoUpPreset(1, 16840, 11907), (TwoUpOffsets{0, 11907}));
    EXPECT_EQ(millimetreText(11907, "0.00"), QStringLiteral("210.00"));
    EXPECT_EQ(cutItemName(u("一二三四五六七八九十十一十二")), u("一二三四五六七八九十"));
}

TEST(OptionValues, RosterNamesInListOrder)
{
    ApplicationState state;
    // Numbered names show which slot each list entry came from.
    for (int i = 0; i < 6; ++i)
        state.gstrRosterClassNames[i] = QStringLiteral("class%1").arg(i);
    for (int i = 0; i < 11; ++i)
        state.gstrRosterOtherNames[i] = QStringLiteral("other%1").arg(i);
    ItemNameLists names = itemNamesOf(state);
    // Asserted rather than expected, because the lines below index into this list.
    ASSERT_EQ(names[3].size(), 14);
    EXPECT_EQ(names[3].mid(0, 5), (QStringList{"class3", "class0", "class1", "class2", "other9"}));
    EXPECT_EQ(names[3].last(), QStringLiteral("other8"));
    EXPECT_EQ(names[0].size(), 10);
    EXPECT_EQ(names[1].size(), 3);
    EXPECT_EQ(names[2].size(), 2);
    // Writing back must undo the list order: entry 0 belongs to class slot 3 and entry 4 to other
    // slot 9. Storing by list position would rename the wrong items.
    names[3][0] = QStringLiteral("first");
    names[3][4] = QStringLiteral("fifth");
    applyItemNames(state, names);
    EXPECT_EQ(state.gstrRosterClassNames[3], QStringLiteral("first"));
    EXPECT_EQ(state.gstrRosterOtherNames[9], QStringLiteral("fifth"));
    EXPECT_EQ(state.gstrRosterOtherNames[10], QStringLiteral("other10"));  // not listed, untouched
}

TEST_F(OptionsDialog, PrintPositionsPerSheetWithTheTwoUpPreset)
{
    design::CDesignSheets &sheets = design::gobjDesignSheets();
    sheets.Clear();
    design::CDesignSheet portrait;
    portrait.SIZE = {11907, 16840};
    design::CDesignSheet landscape;
    landscape.Orientation = 1;
    landscape.SIZE = {16840, 11907};
    // This sheet starts in two-up mode with its own offsets, 567 and 1134 twips, which are 10 and
    // 20 mm at 56.7 twips per millimetre. They differ from the preset, so the test can tell which
    // of the two is shown.
    landscape.PrtMode = 1;
    landscape.setPrtPosiX(567);
    landscape.setPrtPosiY(1134);
    sheets.Add(portrait, 0, QStringLiteral("P"), QStringLiteral("P"));
    sheets.Add(landscape, 0, QStringLiteral("L"), QStringLiteral("L"));

    frmOption dialog;
    EXPECT_EQ(dialog.cboSheetName->count(), 2);
    dialog.txtMargin[0]->setText(QStringLiteral("95"));
    // setText only changes the text; the handler for a finished entry clamps and reformats it,
    // here from 95 to 90.00.
    dialog.txtMargin_Entered(0);
    EXPECT_EQ(dialog.txtMargin[0]->text(), QStringLiteral("90.00"));
    dialog.chkPrtMode->setChecked(true);
    // setChecked doesn't emit clicked, so the handler is called by hand. Ticking the box fills in
    // the portrait preset, 11907 twips or 210 mm across.
    dialog.chkPrtMode_Click();
    EXPECT_EQ(dialog.txtPrtPosi[0]->text(), QStringLiteral("210.00"));
    EXPECT_EQ(dialog.txtPrtPosi[1]->text(), QStringLiteral("0.00"));

    dialog.cboSheetName->setCurrentIndex(1);
    dialog.cboSheetName_Click();
    EXPECT_TRUE(dialog.chkPrtMode->isChecked());
    EXPECT_EQ(dialog.txtPrtPosi[0]->text(), QStringLiteral("10.00"));  // stored offsets, no preset
    EXPECT_EQ(dialog.txtPrtPosi[1]->text(), QStringLiteral("20.00"));
    // Only ticking the box again replaces the stored offsets with the preset; for this landscape
    // sheet that is 0 across and 210 mm down.
    dialog.chkPrtMode->setChecked(false);
    dialog.chkPrtMode_Click();
    dialog.chkPrtMode->setChecked(true);
    dialog.chkPrtMode_Click();
    EXPECT_EQ(dialog.txtPrtPosi[0]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(dialog.txtPrtPosi[1]->text(), QStringLiteral("210.00"));
    dialog.txtCtrlMove[0]->setText(QStringLiteral("5"));
    dialog.txtCtrlMove_Entered(0);
    EXPECT_EQ(dialog.txtCtrlMove[0]->text(), QStringLiteral("5.0"));

    EXPECT_EQ(sheets.Item(QStringLiteral("P"))->Margin.Y, 0.0f);  // nothing changes before applying
    // The landscape sheet is on view here, yet the edits made earlier to the portrait sheet must
    // be stored as well. Margin box 0 goes to Margin.Y, so 90 mm becomes 5103 twips.
    dialog.cmdOK_Click();
    EXPECT_FLOAT_EQ(sheets.Item(QStringLiteral("P"))->Margin.Y, 5103.0f);
    EXPECT_EQ(sheets.Item(QStringLiteral("P"))->PrtMode, 1);
    EXPECT_EQ(sheets.Item(QStringLiteral("P"))->PrtPosiX(), 11907);
    EXPECT_EQ(sheets.Item(QStringLiteral("L"))->PrtPosiY(), 11907);
    EXPECT_FLOAT_EQ(gtOptions.KeyMvNoShift, 283.5f);
    EXPECT_FALSE(appState().gbDataChanged);
}

// Leaving throws away what 適用 would store, and only that: which sheet's print position or which
// item's name the dialog shows is the view, while an edit of a sheet no longer shown, a rename
// and a folder chosen stay changes until they are applied.
TEST_F(OptionsDialog, HoldsWhatApplyingWouldStoreWhateverSheetOrItemItShows)
{
    design::CDesignSheets &sheets = design::gobjDesignSheets();
    sheets.Clear();
    design::CDesignSheet first;
    first.SIZE = {11907, 16840};
    // Converting the shown 1.76 back gives about 99.79 twips, not 100, so comparing converted text
    // with the stored value would report a change nobody made.
    first.Margin.Y = 100;  // 1.76 mm: shown rounded, which is no change
    design::CDesignSheet second = first;
    sheets.Add(first, 0, QStringLiteral("P"), QStringLiteral("P"));
    sheets.Add(second, 0, QStringLiteral("Q"), QStringLiteral("Q"));
    appState().gstrRosterClassNames[3] = QStringLiteral("old");
    const auto showSheet = [](frmOption &d, int index) {
        d.cboSheetName->setCurrentIndex(index);
        d.cboSheetName_Click();
    };
    const auto chooseItem = [](frmOption &d) {
        d.cboKoumoku[3]->setCurrentIndex(1);
        // setCurrentIndex from code doesn't emit activated, so the signal is sent explicitly to
        // imitate a user's choice. Entry 0 is blank, which makes entry 1 the first real item.
        Q_EMIT d.cboKoumoku[3]->activated(1);
    };
    // Each row runs one action on a new dialog and states whether unsaved changes remain. The
    // applying row comes last because it writes to the shared sheets and options that the other
    // rows start from.
    const struct
    {
        const char *what;
        std::function<void(frmOption &)> act;
        bool holds;
    } cases[] = {
        {"another sheet shown and back", [&](frmOption &d) { showSheet(d, 1); showSheet(d, 0); }, false},
        {"an item chosen to rename", chooseItem, false},
        {"a margin typed, its entry open", [](frmOption &d) { d.txtMargin[0]->setText(QStringLiteral("5")); }, true},
        {"a margin entered, then another sheet shown",
         [&](frmOption &d) {
             d.txtMargin[0]->setText(QStringLiteral("5"));
             d.txtMargin_Entered(0);
             showSheet(d, 1);
         },
         true},
        {"an item renamed",
         [&](frmOption &d) {
             chooseItem(d);
             d.txtKoumoku[3]->setText(QStringLiteral("new"));
             d.cmdChangeName_Click();
         },
         true},
        {"a rename typed", [&](frmOption &d) { chooseItem(d); d.txtKoumoku[3]->setText(QStringLiteral("new")); }, true},
        {"another data folder chosen", [](frmOption &d) { d.lblPath[0]->setText(d.lblPath[0]->text() + QStringLiteral("x/")); }, true},
        {"a change applied",
         [](frmOption &d) {
             d.chkPrtBack->setChecked(!d.chkPrtBack->isChecked());
             d.txtMargin[0]->setText(QStringLiteral("5"));
             d.cmdApply_Click();
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frmOption dialog;
        // A dialog that has just opened must report nothing to lose, which also shows that the
        // previous row left no trace in it.
        EXPECT_FALSE(dialog.holdsChanges());
        c.act(dialog);
        EXPECT_EQ(dialog.holdsChanges(), c.holds);
    }
}

TEST_F(OptionsDialog, NoSheetsDisablesThePositionsAndAMissingDataFolderIsResetForGood)
{
    design::gobjDesignSheets().Clear();
    gtOptions.DataPath = testsupport::homeFolder() + QStringLiteral("/deleted/");
    {
        frmOption dialog;
        EXPECT_FALSE(dialog.cboSheetName->isEnabled());
        EXPECT_FALSE(dialog.txtMargin[0]->isEnabled());
        EXPECT_FALSE(dialog.txtPrtPosi[1]->isEnabled());
        EXPECT_FALSE(dialog.chkPrtMode->isEnabled());
        // Leaving by cancel must not bring the missing path back: the reset checked below stays in
        // the global options.
        dialog.cmdCancel_Click();
    }
    // Asserted so that reading the first message below cannot run past an empty list.
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("指定された既定のパスが存在しないため、初期のパスに戻します。"));
    // The first data folder in the user's documents, never the program's folder.
    EXPECT_EQ(gtOptions.DataPath, DataPathDefault());
    EXPECT_FALSE(IsProgramFolderPath(gtOptions.DataPath));
}

TEST_F(OptionsDialog, RenamesFreeItemsAndAppliesTheChecks)
{
    appState().gstrRosterClassNames[3] = QStringLiteral("old");
    appState().gtOfficeList.OtherNames[1] = QStringLiteral("office");
    gtOptions.ShowDataDblClick = 0;
    gtOptions.SaveMessage = true;
    frmOption dialog;
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    EXPECT_EQ(dialog.cboKoumoku[3]->itemText(0), QString());
    EXPECT_EQ(dialog.cboKoumoku[3]->itemText(1), QStringLiteral("old"));
    // List entries are shifted by one because of the blank entry at 0: entry 1 here is class name
    // 3, and entry 2 of list 1 further down is office name 1.
    dialog.cboKoumoku[3]->setCurrentIndex(1);
    dialog.txtKoumoku[3]->setText(QStringLiteral("new"));
    dialog.cmdChangeName_Click();
    EXPECT_EQ(dialog.cboKoumoku[3]->itemText(1), QStringLiteral("new"));
    EXPECT_EQ(dialog.cboKoumoku[3]->currentIndex(), 0);
    EXPECT_TRUE(dialog.txtKoumoku[3]->text().isEmpty());
    EXPECT_TRUE(dialog.cmdApply->isEnabled());
    EXPECT_EQ(appState().gstrRosterClassNames[3], QStringLiteral("old"));  // only applying writes

    // The rename button is not pressed this time, so applying has to pick up the text still in the
    // box.
    dialog.cboKoumoku[1]->setCurrentIndex(2);
    dialog.txtKoumoku[1]->setText(QStringLiteral("pending"));  // renamed by applying
    dialog.chkShowDataDblClick->setChecked(true);
    dialog.chkSaveMessage->setChecked(false);
    dialog.chkCompareKihon->setChecked(false);
    dialog.cmdApply_Click();
    EXPECT_FALSE(dialog.cmdApply->isEnabled());
    EXPECT_EQ(appState().gstrRosterClassNames[3], QStringLiteral("new"));
    EXPECT_EQ(appState().gtOfficeList.OtherNames[1], QStringLiteral("pending"));
    EXPECT_EQ(gtOptions.ShowDataDblClick, 1);
    EXPECT_FALSE(gtOptions.SaveMessage);
    // This check box is read back from the registry settings, where unticked is stored as the text
    // "0".
    EXPECT_EQ(ReadRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon")), QStringLiteral("0"));
}

TEST_F(OptionsDialog, GeneralPageAccessKeysAreUnique)
{
    // An access key shared by two boxes only moves the focus between them and ticks neither.
    frmOption dialog;
    QStringList texts;
    for (const QAbstractButton *button : dialog.fraTabPage[0]->findChildren<QAbstractButton *>())
        texts.append(button->text());
    // These buttons are gathered separately and share the window's access keys with the boxes on
    // the page.
    for (const QPushButton *button : {dialog.cmdOK, dialog.cmdCancel, dialog.cmdApply, dialog.cmdHelp})
        texts.append(button->text());
    QHash<QKeySequence, QString> owners;
    for (const QString &text : std::as_const(texts)) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        // Texts without an access key all give the same empty sequence and would otherwise count
        // as duplicates of each other.
        if (key.isEmpty())
            continue;
        EXPECT_FALSE(owners.contains(key)) << text.toStdString() << " / " << owners.value(key).toStdString();
        owners.insert(key, text);
    }
    EXPECT_EQ(QKeySequence::mnemonic(dialog.chkCompareKihon->text()), QKeySequence(Qt::ALT | Qt::Key_K));
    // Without a minimum count, a page that had lost its access keys would pass the uniqueness
    // check.
    EXPECT_GE(owners.size(), 9);  // the seven boxes, 適用 and ヘルプ
}

TEST_F(OptionsDialog, KeyFiltersOfTheNumberBoxes)
{
    design::gobjDesignSheets().Clear();
    // One sheet is needed because the margin boxes are disabled when there are none.
    design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("S"), QStringLiteral("S"));
    frmOption dialog;
    auto type = [](QLineEdit *box, const QString &keys) {
        for (const QChar key : keys) {
            // The key code is 0, so the character reaches the box only as the event's text.
            // sendEvent delivers it at once, and the result can be read straight after.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
            QApplication::sendEvent(box, &press);
        }
    };
    auto enter = [](QLineEdit *box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &press);
    };
    dialog.txtMargin[1]->clear();
    type(dialog.txtMargin[1], QStringLiteral("-1a2.5x99"));
    EXPECT_EQ(dialog.txtMargin[1]->text(), QStringLiteral("-12.5"));  // letters refused, five typed at most
    enter(dialog.txtMargin[1]);
    EXPECT_EQ(dialog.txtMargin[1]->text(), QStringLiteral("-12.50"));
    dialog.txtCtrlMove[2]->clear();
    // Steps can't be negative, so the minus sign is refused as it is typed. The remaining 0.05 is
    // accepted while typing and becomes 0.1, the smallest step, only on Return.
    type(dialog.txtCtrlMove[2], QStringLiteral("-0.05"));
    EXPECT_EQ(dialog.txtCtrlMove[2]->text(), QStringLiteral("0.05"));
    enter(dialog.txtCtrlMove[2]);
    EXPECT_EQ(dialog.txtCtrlMove[2]->text(), QStringLiteral("0.1"));
    EXPECT_TRUE(dialog.cmdApply->isEnabled());
    dialog.cmdOK_Click();
    // Sheets are numbered from 1, and margin box 1 goes to Margin.X: -12.5 mm is stored as -708.75
    // twips.
    EXPECT_FLOAT_EQ(design::gobjDesignSheets().Item(1)->Margin.X, float(-12.5 * 56.7));
}
