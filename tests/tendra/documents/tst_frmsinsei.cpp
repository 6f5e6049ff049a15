#include <frmSinsei.h>
#include <sinseirules.h>

#include <applicationstate.h>
#include <datafile.h>
#include <entrylimit.h>
#include <sjis.h>
#include <mdlRegControl.h>
#include <apptitle.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>
#include <QLabel>
#include <QToolBar>
#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A fresh application with the help line captured.
class SinseiWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        msgbox::scriptAnswers({});
        documentShell() = DocumentShell();
        documentShell().setStatusText = [this](const QString &text) { m_help = text; };
    }
    void TearDown() override
    {
        msgbox::resetScript();
        documentShell() = DocumentShell();
    }

    static void type(QLineEdit *line, const QString &text)
    {
        line->setText(text);
        // Typed: the clerk's change marks the box, as keys do.
        line->setModified(true);
        Q_EMIT line->editingFinished();
    }

    // The amounts grid in the form's numbering (rows 1-33, columns 1-29).
    static QString amountCell(frmSinsei &window, int row, int column)
    {
        return window.ssKojidaka->text(row - 1, column - 1);
    }
    static void setAmountCell(frmSinsei &window, int row, int column, const QString &text)
    {
        QTableWidgetItem *item = window.ssKojidaka->item(row - 1, column - 1);
        if (window.ssKojidaka->cellType(row - 1, column - 1).kind == widgets::CellKind::Check)
            item->setCheckState(text == QStringLiteral("1") ? Qt::Checked : Qt::Unchecked);
        else
            item->setText(text);
    }

    ScopedApplicationState m_scoped;
    QString m_help;
};

} // namespace

TEST_F(SinseiWindow, FirstPageFieldsStoreTheirRule)
{
    frmSinsei window;
    ApplicationState &state = m_scoped.state();
    EXPECT_EQ(window.windowTitle(), u("データ入力 - 様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"));
    EXPECT_EQ(window.property("Tag").toString(), QStringLiteral("SINSEI"));
    EXPECT_FALSE(window.toolButton(QStringLiteral("prefrm"))->isEnabled());
    state.gbDataChanged = false;
    type(window.field(0), QStringLiteral("5"));
    EXPECT_EQ(state.gtApplicationForm.LicenceNo[0], QStringLiteral("05"));
    EXPECT_TRUE(state.gbDataChanged);
    type(window.field(1), QStringLiteral("123"));
    EXPECT_EQ(state.gtApplicationForm.LicenceNo[1], QStringLiteral("000123"));
    // A date is stored whole or not at all: a 0 typed as the month is emptied as the box is
    // left, and a month emptied alone is refused; the record keeps the date. Left again, the
    // box shows the month the record holds. Three empty boxes store no date.
    const EraDate applied = state.gtApplicationForm.ApplyDate;
    ASSERT_NE(applied.Month, 0);
    type(window.field(9), QStringLiteral("0"));
    EXPECT_EQ(window.field(9)->text(), QString());
    QApplication::processEvents();
    EXPECT_EQ(state.gtApplicationForm.ApplyDate, applied);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(u("年、月、日をすべて入力してください")));
    type(window.field(9), QString());
    EXPECT_EQ(window.field(9)->text(), QString::number(applied.Month));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    window.field(8)->setText(QString());
    window.field(9)->setText(QString());
    window.field(10)->setText(QString());
    window.field(9)->setModified(true);
    Q_EMIT window.field(9)->editingFinished();
    EXPECT_EQ(state.gtApplicationForm.ApplyDate, EraDate());

    // The length counts CP932 bytes and never splits a character.
    window.field(16)->setText(QString());
    window.field(16)->insert(QString(30, QChar(0x30A2)));  // ア: 2 bytes each
    Q_EMIT window.field(16)->textEdited(window.field(16)->text());
    EXPECT_EQ(window.field(16)->text(), QString(23, QChar(0x30A2)));

    // Storing the same value again is no change.
    state.gbDataChanged = false;
    type(window.field(1), QStringLiteral("123"));
    EXPECT_FALSE(state.gbDataChanged);

    // A cleared box disables its texts, which keep their values.
    state.gtApplicationForm.ForeignTexts[3] = QStringLiteral("40");
    window.chkGaisi[2]->click();
    EXPECT_TRUE(state.gtApplicationForm.Foreign[2]);
    window.ShowApplicationData(0);
    EXPECT_TRUE(window.txtGaisi[3]->isEnabled());
    window.chkGaisi[2]->click();
    EXPECT_FALSE(window.txtGaisi[3]->isEnabled());
    EXPECT_EQ(window.txtGaisi[3]->text(), QStringLiteral("40"));
}

