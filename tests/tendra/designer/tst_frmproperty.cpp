// The property sheet window offscreen: it follows the designer's selection and a typed value
// changes the selected items.

#include "fakehost.h"

#include <MdlRegistory.h>
#include <designerstate.h>
#include <frmDesign.h>
#include <frmProperty.h>

#include <entryguard.h>
#include <entrylimit.h>
#include <entrytip.h>
#include <msgbox.h>
#include <sheets.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QAction>
#include <QDialog>

#include <gtest/gtest.h>

using namespace design;
using designer::ItemRef;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

class PropertyWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gobjDesignSheets().Clear();
        gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("S"), QStringLiteral("S"));
        gstrCurrentSheet() = QStringLiteral("S");
        designer::designerState() = {};
        m_host.texts[QStringLiteral("IDM_MNUFMTZOOM")] = QStringLiteral("100%");
        setDesignerHost(&m_host);
        msgbox::scriptAnswers({});
        CDesignPage &p = page();
        CLabelPrintStyle *label = p.Labels.Add();
        label->Move(1000, 1000, 2000, 500);
        label->Selected = true;
        CDataPrintStyle *data = p.Datas.Add();
        data->Move(1000, 2000, 2000, 500);
        data->shNo = 11;
        data->DtNo = 1;
        m_design = std::make_unique<frmDesign>();
        m_design->show();
        m_design->Form_Activate();
        select({KindLabel, 1});
        m_window = std::make_unique<frmProperty>();
        m_window->show();
    }
    void TearDown() override
    {
        m_window.reset();
        m_design.reset();
        setDesignerHost(nullptr);
        msgbox::resetScript();
    }
    CDesignPage &page() { return *gobjDesignSheets().Item(QStringLiteral("S"))->DPages.Item(1); }
    void select(const ItemRef &item)
    {
        designer::DesignerState &state = designer::designerState();
        state.gobjDesignForm = m_design.get();
        state.gobjSelectedItem = item;
        state.gbytSelectedKind = quint8(item.kind);
    }
    int row(const char *id)
    {
        for (int i = 0; i < m_window->faProperty->rowCount(); ++i)
            if (m_window->faProperty->item(i, 0)->text() == QString::fromLatin1(id))
                return i;
        return -1;
    }
    // Two clicks on the value cell: the first selects, the second opens the editor.
    void edit(const char *id)
    {
        m_window->EditCurrentValue(row(id), 2);
        m_window->EditCurrentValue(row(id), 2);
    }

    FakeHost m_host;
    std::unique_ptr<frmDesign> m_design;
    std::unique_ptr<frmProperty> m_window;
};

} // namespace

TEST_F(PropertyWindow, FollowsTheSelection)
{
    m_window->ShowProperty();
    EXPECT_EQ(m_window->windowTitle(), u("ラベルのプロパティ"));
    EXPECT_EQ(m_window->faProperty->rowCount(), 19);
    EXPECT_EQ(m_window->rowValue(QStringLiteral("ID0103")), QStringLiteral("1.764"));
    select({KindData, 1});
    m_window->ShowProperty();
    EXPECT_EQ(m_window->windowTitle(), u("データボックスのプロパティ"));
    EXPECT_EQ(m_window->rowValue(QStringLiteral("ID0201")), u("11 - 職員名簿"));
    EXPECT_EQ(m_window->rowValue(QStringLiteral("ID0202")), u("1 - 氏名(姓)"));
    select({KindSheet, 0});
    m_window->ShowProperty();
    EXPECT_EQ(m_window->rowValue(QStringLiteral("ID0001")), QStringLiteral("S"));
    EXPECT_EQ(m_window->rowValue(QStringLiteral("ID0004")), u("8 - A4、210 x 297 mm "));
}

