#include <documentwindow.h>
#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <furiganaedit.h>
#include <kihonrules.h>
#include <kihonsubdialogs.h>
#include <mdlMinister.h>
#include <ministernamesdialog.h>
#include <modalrun.h>

#include <applicationstate.h>
#include <mdlZipCode.h>
#include <msgbox.h>
#include <sqlitefixture.h>
#include <testsupport.h>
#include <recordreset.h>
#include <enterkey.h>
#include <discardguard.h>
#include <entrylimit.h>
#include <entrytip.h>
#include <spreadgrid.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>
#include <QTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

void type(QLineEdit *line, const QString &text)
{
    line->setText(text);
    // Typed: the clerk's change marks the box, as keys do.
    line->setModified(true);
    Q_EMIT line->editingFinished();
}

class KihonDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        ApplicationState &s = m_scoped.state();
        s.gtCompanyInfo.Names[0] = u("株式会社山田組");
        s.gtCompanyInfo.Zip = {QStringLiteral("100"), QStringLiteral("0001")};
        s.gtCompanyInfo.Address = {u("東京都"), u("千代田区一番町1-2"), QString()};
        s.gtCompanyInfo.RepTitle = {u("代表取締役"), u("取締役")};
        s.gtCompanyInfo.RepName = {u("山田太郎"), u("山田次郎")};
        s.gtCompanyInfo.Others[6] = QStringLiteral("53");
        s.gbDataChanged = false;
        msgbox::scriptAnswers({});
    }
    void TearDown() override
    {
        documents::setModalRunner({});
        msgbox::resetScript();
    }

    // The licence dialog as its callers open it, in front for the keys.
    static void openLicence(frmKihonKyokaInfo &dialog)
    {
        dialog.EditAccess(true);
        dialog.ShowData();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
    }

    ScopedApplicationState m_scoped;
};

} // namespace

TEST(KihonRules, NamesAddressesAndReadings)
{
    EXPECT_EQ(kihon::normalizeTradeName(u("㈱ﾔﾏﾀﾞ(1)")), u("株式会社ヤマダ（１）"));
    EXPECT_EQ(kihon::normalizeTradeName(u("（有）田中工務店")), u("有限会社田中工務店"));
    EXPECT_EQ(kihon::normalizeAddress(u("一番町１－２(東)㈲")), u("一番町1-2（東）（有）"));
    EXPECT_EQ(kihon::normalizeRegisteredAddress(u("一番町１－２(東)")), u("一番町1－2（東）"));
    const struct { const char *typed, *cut; } readings[] = {
        {"カブシキガイシャ　ヤマダグミ", "ヤマダグミ"},
        {"ｷｮｳｷﾞｮｳｸﾐｱｲ ﾔﾏﾀﾞ", "ﾔﾏﾀﾞ"},
        {" ヤマダ カブシキガイシャ トウキョウ ", "ヤマダ  トウキョウ"},
        {"ﾔﾏﾀﾞｺｳﾑﾃﾝ", "ﾔﾏﾀﾞｺｳﾑﾃﾝ"},
        {"", ""}};
    for (const auto &c : readings)
        EXPECT_EQ(frmKihon::CutKanaCorpStatus(u(c.typed)), u(c.cut)) << c.typed;
}

TEST(KihonRules, CodesAndLabels)
{
    const struct { const char *code, *label; } labels[] = {
        {"13", "東京都許可"}, {"00", "国土交通大臣許可"}, {"55", "北海道許可"},
        {"48", "許可"}, {"99", "許可"}, {"", "許可"}, {"01", "北海道許可"}};
    for (const auto &c : labels)
        EXPECT_EQ(kihon::authorityLabel(u(c.code)), u(c.label)) << c.code;
    EXPECT_EQ(kihon::paddedNumber(QStringLiteral("0"), 2), QStringLiteral("00"));
    EXPECT_EQ(kihon::paddedNumber(QStringLiteral("5"), 2), QStringLiteral("05"));
    EXPECT_EQ(kihon::paddedNumber(QStringLiteral("123"), 6), QStringLiteral("000123"));
    EXPECT_EQ(kihon::paddedNumber(QStringLiteral("1a"), 6), QString());
    EXPECT_EQ(kihon::cityCodeText(QStringLiteral("131")), QStringLiteral("00131"));
    EXPECT_EQ(kihon::cityCodeText(QStringLiteral("0")), QString());
    EXPECT_EQ(kihon::cityCodeText(u("東京")), QString());
    EXPECT_EQ(kihon::kindText(QStringLiteral("2")), u("2 特定"));
    EXPECT_EQ(kihon::kindText(QStringLiteral("0")), QString());
    EXPECT_EQ(kihon::kindOf(u("x")), 0);
}

