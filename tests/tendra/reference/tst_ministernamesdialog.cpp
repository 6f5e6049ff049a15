// The officeholder names window: what it shows of the table, what OK writes, what it refuses.

#include <mdlMinister.h>
#include <ministernamesdialog.h>

#include <entrylimit.h>
#include <entrytip.h>
#include <msgbox.h>
#include <testsupport.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class MinisterNamesWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        QFile::remove(m_path);
        widgets::setEntryNoticeReceiver([this](const QString &message) { notices.append(message); });
    }
    void TearDown() override
    {
        widgets::setEntryNoticeReceiver({});
        QFile::remove(m_path);
        msgbox::resetScript();
    }
    static int rowOf(const MinisterNamesDialog &dialog, const QString &title, int nth = 0)
    {
        for (int row = 0; row < dialog.grid()->rowCount(); ++row)
            if (dialog.grid()->item(row, MinisterNamesDialog::ColTitle)->text() == title && nth-- == 0)
                return row;
        return -1;
    }
    static QString cell(const MinisterNamesDialog &dialog, int row, int column)
    {
        return dialog.grid()->item(row, column)->text();
    }

    const QString m_path = mdlMinister::ministerNamesPath();
    QStringList notices;  // what the status line was told
};

} // namespace

// A fresh install has no table: every authority is listed without a name, 長野県知事 twice
// (the later line in force); a name typed and confirmed is written and read back.
TEST_F(MinisterNamesWindow, NamesTypedAreWrittenForTheAddresseeChoice)
{
    MinisterNamesDialog dialog;
    ASSERT_TRUE(dialog.loaded());
    ASSERT_EQ(dialog.grid()->rowCount(), 58);
    EXPECT_EQ(cell(dialog, 0, MinisterNamesDialog::ColTitle), u("北海道開発局長"));
    const int nagano = rowOf(dialog, u("長野県知事"));
    ASSERT_GE(nagano, 0);
    EXPECT_EQ(cell(dialog, nagano, MinisterNamesDialog::ColInForce), QString());
    EXPECT_EQ(cell(dialog, nagano + 1, MinisterNamesDialog::ColInForce), u("○"));
    EXPECT_EQ(cell(dialog, nagano + 1, MinisterNamesDialog::ColFrom), u("平成18年09月01日"));
    for (int row = 0; row < dialog.grid()->rowCount(); ++row)
        EXPECT_EQ(cell(dialog, row, MinisterNamesDialog::ColName), QString()) << row;

    const int tokyo = rowOf(dialog, u("東京都知事"));
    dialog.showKey(23);
    EXPECT_EQ(dialog.grid()->currentRow(), tokyo);
    dialog.grid()->item(tokyo, MinisterNamesDialog::ColName)->setText(u("\t都知事　太郎 "));
    EXPECT_EQ(cell(dialog, tokyo, MinisterNamesDialog::ColName), u("都知事　太郎"));
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(mdlMinister::GetMinisterName(23), u("都知事　太郎"));
    EXPECT_EQ(mdlMinister::GetMinisterName(13), QString());
}

// A valid-from date that is no date is refused at its cell, which keeps what it held; era and
// Western dates are taken; the lines the window does not show are kept.
TEST_F(MinisterNamesWindow, DatesAreCheckedAndTheRestOfTheFileKept)
{
    ASSERT_TRUE(testsupport::writeFile(m_path, u("# 自分のメモ\n"
                                                 "11\t\t北海道知事\t\n"
                                                 "x\t壊れた行\n")
                                                   .toUtf8()));
    MinisterNamesDialog dialog;
    ASSERT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.grid()->rowCount(), 57) << "authorities missing from the file get a line";
    const int row = rowOf(dialog, u("東京都知事"));
    dialog.grid()->item(row, MinisterNamesDialog::ColName)->setText(u("新 知事"));
    dialog.grid()->item(row, MinisterNamesDialog::ColFrom)->setText(u("R6/2/30"));
    QApplication::processEvents();
    EXPECT_EQ(cell(dialog, row, MinisterNamesDialog::ColFrom), QString()) << "the cell keeps what it held";
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u("「R6/2/30」は日付として正しくありません。令和6年2月は29日までです。セルは元のままです。"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    dialog.grid()->item(row, MinisterNamesDialog::ColFrom)->setText(u("Ｒ６/４/１"));
    EXPECT_EQ(cell(dialog, row, MinisterNamesDialog::ColFrom), u("令和06年04月01日"));
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString written = QString::fromUtf8(testsupport::readFile(m_path));
    EXPECT_TRUE(written.startsWith(u("# 自分のメモ\n")));
    EXPECT_TRUE(written.contains(u("x\t壊れた行\n")));
    EXPECT_TRUE(written.contains(u("23\t2024-04-01\t東京都知事\t新 知事\n")));
    EXPECT_EQ(mdlMinister::GetMinisterName(23, QDate(2024, 3, 31)), QString());
    EXPECT_EQ(mdlMinister::GetMinisterName(23, QDate(2024, 4, 1)), u("新 知事"));
}

