// A cell being edited goes on after a dialog. The clerk opens a cell's editor by F2 in a grid of
// the program (the roster's 名, every grid of the document windows, the special-input sheet, the
// designer's property sheet), the editor holding 「abcd」 with the cursor after 「ab」, opens a
// dialog of the main window's menus (by their access keys, or by clicks for the property sheet,
// which is a window of its own), leaves it every way there is, and types 「7」: the editor has the
// keys again and the key goes in at the cursor (「ab7cd」), never starting a new entry over the
// text. Esc then ends the entry as usual: the cell holds what it held before. Tried on the tests'
// own desktop with a real window manager.

#include "clerk.h"
#include "desktopfixture.h"
#include "dialogopeners.h"
#include "entrywalk.h"
#include "menudialogs.h"
#include "placewalk.h"

#include <commandbar.h>
#include <designerlink.h>
#include <designerwiring.h>
#include <frmSpread.h>
#include <spreadlink.h>

#include <designerhost.h>
#include <designerstate.h>
#include <documentwindow.h>
#include <entryguard.h>
#include <frmDesign.h>
#include <frmProperty.h>
#include <mdlDesign.h>
#include <sheets.h>
#include <spreadgrid.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace {

// The line a field's text is typed into: the field, or an editable drop-down's own line.
QLineEdit *lineOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line;
    auto *combo = qobject_cast<QComboBox *>(field);
    return combo ? combo->lineEdit() : nullptr;
}

// The line of the editor that has the keys in `grid` (a frozen part's editor is the grid's too).
QLineEdit *editorLine(const QAbstractItemView *grid)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && grid->isAncestorOf(focus) ? lineOf(focus) : nullptr;
}

// What the clerk types into a cell: `text` with the cursor at `cursor`, and what the key then
// makes of it: 「7」, or in a cell of one or two characters BackSpace.
struct CellTyping
{
    QString text;
    int cursor;
    QString typed;
    bool backSpace = false;
};

const CellTyping kTypings[] = {{QStringLiteral("abcd"), 2, QStringLiteral("ab7cd")},
                           {QStringLiteral("1234"), 2, QStringLiteral("12734")},
                           {QStringLiteral("12"), 1, QStringLiteral("172")},
                           {QStringLiteral("A"), 1, QString(), true},
                           {QStringLiteral("1"), 1, QString(), true}};

// Whether a cell of `type` takes `text` as typed: what its kind, pattern and length allow.
bool takes(const widgets::CellType &type, const QString &text)
{
    const bool digits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
    const bool letters = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    if ((type.byteLimit > 0 && text.size() > type.byteLimit) || (type.charLimit > 0 && text.size() > type.charLimit))
        return false;
    switch (type.kind) {
    case widgets::CellKind::Number:
        return digits && (type.maximum <= type.minimum || (text.toLongLong() >= type.minimum && text.toLongLong() <= type.maximum));
    case widgets::CellKind::Combo:
        if (!type.editableCombo)
            return false;
        [[fallthrough]];
    case widgets::CellKind::Text:
        if (type.multiLine || (type.digitsOnly && !digits) || (type.lettersOnly && !letters))
            return false;
        return type.pattern.isEmpty()
               || QRegularExpression(QRegularExpression::anchoredPattern(type.pattern)).match(text).hasMatch();
    default:
        return false;
    }
}

// A cell of `grid` in view the clerk can type into, with what the clerk types there: editable,
// and neither its kind nor a rule of its window refuses the text before or after the key (a date,
// a code, a number out of range).
std::pair<QPersistentModelIndex, CellTyping> typingCell(widgets::SpreadGrid *grid)
{
    for (int row = 0; row < std::min(grid->rowCount(), 60); ++row) {
        if (grid->isRowHidden(row))
            continue;
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QModelIndex cell = grid->model()->index(row, column);
            if (grid->isColumnHidden(column) || !grid->isEditableCell(row, column) || !(cell.flags() & Qt::ItemIsEditable))
                continue;
            const widgets::CellType type = grid->cellType(row, column);
            for (const CellTyping &typing : kTypings) {
                if (typing.backSpace && type.kind != widgets::CellKind::Text)
                    continue;
                if (takes(type, typing.text) && takes(type, typing.typed) && !widgets::refusesCellEntry(grid, cell, typing.text)
                    && !widgets::refusesCellEntry(grid, cell, typing.typed))
                    return {cell, typing};
            }
        }
    }
    return {};
}