TEST_F(KihonDialog, OkStoresOnlyRealChangesAndKeepsTheSecondRepresentative)
{
    const CompanyInfo before = appState().gtCompanyInfo;
    {
        frmKihon dialog;
        EXPECT_EQ(dialog.txtCorpName->text(), u("株式会社山田組"));
        dialog.cmdOK_Click();
    }
    EXPECT_FALSE(appState().gbDataChanged);
    EXPECT_EQ(appState().gtCompanyInfo, before);

    frmKihon dialog;
    dialog.txtCorpName->setText(u("㈱ﾔﾏﾀﾞ(1)"));
    dialog.txtCorpName->setModified(true);  // typed, not yet left
    type(dialog.txtKihon[14], QStringLiteral("131"));
    EXPECT_EQ(dialog.txtKihon[14]->text(), QStringLiteral("00131"));
    type(dialog.txtKihon[16], u("０３"));  // full-width digits are digits
    EXPECT_EQ(dialog.txtKihon[16]->text(), QStringLiteral("03"));
    type(dialog.txtKihon[17], u("０３ー"));  // a paste that is no digits is emptied
    EXPECT_TRUE(dialog.txtKihon[17]->text().isEmpty());
    type(dialog.txtKihon[4], QStringLiteral("h20.4.1"));
    EXPECT_EQ(dialog.txtKihon[4]->text(), u("平成20年04月01日"));
    dialog.cmdOK_Click();
    const CompanyInfo &c = appState().gtCompanyInfo;
    EXPECT_EQ(c.Names[0], u("株式会社ヤマダ（１）"));
    EXPECT_EQ(c.Kana[1], QStringLiteral("00131"));
    EXPECT_EQ(c.Dates[5], u("平成20年04月01日"));
    EXPECT_EQ(c.RepName[1], u("山田次郎"));
    EXPECT_EQ(c.RepTitle[1], u("取締役"));
    EXPECT_TRUE(appState().gbDataChanged);
}

TEST_F(KihonDialog, CancelKeepsTheApplicationThroughEverySubDialog)
{
    widgets::guardDiscards();
    const ApplicationState before = appState();
    frmKihon dialog;
    type(dialog.txtKihon[10], u("千代田区二番町３"));  // on screen only
    documents::setModalRunner([](QDialog &d) {
        if (auto *registered = qobject_cast<frmCustomerRegisteredAddress *>(&d)) {
            registered->cmdCopy_Click();  // what the company dialog shows
            EXPECT_EQ(registered->txtAddress[0]->text(), u("千代田区二番町3"));
            EXPECT_EQ(registered->txtZipCode[0]->text(), QStringLiteral("100"));
            registered->cmdOK_Click();
        } else if (auto *licence = qobject_cast<frmKihonKyokaInfo *>(&d)) {
            licence->txtKihon[22]->setText(QStringLiteral("13"));
            licence->ssGyoshu[0]->item(0, 0)->setText(QStringLiteral("1"));
            licence->cmdOK_Click();
        } else if (auto *other = qobject_cast<frmCustomerCompanyOther *>(&d)) {
            other->txtOther[5]->setText(u("  その他６  "));
        } else if (auto *furigana = qobject_cast<frmAddrFurigana *>(&d)) {
            furigana->txtKana[0]->setText(u(" トウキョウト "));
        }
        return int(QDialog::Accepted);
    });
    dialog.cmdInputRegisteredAddress_Click();
    dialog.cmdShowKyokaInfoDlg_Click();
    dialog.cmdOther_Click();
    dialog.cmdFurigana_Click();
    msgbox::scriptAnswers({msgbox::vbYes});  // はい: throw everything away
    dialog.reject();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(appState().gtCompanyInfo, before.gtCompanyInfo);
    EXPECT_EQ(appState().gtRegisteredAddress, before.gtRegisteredAddress);
    EXPECT_EQ(appState().gtLicensedTrades, before.gtLicensedTrades);
    EXPECT_EQ(appState().gtCompanyExtra, before.gtCompanyExtra);
    EXPECT_FALSE(appState().gbDataChanged);

    // The same edits with OK reach the application.
    frmKihon again;
    type(again.txtKihon[10], u("千代田区二番町３"));
    again.cmdInputRegisteredAddress_Click();
    again.cmdShowKyokaInfoDlg_Click();
    again.cmdOther_Click();
    again.cmdFurigana_Click();
    again.cmdOK_Click();
    const ApplicationState &s = appState();
    EXPECT_EQ(s.gtRegisteredAddress.Address[1], u("千代田区二番町3"));
    EXPECT_EQ(s.gtRegisteredAddress.Kana1, u("トウキョウト"));
    EXPECT_EQ(s.gtCompanyInfo.LicenceNo[0], QStringLiteral("13"));
    EXPECT_EQ(s.gtLicensedTrades.Kinds[0], 1);
    EXPECT_EQ(s.gtCompanyExtra.Texts[2], u("その他６"));
    EXPECT_TRUE(s.gbDataChanged);
}