// The first click only selects; a typed value is applied to the selected items and marks the
// style changed; a refused one keeps the editor open and changes nothing.
TEST_F(PropertyWindow, TypedValuesChangeTheItem)
{
    m_window->ShowProperty();
    m_window->EditCurrentValue(row("ID0103"), 2);
    EXPECT_EQ(m_window->editor(), nullptr);
    m_window->EditCurrentValue(row("ID0103"), 2);
    ASSERT_NE(m_window->editor(), nullptr);
    m_window->setEditorText(QStringLiteral("2"));
    EXPECT_TRUE(m_window->commitEditor());
    EXPECT_EQ(page().Labels.Item(1)->Left, 1134);
    EXPECT_EQ(page().Labels.Item(1)->Width(), 2000);
    EXPECT_TRUE(m_host.styleChanged);
    EXPECT_EQ(m_window->editor(), nullptr);
    EXPECT_EQ(m_window->rowValue(QStringLiteral("ID0103")), QStringLiteral("2.000"));

    // Refused by Enter, and by a click on another row: said at the editor, which keeps the
    // refused text and the focus; the click goes no further (the row clicked is not chosen),
    // and the next key edits the refused text.
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices << message; });
    widgets::guardEntries();
    QApplication::setActiveWindow(m_window.get());
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "click" : "Enter");
        m_host.styleChanged = false;
        notices.clear();
        edit("ID0103");
        ASSERT_NE(m_window->editor(), nullptr);
        m_window->editor()->setFocus();
        m_window->setEditorText(QStringLiteral("20"));
        const int current = m_window->faProperty->currentRow();
        if (byClick) {
            QWidget *port = m_window->faProperty->viewport();
            const QRect other = m_window->faProperty->visualItemRect(m_window->faProperty->item(row("ID0104"), 2));
            QTest::mouseClick(port, Qt::LeftButton, Qt::NoModifier, other.center());
        } else {
            QTest::keyClick(m_window->editor(), Qt::Key_Return);
        }
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        auto *editor = qobject_cast<QLineEdit *>(m_window->editor());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("20"));
        EXPECT_EQ(page().Labels.Item(1)->Left, 1134);
        EXPECT_FALSE(m_host.styleChanged);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(notices, QStringList{u("シートをはみ出すコントロールが在るので変更できません。")});
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(m_window->faProperty->currentRow(), current);
        editor->end(false);
        QTest::keyClick(editor, Qt::Key_Backspace);
        EXPECT_EQ(editor->text(), QStringLiteral("2"));
        m_window->cancelEditor();
        widgets::hideEntryTip();
    }
    widgets::setEntryNoticeReceiver({});

    // Opening and leaving an editor without a key applies nothing.
    edit("ID0102");
    EXPECT_TRUE(m_window->commitEditor());
    EXPECT_FALSE(m_host.styleChanged);
    // A list choice: the font colour of the label.
    edit("ID0117");
    m_window->setEditorText(u("1 - 赤"));
    EXPECT_TRUE(m_window->commitEditor());
    EXPECT_EQ(page().Labels.Item(1)->Font.Color, 0x0000FF);
}

TEST_F(PropertyWindow, ReadOnlyRowsSaySo)
{
    select({KindSheet, 0});
    m_window->ShowProperty();
    edit("ID0001");
    EXPECT_EQ(m_window->editor(), nullptr);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().at(0).prompt, u("このプロパティは参照専用です。"));
}

// A value typed into the property sheet is one edit for the designer's Undo.
TEST_F(PropertyWindow, TypedValueIsTheEditUndoTakesBack)
{
    m_window->ShowProperty();
    edit("ID0103");
    m_window->setEditorText(QStringLiteral("2"));
    ASSERT_TRUE(m_window->commitEditor());
    ASSERT_EQ(page().Labels.Item(1)->Left, 1134);
    EXPECT_TRUE(m_host.enabled[QStringLiteral("IDM_MNUEDITUNDO")]);
    m_design->fncUndo();
    EXPECT_EQ(page().Labels.Item(1)->Left, 1000);
    EXPECT_EQ(page().Labels.Item(1)->Width(), 2000);
}