// A valid-from date typed, then a refused one in the same cell: the cell keeps the date typed
// before (not the empty one the window opened with) and the line stays in force; OK stays once
// after the refusal, then writes it.
TEST_F(MinisterNamesWindow, ARefusedDateLeavesTheDateTypedBefore)
{
    MinisterNamesDialog dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    const int row = rowOf(dialog, u("東京都知事"));
    QTableWidgetItem *from = dialog.grid()->item(row, MinisterNamesDialog::ColFrom);
    dialog.grid()->item(row, MinisterNamesDialog::ColName)->setText(u("都知事 太郎"));
    from->setText(u("R6/4/1"));
    ASSERT_EQ(from->text(), u("令和06年04月01日"));
    EXPECT_EQ(cell(dialog, row, MinisterNamesDialog::ColInForce), u("○"));
    from->setText(u("R5/2/30"));
    QApplication::processEvents();
    EXPECT_EQ(notices.size(), 1);
    EXPECT_EQ(from->text(), u("令和06年04月01日"));
    EXPECT_EQ(cell(dialog, row, MinisterNamesDialog::ColInForce), u("○"));
    dialog.cmdOK->click();  // right after the refusal: the window stays once
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(m_path)).contains(u("23\t2024-04-01\t東京都知事\t都知事 太郎\n")));
}

// A bad date whose entry a click on OK ended is said at its cell and holds the window once,
// its tip still in sight. One whose entry ended earlier (by a click on another cell) holds back
// no later click on OK: that click closes the window, as it would without the tip, and the
// tip goes with it.
TEST_F(MinisterNamesWindow, OnlyTheClickThatEndedARefusedEntryIsHeldBack)
{
    for (const bool endedByOk : {true, false}) {
        SCOPED_TRACE(endedByOk ? "ended by the click on OK" : "ended by a click on another cell");
        notices.clear();
        MinisterNamesDialog dialog;
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        QTableWidget *grid = dialog.grid();
        const int row = rowOf(dialog, u("宮崎県知事"));
        grid->setFocus();
        grid->setCurrentCell(row, MinisterNamesDialog::ColFrom);
        grid->editItem(grid->item(row, MinisterNamesDialog::ColFrom));
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("R8.2.30"));
        if (endedByOk) {
            QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
            EXPECT_NE(dialog.result(), QDialog::Accepted) << "the click that ended the entry closed the window";
        } else {
            const QRect name = grid->visualRect(grid->model()->index(row, MinisterNamesDialog::ColName));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
        }
        QApplication::processEvents();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith(u("「R8.2.30」は日付として正しくありません。"))) << notices[0].toStdString();
        EXPECT_NE(widgets::shownEntryTip(), nullptr);
        EXPECT_TRUE(dialog.isVisible());

        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "a later click on OK was held back";
        EXPECT_EQ(widgets::shownEntryTip(), nullptr);
        EXPECT_EQ(cell(dialog, row, MinisterNamesDialog::ColFrom), QString());
    }
}

// A table that is there but cannot be read is not offered for editing (saving would lose it).
TEST_F(MinisterNamesWindow, UnreadableTableIsNotEdited)
{
    QDir().mkpath(m_path);  // a folder where the file should be
    MinisterNamesDialog dialog;
    EXPECT_FALSE(dialog.loaded());
    EXPECT_TRUE(dialog.errorText().contains(u("読み込めませんでした")));
    EXPECT_FALSE(dialog.cmdOK->isEnabled());
    QDir().rmdir(m_path);
}