TEST_F(KihonDialog, AReenteredNameReplacesItsReading)
{
    frmKihon dialog;
    dialog.show();
    FuriganaLineEdit *name = dialog.txtApfName;
    const auto compose = [name](const QString &reading, const QString &converted) {
        QInputMethodEvent preedit(reading, {});
        QApplication::sendEvent(name, &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(converted);
        QApplication::sendEvent(name, &commit);
    };
    name->clear();
    compose(u("やまだ"), u("山田"));
    EXPECT_EQ(dialog.txtKihon[41]->text(), u("ヤマダ"));
    compose(u("たろう"), u("太郎"));  // added to the name: its reading is added
    EXPECT_EQ(dialog.txtKihon[41]->text(), u("ヤマダタロウ"));
    name->selectAll();
    compose(u("すずき"), u("鈴木"));  // typed over the whole name
    EXPECT_EQ(name->text(), u("鈴木"));
    EXPECT_EQ(dialog.txtKihon[41]->text(), u("スズキ"));
}

TEST_F(KihonDialog, LicenceDialogStoresOnOkOnly)
{
    LicensedTrades &trades = appState().gtLicensedTrades;
    trades.Kinds[14] = 3;
    trades.Dates[14] = u("平成20年04月01日");
    {
        frmKihonKyokaInfo dialog;
        dialog.EditAccess(true);
        dialog.ShowData();
        EXPECT_TRUE(dialog.ssGyoshu[1]->text(0, 0).isEmpty());  // kind 3 shows empty
        EXPECT_EQ(dialog.ssGyoshu[1]->text(0, 1), u("平成20年04月01日"));
        type(dialog.txtKihon[22], QStringLiteral("0"));
        EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("00"));
        EXPECT_EQ(dialog.lblKyoka->text(), u("国土交通大臣許可"));
        type(dialog.txtKihon[23], QStringLiteral("5"));
        type(dialog.txtKihon[24], QStringLiteral("123"));
        EXPECT_EQ(dialog.txtKihon[23]->text(), QStringLiteral("05"));
        EXPECT_EQ(dialog.txtKihon[24]->text(), QStringLiteral("000123"));
        type(dialog.txtKihon[24], QStringLiteral("12a"));
        EXPECT_TRUE(dialog.txtKihon[24]->text().isEmpty());
        dialog.ssGyoshu[0]->item(1, 0)->setText(QStringLiteral("2"));
        EXPECT_EQ(dialog.ssGyoshu[0]->text(1, 0), u("2 特定"));
        dialog.ssGyoshu[0]->item(2, 0)->setText(QStringLiteral("7"));
        EXPECT_TRUE(dialog.ssGyoshu[0]->text(2, 0).isEmpty());
        dialog.ssGyoshu[0]->item(1, 1)->setText(QStringLiteral("h21/5/6"));
        EXPECT_EQ(dialog.ssGyoshu[0]->text(1, 1), u("平成21年05月06日"));
        msgbox::scriptAnswers({msgbox::vbYes});  // はい: throw the changes away
        dialog.reject();
        EXPECT_TRUE(dialog.Cancel());
    }
    EXPECT_EQ(trades.Kinds[1], 0);
    EXPECT_FALSE(appState().gbDataChanged);

    frmKihonKyokaInfo dialog;
    dialog.EditAccess(true);
    dialog.ShowData();
    dialog.ssGyoshu[0]->item(1, 0)->setText(QStringLiteral("2"));
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Cancel());
    EXPECT_EQ(trades.Kinds[1], 2);
    EXPECT_EQ(trades.Kinds[14], 0);  // 3 is stored back as 0
    EXPECT_EQ(appState().gtCompanyInfo.Others[6], QStringLiteral("53"));
    EXPECT_TRUE(appState().gbDataChanged);
}

// A 般特 cell takes one character, 1, 2 or 0: the character typed replaces what the cell shows
// (0 over 「2 特定」 empties it), full-width as well; another key is refused and said at the cell
// (it did nothing before, without a word), and the cell keeps its kind.
TEST_F(KihonDialog, AKindCellTakesTheCharacterTypedOverWhatItShows)
{
    widgets::guardTextEntries();
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    const QString refused5 =
        u("「5」はこの欄に入力できません。この欄に入るのは「1」（一般）、「2」（特定）、「0」（なし）のどれか1文字です。");
    const struct {
        int kind;            // what the cell holds when the dialog opens
        const char *typed;   // keys typed on the cell, the first one opening its editor
        const char *wanted;  // what the cell holds after the entry
        bool said;
    } cases[] = {
        {1, "5", "1 一般", true},
        {2, "0", "", false},
        {2, "1", "1 一般", false},
        {0, "20", "", false},  // the editor shows 「2 特定」 after the 2; the 0 replaces it
        {0, "21", "1 一般", false},
        {1, "２", "2 特定", false},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        appState().gtLicensedTrades.Kinds[i] = cases[i].kind;
    frmKihonKyokaInfo dialog;
    openLicence(dialog);
    widgets::SpreadGrid *grid = dialog.ssGyoshu[0];
    grid->setFocus();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.typed);
        notices.clear();
        grid->setCurrentCell(i, 0);
        for (const QChar key : u(c.typed)) {
            if (key.unicode() < 0x80) {
                QTest::keyClicks(QApplication::focusWidget(), QString(key));
            } else {
                QInputMethodEvent wide;
                wide.setCommitString(QString(key));
                QApplication::sendEvent(QApplication::focusWidget(), &wide);
            }
            QApplication::processEvents();
        }
        grid->commitEdit();
        EXPECT_EQ(grid->text(i, 0), u(c.wanted));
        if (c.said) {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_EQ(notices[0], refused5);
            EXPECT_NE(widgets::shownEntryTip(), nullptr);
        } else {
            EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
        }
    }
    widgets::setEntryNoticeReceiver({});
}