TEST_F(SinseiWindow, AmountsUpdateTotalsAndCounts)
{
    frmSinsei window;
    ApplicationForm &form = m_scoped.state().gtApplicationForm;
    setAmountCell(window, 10, 4, QStringLiteral("5000"));
    setAmountCell(window, 12, 4, QStringLiteral("250"));
    EXPECT_EQ(amountCell(window, 33, 4), QStringLiteral("5250"));
    EXPECT_EQ(form.Amounts[29], QStringLiteral("5250"));
    EXPECT_EQ(form.Amounts[6], QStringLiteral("5000"));
    setAmountCell(window, 33, 4, QStringLiteral("9"));  // a typed total stands ...
    EXPECT_EQ(form.Amounts[29], QStringLiteral("9"));
    setAmountCell(window, 12, 4, QString());            // ... until the next amount changes
    EXPECT_EQ(form.Amounts[29], QStringLiteral("5000"));

    // Bureau 3 for category 5 (row 9, column 9).
    setAmountCell(window, 9, 9, QStringLiteral("1"));
    EXPECT_EQ(amountCell(window, 9, 29), QStringLiteral("1"));
    EXPECT_EQ(amountCell(window, 33, 9), QStringLiteral("1"));
    EXPECT_EQ(amountCell(window, 33, 29), QStringLiteral("1"));
    EXPECT_EQ(form.Wishes(5, 3), -1);
    setAmountCell(window, 9, 9, QStringLiteral("0"));
    EXPECT_EQ(amountCell(window, 9, 29), QString());
    EXPECT_EQ(amountCell(window, 33, 9), QString());
    EXPECT_EQ(amountCell(window, 33, 29), QStringLiteral("0"));
    EXPECT_EQ(form.BureauCounts[0], 0);

    setAmountCell(window, 5, 2, QStringLiteral("7"));
    EXPECT_EQ(form.WorkTypes[1], QStringLiteral("07"));
    EXPECT_EQ(amountCell(window, 5, 2), QStringLiteral("07"));
    setAmountCell(window, 3, 7, u("北海道開発局"));
    EXPECT_EQ(form.Bureaus[0], u("北海道開発"));  // five characters

    // A pasted block of check cells counts like clicks.
    QApplication::clipboard()->setText(QStringLiteral("1\t1\r\n"));
    window.ChangeApplicationPage(2);
    window.ssKojidaka->setCurrentCell(4, 6);  // row 5, column 7
    window.ssKojidaka->clearSelection();
    EXPECT_EQ(window.fncPaste(), 0);
    EXPECT_EQ(form.RowCounts[1], 2);
    EXPECT_EQ(form.BureauCounts[0], 2);
}

TEST_F(SinseiWindow, CellsOutsideTheEntryAreaAreRefused)
{
    frmSinsei window;
    window.ChangeApplicationPage(2);
    widgets::SpreadGrid *grid = window.ssKojidaka;
    const struct { int row, column; bool allowed; } cells[] = {
        {1, 5, false}, {2, 5, false}, {3, 6, false}, {3, 7, true}, {3, 29, false}, {10, 29, false},
        {33, 1, false}, {33, 3, false}, {33, 7, false}, {33, 4, true}, {33, 2, true}, {10, 3, true},
    };
    for (const auto &c : cells) {
        grid->setCurrentCell(5, 4);
        EXPECT_EQ(grid->moveToCell(c.row - 1, c.column - 1), c.allowed) << c.row << "," << c.column;
    }
    grid->moveToCell(9, 3);
    EXPECT_EQ(m_help, u("基準決算以前の決算を入力してください。"));
    grid->moveToCell(9, 10);
    EXPECT_EQ(m_help, u("申請を希望する場合はチェックを付けてください。"));
}

TEST_F(SinseiWindow, MinistryResetAsksFirst)
{
    ApplicationForm &form = m_scoped.state().gtApplicationForm;
    frmSinsei window;
    msgbox::scriptAnswers({msgbox::vbNo, msgbox::vbYes});
    m_scoped.state().gbDataChanged = false;
    window.ChangeApplicationPage(3);
    EXPECT_TRUE(form.Bureaus[0].isEmpty());
    window.ChangeApplicationPage(3);
    EXPECT_EQ(form.Bureaus[0], u("東北"));
    EXPECT_EQ(amountCell(window, 3, 7), u("東北"));
    EXPECT_EQ(amountCell(window, 4, 3), u("一般土木工事"));
    EXPECT_FALSE(m_scoped.state().gbDataChanged);
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages().at(0).prompt, u("工種区分、部局名を国交省様式の項目に初期化します。よろしいですか？　"));
}