enum class Leave { Esc, Cancel, CloseBox, Ok };

const std::pair<const char *, Leave> kEveryWay[] = {
    {"Esc", Leave::Esc}, {"キャンセル", Leave::Cancel}, {"close box", Leave::CloseBox}, {"OK", Leave::Ok}};
const std::pair<const char *, Leave> kWaysOut[] = {{"Esc", Leave::Esc}, {"close box", Leave::CloseBox}};

// A button of `window` whose caption begins with `caption`.
QPushButton *buttonOf(QWidget *window, const QString &caption)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')).startsWith(caption))
            return button;
    return nullptr;
}

// Where the clerk edits: how the entry opens with `text`, the cursor at `cursor`, in the window
// `keys` gives the keys (the main window, or the property sheet); the line typed into while the
// entry is open and has the keys; what the cell holds. 「7」 (or BackSpace) typed at the cursor
// makes `typed`.
struct EntryPlace
{
    QString what;
    QString text = QStringLiteral("abcd");
    int cursor = 2;
    QString typed = QStringLiteral("ab7cd");
    bool backSpace = false;
    std::function<QWidget *()> keys;
    std::function<void(Clerk &)> open;
    std::function<QLineEdit *()> line;
    std::function<QString()> held;
};

// Chooses `entry` by clicks, as the clerk does with the mouse: its menu on the menu bar, then the
// entry (through the submenus on the way).
void clickMenus(Clerk &clerk, QMainWindow &main, CommandBar &bar, const MenuDialog &entry)
{
    clerk.then(QStringLiteral("the menu bar is there"), [] { return true; },
               [&main, &bar, entry] {
                   QMenuBar *menus = main.menuBar();
                   for (QAction *action : menus->actions()) {
                       if (action->menu() == bar.menu(entry.menu))
                           clickAt(menus->mapToGlobal(menus->actionGeometry(action).center()));
                   }
               });
    clerk.then(QStringLiteral("the menu holding the entry is open"),
               [&bar, entry] {
                   auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                   return open && open->isVisible() && open->actions().contains(bar.action(entry.id));
               },
               [&bar, entry] {
                   auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                   clickAt(open->mapToGlobal(open->actionGeometry(bar.action(entry.id)).center()));
               });
}

class CellEntryAfterDialog : public DesktopDocumentsFixture
{
protected:
    void SetUp() override
    {
        DesktopDocumentsFixture::SetUp();
        if (!started())
            return;
        // The first member of the roster: 山田 真由美.
        StaffMember &member = m_state.state().gtStaff[0];
        member.Names[0] = QStringLiteral("山田");
        member.Names[1] = QStringLiteral("真由美");
        InstallSpreadCommands();
        shellState().gstrSpreadWorkFile = testsupport::freshFolder(QStringLiteral("cellentryafterdialog"))
                                          + QStringLiteral("/editsp.fxn");
        useMunicipalityTable(QStringLiteral("cellentrylookups"));
        if (HasFatalFailure())
            return;
        waitForTheKeys();
        msgbox::resetScript();
    }
    void TearDown() override
    {
        if (began()) {
            runService(shellServices().unloadSpreadWindow);
            closeRosterOwner();
            for (frmDesign *window : frmDesign::openWindows())
                delete window;
        }
        msgbox::scriptAnswers({msgbox::vbNo});
        appState().gbDataChanged = false;
        shellState().gbStyleChanged = false;
        DesktopDocumentsFixture::TearDown();
        if (m_designer) {
            setDesignerLink(nullptr);
            setDesignerHost(nullptr);
            design::gobjDesignSheets().Clear();
            designer::designerState() = {};
        }
    }