// The clerk's road through the boxes: Enter (or Down) goes on to the next entry field and Up back,
// from the addressee as from the name; the button 局長・知事名の一覧 beside the name is passed over
// (it is reached by Tab or the mouse), so what is typed next lands in the licence code.
TEST_F(KihonDialog, EnterInTheBoxesGoesOnToTheNextEntryFieldNotToAButton)
{
    widgets::guardEnterKeys();
    frmKihonKyokaInfo dialog;
    openLicence(dialog);
    QWidget *combo = dialog.cboApfPlace;
    QWidget *name = dialog.txtKihon[7];
    QWidget *code = dialog.txtKihon[22];
    const struct {
        QWidget *from;
        Qt::Key key;
        QWidget *to;
    } steps[] = {
        {combo, Qt::Key_Return, name}, {combo, Qt::Key_Down, name}, {name, Qt::Key_Return, code},
        {name, Qt::Key_Enter, code},   {name, Qt::Key_Down, code},  {code, Qt::Key_Up, name},
        {name, Qt::Key_Up, combo},
    };
    int clicked = 0;
    QObject::connect(dialog.cmdMinisterNames, &QPushButton::clicked, [&clicked] { ++clicked; });
    for (const auto &step : steps) {
        SCOPED_TRACE(step.from->objectName().toStdString() + " " + std::to_string(step.key));
        step.from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), step.key);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), step.to)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
    // A name typed into the addressee and the officeholder, each ended by Enter, and the code after.
    combo->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ABC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Q"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(dialog.cboApfPlace->currentText(), QStringLiteral("ABC"));
    EXPECT_EQ(dialog.txtKihon[7]->text(), QStringLiteral("Q"));
    EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("13"));
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(dialog.isVisible());
}