TEST_F(SinseiWindow, TradeListsAndOtherItems)
{
    ApplicationState &state = m_scoped.state();
    QStringList fields;
    for (int k = 0; k < 28; ++k)
        fields << (k % 2 == 0 ? QStringLiteral("1") : QString());
    state.gtApplicationExtra.Texts[1] = fields.join(QLatin1Char('#'));
    state.gtApplicationForm.OtherNames[3] = u("特記");
    frmSinsei window;
    for (int k = 0; k < 28; ++k)
        EXPECT_EQ(window.sprSin->text(3, k + 1), fields.at(k)) << k;
    window.sprSin->item(1, 1)->setText(QStringLiteral("1"));  // 土 of 許可を受けている建設業
    EXPECT_EQ(state.gtApplicationExtra.Texts[0], QStringLiteral("1") + QString(27, QLatin1Char('#')));
    window.sprSin->item(1, 1)->setText(QString());
    EXPECT_EQ(state.gtApplicationExtra.Texts[0], QString(27, QLatin1Char('#')));
    EXPECT_EQ(window.lblOther[3]->text(), u("特記"));
    state.gtApplicationForm.OtherNames[3] = u("別名");
    window.Change_OtherName();
    EXPECT_EQ(window.lblOther[3]->text(), u("別名"));
    type(window.txtOther[3], u(" 値 "));
    EXPECT_EQ(state.gtApplicationForm.OtherValues[3], u("値"));
}

TEST_F(SinseiWindow, FirstActivationComparesWithTheCompanyInformation)
{
    ApplicationState &state = m_scoped.state();
    state.gtCompanyInfo.Names[0] = u("株式会社山田建設");
    state.gtCompanyInfo.Email = QStringLiteral("info@yamada.example");
    {
        // An empty form is filled without a question.
        frmSinsei window;
        window.Form_Activate();
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(state.gtApplicationForm.CorpName[1], u("（株）山田建設"));
        EXPECT_EQ(window.field(17)->text(), u("（株）山田建設"));
    }
    // A form with other data asks; No changes nothing.
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("1"));
    state.gtApplicationForm.Email = QStringLiteral("other@example.jp");
    const ApplicationForm before = state.gtApplicationForm;
    msgbox::scriptAnswers({msgbox::vbNo});
    frmSinsei window;
    window.Form_Activate();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages().first().prompt.startsWith(u("基本情報の入力内容をこの書類に反映させますか？")));
    EXPECT_EQ(state.gtApplicationForm, before);
    window.Form_Activate();  // only the first activation compares
    EXPECT_EQ(msgbox::shownMessages().size(), 1);

    // The company reference button copies after its question.
    msgbox::scriptAnswers({msgbox::vbOK});
    window.cmdSansho_Click();
    EXPECT_EQ(state.gtApplicationForm.Email, QStringLiteral("info@yamada.example"));
    EXPECT_EQ(window.field(32)->text(), QStringLiteral("info@yamada.example"));
}

// The first activation fills an untouched form around what the clerk put into it: the typed
// application date, the extension, the address reading and the agent stay, in the record and in
// the boxes, and the empty fields show the company.
TEST_F(SinseiWindow, FirstActivationFillsOnlyTheEmptyFields)
{
    ApplicationState &state = m_scoped.state();
    state.gtCompanyInfo.Names[0] = u("株式会社山田建設");
    state.gtCompanyInfo.Dates[5] = u("令和6年4月1日");
    ApplicationForm &form = state.gtApplicationForm;
    form.ApplyDate = EraDate{u("令和"), 5, 3, 3};
    form.Extension = QStringLiteral("123");
    form.Address[0] = u("ｻｯﾎﾟﾛｼ");
    form.AgentName = u("北斗行政書士事務所");
    const ApplicationForm typed = form;
    frmSinsei window;
    window.Form_Activate();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(window.field(17)->text(), u("（株）山田建設"));
    const struct
    {
        int field;
        QString shown;
    } kept[] = {{8, QStringLiteral("5")},  {9, QStringLiteral("3")}, {10, QStringLiteral("3")},
                {25, QStringLiteral("123")}, {14, u("ｻｯﾎﾟﾛｼ")},       {42, u("北斗行政書士事務所")}};
    for (const auto &k : kept)
        EXPECT_EQ(window.field(k.field)->text(), k.shown) << "field " << k.field;
    EXPECT_TRUE(form.ApplyDate == typed.ApplyDate);
    EXPECT_EQ(form.Extension, typed.Extension);
    EXPECT_EQ(form.Address[0], typed.Address[0]);
    EXPECT_EQ(form.AgentName, typed.AgentName);
}

