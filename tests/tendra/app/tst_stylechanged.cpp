// The style counts as changed only when a design was changed: an hour in the designer on the
// shipped style without a change (a property box opened and left, a zoom refused, a page set-up
// changed and discarded, its reset answered いいえ, a date of the roster changed in the data, an
// alignment of items aligned already, a sheet moved past the end of the list, a rename left
// with the name as it was) leaves no save question for the style. Offscreen, at 1024 x 768.

#include "shellfixture.h"

#include <commandbar.h>
#include <designerwiring.h>
#include <printlink.h>

#include <designerstate.h>
#include <frmDesign.h>
#include <frmMeibomaster.h>
#include <frmPageSet.h>
#include <frmPreviewSheet.h>
#include <frmProperty.h>
#include <itemref.h>
#include <mdlSelectControl.h>
#include <recordreset.h>
#include <sheets.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The program with the designer and the print commands, the pane opened on a new application
// with the shipped style.
class StyleChanged : public ShellFixture
{
protected:
    void start() override
    {
        // What a command opens that the test does not answer (the open window of the start)
        // is left as a clerk leaves it.
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, [] {
            if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                modal->reject();
        });
        m_watch.start();
        ShellFixture::start();
        InstallDocumentWindows();
        InstallRosterCommands();
        InstallDesigner();
        InstallPrintCommands(m_main.get());
        m_main->loadWindow();
        gtOptions.DefStyleFile = QStringLiteral(TENDRA_SHIPPED_STYLE_DIR) + QString::fromUtf8("/統一様式.stn");
        openPane(1024, 768);
    }
    void end() override
    {
        m_watch.stop();
        print::frmPreviewSheet::pageSetupRunner() = {};
        for (frmDesign *window : frmDesign::openWindows())
            delete window;
        ShellFixture::end();
        documentShell() = DocumentShell();
        designer::designerState() = {};
    }

    QTimer m_watch;
};

// Opens the editor of the property sheet's row `row` as two clicks on its value do.
QWidget *openRow(frmProperty *sheet, int row)
{
    sheet->EditCurrentValue(row, 2);
    sheet->EditCurrentValue(row, 2);
    return sheet->editor();
}

} // namespace