    // The entry of `cell` in `grid`, a grid of a window of the main window's area.
    EntryPlace cellEntry(const QString &what, widgets::SpreadGrid *grid, const QPersistentModelIndex &cell,
                         const CellTyping &typing = kTypings[0])
    {
        EntryPlace place;
        place.what = what;
        place.text = typing.text;
        place.cursor = typing.cursor;
        place.typed = typing.typed;
        place.backSpace = typing.backSpace;
        place.keys = [this] { return m_main.get(); };
        place.open = [this, grid, cell, typing](Clerk &clerk) {
            clerk.then(QStringLiteral("the window has the keys"), [this] { return ::hasTheKeys(m_main.get()); },
                       [grid, cell] {
                           // As the clerk's click or arrow keys put the cursor on the cell.
                           grid->setFocus(Qt::OtherFocusReason);
                           grid->scrollTo(cell);
                           grid->moveToCell(cell.row(), cell.column());
                       });
            clerk.then(QStringLiteral("the cell is the current one"),
                       [grid, cell] { return grid->hasFocus() && grid->currentIndex() == cell; },
                       [] { keys({QStringLiteral("F2")}); });
            clerk.then(QStringLiteral("the cell's editor has the keys"), [grid] { return editorLine(grid) != nullptr; },
                       [grid, typing] {
                           // What the clerk typed there.
                           QLineEdit *line = editorLine(grid);
                           line->setText(typing.text);
                           line->setCursorPosition(typing.cursor);
                       });
        };
        place.line = [grid] { return editorLine(grid); };
        place.held = [cell] { return cell.data(Qt::EditRole).toString(); };
        return place;
    }