TEST_F(SinseiWindow, EditCommandsWorkOnGridsOnlyAndClosingCommitsAnOpenCell)
{
    frmSinsei window;
    window.ChangeApplicationPage(0);
    window.field(5)->setFocus();
    EXPECT_EQ(window.fncCopy(), -1);  // a text field: nothing done
    window.ChangeApplicationPage(2);
    window.show();
    widgets::SpreadGrid *grid = window.ssKojidaka;
    grid->setCurrentCell(9, 4);
    grid->editItem(grid->item(9, 4));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor)
        editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("777"));
    window.close();
    EXPECT_EQ(m_scoped.state().gtApplicationForm.Amounts[30 + 6], QStringLiteral("777"));
}

TEST_F(SinseiWindow, NameFieldReadingGoesToItsFurigana)
{
    frmSinsei window;
    ApplicationForm &form = m_scoped.state().gtApplicationForm;
    const auto compose = [&](const QString &reading, const QString &converted) {
        QInputMethodEvent preedit(reading, {});
        QApplication::sendEvent(window.field(17), &preedit);
        QInputMethodEvent commit;
        commit.setCommitString(converted);
        QApplication::sendEvent(window.field(17), &commit);
    };
    compose(u("やまだ"), u("山田"));
    EXPECT_EQ(window.field(17)->text(), u("山田"));
    EXPECT_EQ(window.field(16)->text(), u("ﾔﾏﾀﾞ"));
    EXPECT_EQ(form.CorpName[0], u("ﾔﾏﾀﾞ"));
    compose(u("やまだ"), u("山田"));  // typed again: the reading again
    EXPECT_EQ(form.CorpName[0], u("ﾔﾏﾀﾞﾔﾏﾀﾞ"));
    // Typing without an input method brings no reading.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(window.field(17), &key);
    EXPECT_EQ(form.CorpName[0], u("ﾔﾏﾀﾞﾔﾏﾀﾞ"));
}

// 提出先 follows the chosen 申請先 only while it holds what a choice or the company information
// put there: an addressee the clerk typed is never replaced behind the clerk's back.
TEST_F(SinseiWindow, ChoosingASubmissionTargetFillsOnlyAnAddresseeNobodyTyped)
{
    ApplicationState &state = m_scoped.state();
    state.gtSubmissionTargets = {{false, u("関東地方整備局"), u("関東地方整備局長　武蔵野　一郎")},
                                 {false, u("東京都"), u("東京都知事　武蔵野　花子")},
                                 {false, u("国土交通省"), QString()}};
    state.gtCompanyInfo.Addressee = u("東京都知事");
    frmSinsei window;
    const auto choose = [&window](int entry) {
        window.cboInp[0]->setCurrentIndex(entry);
        Q_EMIT window.cboInp[0]->activated(entry);
    };
    const ApplicationForm &form = state.gtApplicationForm;
    const struct
    {
        const char *what;
        const char *typed;  // nullptr: 提出先 left as it is
        int entry;
        const char *addressee, *office;
    } steps[] = {
        {"an empty addressee is filled", "", 0, "関東地方整備局長　武蔵野　一郎", "関東地方整備局"},
        {"what the previous choice filled follows the new one", nullptr, 1, "東京都知事　武蔵野　花子", "東京都"},
        {"a target without a representative leaves it", nullptr, 2, "東京都知事　武蔵野　花子", "国土交通省"},
        {"what the clerk typed stays", "関東地方整備局長　殿", 1, "関東地方整備局長　殿", "東京都"},
        {"what the company information filled follows the choice", "東京都知事", 0, "関東地方整備局長　武蔵野　一郎",
         "関東地方整備局"},
    };
    for (const auto &step : steps) {
        if (step.typed)
            type(window.field(11), u(step.typed));
        choose(step.entry);
        EXPECT_EQ(window.field(11)->text(), u(step.addressee)) << step.what;
        EXPECT_EQ(form.OfficeTitle, u(step.addressee)) << step.what;
        EXPECT_EQ(form.Office, u(step.office)) << step.what;
    }
}