// A kind and its date typed with one Enter each land in their cells, and the next row's kind is
// next; Enter on a cell not being edited moves the same way, past the 日付... buttons, and from the
// left grid's last date on to the right grid. A date refused at Enter stays in its cell.
TEST_F(KihonDialog, AKindAndItsDateTypedWithOneEnterEachLandInTheirCells)
{
    widgets::guardEnterKeys();
    widgets::guardTextEntries();
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    frmKihonKyokaInfo dialog;
    openLicence(dialog);
    widgets::SpreadGrid *grid = dialog.ssGyoshu[0];
    const auto settle = [] {
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    };
    const auto typeAndEnter = [&settle](const QString &text) {
        for (const QChar c : text)  // the first key opens the cell's editor, which takes the rest
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    };
    const auto at = [](widgets::SpreadGrid *g) { return std::make_pair(g->currentRow(), g->currentColumn()); };
    grid->setFocus();
    grid->setCurrentCell(1, 0);
    EXPECT_FALSE(grid->isEditing()) << "a cell opens on a key, not as it becomes current";
    typeAndEnter(QStringLiteral("1"));
    EXPECT_EQ(at(grid), std::make_pair(1, 1));
    typeAndEnter(QStringLiteral("H20.5.10"));
    EXPECT_EQ(at(grid), std::make_pair(2, 0));
    typeAndEnter(QStringLiteral("2"));
    EXPECT_EQ(grid->text(1, 0), u("1 一般"));
    EXPECT_EQ(grid->text(1, 1), u("平成20年05月10日"));
    EXPECT_EQ(grid->text(2, 0), u("2 特定"));
    EXPECT_EQ(at(grid), std::make_pair(2, 1));
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();

    // Enter on cells that are not being edited.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(at(grid), std::make_pair(3, 0));
    grid->setCurrentCell(3, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(at(grid), std::make_pair(4, 0));

    // A refused date stays for correction.
    grid->setCurrentCell(4, 1);
    typeAndEnter(QStringLiteral("R5/2/30"));
    EXPECT_EQ(at(grid), std::make_pair(4, 1));
    EXPECT_EQ(notices.size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();

    // From the left grid's last date, typed or not, on to the right grid's first kind.
    for (const bool typing : {true, false}) {
        grid->setFocus();
        grid->setCurrentCell(13, 1);
        if (typing)
            typeAndEnter(QStringLiteral("R1.5.1"));
        else
            QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dialog.ssGyoshu[1]) << typing;
        EXPECT_EQ(at(dialog.ssGyoshu[1]), std::make_pair(0, 0)) << typing;
    }
    EXPECT_EQ(grid->text(13, 1), u("令和01年05月01日"));
    widgets::setEntryNoticeReceiver({});
}

// The trade grids select and edit as the other entry grids: a cell opens on a key, F2 or a double
// click (on a date, the date dialog); Delete, Ctrl+C, Ctrl+X and Ctrl+V work on the selected
// cells; a block pasted from a spreadsheet fills kind and date cells one by one, each with its
// own checks.
TEST_F(KihonDialog, TradeGridsSelectCopyClearAndPasteBlocks)
{
    widgets::guardTextEntries();
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    LicensedTrades &trades = appState().gtLicensedTrades;
    trades.Kinds[1] = 1;
    trades.Dates[1] = u("平成20年04月01日");
    trades.Kinds[2] = 2;
    trades.Dates[2] = u("平成21年05月06日");
    frmKihonKyokaInfo dialog;
    openLicence(dialog);
    widgets::SpreadGrid *grid = dialog.ssGyoshu[0];
    const auto clickCell = [grid](int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
    };
    clickCell(1, 0);
    EXPECT_FALSE(grid->isEditing()) << "a click makes the cell current, without its editor";
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->selectedBlock(), (widgets::GridBlock{1, 2, 0, 1}));

    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u("1 一般\t平成20年04月01日\r\n2 特定\t平成21年05月06日\r\n"));
    QTest::keyClick(grid, Qt::Key_Delete);
    for (int row : {1, 2}) {
        EXPECT_EQ(grid->text(row, 0), QString()) << row;
        EXPECT_EQ(grid->text(row, 1), QString()) << row;
    }
    EXPECT_EQ(grid->verticalHeaderItem(1)->text(), u("建"));

    // Back in, from the program's own copy; then a spreadsheet's block, with a kind of 0 and a
    // date in another form, and one with a kind the cell refuses.
    grid->setCurrentCell(1, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->text(2, 0), u("2 特定"));
    EXPECT_EQ(grid->text(2, 1), u("平成21年05月06日"));
    const auto pasteAt = [grid](const char *block, int row, int column) {
        QApplication::clipboard()->setText(QString::fromLatin1(block));
        grid->setCurrentCell(row, column);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    };
    pasteAt("1\tH25.4.1\r\n0\tR2/6/1\r\n2\t\r\n", 5, 0);
    const QStringList kinds = {u("1 一般"), QString(), u("2 特定")};
    const QStringList dates = {u("平成25年04月01日"), u("令和02年06月01日"), QString()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(grid->text(5 + i, 0), kinds[i]) << i;
        EXPECT_EQ(grid->text(5 + i, 1), dates[i]) << i;
        EXPECT_EQ(grid->text(5 + i, 2), u("日付...")) << i;
    }
    EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('|')).toStdString();
    pasteAt("H25.4.1\r\nH26.6.1\r\n", 9, 1);
    EXPECT_EQ(grid->text(9, 1), u("平成25年04月01日"));
    EXPECT_EQ(grid->text(10, 1), u("平成26年06月01日"));
    pasteAt("5\r\n1\r\n", 11, 0);
    EXPECT_EQ(grid->text(11, 0), QString());
    EXPECT_EQ(grid->text(12, 0), u("1 一般"));
    EXPECT_FALSE(notices.isEmpty()) << "the refused kind is said";

    // Ctrl+X cuts the selected cells.
    clickCell(9, 1);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(grid->text(9, 1), QString());
    EXPECT_EQ(grid->text(10, 1), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), u("平成25年04月01日\r\n平成26年06月01日\r\n"));

    // F2 opens the cell as it is; a double click on a date opens the date dialog, not the editor.
    grid->setCurrentCell(2, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u("平成21年05月06日"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QString opened;
    QTimer::singleShot(0, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    const QRect date = grid->visualItemRect(grid->item(3, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, date.center());
    QApplication::processEvents();
    EXPECT_FALSE(opened.isEmpty()) << "the date dialog";
    EXPECT_FALSE(grid->isEditing());
    widgets::setEntryNoticeReceiver({});
}

TEST_F(KihonDialog, ReadOnlyLicenceDialogRefusesToStore)
{
    frmKihonKyokaInfo dialog;
    dialog.ShowData();
    EXPECT_TRUE(dialog.windowTitle().endsWith(u("(編集不可)")));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    dialog.cmdOK_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, u("保存できませんでした。"));
    EXPECT_TRUE(dialog.Cancel());
}

// Choosing an addressee fills the authority code from the addressee itself, and the name when
// the user's names table holds one; replacing what a box holds is asked first.
TEST_F(KihonDialog, ChoosingAnAddresseeFillsTheCodeAndTheNameTheTableHolds)
{
    const QString table = mdlMinister::ministerNamesPath();
    QFile::remove(table);  // a fresh install: no names
    frmKihonKyokaInfo dialog;
    dialog.EditAccess(true);
    dialog.ShowData();
    dialog.txtKihon[7]->clear();
    dialog.txtKihon[22]->clear();
    dialog.cboApfPlace_Click(u("東京都知事"));
    EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("13"));
    EXPECT_EQ(dialog.txtKihon[7]->text(), QString());
    EXPECT_EQ(dialog.lblKyoka->text(), u("東京都許可"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // Another code held: asked; キャンセル keeps it and the label stays with the box.
    dialog.txtKihon[22]->setText(QStringLiteral("01"));
    msgbox::scriptAnswers({msgbox::vbCancel});
    dialog.cboApfPlace_Click(u("関東地方整備局長"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("局長、知事名、大臣・知事コードを上書きしてもよろしいですか?"));
    EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("01"));
    EXPECT_EQ(dialog.lblKyoka->text(), u("北海道許可"));
    msgbox::scriptAnswers({msgbox::vbOK});
    dialog.cboApfPlace_Click(u("関東地方整備局長"));
    EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("00"));
    EXPECT_EQ(dialog.lblKyoka->text(), u("国土交通大臣許可"));

    // With a name in the table, the name follows; the same values ask nothing.
    ASSERT_TRUE(testsupport::writeFile(table, u("23\t\t東京都知事\t都知事 太郎\n").toUtf8()));
    dialog.txtKihon[22]->clear();
    msgbox::scriptAnswers({});
    dialog.cboApfPlace_Click(u("東京都知事"));
    EXPECT_EQ(dialog.txtKihon[7]->text(), u("都知事 太郎"));
    EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("13"));
    dialog.cboApfPlace_Click(u("東京都知事"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    QFile::remove(table);
}

// The names window opened from the dialog starts at the chosen addressee; a name entered there
// reaches the dialog's name box.
TEST_F(KihonDialog, NamesWindowFromTheDialogFillsTheName)
{
    const QString table = mdlMinister::ministerNamesPath();
    QFile::remove(table);
    frmKihonKyokaInfo dialog;
    dialog.EditAccess(true);
    dialog.ShowData();
    dialog.txtKihon[7]->clear();
    dialog.cboApfPlace->setEditText(u("大阪府知事"));
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto *names = qobject_cast<MinisterNamesDialog *>(QApplication::activeModalWidget());
        if (!names)
            return;
        answered = true;
        const int row = names->grid()->currentRow();
        EXPECT_EQ(names->grid()->item(row, MinisterNamesDialog::ColTitle)->text(), u("大阪府知事"));
        names->grid()->item(row, MinisterNamesDialog::ColName)->setText(u("府知事 花子"));
        names->cmdOK->click();
    });
    dialog.cmdMinisterNames->click();
    EXPECT_TRUE(answered);
    EXPECT_EQ(dialog.txtKihon[7]->text(), u("府知事 花子"));
    EXPECT_EQ(dialog.txtKihon[22]->text(), QStringLiteral("27"));
    QFile::remove(table);
}

TEST(KihonSubDialogs, OtherItemsAndReadingsComeBackTrimmed)
{
    frmCustomerCompanyOther other;
    other.setOther(10, u("　十番目 "));
    EXPECT_EQ(other.Other(10), u("十番目"));
    frmAddrFurigana furigana;
    furigana.setKana2(u(" ニ "));
    EXPECT_EQ(furigana.Kana2(), u("ニ"));
}

// A postal-code table with 100-0001, the folder the look-up reads it from.
static bool useZipCodeTable(const QString &name)
{
    const QString folder = testsupport::freshFolder(name);
    const bool made = testsupport::makeSqliteFile(folder + QStringLiteral("/ZipCode.dat"), {
        QStringLiteral("CREATE TABLE tZipCode (ID INTEGER, ZipCode TEXT, Prefecture TEXT, City TEXT, Street TEXT)"),
        u("INSERT INTO tZipCode VALUES (1, '1000001', '東京都 ', '千代田区', '千代田')"),
    });
    mdlZipCode::setLookupDataFolder(folder);
    return made;
}

TEST_F(KihonDialog, PostalLookupFillsOrAsksFirst)
{
    ASSERT_TRUE(useZipCodeTable(QStringLiteral("kihonzip")));
    frmKihon dialog;
    dialog.cboInp[0]->setEditText(QString());
    dialog.txtKihon[10]->clear();
    dialog.cmdSearchAddress_Click();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(dialog.cboInp[0]->currentText(), u("東京都"));
    EXPECT_EQ(dialog.txtKihon[10]->text(), u("千代田区千代田"));

    dialog.txtKihon[11]->setText(u("一番ビル"));
    msgbox::scriptAnswers({msgbox::vbNo});
    dialog.cmdSearchAddress_Click();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages().first().prompt.startsWith(u("すでに所在地が記入されています。")));
    EXPECT_EQ(dialog.txtKihon[11]->text(), u("一番ビル"));

    dialog.txtKihon[9]->setText(QStringLiteral("0002"));
    dialog.cmdSearchAddress_Click();
    EXPECT_EQ(msgbox::shownMessages().last().prompt, u("郵便番号に該当する所在地は見つかりませんでした。"));
    EXPECT_EQ(dialog.txtKihon[10]->text(), u("千代田区千代田"));
    mdlZipCode::setLookupDataFolder(QString());
}