// A value typed into the sheet, then a click on the designer's sheet (or a key typed there, or
// the window's close box): the entry ends there. A value the row takes goes to the items it was
// typed for before the click or key acts; one it refuses is said at the cell, the editor keeps it
// and the focus, and the click or key goes no further (the selection stays, the item does not
// move). The designer coming to the front before the click leaves the entry open.
TEST_F(PropertyWindow, LeavingTheSheetAnyWayEndsTheEntry)
{
    widgets::guardEntries();
    const float step = gtOptions.KeyMvNoShift;
    gtOptions.KeyMvNoShift = 56.7f;
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices << message; });
    enum class Way { ClickOnSheet, KeyOnSheet, CloseBox };
    const struct
    {
        Way way;
        const char *typed;
        bool taken;
    } kCases[] = {
        {Way::ClickOnSheet, "2", true}, {Way::ClickOnSheet, "20", false}, {Way::KeyOnSheet, "2", true},
        {Way::KeyOnSheet, "20", false}, {Way::CloseBox, "20", false},     {Way::CloseBox, "2", true},
    };
    QPointer<frmProperty> window = m_window.get();
    for (const auto &c : kCases) {
        SCOPED_TRACE(std::string(c.typed) + " way " + std::to_string(int(c.way)));
        ASSERT_TRUE(window);
        page().Labels.Item(1)->Move(1000, 1000, 2000, 500);
        page().Labels.Item(1)->Selected = true;
        m_design->ClearHandles();
        m_design->BuildHandles();
        select({KindLabel, 1});
        window->ShowProperty();
        QApplication::setActiveWindow(window);
        notices.clear();
        m_host.styleChanged = false;
        edit("ID0103");
        ASSERT_NE(window->editor(), nullptr);
        window->editor()->setFocus();
        window->setEditorText(QString::fromLatin1(c.typed));

        // The designer comes to the front, as the window system brings it with the click.
        QApplication::setActiveWindow(m_design.get());
        m_design->Form_Activate();
        ASSERT_NE(window->editor(), nullptr);
        switch (c.way) {
        case Way::ClickOnSheet:
            // On the sheet's empty part, which takes the selection away.
            QTest::mouseClick(m_design->canvas(), Qt::LeftButton, Qt::NoModifier,
                              m_design->pixelsFromDisplay(6000, 6000).toPoint());
            break;
        case Way::KeyOnSheet:
            // Moves the selected item right.
            QTest::keyClick(m_design->canvas(), Qt::Key_Right);
            break;
        case Way::CloseBox:
            window->close();
            break;
        }
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(m_host.styleChanged, c.taken);
        if (!c.taken) {
            EXPECT_EQ(page().Labels.Item(1)->Left, 1000);
            EXPECT_TRUE(page().Labels.Item(1)->Selected);
            EXPECT_EQ(notices, QStringList{u("シートをはみ出すコントロールが在るので変更できません。")});
            auto *editor = qobject_cast<QLineEdit *>(window->editor());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), editor);
            window->cancelEditor();
            widgets::hideEntryTip();
            continue;
        }
        EXPECT_TRUE(notices.isEmpty());
        // Taken, then the click or key acted on the sheet.
        const qint32 left = page().Labels.Item(1)->Left;
        switch (c.way) {
        case Way::ClickOnSheet:
            EXPECT_EQ(left, 1134);
            EXPECT_FALSE(page().Labels.Item(1)->Selected);
            break;
        case Way::KeyOnSheet:
            EXPECT_EQ(left, 1134 + 57);
            break;
        case Way::CloseBox:
            EXPECT_EQ(left, 1134);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(window);
            (void)m_window.release();  // closed for good: it took itself down
            break;
        }
        if (window)
            EXPECT_EQ(window->editor(), nullptr);
    }
    widgets::setEntryNoticeReceiver({});
    gtOptions.KeyMvNoShift = step;
}