TEST_F(SinseiWindow, KeysMoveThroughTheFormsOrder)
{
    frmSinsei window;
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    const auto press = [](QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
    };
    window.chkGaisi[0]->setFocus();
    press(window.chkGaisi[0], Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), window.field(42));
    press(window.field(42), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.chkGaisi[0]);
    press(window.chkGaisi[0], Qt::Key_Return);  // not checked: the next box
    EXPECT_EQ(QApplication::focusWidget(), window.chkGaisi[1]);
    window.chkGaisi[2]->setFocus();
    press(window.chkGaisi[2], Qt::Key_Return);  // the last box, not checked: page 申請(2)
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window.txtOther[0]);

    // In the trade grid Shift+Tab does nothing, Down walks the trades.
    window.sprSin->setFocus();
    window.sprSin->setCurrentCell(3, 5);
    press(window.sprSin, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(window.sprSin->currentColumn(), 5);
    press(window.sprSin, Qt::Key_Down);
    EXPECT_EQ(window.sprSin->currentColumn(), 6);
    window.sprSin->setCurrentCell(1, 28);
    press(window.sprSin, Qt::Key_Down);
    EXPECT_EQ(window.sprSin->currentRow(), 3);
    EXPECT_EQ(window.sprSin->currentColumn(), 1);

    // Escape puts back the text from before the focus.
    window.ChangeApplicationPage(0);
    window.field(41)->setText(u("前"));
    window.field(41)->setFocus();
    QApplication::processEvents();
    window.field(41)->setText(u("後"));
    press(window.field(41), Qt::Key_Escape);
    EXPECT_EQ(window.field(41)->text(), u("前"));
    EXPECT_EQ(m_help, u("申請代理人の住所をを入力して下さい。"));
}

TEST_F(SinseiWindow, LargeFontsOnAndOffAndDocking)
{
    frmSinsei window;
    window.resize(600, 400);
    const QSize picture = window.pagePicture(0)->size();
    const int fieldWidth = window.field(11)->width();
    window.ChangeSize(1.3);
    EXPECT_EQ(window.pagePicture(0)->width(), qRound(picture.width() * 1.32));
    EXPECT_EQ(window.field(11)->width(), qRound(fieldWidth * 1.3));
    window.ChangeSize(1 / 1.3);
    EXPECT_NEAR(window.pagePicture(0)->width(), picture.width(), 1);
    EXPECT_NEAR(window.pagePicture(0)->height(), picture.height(), 1);
    EXPECT_NEAR(window.field(11)->width(), fieldWidth, 1);

    // Without the pane the request is dropped and the window stays where it is.
    const QRect before = window.geometry();
    window.MenuSide(true);
    window.Form_Activate();
    EXPECT_EQ(window.geometry(), before);
    documentShell().dockArea = [] { return std::optional<QRect>(QRect(300, 0, 500, 400)); };
    window.Form_Activate();  // the earlier request was used up
    EXPECT_EQ(window.geometry(), before);
    window.MenuSide(true);
    window.Form_Activate();
    EXPECT_EQ(window.geometry(), QRect(300, 0, 500, 400));
}

TEST_F(SinseiWindow, AmountGridKeysAndTheNextDocument)
{
    QList<int> shown;
    documentShell().showDocument = [&](int document) {
        shown.append(document);
        return true;
    };
    documentShell().hasDocument = [](int) { return true; };
    frmSinsei window;
    window.show();
    window.ChangeApplicationPage(2);
    widgets::SpreadGrid *grid = window.ssKojidaka;
    const auto press = [grid](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid, &event);
    };
    // From, key, to (the form's rows and columns).
    const struct { int row, column; Qt::Key key; int toRow, toColumn; } moves[] = {
        {10, 28, Qt::Key_Return, 11, 1}, {32, 28, Qt::Key_Tab, 33, 4}, {10, 1, Qt::Key_Left, 9, 28},
        {4, 1, Qt::Key_Left, 3, 28}, {33, 4, Qt::Key_Left, 32, 28}, {10, 4, Qt::Key_Return, 10, 5},
    };
    for (const auto &m : moves) {
        grid->setCurrentCell(m.row - 1, m.column - 1);
        press(m.key);
        EXPECT_EQ(grid->currentRow() + 1, m.toRow) << m.row << "," << m.column;
        EXPECT_EQ(grid->currentColumn() + 1, m.toColumn) << m.row << "," << m.column;
    }
    grid->setCurrentCell(2, 6);  // the first bureau name: Left goes back to the tenth other item
    press(Qt::Key_Left);
    EXPECT_EQ(window.currentPage(), 1);
    window.ChangeApplicationPage(2);
    grid->setCurrentCell(32, 5);  // the last entry cell: the next document
    press(Qt::Key_Return);
    EXPECT_EQ(shown, QList<int>{1});
    EXPECT_TRUE(window.toolButton(QStringLiteral("nextfrm"))->isEnabled());
}