TEST_F(KihonDialog, EnterInAComboMovesOnOnlyOnceTheConversionIsConfirmed)
{
    frmKihon dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    const struct { int combo; QWidget *next; const char *preedit, *commit; } cases[] = {
        {0, dialog.txtKihon[10], "おおさかふ", "大阪府"},
        {1, dialog.txtApfName, "とりしまりやく", "取締役"},
    };
    for (const auto &c : cases) {
        QComboBox *combo = dialog.cboInp[c.combo];
        combo->setFocus();
        combo->setEditText(QString());
        const auto enter = [combo] {
            QKeyEvent event(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(combo, &event);
        };
        QInputMethodEvent composing(u(c.preedit), {});
        QApplication::sendEvent(combo, &composing);
        enter();
        EXPECT_TRUE(combo->hasFocus()) << c.combo;
        QInputMethodEvent done;
        done.setCommitString(u(c.commit));
        QApplication::sendEvent(combo, &done);
        EXPECT_EQ(combo->currentText(), u(c.commit));
        enter();
        EXPECT_TRUE(c.next->hasFocus()) << c.combo;
    }
}

TEST_F(KihonDialog, CompanyDialogsOpenInTheCurrentFontMode)
{
    const auto measure = [](bool large) {
        documentShell().largeFonts = [large] { return large; };
        frmKihon company;
        frmKihonKyokaInfo licence;
        frmCustomerCompanyOther others;
        frmAddrFurigana readings;
        double warning = 0;  // a label with a style sheet of its own
        for (const QLabel *label : readings.findChildren<QLabel *>())
            if (!label->styleSheet().isEmpty())
                warning = label->font().pointSizeF();
        const QList<double> sizes{warning, company.txtCorpName->font().pointSizeF(), double(company.txtKihon[8]->maximumWidth()),
                                  double(company.cboInp[1]->minimumWidth()), licence.ssGyoshu[0]->font().pointSizeF(),
                                  double(licence.ssGyoshu[0]->columnWidth(1)), double(licence.ssGyoshu[0]->rowHeight(3)),
                                  double(licence.ssGyoshu[1]->width()), others.font().pointSizeF()};
        documentShell().largeFonts = {};
        return sizes;
    };
    const QList<double> normal = measure(false);
    const QList<double> large = measure(true);
    ASSERT_EQ(normal.size(), large.size());
    for (int i = 0; i < normal.size(); ++i)
        EXPECT_NEAR(large[i], normal[i] * 1.3, 1.0) << i;

    // Back to normal sizes when the mode goes off again.
    frmKihon company;
    const int width = company.txtKihon[9]->maximumWidth();
    company.ChangeSize(1.3);
    company.ChangeSize(1 / 1.3);
    EXPECT_EQ(company.txtKihon[9]->maximumWidth(), width);
}

// The dialog opens in 会社名: what the clerk types at once goes there. Enter goes on from box to
// box over the buttons between them (コピー, 郵便番号から所在地を記入, コード選択...), so that what
// is typed next lands in the next box and the next Enter presses nothing; Tab still stops on
// the buttons.
TEST_F(KihonDialog, OpensInTheTradeNameAndEnterGoesFromBoxToBoxOverTheButtons)
{
    widgets::guardEnterKeys();
    frmKihon dialog;
    QStringList pressed;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        QObject::connect(button, &QPushButton::pressed, &dialog, [&pressed, button] { pressed << button->text(); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), dialog.txtCorpName);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Naha"));
    EXPECT_EQ(dialog.txtCorpName->text(), QStringLiteral("Naha"));

    QList<QWidget *> visited{dialog.txtCorpName};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (focus == dialog.txtCorpName)
            break;
        visited << (qobject_cast<QComboBox *>(focus->parentWidget()) ? focus->parentWidget() : focus);
    }
    EXPECT_TRUE(pressed.isEmpty()) << pressed.join(u(",")).toStdString();
    for (QWidget *w : visited)
        EXPECT_EQ(qobject_cast<QPushButton *>(w), nullptr) << w->objectName().toStdString();
    // The boxes beside the buttons are followed by the next box.
    const struct { QWidget *from, *to; } after[] = {
        {dialog.txtKihon[9], dialog.cboInp[0]},    {dialog.txtKihon[11], dialog.txtKihon[14]},
        {dialog.txtKihon[14], dialog.txtKihon[15]}, {dialog.txtKihon[33], dialog.txtKihon[34]},
        {dialog.txtKihon[40], dialog.txtKihon[4]},
    };
    for (const auto &a : after) {
        const qsizetype at = visited.indexOf(a.from);
        ASSERT_GE(at, 0) << a.from->objectName().toStdString();
        ASSERT_LT(at + 1, visited.size());
        EXPECT_EQ(visited[at + 1], a.to) << a.from->objectName().toStdString();
    }
    EXPECT_EQ(int(visited.size()), 32) << "every box once";

    dialog.txtKihon[33]->setFocus();
    QTest::keyClick(dialog.txtKihon[33], Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdCopyTELNo);
}