    // Opens the entry, then `entry` (by the menus' access keys, or by clicks), leaves what opens
    // `leave`, and types 「7」 at once as the desktop gives the main window the keys, or once the
    // entry has the keys again with its cursor; Esc then ends it.
    void tryEntry(const EntryPlace &place, const MenuDialog &entry, Leave leave, bool byClicks, Typing typing,
                  QStringList &walked)
    {
        const QString held = place.held();
        QPointer<QWidget> over;
        bool offered = true;
        QString typedText;
        Clerk clerk;
        place.open(clerk);
        if (byClicks)
            clickMenus(clerk, *m_main, m_main->commandBar(), entry);
        else
            chooseFromMenus(clerk, m_main->commandBar(), entry);
        clerk.then(QStringLiteral("the dialog has the keys"),
                   [&] {
                       QWidget *modal = QApplication::activeModalWidget();
                       if (!modal || !::hasTheKeys(modal))
                           return false;
                       over = modal;
                       return true;
                   },
                   [&] {
                       if (QString::fromLatin1(over->metaObject()->className()) != entry.dialog)
                           ADD_FAILURE() << "opened " << over->metaObject()->className();
                       switch (leave) {
                       case Leave::Esc: keys({QStringLiteral("Escape")}); break;
                       case Leave::CloseBox: closeBox(); break;
                       case Leave::Cancel:
                       case Leave::Ok:
                           if (QPushButton *button = buttonOf(over, leave == Leave::Ok ? QStringLiteral("OK") : QStringLiteral("キャンセル"))) {
                               click(button);
                           } else {
                               offered = false;
                               keys({QStringLiteral("Escape")});
                           }
                           break;
                       }
                   });
        // A window the way out opens in turn (a question, a message) is answered: after OK with
        // its default, else with Esc.
        QSet<QWidget *> answered;
        clerk.then(QStringLiteral("the windows over it are gone"), [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != over && ::hasTheKeys(modal) && !answered.contains(modal)) {
                answered.insert(modal);
                keys({qobject_cast<QMessageBox *>(modal) && leave == Leave::Ok ? QStringLiteral("Return") : QStringLiteral("Escape")});
            }
            return !modal && (!over || !over->isVisible());
        });
        const auto typeKey = [&place] {
            if (place.backSpace)
                keys({QStringLiteral("BackSpace")});
            else
                typed(QStringLiteral("7"));
        };
        if (typing == Typing::AtOnce) {
            clerk.thenAhead(QStringLiteral("the desktop gives the main window or the entry's the keys"),
                            [&] {
                                return !QApplication::activeModalWidget()
                                       && (desktop::desktopFocusIsOn(m_main.get()) || desktop::desktopFocusIsOn(place.keys()));
                            },
                            typeKey);
        } else {
            clerk.then(QStringLiteral("the entry has the keys again, its cursor where it was"),
                       [&] {
                           QLineEdit *line = place.line();
                           return ::hasTheKeys(place.keys()) && line && line->text() == place.text
                                  && line->cursorPosition() == place.cursor && !line->hasSelectedText();
                       },
                       typeKey);
        }
        clerk.then(QStringLiteral("the key typed arrives"),
                   [&] {
                       QLineEdit *line = place.line();
                       return line && line->text() != place.text;
                   },
                   [&] {
                       typedText = place.line()->text();
                       keys({QStringLiteral("Escape")});
                   });
        clerk.then(QStringLiteral("Esc ended the entry"), [&] { return !place.line(); });
        QString stuck;
        const bool done = clerk.run(stuck);
        QWidget *focus = QApplication::focusWidget();
        QLineEdit *line = lineOf(focus);
        EXPECT_TRUE(done) << typingName(typing) << ", waited in vain: " << stuck.toStdString() << "; the keys are with "
                          << (focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString()
                                    : std::string("nothing"))
                          << (line ? " holding " + line->text().toStdString() + " at " + std::to_string(line->cursorPosition())
                                   : std::string());
        EXPECT_EQ(typedText, place.typed);
        EXPECT_EQ(place.held(), held) << "Esc left the cell changed";
        walked << QStringLiteral("  ") + QString::fromUtf8(leave == Leave::Esc ? "Esc" : leave == Leave::Cancel ? "キャンセル" : leave == Leave::CloseBox ? "close box" : "OK")
                      + (offered ? QStringLiteral(" typed") : QStringLiteral(" (not offered)")) + QStringLiteral(", ")
                      + QString::fromLatin1(typingName(typing));
    }

    // Every way of `ways` out of every dialog of `entries` over `place`.
    template<size_t N>
    void walkDialogs(const EntryPlace &place, const QList<MenuDialog> &entries, const std::pair<const char *, Leave> (&ways)[N],
                     bool byClicks, QStringList &walked)
    {
        for (const MenuDialog &entry : entries) {
            walked << place.what + QStringLiteral(": ") + entry.path + QStringLiteral(" ") + entry.dialog;
            for (const auto &way : ways) {
                SCOPED_TRACE(place.what.toStdString() + ", " + entry.path.toStdString() + ", " + way.first);
                tryEntry(place, entry, way.second, byClicks, typingOfCase(m_cases++), walked);
                if (HasFailure())
                    return;
            }
        }
    }

    // オプション and 職名マスタ among the dialogs of the menus.
    static QList<MenuDialog> optionsAndTitles(const QList<MenuDialog> &entries)
    {
        QList<MenuDialog> chosen;
        for (const MenuDialog &entry : entries)
            if (entry.id == QStringLiteral("IDM_MNUTOOLOPT") || entry.id == QStringLiteral("IDM_MNUTOOLSYOMAS"))
                chosen << entry;
        return chosen;
    }

    // The roster, 名 of 山田 真由美: every dialog of the menus left by Esc and its close box,
    // オプション and 職名マスタ every way.
    void walkRoster()
    {
        closingModals([] { ShowDocumentWindow(11); });
        QWidget *roster = DocumentWindow(11);
        ASSERT_NE(roster, nullptr);
        auto *grid = roster->findChild<widgets::SpreadGrid *>(QStringLiteral("ssMeibo"));
        ASSERT_NE(grid, nullptr);
        const QPersistentModelIndex cell = grid->model()->index(0, 2);
        ASSERT_EQ(cell.data().toString(), QStringLiteral("真由美"));
        grid->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        const QList<MenuDialog> entries = menuDialogs(*m_main);
        QStringList walked;
        const EntryPlace place = cellEntry(QStringLiteral("職員名簿 名"), grid, cell);
        walkDialogs(place, entries, kWaysOut, false, walked);
        if (!HasFailure()) {
            QStringList again;
            walkDialogs(place, optionsAndTitles(entries), kEveryWay, false, again);
            walked << again;
        }
        std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
        EXPECT_EQ(optionsAndTitles(entries).size(), 2) << "オプション and 職名マスタ not walked";
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("真由美"));
    }

    // The property sheet's margin of the sheet: オプション and 職名マスタ chosen by clicks, every way.
    void walkPropertySheet()
    {
        InstallDesigner();
        m_designer = true;
        if (design::gobjDesignSheets().Count() == 0)
            design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
        frmMenu::instance()->selectPage(1);
        mdlDesign::OpenSheetDesigner(design::gobjDesignSheets().Item(1)->Name);
        ASSERT_NE(designer::designerState().gobjDesignForm, nullptr);
        const QList<MenuDialog> entries = optionsAndTitles(menuDialogs(*m_main));
        m_main->DispatchCommand(QStringLiteral("IDM_MNUVIEWPRO"));
        QPointer<frmProperty> property = frmProperty::instance();
        ASSERT_NE(property, nullptr);
        QTableWidget *rows = property->faProperty;
        const auto marginRow = [rows] {
            for (int row = 0; row < rows->rowCount(); ++row)
                if (rows->item(row, 1) && rows->item(row, 1)->text().contains(QStringLiteral("左マージン")))
                    return row;
            return -1;
        };
        ASSERT_GE(marginRow(), 0);
        EntryPlace place;
        place.what = QStringLiteral("プロパティ 印刷左マージン");
        place.text = QStringLiteral("1.25");
        place.typed = QStringLiteral("1.725");
        place.keys = [property] { return property.data(); };
        // Beside the menus, not over them (the desktop may have put it back where it stood).
        QMenuBar *menus = m_main->menuBar();
        const auto overTheMenus = [property, menus] {
            return property->frameGeometry().intersects(QRect(menus->mapToGlobal(QPoint()), menus->size()));
        };
        place.open = [property, marginRow, overTheMenus, this](Clerk &clerk) {
            clerk.then(QStringLiteral("the property sheet is there"), [property] { return property && property->isVisible(); },
                       [property, overTheMenus, this] {
                           if (overTheMenus())
                               property->move(m_main->geometry().center().x(), m_main->geometry().center().y() - 100);
                       });
            clerk.then(QStringLiteral("the property sheet stands beside the menus"), [overTheMenus] { return !overTheMenus(); },
                       [property] {
                           property->raise();
                           property->activateWindow();
                       });
            clerk.then(QStringLiteral("the property sheet has the keys"), [property] { return ::hasTheKeys(property); },
                       [property, marginRow] {
                           // The first click selects the value, the second opens its editor.
                           property->EditCurrentValue(marginRow(), 2);
                           property->EditCurrentValue(marginRow(), 2);
                       });
            // The clerk types the value over the one shown (the editor opens with it selected), and
            // moves the cursor back after 「1.」.
            clerk.then(QStringLiteral("the value's editor has the keys"),
                       [property] { return property->editor() && QApplication::focusWidget() == property->editor(); },
                       [] { typed(QStringLiteral("1.25")); });
            clerk.then(QStringLiteral("the value typed arrives"),
                       [property] {
                           auto *line = qobject_cast<QLineEdit *>(property->editor());
                           return line && line->text() == QStringLiteral("1.25");
                       },
                       [] { keys({QStringLiteral("Left"), QStringLiteral("Left")}); });
        };
        place.line = [property] {
            QWidget *editor = property ? property->editor() : nullptr;
            return editor && QApplication::focusWidget() == editor ? qobject_cast<QLineEdit *>(editor) : nullptr;
        };
        place.held = [property, marginRow] { return property ? property->faProperty->item(marginRow(), 2)->text() : QString(); };
        QStringList walked;
        walkDialogs(place, entries, kEveryWay, true, walked);
        std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
        EXPECT_EQ(entries.size(), 2);
    }

    bool m_designer = false;
    int m_cases = 0;  // the walk's cases so far, typed at once and once the place shows in turn
};

} // namespace