namespace {

// Sends what a clerk's hand does to a widget: a click in a cell, a key, a conversion.
void clickCell(widgets::SpreadGrid *grid, int row, int column, bool twice = false)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
    {
        QMouseEvent event(type, cell.center(), grid->viewport()->mapToGlobal(cell.center()), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    if (twice) {
        QMouseEvent event(QEvent::MouseButtonDblClick, cell.center(), grid->viewport()->mapToGlobal(cell.center()),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
    }
    QApplication::processEvents();
}

void keyTo(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
}

void typeKeys(const QString &text)
{
    for (const QChar c : text)
        keyTo(QApplication::focusWidget(), c.unicode(), c);
}

} // namespace

TEST_F(SinseiWindow, TradeGridRowsStandBesideTheirCaptionsAndTakeTheMarksTyped)
{
    ApplicationState &state = m_scoped.state();
    frmSinsei window;
    window.resize(900, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    window.ChangeApplicationPage(1);
    QApplication::processEvents();
    widgets::SpreadGrid *grid = window.sprSin;

    // Each caption is level with its row; the spacer between the rows is as thin as designed,
    // so no row without a caption shows; the grid lies on its page; しゅ reads whole.
    QWidget *page = window.pagePicture(1);
    const auto rowTop = [&](int row) {
        return grid->mapTo(page, QPoint(0, grid->frameWidth() + grid->rowViewportPosition(row))).y();
    };
    for (const auto &[row, caption] : {std::pair{1, "許可を受けている建設業"}, std::pair{3, "入札を希望する建設業"}}) {
        QLabel *label = nullptr;
        for (QLabel *l : page->findChildren<QLabel *>())
            if (l->text() == u(caption))
                label = l;
        ASSERT_NE(label, nullptr) << caption;
        EXPECT_EQ(label->y(), rowTop(row)) << caption;
        EXPECT_EQ(label->height(), grid->rowHeight(row)) << caption;
    }
    EXPECT_EQ(grid->rowHeight(2), 100 / 15);
    EXPECT_EQ(grid->columnWidth(5), 250 / 15);
    EXPECT_LE(grid->geometry().right(), page->width());
    EXPECT_EQ(grid->text(0, 14), u("しゅ"));
    EXPECT_LE(QFontMetrics(grid->item(0, 14)->font()).horizontalAdvance(u("しゅ")), grid->columnWidth(14));

    // A click on the 許可 row under 建, then "1" and Enter: the mark is in the list.
    clickCell(grid, 1, 2);
    keyTo(grid, Qt::Key_1, QStringLiteral("1"));
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 2), QStringLiteral("1"));
    EXPECT_EQ(sinsei::tradeListFields(state.gtApplicationExtra.Texts[0]).at(1), QStringLiteral("1"));
    // A double click under 電 of the 入札 row opens the cell; a full-width mark is a single-byte one.
    clickCell(grid, 3, 8, true);
    EXPECT_TRUE(grid->isEditing());
    typeKeys(u("１"));
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(sinsei::tradeListFields(state.gtApplicationExtra.Texts[1]).at(7), QStringLiteral("1"));
    EXPECT_EQ(grid->text(3, 8), QStringLiteral("1"));
}

TEST_F(SinseiWindow, CompanyLicencesAddresseeAndAddressLineTwoReachTheForm)
{
    ApplicationState &state = m_scoped.state();
    CompanyInfo &company = state.gtCompanyInfo;
    company.Names[0] = u("株式会社テンドラ建設");
    company.Address = {u("東京都"), u("千代田区霞が関2-1-3"), u("霞が関ビル5階")};
    company.Addressee = u("関東地方整備局長");
    for (const int trade : {0, 1, 7})  // 土, 建, 電: 一般
        state.gtLicensedTrades.Kinds[std::size_t(trade)] = 1;
    state.gtLicensedTrades.Kinds[13] = 2;  // しゅ: 特定
    frmSinsei window;
    window.Form_Activate();  // an empty form takes the company information at once
    EXPECT_EQ(window.field(11)->text(), u("関東地方整備局長"));
    EXPECT_EQ(window.field(15)->text(), u("東京都千代田区霞が関2-1-3　霞が関ビル5階"));
    for (const auto &[column, mark] : {std::pair{1, "1"}, std::pair{2, "1"}, std::pair{8, "1"}, std::pair{14, "2"},
                                       std::pair{3, ""}})
        EXPECT_EQ(window.sprSin->text(1, column), u(mark)) << column;

    // Licences entered later are offered at the next first activation of the window.
    WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("CompareKihon"), QStringLiteral("1"));
    state.gtLicensedTrades.Kinds[22] = 1;  // 園
    msgbox::scriptAnswers({msgbox::vbNo});
    frmSinsei again;
    again.Form_Activate();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages().first().prompt.startsWith(u("基本情報の入力内容をこの書類に反映させますか？")));
}