// Scrolling the sheet that holds the entry is no leaving: a click on its own scroll bar scrolls
// the rows, with a value it would refuse too, and the entry stays open with what was typed. The
// next click elsewhere ends it as before.
TEST_F(PropertyWindow, ItsOwnScrollBarScrollsWithTheEntryOpen)
{
    widgets::guardEntries();
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices << message; });
    m_window->ShowProperty();
    // Lower than its rows: the sheet scrolls.
    m_window->resize(m_window->width(), 5 * m_window->faProperty->rowHeight(0));
    QApplication::setActiveWindow(m_window.get());
    QApplication::processEvents();
    QScrollBar *bar = m_window->faProperty->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    for (const char *typed : {"20", "2"}) {
        SCOPED_TRACE(typed);
        m_host.styleChanged = false;
        notices.clear();
        bar->setValue(0);
        edit("ID0103");
        ASSERT_NE(m_window->editor(), nullptr);
        m_window->editor()->setFocus();
        m_window->setEditorText(QString::fromLatin1(typed));
        // On the bar below its handle: a page down.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - bar->width() - 2));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_GT(bar->value(), 0) << "the click did not scroll";
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_FALSE(m_host.styleChanged);
        auto *editor = qobject_cast<QLineEdit *>(m_window->editor());
        ASSERT_NE(editor, nullptr) << "the entry ended";
        EXPECT_EQ(editor->text(), QString::fromLatin1(typed));
        EXPECT_EQ(QApplication::focusWidget(), editor);
        m_window->cancelEditor();
    }
    widgets::setEntryNoticeReceiver({});
}

// A command of the main window (a tool clicked) while a value is typed: the value goes to the
// items and the editor stays open. The dialog the command opens, once closed, gives the keys back
// to the editor at the clerk's cursor, not to the main window: a key typed at once goes in there
// (the desktop's part, which window has the keys, is tried on the tests' own desktop).
// Esc then gives the items back what they held as the entry began; a command that opens nothing
// leaves the keys with the main window.
TEST_F(PropertyWindow, ACommandTakesTheEntryAndTheKeysComeBackToItAfterItsDialog)
{
    widgets::guardEntries();
    QWidget main;
    auto *tools = new QToolBar(&main);
    QAction *command = tools->addAction(QStringLiteral("ページ設定"));
    bool opens = false;
    QObject::connect(command, &QAction::triggered, &main, [&] {
        if (!opens)
            return;
        QDialog over(&main);
        over.setModal(true);
        over.show();
        QApplication::setActiveWindow(&over);
        QApplication::processEvents();
        over.hide();
        QApplication::setActiveWindow(&main);
    });
    main.resize(300, 100);
    main.show();
    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "a dialog" : "no dialog");
        opens = dialog;
        page().Labels.Item(1)->Move(1000, 1000, 2000, 500);
        select({KindLabel, 1});
        m_window->ShowProperty();
        QApplication::setActiveWindow(m_window.get());
        m_host.styleChanged = false;
        edit("ID0103");
        auto *editor = qobject_cast<QLineEdit *>(m_window->editor());
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        m_window->setEditorText(QStringLiteral("2.0"));
        editor->setCursorPosition(1);

        // The window system brings the main window to the front with the click on its tool.
        QApplication::setActiveWindow(&main);
        QTest::mouseClick(tools->widgetForAction(command), Qt::LeftButton);
        EXPECT_EQ(page().Labels.Item(1)->Left, 1134);
        EXPECT_TRUE(m_host.styleChanged);
        ASSERT_EQ(m_window->editor(), editor) << "the command closed the editor";
        EXPECT_EQ(editor->text(), QStringLiteral("2.0"));
        if (dialog) {
            // The main window still has the keys (the desktop is yet to hand them on).
            QTest::keyClick(main.windowHandle(), Qt::Key_7);
            EXPECT_EQ(editor->text(), QStringLiteral("27.0"));
            EXPECT_EQ(editor->cursorPosition(), 2);
            QApplication::setActiveWindow(m_window.get());
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(editor->cursorPosition(), 2);
            QTest::keyClick(editor, Qt::Key_Escape);
            EXPECT_EQ(m_window->editor(), nullptr);
            EXPECT_EQ(page().Labels.Item(1)->Left, 1000);
        } else {
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeWindow(), &main);
            m_window->cancelEditor();
        }
    }
}