// The roster, 名 of 山田 真由美 (a frozen cell): every dialog of the menus, left by Esc and its
// close box; オプション (which changes the names of the roster's columns and shows the roster anew)
// and 職名マスタ (which changes the list of the position column) left every way.
TEST_F(CellEntryAfterDialog, TheRostersEntryGoesOnAfterEveryDialogOfTheMenus)
{
    walkRoster();
}

// The same on a loaded machine: the window manager's focusing as the dialogs open and close
// comes late, after the program has gone on.
TEST_F(CellEntryAfterDialog, TheRostersEntryGoesOnUnderASlowWindowManager)
{
    const desktop::SlowWindowManager slow(300);
    walkRoster();
}

// Every grid of the document windows (様式１ to 様式５, 変更届 and the rest), each on its page:
// オプション and 職名マスタ left every way, over a cell of each the clerk can type into.
TEST_F(CellEntryAfterDialog, EveryDocumentGridsEntryGoesOnAfterADialog)
{
    // The tools that show a window's pages.
    const QStringList pageKeys{QStringLiteral("sinsei"), QStringLiteral("sinsei2"), QStringLiteral("kanko"),
                               QStringLiteral("eigyo"),  QStringLiteral("kyoka"),   QStringLiteral("gishk1"),
                               QStringLiteral("gishk2"), QStringLiteral("keijo1"),  QStringLiteral("keijo2")};
    QStringList walked;
    QStringList grids;
    QStringList passed;
    forEveryDocumentWindow([&](QWidget *window, const QString &title) {
        if (HasFailure())
            return;
        // (The class, not the document table's function of that name.)
        auto *document = qobject_cast<class DocumentWindow *>(window);
        for (widgets::SpreadGrid *grid : window->findChildren<widgets::SpreadGrid *>()) {
            for (qsizetype key = 0; document && !grid->isVisible() && key < pageKeys.size(); ++key) {
                if (QAction *page = document->toolButton(pageKeys[key]); page && page->isEnabled()) {
                    page->trigger();
                    QApplication::processEvents();
                }
            }
            const QString name = QStringLiteral("%1 %2").arg(title, grid->objectName());
            const auto [cell, typing] = typingCell(grid);
            if (!grid->isVisible() || !cell.isValid()) {
                passed << name + (grid->isVisible() ? QStringLiteral(" (no cell takes a typed text)") : QStringLiteral(" (not shown)"));
                continue;
            }
            const QString what = QStringLiteral("%1 (%2, %3)").arg(name).arg(cell.row()).arg(cell.column());
            grids << what;
            grid->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            walkDialogs(cellEntry(what, grid, cell, typing), optionsAndTitles(menuDialogs(*m_main)), kEveryWay, false, walked);
            if (HasFailure())
                return;
        }
    });
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl
              << "passed over: " << passed.join(QStringLiteral(", ")).toStdString() << std::endl;
    for (const char *expected : {"様式４ 営業所一覧表 ssItiran0", "変更届 ssHenkou", "職員名簿 ssMeibo"}) {
        EXPECT_TRUE(std::any_of(grids.cbegin(), grids.cend(), [&](const QString &grid) { return grid.contains(QString::fromUtf8(expected)); }))
            << expected << " not walked: " << grids.join(QStringLiteral(", ")).toStdString();
    }
}