TEST_F(SinseiWindow, AnnualAverageFollowsTheTwoYearsUntilTyped)
{
    ApplicationForm &form = m_scoped.state().gtApplicationForm;
    frmSinsei window;
    setAmountCell(window, 8, 4, QStringLiteral("80000"));
    EXPECT_EQ(amountCell(window, 8, 6), QStringLiteral("40000"));
    setAmountCell(window, 8, 5, QStringLiteral("5501"));
    EXPECT_EQ(amountCell(window, 8, 6), QStringLiteral("42750"));  // thousands of yen, the half dropped
    EXPECT_EQ(form.Amounts[4 + 60], QStringLiteral("42750"));
    setAmountCell(window, 9, 5, QStringLiteral("1000"));
    EXPECT_EQ(amountCell(window, 33, 6), QStringLiteral("43250"));
    EXPECT_EQ(form.Amounts[29 + 60], QStringLiteral("43250"));
    setAmountCell(window, 8, 6, QStringLiteral("40000"));  // a typed average stands ...
    EXPECT_EQ(form.Amounts[4 + 60], QStringLiteral("40000"));
    EXPECT_EQ(amountCell(window, 33, 6), QStringLiteral("40500"));
    setAmountCell(window, 8, 4, QStringLiteral("90000"));  // ... until one of the years changes
    EXPECT_EQ(amountCell(window, 8, 6), QStringLiteral("47750"));
    setAmountCell(window, 8, 4, QString());
    setAmountCell(window, 8, 5, QString());
    EXPECT_EQ(amountCell(window, 8, 6), QString());
}

TEST_F(SinseiWindow, BureauNamesAndAmountsTypedAsAClerkDoesAreKept)
{
    ApplicationForm &form = m_scoped.state().gtApplicationForm;
    frmSinsei window;
    window.resize(1000, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    window.ChangeApplicationPage(2);
    QApplication::processEvents();
    widgets::SpreadGrid *grid = window.ssKojidaka;

    // A bureau name typed with the input method straight into its cell (a frozen row).
    clickCell(grid, 2, 7);
    QInputMethodEvent commit;
    commit.setCommitString(u("関東"));
    QApplication::sendEvent(grid, &commit);
    QApplication::processEvents();
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.Bureaus[1], u("関東"));
    EXPECT_EQ(amountCell(window, 3, 8), u("関東"));

    // A work type picked from the drop-down, then Tab: the amounts go to their columns.
    clickCell(grid, 7, 2, true);
    auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(u("建築工事")));
    Q_EMIT combo->activated(combo->currentIndex());
    keyTo(combo, Qt::Key_Tab);
    typeKeys(QStringLiteral("80000"));
    keyTo(QApplication::focusWidget(), Qt::Key_Tab);
    typeKeys(QStringLiteral("5500"));
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.WorkTypes[30 + 4], u("建築工事"));
    EXPECT_EQ(form.Amounts[4], QStringLiteral("80000"));
    EXPECT_EQ(form.Amounts[4 + 30], QStringLiteral("5500"));
    EXPECT_EQ(form.Amounts[4 + 60], QStringLiteral("42750"));

    // A count typed with the input method on: full-width digits are the amount.
    clickCell(grid, 8, 3);
    commit.setCommitString(u("２０００"));
    QApplication::sendEvent(grid, &commit);
    QApplication::processEvents();
    keyTo(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.Amounts[5], QStringLiteral("2000"));
}

// 閉じる while the application date's day box holds a day its month does not have: the window
// stays, the clerk is told why, and the typed day is still there to be put right. Once put
// right, the window closes and the record has the day.
TEST_F(SinseiWindow, ARefusedDateKeepsTheWindowOpenWithTheTypedText)
{
    ApplicationState &state = m_scoped.state();
    state.gtApplicationForm.ApplyDate = EraDate{u("令和"), 7, 2, 10};
    frmSinsei window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.field(10)->setFocus();
    window.field(10)->setText(QStringLiteral("30"));
    window.toolButton(QStringLiteral("close"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(window.isVisible()) << "closed with a day that is no date";
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("「令和7年2月30日」は日付として正しくありません。\r\n令和7年2月は28日までです。"));
    EXPECT_EQ(window.field(10)->text(), QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), window.field(10));
    EXPECT_EQ(state.gtApplicationForm.ApplyDate.Day, 10);

    window.field(10)->setText(QStringLiteral("28"));
    window.toolButton(QStringLiteral("close"))->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(state.gtApplicationForm.ApplyDate.Day, 28);
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}