TEST_F(StyleChanged, DesignerActionsThatChangeNothingLeaveNoSaveQuestion)
{
    ASSERT_GT(design::gobjDesignSheets().Count(), 2);
    ASSERT_TRUE(design::GetCurrentStyleFile().endsWith(QString::fromUtf8("統一様式.stn")));
    m_state.state().gtStaff.resize(1);
    ResetStaffOrder(m_state.state());
    frmMenu *pane = frmMenu::instance();
    pane->selectPage(1);
    gstrCurrentSheet() = design::gobjDesignSheets().Item(1)->Name;
    shellServices().ViewDesignWindow();
    settle();
    frmDesign *form = designer::designerState().gobjDesignForm;
    ASSERT_NE(form, nullptr);
    const QByteArray shipped = [] {
        const Result<QByteArray> bytes = design::writeSheetSnapshot(*design::gobjDesignSheets().Item(1));
        return bytes ? *bytes : QByteArray();
    }();
    const QStringList order = [] {
        QStringList names;
        for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets()))
            names << sheet.Name;
        return names;
    }();
    shellState().gbStyleChanged = false;

    const struct
    {
        const char *what;
        std::function<void()> act;
    } actions[] = {
        {"every property box of the sheet and of an item opened, a key that moves the cursor, left", [&] {
             ShowPropertyWindow();
             settle();
             frmProperty *sheet = frmProperty::instance();
             ASSERT_NE(sheet, nullptr);
             for (const bool item : {false, true}) {
                 if (item) {
                     // One item: the value of a row goes to the selected items alike, which
                     // changes those of several that differ.
                     design::CDesignPage &page = *design::gobjDesignSheets().Item(1)->DPages.Item(1);
                     ASSERT_GT(page.Labels.Count(), 0);
                     mdlSelectControl::ClearPageSelection(design::gobjDesignSheets().Item(1)->Name, 1);
                     page.Labels.Item(1)->Selected = true;
                     designer::DesignerState &state = designer::designerState();
                     state.gobjSelectedItem = {design::KindLabel, 1};
                     state.gbytSelectedKind = design::KindLabel;
                     form->ClearHandles();
                     form->BuildHandles();
                     settle();
                 }
                 sheet->ShowProperty();
                 for (int row = 0; row < sheet->faProperty->rowCount(); ++row) {
                     QWidget *editor = openRow(sheet, row);
                     if (!editor)
                         continue;
                     editor->setFocus();
                     // A list is left as it opened (one without the value shown, a font this
                     // machine lacks, opens on another entry); a box after a key that moves.
                     if (!qobject_cast<QComboBox *>(editor)) {
                         QTest::keyClick(editor, Qt::Key_End);
                         QTest::keyClick(editor, Qt::Key_Left);
                     }
                     EXPECT_TRUE(sheet->commitEditor());
                     settle();
                     EXPECT_EQ(sheet->editor(), nullptr);
                     EXPECT_FALSE(shellState().gbStyleChanged) << sheet->faProperty->item(row, 0)->text().toStdString();
                     shellState().gbStyleChanged = false;
                 }
             }
             // The shown value typed again is applied, and changes nothing either.
             sheet->ShowProperty();
             for (int row = 0; row < sheet->faProperty->rowCount(); ++row) {
                 auto *line = qobject_cast<QLineEdit *>(openRow(sheet, row));
                 bool number = false;
                 if (line)
                     line->text().toDouble(&number);
                 if (!number) {
                     sheet->cancelEditor();
                     continue;
                 }
                 const QString shown = line->text();
                 line->setFocus();
                 line->selectAll();
                 QTest::keyClicks(line, shown);
                 EXPECT_TRUE(sheet->commitEditor());
                 settle();
                 EXPECT_FALSE(shellState().gbStyleChanged) << sheet->faProperty->item(row, 0)->text().toStdString();
                 break;
             }
         }},
        {"表示倍率 50, refused", [&] {
             QComboBox *zoom = m_main->commandBar().combo(QStringLiteral("IDM_MNUFMTZOOM"));
             ASSERT_NE(zoom, nullptr);
             zoom->setFocus();
             zoom->lineEdit()->selectAll();
             QTest::keyClicks(zoom, QStringLiteral("50"));
             QTest::keyClick(zoom, Qt::Key_Return);
             settle();
             EXPECT_NE(zoom->currentText(), QStringLiteral("50"));
         }},
        {"ページ設定 changed and discarded, its リセット answered いいえ", [&] {
             bool asked = false;
             print::frmPreviewSheet::pageSetupRunner() = [&asked](QWidget *owner) {
                 print::frmPageSet dialog(owner);
                 dialog.show();
                 dialog.cboPaper->setCurrentIndex((dialog.cboPaper->currentIndex() + 1) % dialog.cboPaper->count());
                 msgbox::scriptAnswers({msgbox::vbNo});
                 dialog.cmdReset_Click();
                 asked = !msgbox::shownMessages().isEmpty();
                 static_cast<QDialog &>(dialog).reject();
                 return dialog.Edit();
             };
             m_main->DispatchCommand(QStringLiteral("IDM_MNUFILEPREV"));
             settle();
             print::frmPreviewSheet *preview = nullptr;
             for (QWidget *window : QApplication::topLevelWidgets())
                 if (auto *shown = qobject_cast<print::frmPreviewSheet *>(window); shown && shown->isVisible())
                     preview = shown;
             ASSERT_NE(preview, nullptr);
             preview->buttonClick(QStringLiteral("pageset"));
             EXPECT_TRUE(asked);
             preview->close();
             settle();
         }},
        {"a date of the roster changed in the data", [&] {
             ShowDocumentWindow(11);
             settle();
             auto *roster = dynamic_cast<frmMeibomaster *>(DocumentWindow(11));
             ASSERT_NE(roster, nullptr);
             QTableWidget *grid = roster->grid();
             QApplication::setActiveWindow(m_main.get());
             grid->setFocus();
             grid->setCurrentCell(0, 5);
             grid->editItem(grid->item(0, 5));
             auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
             ASSERT_NE(editor, nullptr);
             editor->selectAll();
             QTest::keyClicks(editor, QStringLiteral("S47/8/23"));
             QTest::keyClick(editor, Qt::Key_Return);
             settle();
             EXPECT_EQ(m_state.state().gtStaff[0].BirthDate, QStringLiteral("S47/08/23"));
             EXPECT_TRUE(appState().gbDataChanged);
             CloseOtherWindows();
             settle();
             shellServices().ViewDesignWindow();
             settle();
         }},
        {"two labels aligned left already, aligned left", [&] {
             const QString name = design::gobjDesignSheets().Item(1)->Name;
             design::CDesignPage &page = *design::gobjDesignSheets().Item(1)->DPages.Item(1);
             int first = 0, second = 0;
             for (int i = 1; i <= page.Labels.Count() && !second; ++i)
                 for (int j = i + 1; j <= page.Labels.Count() && !second; ++j)
                     if (page.Labels.Item(i)->Left == page.Labels.Item(j)->Left) {
                         first = i;
                         second = j;
                     }
             ASSERT_GT(second, 0);
             mdlSelectControl::ClearPageSelection(name, 1);
             page.Labels.Item(first)->Selected = true;
             page.Labels.Item(second)->Selected = true;
             designer::DesignerState &state = designer::designerState();
             state.gobjSelectedItem = {design::KindLabel, first};
             state.gbytSelectedKind = design::KindLabel;
             form->ClearHandles();
             form->BuildHandles();
             ASSERT_TRUE(m_main->commandBar().isEnabled(QStringLiteral("IDM_MNUALIGNL")));
             m_main->DispatchCommand(QStringLiteral("IDM_MNUALIGNL"));
             settle();
         }},
        {"the first sheet moved up, the last down", [&] {
             QTreeWidget *sheets = pane->ssTrv[1];
             sheets->setCurrentItem(sheets->topLevelItem(0));
             pane->MoveSheetUp();
             sheets->setCurrentItem(sheets->topLevelItem(sheets->topLevelItemCount() - 1));
             pane->MoveSheetDown();
             settle();
         }},
        {"a rename begun and left", [&] {
             QTreeWidget *sheets = pane->ssTrv[1];
             sheets->setCurrentItem(sheets->topLevelItem(0));
             shellServices().RenameSheet();
             settle();
             if (QWidget *editor = QApplication::focusWidget())
                 QTest::keyClick(editor, Qt::Key_Escape);
             settle();
         }},
    };
    for (const auto &action : actions) {
        SCOPED_TRACE(action.what);
        msgbox::scriptAnswers({});
        action.act();
        EXPECT_FALSE(shellState().gbStyleChanged);
        shellState().gbStyleChanged = false;
    }
    // The design and the order of the sheets are as shipped.
    const Result<QByteArray> now = design::writeSheetSnapshot(*design::gobjDesignSheets().Item(1));
    ASSERT_TRUE(bool(now));
    EXPECT_EQ(*now, shipped);
    QStringList names;
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets()))
        names << sheet.Name;
    EXPECT_EQ(names, order);

    // A value changed in a property box is a change: the style is marked.
    frmProperty *sheet = frmProperty::instance();
    ASSERT_NE(sheet, nullptr);
    designer::designerState().gbytSelectedKind = 0;
    sheet->ShowProperty();
    for (int row = 0; row < sheet->faProperty->rowCount(); ++row) {
        if (sheet->faProperty->item(row, 0)->text() != QStringLiteral("ID0008"))
            continue;
        auto *line = qobject_cast<QLineEdit *>(openRow(sheet, row));
        ASSERT_NE(line, nullptr);
        line->setFocus();
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("1"));
        EXPECT_TRUE(sheet->commitEditor());
    }
    EXPECT_TRUE(shellState().gbStyleChanged);
}