// The address found from the postal code is followed by the caret: the clerk types the block
// number next and it is added to the address, not typed over it. So in the company's address
// and in the registered one.
TEST_F(KihonDialog, ThePostalLookupLeavesTheCaretAfterTheAddressFound)
{
    ASSERT_TRUE(useZipCodeTable(QStringLiteral("kihonzipcaret")));
    const auto lookUp = [](QDialog &dialog, QLineEdit *address, QPushButton *search) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        QTest::mouseClick(search, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), address);
        EXPECT_FALSE(address->hasSelectedText());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1-1"));
        EXPECT_EQ(address->text(), u("千代田区千代田1-1"));
    };
    {
        SCOPED_TRACE("company");
        frmKihon dialog;
        dialog.txtKihon[8]->setText(QStringLiteral("100"));
        dialog.txtKihon[9]->setText(QStringLiteral("0001"));
        dialog.cboInp[0]->setEditText(QString());
        dialog.txtKihon[10]->clear();
        dialog.txtKihon[11]->clear();
        lookUp(dialog, dialog.txtKihon[10], dialog.cmdSearchAddress);
    }
    {
        SCOPED_TRACE("registered");
        RegisteredAddress address;
        address.Zip.Upper = QStringLiteral("100");
        address.Zip.Lower = QStringLiteral("0001");
        CompanyInfo company;
        frmCustomerRegisteredAddress dialog(address, company);
        dialog.EditLock(false);
        lookUp(dialog, dialog.txtAddress[0], dialog.cmdSearchAddress);
    }
    mdlZipCode::setLookupDataFolder(QString());
}