// 𠮷 (as in the surname 𠮷田) is no CP932 character, and ¥ and ‾ would be read back from the file
// as \ and ~: typed or pasted into a text box or a grid cell of 様式１ they are refused with a
// message that names them (a paste is said to be refused whole), and the data file holds what
// the box and the cell held, not a "?", 0x5C or 0x7E for them.
TEST_F(SinseiWindow, ACharacterTheDataFileCannotHoldIsRefusedAndNeverSavedAsAQuestionMark)
{
    widgets::guardTextEntries();
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    ApplicationState &state = m_scoped.state();
    frmSinsei window;
    window.resize(1000, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    const QString message = widgets::unwritableCharactersMessage(u("𠮷"));

    QLineEdit *clerk = window.field(21);  // 担当者氏名
    clerk->setFocus();
    type(clerk, u("山田太郎"));
    clerk->selectAll();
    QInputMethodEvent typed;
    typed.setCommitString(u("𠮷田一郎"));
    QApplication::sendEvent(clerk, &typed);
    EXPECT_EQ(clerk->text(), u("山田太郎"));
    QApplication::clipboard()->setText(u("𠮷田一郎"));
    clerk->selectAll();
    QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(clerk, &ctrlV);
    EXPECT_EQ(clerk->text(), u("山田太郎"));
    Q_EMIT clerk->editingFinished();

    // A bureau name cell of the amounts grid: typed into its editor and pasted over it.
    widgets::SpreadGrid *grid = window.ssKojidaka;
    grid->setText(2, 6, u("本局"));
    grid->setFocus();
    grid->setCurrentCell(2, 6);
    grid->editItem(grid->item(2, 6));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QInputMethodEvent cell;
    cell.setCommitString(u("𠮷野"));
    QApplication::sendEvent(editor, &cell);
    grid->commitEdit();
    grid->pasteRows({{u("𠮷野")}}, widgets::GridBlock{2, 2, 6, 6});
    EXPECT_EQ(grid->text(2, 6), u("本局"));
    // What was typed is said to be refused, what was pasted to be a paste refused.
    const QString paste = widgets::pasteRefusedMessage(u("𠮷"));
    EXPECT_EQ(notices, (QStringList{message, paste, message, paste}));

    // ¥ and ‾ would come back from the file as \ and ~: refused as well, typed or pasted.
    notices.clear();
    QLineEdit *mail = window.field(21);
    mail->setText(u("価格"));
    mail->setModified(true);  // typed
    mail->setFocus();
    mail->end(false);
    QInputMethodEvent yen;
    yen.setCommitString(u("¥"));
    QApplication::sendEvent(mail, &yen);
    QApplication::clipboard()->setText(u("‾"));
    mail->end(false);
    QApplication::sendEvent(mail, &ctrlV);
    EXPECT_EQ(mail->text(), u("価格"));
    grid->pasteRows({{u("¥野")}}, widgets::GridBlock{2, 2, 6, 6});
    EXPECT_EQ(grid->text(2, 6), u("本局"));
    EXPECT_EQ(notices, (QStringList{widgets::unwritableCharactersMessage(u("¥")), widgets::pasteRefusedMessage(u("‾")),
                                    widgets::pasteRefusedMessage(u("¥"))}));
    Q_EMIT mail->editingFinished();

    window.close();
    const Result<QByteArray> file = encodeDataFile(state);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->contains(sjis::toCp932(u("価格"))));
    for (const char *lost : {"?田一郎", "?野", "価格\\", "価格~", "\\野"})
        EXPECT_FALSE(file->contains(sjis::toCp932(u(lost)))) << lost;
    widgets::setEntryNoticeReceiver({});
}

// The window shows its records again each time it comes forward, also when it comes back with
// the main window after another program (or a late activation) had the keys: the box with the
// keys keeps the clerk's cursor and selection where it shows the text it showed, and the first
// key goes in there; a box whose record changed meanwhile shows the new text.
TEST_F(SinseiWindow, ComingForwardAgainKeepsTheClerksPlaceInTheBoxWithTheKeys)
{
    ApplicationState &state = m_scoped.state();
    frmSinsei window;
    window.resize(900, 700);
    window.show();
    QApplication::setActiveWindow(&window);
    window.Form_Activate();
    QLineEdit *box = window.field(11);  // 提出先
    box->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    type(box, QStringLiteral("ABCD"));
    ASSERT_EQ(state.gtApplicationForm.OfficeTitle, QStringLiteral("ABCD"));

    box->setCursorPosition(2);
    window.Form_Activate();
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_FALSE(box->hasSelectedText());
    keyTo(box, Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("ABxCD"));

    // The main window left for another program (the entry taken as the box loses the keys) and
    // back.
    box->setSelection(4, -3);
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(state.gtApplicationForm.OfficeTitle, QStringLiteral("ABxCD"));
    QApplication::setActiveWindow(&window);
    window.Form_Activate();
    EXPECT_EQ(box->selectedText(), QStringLiteral("BxC"));
    EXPECT_EQ(box->cursorPosition(), 1);

    state.gtApplicationForm.OfficeTitle = QStringLiteral("ZZ");
    window.Form_Activate();
    EXPECT_EQ(box->text(), QStringLiteral("ZZ"));
}