// The special-input sheet: every dialog of the menus with the sheet having the keys (its own
// 書式設定 among them) left by Esc and its close box, オプション and 職名マスタ every way.
TEST_F(CellEntryAfterDialog, TheSpecialInputSheetsEntryGoesOnAfterEveryDialogOfTheMenus)
{
    closingModals([] { shellServices().mnuViewSpread_Click(); });
    frmSpread *sheet = SpreadWindow();
    ASSERT_NE(sheet, nullptr);
    widgets::SpreadGrid *grid = sheet->grid();
    ASSERT_NE(grid, nullptr);
    const auto [cell, typing] = typingCell(grid);
    ASSERT_TRUE(cell.isValid());
    grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QList<MenuDialog> entries = menuDialogs(*m_main);
    QStringList walked;
    const EntryPlace place = cellEntry(QStringLiteral("都道府県特殊入力"), grid, cell, typing);
    walkDialogs(place, entries, kWaysOut, false, walked);
    if (!HasFailure()) {
        QStringList again;
        walkDialogs(place, optionsAndTitles(entries), kEveryWay, false, again);
        walked << again;
    }
    std::cout << walked.join(QLatin1Char('\n')).toStdString() << std::endl;
    EXPECT_TRUE(std::any_of(entries.cbegin(), entries.cend(), [](const MenuDialog &entry) { return entry.dialog == QStringLiteral("frmSpreadOption"); }))
        << "the sheet's own 書式設定 not walked";
}

// The designer's property sheet, a window of its own beside the designer: its entry (a margin of
// the sheet, 「1.25」, the cursor after 「1.」) goes on after オプション and 職名マスタ chosen by
// clicks on the main window's menus, which the window manager gives the keys with the click, and
// after them the keys are the property sheet's again.
TEST_F(CellEntryAfterDialog, ThePropertySheetsEntryGoesOnAfterADialogOfTheMainMenus)
{
    walkPropertySheet();
}

// The same on a loaded machine.
TEST_F(CellEntryAfterDialog, ThePropertySheetsEntryGoesOnUnderASlowWindowManager)
{
    const desktop::SlowWindowManager slow(300);
    walkPropertySheet();
}