// The registered address is typed as the company's: Enter in the prefecture goes on to the
// rest of the address, and what is typed next lands there, not in the prefecture.
TEST_F(KihonDialog, EnterInTheRegisteredPrefectureGoesOnToTheAddress)
{
    RegisteredAddress address;
    CompanyInfo company;
    frmCustomerRegisteredAddress dialog(address, company);
    dialog.EditLock(false);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.cboPrefecture->setFocus();
    dialog.cboPrefecture->setEditText(QString());
    QTest::keyClicks(dialog.cboPrefecture, QStringLiteral("Oki"));
    QTest::keyClick(dialog.cboPrefecture, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Naha"));
    EXPECT_EQ(dialog.cboPrefecture->currentText(), QStringLiteral("Oki"));
    EXPECT_EQ(dialog.txtAddress[0]->text(), QStringLiteral("Naha"));
}

// A 申請日 that is no date, left by a click on a button that opens another window, is said over
// the company dialog at its box: the window does not open over the message, and the next click,
// the date put right, opens it.
TEST_F(KihonDialog, ABadApplicationDateIsSaidAtItsBoxBeforeAnotherWindowOpens)
{
    frmKihon dialog;
    QStringList opened;
    documents::setModalRunner([&opened](QDialog &d) {
        opened << QString::fromLatin1(d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    for (QPushButton *button : {dialog.cmdShowKyokaInfoDlg, dialog.cmdShoMst, dialog.cmdOther,
                                dialog.cmdInputRegisteredAddress, dialog.cmdFurigana}) {
        SCOPED_TRACE(button->text().toStdString());
        msgbox::resetScript();
        msgbox::scriptAnswers({});
        opened.clear();
        dialog.txtKihon[4]->setFocus();
        dialog.txtKihon[4]->setText(QStringLiteral("R"));
        dialog.txtKihon[4]->setModified(true);  // typed
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(opened.isEmpty()) << opened.join(u",").toStdString();
        QApplication::processEvents();
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(QStringLiteral("「R」")))
            << msgbox::shownMessages()[0].prompt.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), dialog.txtKihon[4]);
        EXPECT_EQ(dialog.txtKihon[4]->text(), QStringLiteral("R"));

        QTest::keyClick(dialog.txtKihon[4], Qt::Key_Backspace);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(msgbox::shownMessages().size(), 1);
    }
}

// A bad date left in a box as Cancel is clicked: the click that ended the entry is held and
// the refusal said at the box, as for any click. The next click on Cancel closes the window,
// and nothing more is said, after it is gone or before.
TEST_F(KihonDialog, ABadDateLeftByCancelIsSaidOnceAndTheNextCancelCloses)
{
    frmKihon dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QLineEdit *box = dialog.txtKihon[4];
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("R"));
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible()) << "Cancel acted past the refusal";
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("「R」は日付として正しくありません。")));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("R"));
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}

// A trade name widened to full-width characters as its entry ends keeps to the box's 50 bytes,
// and what is left out is said at the box.
TEST_F(KihonDialog, ATradeNameWidenedPastItsBoxIsCutAndSaid)
{
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices << message; });
    frmKihon dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.txtCorpName->setFocus();
    dialog.txtCorpName->clear();
    QTest::keyClicks(dialog.txtCorpName, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));  // 30 bytes
    EXPECT_TRUE(notices.isEmpty());
    QTest::keyClick(dialog.txtCorpName, Qt::Key_Tab);
    EXPECT_EQ(dialog.txtCorpName->text(), u("ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹ"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], widgets::tooLongMessage(50));
    EXPECT_TRUE(widgets::isShownFull(dialog.txtCorpName));
    widgets::setEntryNoticeReceiver({});
}
