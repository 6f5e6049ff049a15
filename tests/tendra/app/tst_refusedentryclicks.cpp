// A bad date left in a cell's editor, in every window with date cells, a number out of its
// cell's range and a date part in a box, and then a click on each of the window's buttons,
// toolbar tools, menus and pane entries: the refusal is said at the cell or box, and nothing the
// click aimed at acts or opens. And a close box that stores keeps what is still open in a box or
// a cell, as OK does.

#include "dialogopeners.h"
#include "entrywalk.h"
#include "shellfixture.h"

#include <documentlink.h>
#include <documentwindow.h>
#include <frmBetu.h>
#include <frmHenkou.h>
#include <frmJVTyousyo.h>
#include <frmKibou.h>
#include <frmKihonKyokaInfo.h>
#include <frmKojiUti.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeibomaster.h>
#include <frmPageSet.h>
#include <frmSikakuSyokuin.h>
#include <frmSinsei.h>
#include <ministernamesdialog.h>
#include <rosterlink.h>

#include <entrylimit.h>
#include <entrytip.h>
#include <mdlMinister.h>
#include <spreadgrid.h>
#include <enterprobe.h>
#include <entryguard.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using widgets::SpreadGrid;

namespace {

// Opens the cell's editor as a clerk starts an entry and puts the text in it (nullptr when no
// editor opens).
QLineEdit *leaveInCell(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (editor && grid->isAncestorOf(editor))
        editor->setText(text);
    return editor && grid->isAncestorOf(editor) ? editor : nullptr;
}

// What a click aims at: a widget and the point in it.
struct Target
{
    QString name;
    QPointer<QWidget> widget;
    QPoint at;
};

// Whether a click at the point reaches the widget (it is not scrolled away or covered).
bool reachable(QWidget *widget, QPoint at)
{
    if (!widget->isVisible() || !widget->isEnabled())
        return false;
    QWidget *window = widget->window();
    QWidget *hit = window->childAt(widget->mapTo(window, at));
    return hit && (hit == widget || widget->isAncestorOf(hit));
}

// The buttons, toolbar tools and menus of `root` a clerk can click (check boxes and option
// buttons are fields).
QList<Target> commandsOf(QWidget *root)
{
    QList<Target> targets;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button))
            continue;
        const QPoint at = button->rect().center();
        if (reachable(button, at))
            targets.append({button->text().isEmpty() ? button->toolTip() : button->text(), button, at});
    }
    for (QMenuBar *bar : root->findChildren<QMenuBar *>()) {
        for (QAction *menu : bar->actions()) {
            const QPoint at = bar->actionGeometry(menu).center();
            if (!menu->text().isEmpty() && reachable(bar, at))
                targets.append({QStringLiteral("menu ") + menu->text(), bar, at});
        }
    }
    return targets;
}

// The entries of the pane's document list.
QList<Target> paneEntries()
{
    QList<Target> targets;
    frmMenu *pane = frmMenu::instance();
    if (!pane)
        return targets;
    for (QTreeWidget *tree : pane->findChildren<QTreeWidget *>()) {
        if (!tree->isVisible() || tree->topLevelItemCount() == 0)
            continue;
        for (int i : {0, tree->topLevelItemCount() - 1}) {
            const QRect place = tree->visualItemRect(tree->topLevelItem(i));
            if (reachable(tree->viewport(), place.center()))
                targets.append(
                    {QStringLiteral("pane ") + tree->topLevelItem(i)->text(0), tree->viewport(), place.center()});
        }
    }
    return targets;
}

// One window with a date cell: the cell, what the record keeps of it, and what else the
// window lets the clerk click.
struct DateWindow
{
    QWidget *window = nullptr;  // where the window's own commands are
    QTableWidget *grid = nullptr;
    int row = 0;
    int column = 0;
    std::function<QString()> kept;
    QList<Target> more;  // buttons drawn in cells and the like
};

class RefusedEntryClicks : public DocumentsFixture
{
protected:
    void start() override
    {
        DocumentsFixture::start();
        widgets::setEntryNoticeReceiver([this](const QString &message) { notices.append(message); });
    }
    void end() override
    {
        widgets::setEntryNoticeReceiver({});
        DocumentsFixture::end();
    }

    // Shows the document through the document table, as the pane does; the roster's single
    // editor that comes with its first activation is closed.
    QWidget *showDocument(int document)
    {
        closingModals([document] { ShowDocumentWindow(document); });
        return DocumentWindow(document);
    }

    QStringList notices;  // what the status line was told
};

QString openedBy(const Target &target)
{
    // Whatever the click opens is noted and closed, so that the walk goes on.
    QStringList opened;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&opened] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened << QStringLiteral("popup");
            popup->close();
        }
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened << modal->windowTitle();
            modal->close();
        }
    });
    watch.start();
    QTest::mouseClick(target.widget, Qt::LeftButton, Qt::NoModifier, target.at);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (QWidget *popup = QApplication::activePopupWidget()) {
        opened << QStringLiteral("popup");
        popup->close();
    }
    return opened.join(QLatin1Char(','));
}

} // namespace

TEST_F(RefusedEntryClicks, NoClickActsPastABadDateLeftInACellEditor)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(2);
    ResetStaffOrder(state);
    state.gtStaff[0].LicenceDates[0] = u("H20/04/01");
    state.gtStaff[0].BirthDate = u("S47/08/23");
    state.gtLicensedTrades.Dates[2] = u("平成20年04月01日");
    state.gtChangeNotice.Rows[0].Date = u("H20/04/01");
    state.gtAttachedTable.CertDates[0] = u("H20/04/01");
    QFile::remove(mdlMinister::ministerNamesPath());

    std::unique_ptr<QWidget> dialog;
    std::unique_ptr<frmMeibomaster> owner;
    const struct
    {
        const char *name;
        std::function<DateWindow()> open;
    } windows[] = {
        {"申請先・許可業種",
         [&] {
             auto *licence = new frmKihonKyokaInfo(m_main.get());
             dialog.reset(licence);
             licence->EditAccess(true);
             licence->ShowData();
             SpreadGrid *grid = licence->ssGyoshu[0];
             const QRect button = grid->visualRect(grid->model()->index(5, 2));
             return DateWindow{licence, grid, 2, 1, [&state] { return state.gtLicensedTrades.Dates[2]; },
                               {{u("日付..."), grid->viewport(), button.center()}}};
         }},
        {"局長・知事名",
         [&] {
             auto *names = new MinisterNamesDialog(m_main.get());
             dialog.reset(names);
             return DateWindow{names, names->grid(), 0, MinisterNamesDialog::ColFrom,
                               [names] { return names->grid()->item(0, MinisterNamesDialog::ColFrom)->text(); }, {}};
         }},
        {"職員名簿（単票入力）",
         [&] {
             owner = std::make_unique<frmMeibomaster>();
             auto *single = new frmMeiboMasterSingle(owner.get(), 2, 1);
             dialog.reset(single);
             // The person shown stays too.
             return DateWindow{single, single->vfaLicence, 1, 2, [&state, single]() -> QString {
                                   return state.gtStaff[0].LicenceDates[0] + u(" 行") + single->txtRecNo->text();
                               }, {}};
         }},
        {"変更届",
         [&] {
             auto *notice = dynamic_cast<frmHenkou *>(showDocument(8));
             return DateWindow{m_main.get(), notice ? notice->ssHenkou : nullptr, 0, 3,
                               [&state] { return state.gtChangeNotice.Rows[0].Date; }, {}};
         }},
        {"変更届別表",
         [&] {
             auto *table = dynamic_cast<frmBetu *>(showDocument(9));
             return DateWindow{m_main.get(), table ? table->sprTourokuData : nullptr, 1, 2,
                               [&state] { return state.gtAttachedTable.CertDates[0]; }, {}};
         }},
        {"職員名簿",
         [&] {
             auto *roster = dynamic_cast<frmMeibomaster *>(showDocument(11));
             return DateWindow{m_main.get(), roster ? roster->grid() : nullptr, 0, 5,
                               [&state] { return state.gtStaff[0].BirthDate; }, {}};
         }},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        DateWindow cell = w.open();
        ASSERT_NE(cell.grid, nullptr);
        QWidget *top = cell.grid->window();
        if (top != m_main.get()) {
            top->resize(1000, 700);
            top->show();
        }
        QApplication::setActiveWindow(top);
        QApplication::processEvents();
        const QString before = cell.kept();
        const QString shown = cell.grid->item(cell.row, cell.column)->text();
        QList<Target> targets = commandsOf(cell.window) + cell.more;
        if (top == m_main.get())
            targets += paneEntries();
        ASSERT_GE(targets.size(), 2);
        const QList<QMdiSubWindow *> documents = m_main->mdiArea()->subWindowList();
        QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
        for (const Target &target : targets) {
            SCOPED_TRACE(target.name.toStdString());
            if (!target.widget || !target.widget->isVisible())
                continue;  // gone with an earlier click that was not held back
            QApplication::setActiveWindow(top);
            if (!leaveInCell(cell.grid, cell.row, cell.column, QStringLiteral("R5/13/45"))) {
                ADD_FAILURE() << "the cell does not open";
                continue;
            }
            notices.clear();
            msgbox::scriptAnswers({});
            EXPECT_EQ(openedBy(target), QString()) << "the click opened something";
            EXPECT_TRUE(msgbox::shownMessages().isEmpty());
            EXPECT_EQ(notices.size(), 1) << "the refusal was not said";
            if (!notices.isEmpty()) {
                EXPECT_TRUE(notices[0].startsWith(u("「R5/13/45」は日付として正しくありません。"))) << notices[0].toStdString();
            }
            EXPECT_NE(widgets::shownEntryTip(), nullptr) << "not said at the cell";
            if (widgets::shownEntryTip()) {
                EXPECT_EQ(widgets::shownEntryTip()->window(), top);
            }
            EXPECT_TRUE(cell.grid->isVisible());
            EXPECT_EQ(cell.grid->item(cell.row, cell.column)->text(), shown);
            EXPECT_EQ(cell.kept(), before);
            EXPECT_EQ(m_main->mdiArea()->subWindowList(), documents) << "a window opened or closed";
            // The pane clicked comes forward with the focus the click took; no document does.
            QMdiSubWindow *now = m_main->mdiArea()->activeSubWindow();
            EXPECT_TRUE(now == active || (now && now->isAncestorOf(target.widget))) << "another window came forward";
        }
        widgets::hideEntryTip();
        dialog.reset();
        owner.reset();
    }
}

namespace {

// A cell whose entry the rules of its grid refuse as it ends, and what the clerk types there
// that is refused.
struct RefusingCell
{
    QModelIndex cell;
    QString typed;
};

// The first cell of `grid` the clerk can type into whose rules refuse one of the texts a clerk
// gets wrong: a number past every range, a date that is none.
std::optional<RefusingCell> refusingCell(const QAbstractItemView *grid)
{
    // A grid's frozen parts are views of its cells; the grid itself is walked.
    for (const QWidget *up = grid->parentWidget(); up; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView *>(up))
            return std::nullopt;
    }
    const QAbstractItemModel *model = grid->model();
    if (!model || grid->editTriggers() == QAbstractItemView::NoEditTriggers)
        return std::nullopt;
    const auto *spread = qobject_cast<const SpreadGrid *>(grid);
    for (int row = 0; row < model->rowCount(grid->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(grid->rootIndex()); ++column) {
            const QModelIndex cell = model->index(row, column, grid->rootIndex());
            if (!enterprobe::takesInput(grid, cell) || !(cell.flags() & Qt::ItemIsEditable)
                || (spread && spread->cellType(row, column).kind == widgets::CellKind::Combo))
                continue;
            for (const QString typed : {QStringLiteral("99999999999"), QStringLiteral("R5/13/45")}) {
                if (widgets::refusesCellEntry(grid, cell, typed))
                    return RefusingCell{cell, typed};
            }
        }
    }
    return std::nullopt;
}

QString nameOf(const QWidget *grid)
{
    return grid->objectName().isEmpty() ? QString::fromLatin1(grid->metaObject()->className()) : grid->objectName();
}

// The clerk types `text` on the active cell of `grid`: the first key opens its editor, which
// takes the rest.
void typeOnCell(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

// A refused entry in `grid`'s refusing cell, ended by each way a clerk leaves a cell (a click on
// a button that takes the focus, a click on another window's field, Tab): the refusal is said, and
// the keys typed next edit the refused cell. `button` is a button of the grid's window.
void nextKeysEditTheRefusedCell(QAbstractItemView *grid, const RefusingCell &refusing, QAbstractButton *button,
                                QStringList &notices)
{
    QWidget *top = grid->window();
    struct Ending
    {
        const char *name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"a click on a button", [button] { openedBy({button->text(), button, button->rect().center()}); }},
        {"Tab", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
    };
    const QString before = refusing.cell.data(Qt::EditRole).toString();
    for (const Ending &ending : endings) {
        SCOPED_TRACE(ending.name);
        enterprobe::reveal(grid);
        QApplication::setActiveWindow(top);
        grid->setFocus();
        grid->setCurrentIndex(refusing.cell);
        typeOnCell(refusing.typed);
        ASSERT_TRUE(QApplication::focusWidget() && grid->isAncestorOf(QApplication::focusWidget()))
            << "no editor opened";
        notices.clear();
        msgbox::scriptAnswers({});
        ending.end();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(notices.size(), 1) << "the refusal was not said";
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_EQ(refusing.cell.data(Qt::EditRole).toString(), before);
        // The clerk types the correction at once.
        typeOnCell(QStringLiteral("1"));
        QWidget *focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && grid->isAncestorOf(focus)) << "the key went to "
                                                          << (focus ? focus->metaObject()->className() : "nothing");
        EXPECT_EQ(grid->currentIndex(), refusing.cell) << "the key went to another cell";
        // In the emptied cell, or after the text said, where a window opens its editor again
        // with the refused text for correction.
        auto *editor = qobject_cast<QLineEdit *>(focus);
        const QString edited = editor ? editor->text() : QString();
        EXPECT_TRUE(edited == QStringLiteral("1") || edited == refusing.typed + QStringLiteral("1"))
            << edited.toStdString();
        if (focus)
            QTest::keyClick(focus, Qt::Key_Escape);
        QApplication::processEvents();
        widgets::hideEntryTip();
    }
}

} // namespace

// Puts the text into the box as the clerk types it over what the box holds.
QLineEdit *leaveInBox(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    return QApplication::focusWidget() == box ? box : nullptr;
}

// A number out of its cell's range left in the cell's editor, or a date part that makes no date
// left in its box, in the windows that have them, and then a click on every button, toolbar
// tool, menu and pane entry, and a command key: the refusal is said at once at the cell (at the
// box, by its message, after which the box has the focus again), and nothing the click aimed at
// acts or opens. The next click acts: past a cell, whose entry was given up; past a box, which
// keeps the text said for correction, without a word more.
TEST_F(RefusedEntryClicks, NoClickActsPastANumberOrADateBoxRefusedAsItsEntryEnds)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(1);
    ResetStaffOrder(state);
    state.gtApplicationForm.CoopDate = {u("令和"), 3, 4, 1};
    const auto sinsei = [this](int page) {
        auto *form = dynamic_cast<frmSinsei *>(showDocument(0));
        if (form)
            form->ChangeApplicationPage(page);
        return form;
    };
    const struct
    {
        const char *name;
        int document;
        std::function<QWidget *()> open;  // the cell's grid, or the box
        int row;
        int column;
        const char *typed;
        const char *said;  // the refusal (a box's: what its message holds)
        std::function<QString()> kept;
        const char *putRight;  // a box: what the clerk types to put it right
    } cases[] = {
        {"様式５ 経状(1) 評点", 7,
         [&]() -> QWidget * {
             auto *jv = dynamic_cast<frmJVTyousyo *>(showDocument(7));
             if (!jv)
                 return nullptr;
             jv->SwitchPage(3);
             return jv->ssKeiei;
         },
         2, 1, "2500", "「2500」は入力できません。この欄に入るのは0から2000までの数です。", {}, nullptr},
        {"様式１ 完工高", 0,
         [&]() -> QWidget * {
             frmSinsei *form = sinsei(2);
             return form ? form->ssKojidaka : nullptr;
         },
         3, 3, "99999999999", "「99999999999」は入力できません。この欄に入るのは0から9,999,999,999までの数です。", {}, nullptr},
        {"資格者数 人数", 3,
         [&]() -> QWidget * {
             auto *count = dynamic_cast<frmSikakuSyokuin *>(showDocument(3));
             return count ? count->ssSikaku : nullptr;
         },
         1, 4, "12345", "「12345」は入力できません。この欄に入るのは0から9999までの数です。", {}, nullptr},
        {"工事分割内訳 金額", 1,
         [&]() -> QWidget * {
             auto *works = dynamic_cast<frmKojiUti *>(showDocument(1));
             return works ? works->ssKoji : nullptr;
         },
         2, 1, "99999999999", "「99999999999」は入力できません。この欄に入るのは0から9,999,999,999までの数です。", {}, nullptr},
        {"職員名簿 追加した行の番号", 11,
         [&]() -> QWidget * {
             auto *roster = dynamic_cast<frmMeibomaster *>(showDocument(11));
             if (!roster)
                 return nullptr;
             QApplication::setActiveWindow(m_main.get());
             roster->AddRow();
             return roster->grid();
         },
         1, 0, "12345", "「12345」は入力できません。この欄に入るのは0から9999までの数です。", {}, nullptr},
        {"様式１ 官公需適格組合の証明年月日の月", 0,
         [&]() -> QWidget * {
             frmSinsei *form = sinsei(0);
             return form ? form->field(3) : nullptr;
         },
         0, 0, "13", "月は1から12までで入力してください。",
         [&state] { return QString::number(state.gtApplicationForm.CoopDate.Month); }, "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setActiveWindow(m_main.get());
        QWidget *field = c.open();
        ASSERT_NE(field, nullptr);
        QApplication::setActiveWindow(m_main.get());
        QApplication::processEvents();
        auto *grid = qobject_cast<QTableWidget *>(field);
        auto *box = qobject_cast<QLineEdit *>(field);
        ASSERT_TRUE(grid || box);
        const auto kept = [&] { return c.kept ? c.kept() : grid->item(c.row, c.column)->text(); };
        const QString before = kept();
        const QPointer<QWidget> alive = field;  // closed with its window by a click that acted
        const auto leave = [&]() -> bool {
            if (!alive)
                return false;
            QApplication::setActiveWindow(m_main.get());
            return grid ? leaveInCell(grid, c.row, c.column, QString::fromLatin1(c.typed)) != nullptr
                        : leaveInBox(box, QString::fromLatin1(c.typed)) != nullptr;
        };
        // What was said of the refusal, and where. A box keeps what was typed, to be put right,
        // unless the click took the focus to the pane: the document shows its record again as
        // it comes back to the front.
        const auto refusalSaid = [&](bool inPane) {
            ASSERT_TRUE(alive) << "the window closed";
            if (box) {
                ASSERT_EQ(msgbox::shownMessages().size(), 1) << "the click acted, or the refusal was not said";
                EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(u(c.said)))
                    << msgbox::shownMessages()[0].prompt.toStdString();
                EXPECT_EQ(QApplication::focusWidget(), box) << "the box has not the focus back";
                EXPECT_EQ(box->text(), inPane ? before : QString::fromLatin1(c.typed));
            } else {
                EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "the click acted";
                ASSERT_EQ(notices.size(), 1) << "the refusal was not said";
                EXPECT_EQ(notices[0], u(c.said));
                ASSERT_NE(widgets::shownEntryTip(), nullptr) << "not said at the cell";
                EXPECT_EQ(widgets::shownEntryTip()->window(), m_main.get());
                EXPECT_EQ(grid->item(c.row, c.column)->text(), before);
            }
            EXPECT_EQ(kept(), before);
        };
        QList<Target> targets = commandsOf(m_main.get()) + paneEntries();
        ASSERT_GE(targets.size(), 10);
        const QList<QMdiSubWindow *> documents = m_main->mdiArea()->subWindowList();
        QMdiSubWindow *active = m_main->mdiArea()->activeSubWindow();
        for (const Target &target : targets) {
            SCOPED_TRACE(target.name.toStdString());
            if (!target.widget || !target.widget->isVisible())
                continue;  // gone with an earlier click that was not held back
            ASSERT_TRUE(leave()) << "the value cannot be left open";
            notices.clear();
            msgbox::scriptAnswers({});
            EXPECT_EQ(openedBy(target), QString()) << "the click opened something";
            refusalSaid(frmMenu::instance()->isAncestorOf(target.widget));
            EXPECT_EQ(m_main->mdiArea()->subWindowList(), documents) << "a window opened or closed";
            QMdiSubWindow *now = m_main->mdiArea()->activeSubWindow();
            EXPECT_TRUE(now == active || (now && now->isAncestorOf(target.widget))) << "another window came forward";
        }
        // A command key: the main window's menu (Alt+F) opens no menu.
        ASSERT_TRUE(leave());
        notices.clear();
        msgbox::scriptAnswers({});
        QTimer::singleShot(0, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu opened";
        refusalSaid(false);

        if (box) {
            // 基本情報参照 beside the form's first boxes asks nothing, before the message or after.
            auto *form = dynamic_cast<frmSinsei *>(DocumentWindow(c.document));
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(leave());
            form->pagePort(0)->ensureWidgetVisible(form->cmdSansho);
            const Target sansho{form->cmdSansho->text(), form->cmdSansho, form->cmdSansho->rect().center()};
            ASSERT_TRUE(reachable(sansho.widget, sansho.at));
            msgbox::scriptAnswers({});
            EXPECT_EQ(openedBy(sansho), QString());
            refusalSaid(false);
            // The next click acts, with the text said left as it was: 次の書類 brings the next
            // document forward (closing this one), and the text is not said again over it; the
            // record keeps its date. Put right, the text is taken as the box is left.
            QWidget *tool = form->toolBar()->widgetForAction(form->toolButton(QStringLiteral("nextfrm")));
            const Target next{QStringLiteral("次の書類"), tool, tool->rect().center()};
            ASSERT_TRUE(leave());
            msgbox::scriptAnswers({});
            EXPECT_EQ(openedBy(next), QString());
            refusalSaid(false);
            EXPECT_EQ(m_main->mdiArea()->activeSubWindow(), active);
            msgbox::scriptAnswers({});
            openedBy(next);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            QMdiSubWindow *shown = m_main->mdiArea()->activeSubWindow();
            EXPECT_TRUE(shown && shown != active && shown->widget() == DocumentWindow(1)) << "the next click did not act";
            EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "said again over the next document";
            EXPECT_EQ(kept(), before);
            form = dynamic_cast<frmSinsei *>(showDocument(c.document));
            ASSERT_NE(form, nullptr);
            QApplication::setActiveWindow(m_main.get());
            QLineEdit *again = form->field(3);
            ASSERT_TRUE(leaveInBox(again, QString::fromLatin1(c.putRight)));
            again->clearFocus();
            EXPECT_EQ(kept(), QString::fromLatin1(c.putRight));
            continue;
        }
        // The next click acts: the pane's entry of another document shows it.
        const int other = c.document == 0 ? 1 : 0;
        QTreeWidget *tree = frmMenu::instance()->ssTrv[0];
        const Target entry{QStringLiteral("pane"), tree->viewport(),
                           tree->visualItemRect(tree->topLevelItem(other)).center()};
        ASSERT_TRUE(leave());
        notices.clear();
        msgbox::scriptAnswers({});
        EXPECT_EQ(openedBy(entry), QString());
        refusalSaid(true);
        notices.clear();
        openedBy(entry);
        QMdiSubWindow *shown = m_main->mdiArea()->activeSubWindow();
        EXPECT_TRUE(shown && shown->widget() == DocumentWindow(other)) << "the next click did not act";
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        EXPECT_TRUE(notices.isEmpty());
        widgets::hideEntryTip();
    }
}

// A window's own refusal of an entry as it ends (a code another row of its grid holds, a margin
// out of range, a licence code that is no number), the entry ended by a click on the window's
// button: said at once at the cell or box, the click goes no further, and the cell or box and
// the record keep what they held; Enter in a box is held back the same way. Put right, the next
// click acts.
TEST_F(RefusedEntryClicks, AWindowsOwnRefusalHoldsTheClickThatEndedTheEntry)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(2);
    ResetStaffOrder(state);
    state.gtStaff[0].QualCodes[0] = 1;
    state.gtStaff[0].QualCodes[1] = 2;
    state.gtStaff[0].TradeCodes[0] = 1;
    state.gtStaff[0].TradeCodes[1] = 2;
    state.gtCompanyInfo.LicenceNo[0] = u("01");
    std::unique_ptr<QWidget> dialog;
    std::unique_ptr<frmMeibomaster> owner;
    const auto single = [&] {
        owner = std::make_unique<frmMeibomaster>();
        auto *editor = new frmMeiboMasterSingle(owner.get(), 2, 1);
        dialog.reset(editor);
        return editor;
    };
    frmMeiboMasterSingle *roster = nullptr;
    print::frmPageSet *pages = nullptr;
    const struct
    {
        const char *name;
        std::function<QWidget *()> open;  // the grid or the box
        int row;
        int column;
        const char *typed;
        const char *said;
        const char *shown;  // what the cell or box shows after the refusal
        std::function<QString()> kept;
        std::function<QAbstractButton *()> button;
        const char *putRight;
        std::function<bool()> acted;
    } cases[] = {
        {"職員名簿（単票入力） 有資格区分コード",
         [&]() -> QWidget * { return (roster = single())->vfaShikakuCode; }, 1, 1, "1",
         "入力した有資格区分コードはすでに登録されています。　", "002",
         [&state] { return QString::number(state.gtStaff[0].QualCodes[1]); },
         [&]() -> QAbstractButton * { return roster->cmdMoveNo[2]; }, "3",
         [&] { return roster->SelectSyoku() == 2; }},
        {"職員名簿（単票入力） 業種コード",
         [&]() -> QWidget * { return (roster = single())->vfaGyosyuCode; }, 1, 1, "01",
         "入力した業種コードはすでに登録されています。　", "02",
         [&state] { return QString::number(state.gtStaff[0].TradeCodes[1]); },
         [&]() -> QAbstractButton * { return roster->cmdMoveNo[2]; }, "3",
         [&] { return roster->SelectSyoku() == 2; }},
        {"ページ設定 上",
         [&]() -> QWidget * {
             pages = new print::frmPageSet(m_main.get());
             dialog.reset(pages);
             pages->tabPage->setCurrentIndex(1);
             pages->txtMargin[0]->setText(QStringLiteral("10"));
             return pages->txtMargin[0];
         },
         0, 0, "150", "余白の位置は 0 ～ 100 mm の範囲にしてください。", "10",
         [&] { return QString::number(pages->Edit()); }, [&]() -> QAbstractButton * { return pages->cmdOK; }, "20",
         [&] { return pages->Edit() && !pages->isVisible(); }},
        {"申請先・許可業種 許可番号",
         [&]() -> QWidget * {
             auto *licence = new frmKihonKyokaInfo(m_main.get());
             dialog.reset(licence);
             licence->EditAccess(true);
             licence->ShowData();
             return licence->txtKihon[22];
         },
         0, 0, "ZZ", "「ZZ」はこの欄に入力できません。この欄に入るのは数字です。", "01",
         [&state] { return state.gtCompanyInfo.LicenceNo[0]; },
         [&]() -> QAbstractButton * { return static_cast<frmKihonKyokaInfo *>(dialog.get())->cmdOK; }, "02",
         [&state] { return state.gtCompanyInfo.LicenceNo[0] == u("02"); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *field = c.open();
        ASSERT_NE(field, nullptr);
        QWidget *top = dialog.get();
        top->show();
        QApplication::setActiveWindow(top);
        QApplication::processEvents();
        auto *grid = qobject_cast<QTableWidget *>(field);
        auto *box = qobject_cast<QLineEdit *>(field);
        ASSERT_TRUE(grid || box);
        const auto shown = [&] { return grid ? grid->item(c.row, c.column)->text() : box->text(); };
        const auto leave = [&](const char *text) {
            QApplication::setActiveWindow(top);
            return grid ? leaveInCell(grid, c.row, c.column, QString::fromUtf8(text)) != nullptr
                        : leaveInBox(box, QString::fromUtf8(text)) != nullptr;
        };
        const QString before = c.kept();
        const auto refusalSaid = [&] {
            EXPECT_TRUE(top->isVisible()) << "the click acted";
            EXPECT_FALSE(c.acted()) << "the click acted";
            EXPECT_TRUE(msgbox::shownMessages().isEmpty());
            ASSERT_EQ(notices.size(), 1) << "the refusal was not said";
            EXPECT_EQ(notices[0], u(c.said));
            ASSERT_NE(widgets::shownEntryTip(), nullptr) << "not said at the cell or box";
            EXPECT_EQ(widgets::shownEntryTip()->window(), top);
            EXPECT_EQ(shown(), QString::fromUtf8(c.shown));
            EXPECT_EQ(c.kept(), before);
        };
        QAbstractButton *button = c.button();
        ASSERT_TRUE(leave(c.typed));
        notices.clear();
        msgbox::scriptAnswers({});
        EXPECT_EQ(openedBy({button->text(), button, button->rect().center()}), QString());
        refusalSaid();
        if (box) {
            // The box has the focus back, and Enter past the same text is held back too.
            EXPECT_EQ(QApplication::focusWidget(), box);
            ASSERT_TRUE(leave(c.typed));
            notices.clear();
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
            refusalSaid();
            EXPECT_EQ(QApplication::focusWidget(), box);
        }
        // Put right, the next click acts.
        ASSERT_TRUE(leave(c.putRight));
        notices.clear();
        openedBy({button->text(), button, button->rect().center()});
        QApplication::processEvents();
        EXPECT_TRUE(c.acted()) << "the click past the correction did not act";
        EXPECT_TRUE(notices.isEmpty());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        widgets::hideEntryTip();
        dialog.reset();
        owner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The clerk leaves a value in an open editor (a cell's, or a box's) and closes the window by its
// close box: the value is stored as OK or a click elsewhere stores it, and what follows it
// (the retirement mark that follows its date) follows it.
TEST_F(RefusedEntryClicks, AValueLeftInAnOpenEditorIsStoredByTheCloseBox)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(1);
    ResetStaffOrder(state);
    std::unique_ptr<QWidget> dialog;
    std::unique_ptr<frmMeibomaster> owner;
    const auto singleEditor = [&] {
        owner = std::make_unique<frmMeibomaster>();
        auto *single = new frmMeiboMasterSingle(owner.get(), 1, 1);
        dialog.reset(single);
        single->resize(1000, 700);
        single->show();
        QApplication::setActiveWindow(single);
        QApplication::processEvents();
        return single;
    };
    const auto documentFrame = [this](int document) {
        QApplication::setActiveWindow(m_main.get());
        ShowDocumentWindow(document);
        QApplication::processEvents();
        return m_main->mdiArea()->activeSubWindow();
    };
    const struct
    {
        const char *name;
        std::function<QWidget *()> leave;  // leaves the value open; what is closed
        std::function<QString()> stored;
        const char *expected;
    } cases[] = {
        {"職員名簿（単票入力） 免許の取得年月日",
         [&]() -> QWidget * {
             frmMeiboMasterSingle *single = singleEditor();
             EXPECT_NE(leaveInCell(single->vfaLicence, 1, 2, QStringLiteral("R6/4/1")), nullptr);
             return single;
         },
         [&state] { return state.gtStaff[0].LicenceDates[0]; }, "R06/04/01"},
        {"職員名簿（単票入力） 退職年月日",
         [&]() -> QWidget * {
             frmMeiboMasterSingle *single = singleEditor();
             single->txtMeibo[29]->setFocus();
             QTest::keyClicks(single->txtMeibo[29], QStringLiteral("R6/4/1"));
             return single;
         },
         [&state]() -> QString { return state.gtStaff[0].Marks[10] + QLatin1Char(' ') + state.gtStaff[0].Marks[9]; },
         "R06/04/01 ○"},
        {"変更届 変更年月日",
         [&]() -> QWidget * {
             QMdiSubWindow *frame = documentFrame(8);
             auto *notice = dynamic_cast<frmHenkou *>(frame->widget());
             EXPECT_NE(leaveInCell(notice->ssHenkou, 0, 3, QStringLiteral("R6/4/1")), nullptr);
             return frame;
         },
         [&state] { return state.gtChangeNotice.Rows[0].Date; }, "R06/04/01"},
        {"変更届別表 認定年月日",
         [&]() -> QWidget * {
             QMdiSubWindow *frame = documentFrame(9);
             auto *table = dynamic_cast<frmBetu *>(frame->widget());
             EXPECT_NE(leaveInCell(table->sprTourokuData, 1, 2, QStringLiteral("R6/4/1")), nullptr);
             return frame;
         },
         [&state] { return state.gtAttachedTable.CertDates[0]; }, "R06/04/01"},
        {"職員名簿 生年月日",
         [&]() -> QWidget * {
             auto *roster = dynamic_cast<frmMeibomaster *>(showDocument(11));
             QApplication::setActiveWindow(m_main.get());
             EXPECT_NE(leaveInCell(roster->grid(), 0, 5, QStringLiteral("S47/8/23")), nullptr);
             return m_main->mdiArea()->activeSubWindow();
         },
         [&state] { return state.gtStaff[0].BirthDate; }, "S47/08/23"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::scriptAnswers({});
        QWidget *window = c.leave();
        ASSERT_NE(window, nullptr);
        window->close();
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible()) << "the close box did not close";
        EXPECT_EQ(c.stored(), u(c.expected));
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        dialog.reset();
        owner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A date the cell refuses, left in its editor as the close box is clicked: said at the cell,
// and the window stays open to show it (OK does the same), the record keeps its date.
TEST_F(RefusedEntryClicks, ADateRefusedAsTheCloseBoxTakesItKeepsTheWindowOpen)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(1);
    ResetStaffOrder(state);
    state.gtStaff[0].LicenceDates[0] = u("H20/04/01");
    state.gtStaff[0].BirthDate = u("S47/08/23");
    state.gtChangeNotice.Rows[0].Date = u("H20/04/01");
    frmMeibomaster owner;
    frmMeiboMasterSingle single(&owner, 1, 1);
    // A document window shown through the document table, with its frame.
    const auto document = [this](int number) {
        showDocument(number);
        QApplication::setActiveWindow(m_main.get());
        return m_main->mdiArea()->activeSubWindow();
    };
    const struct
    {
        const char *name;
        std::function<QWidget *(QTableWidget *&grid)> open;  // what is closed
        int row;
        int column;
        std::function<QString()> kept;
        const char *held;
    } cases[] = {
        {"職員名簿（単票入力）",
         [&single](QTableWidget *&grid) -> QWidget * {
             single.resize(1000, 700);
             single.show();
             QApplication::setActiveWindow(&single);
             grid = single.vfaLicence;
             return &single;
         },
         1, 2, [&state] { return state.gtStaff[0].LicenceDates[0]; }, "H20/04/01"},
        {"変更届",
         [&document](QTableWidget *&grid) -> QWidget * {
             QMdiSubWindow *frame = document(8);
             grid = dynamic_cast<frmHenkou *>(frame->widget())->ssHenkou;
             return frame;
         },
         0, 3, [&state] { return state.gtChangeNotice.Rows[0].Date; }, "H20/04/01"},
        {"職員名簿",
         [&document](QTableWidget *&grid) -> QWidget * {
             QMdiSubWindow *frame = document(11);
             grid = dynamic_cast<frmMeibomaster *>(frame->widget())->grid();
             return frame;
         },
         0, 5, [&state] { return state.gtStaff[0].BirthDate; }, "S47/08/23"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTableWidget *grid = nullptr;
        QWidget *closed = c.open(grid);
        QApplication::processEvents();
        ASSERT_NE(leaveInCell(grid, c.row, c.column, QStringLiteral("R8/2/31")), nullptr);
        notices.clear();
        closed->close();
        QApplication::processEvents();
        EXPECT_TRUE(closed->isVisible()) << "closed past the refusal";
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith(u("「R8/2/31」は日付として正しくありません。")));
        EXPECT_NE(widgets::shownEntryTip(), nullptr);
        EXPECT_EQ(c.kept(), u(c.held));
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

// A command key typed in the cell's editor (a button's or a menu's Alt key) ends an entry the
// cell refuses as a click does, and is held back; one the cell takes stays open for it.
TEST_F(RefusedEntryClicks, ACommandKeyPastABadDateIsHeldBack)
{
    ApplicationState &state = m_state.state();
    state.gtChangeNotice.Rows[0].Date = u("H20/04/01");
    auto *notice = dynamic_cast<frmHenkou *>(showDocument(8));
    ASSERT_NE(notice, nullptr);
    QApplication::setActiveWindow(m_main.get());
    QTableWidget *grid = notice->ssHenkou;
    for (const auto &[name, key] : {std::pair{"基本情報参照(&K)", Qt::Key_K}, std::pair{"ファイル(&F)", Qt::Key_F}}) {
        SCOPED_TRACE(name);
        QLineEdit *editor = leaveInCell(grid, 0, 3, QStringLiteral("R8/2/31"));
        ASSERT_NE(editor, nullptr);
        notices.clear();
        msgbox::scriptAnswers({});
        QTimer::singleShot(0, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        QTest::keyClick(editor, key, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << "the button acted";
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith(u("「R8/2/31」は日付として正しくありません。")));
        EXPECT_NE(widgets::shownEntryTip(), nullptr);
        EXPECT_EQ(state.gtChangeNotice.Rows[0].Date, u("H20/04/01"));
    }
}

// The main window's close box asks whether to save: a date still open in a document's cell
// counts as entered before the question, which therefore comes, and the record holds it.
TEST_F(RefusedEntryClicks, TheSaveQuestionSeesTheValueStillOpenInACell)
{
    ApplicationState &state = m_state.state();
    state.gbDataChanged = false;
    auto *notice = dynamic_cast<frmHenkou *>(showDocument(8));
    ASSERT_NE(notice, nullptr);
    QApplication::setActiveWindow(m_main.get());
    ASSERT_NE(leaveInCell(notice->ssHenkou, 0, 3, QStringLiteral("R6/4/1")), nullptr);
    msgbox::scriptAnswers({msgbox::vbCancel});
    m_main->close();
    QApplication::processEvents();
    ASSERT_EQ(msgbox::shownMessages().size(), 1) << "not asked";
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(u("変更を保存しますか？")));
    EXPECT_EQ(state.gtChangeNotice.Rows[0].Date, u("R06/04/01"));
    EXPECT_TRUE(m_main->isVisible());
}

// In every grid of every document window the document table opens, and of the dialogs with grids
// that refuse an entry, an entry the grid refuses as a click on a button or Tab ends it: the keys
// the clerk types next edit the refused cell (in 様式５ they went to the button the click took
// the focus to, and were lost).
TEST_F(RefusedEntryClicks, TheNextKeysAfterARefusalEditTheRefusedCell)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(2);
    ResetStaffOrder(state);
    QFile::remove(mdlMinister::ministerNamesPath());
    QStringList walked;
    forEveryDocumentWindow([this, &walked](QWidget *window, const QString &title) {
        for (QAbstractItemView *grid : window->findChildren<QAbstractItemView *>()) {
            const std::optional<RefusingCell> refusing = refusingCell(grid);
            if (!refusing)
                continue;
            const QString where = title + QLatin1Char(' ') + nameOf(grid);
            SCOPED_TRACE(where.toStdString());
            walked << where;
            // The pane's button takes the focus as it is clicked.
            nextKeysEditTheRefusedCell(grid, *refusing, frmMenu::instance()->cmdKihon, notices);
        }
    });
    // Every dialog of the program, found by the build, with a grid that refuses.
    forEveryDialogShown([this, &walked](QDialog &dialog, const QString &name) {
        QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        buttons.removeIf([](const QPushButton *b) { return !b->isVisible() || !b->isEnabled(); });
        for (QAbstractItemView *grid : dialog.findChildren<QAbstractItemView *>()) {
            const std::optional<RefusingCell> refusing = refusingCell(grid);
            if (!refusing || !grid->isVisible())
                continue;
            const QString where = name + QLatin1Char(' ') + nameOf(grid);
            SCOPED_TRACE(where.toStdString());
            ASSERT_FALSE(buttons.isEmpty());
            walked << where;
            nextKeysEditTheRefusedCell(grid, *refusing, buttons.first(), notices);
        }
    });
    closeRosterOwner();
    // The walk found the grid where the keys were lost, and those where they were not.
    for (const char *grid : {"様式５ 共同企業体等調書 ssKeiei", "様式２ 工事分割内訳表 widgets::SpreadGrid",
                             "様式３-２ 業態調書－有資格技術職員内訳 widgets::SpreadGrid"})
        EXPECT_TRUE(walked.contains(u(grid))) << grid << " not walked: " << walked.join(u(", ")).toStdString();
    for (const char *dialog : {"frmKihonKyokaInfo ", "MinisterNamesDialog ", "frmMeiboMasterSingle "}) {
        EXPECT_TRUE(std::any_of(walked.cbegin(), walked.cend(), [dialog](const QString &w) { return w.startsWith(u(dialog)); }))
            << dialog << "not walked: " << walked.join(u(", ")).toStdString();
    }
}

// The shown document's node clicked again (or the data window command) closes its window and
// shows the document afresh. What is open in it ends first as leaving the window ends it: a
// box typed into and a cell being edited are stored and shown by the fresh window; a date its
// cell refuses is said there, and the window stays as it is.
TEST_F(RefusedEntryClicks, TheShownDocumentShownAgainComesAfreshWithWhatWasTyped)
{
    ApplicationState &state = m_state.state();
    state.gtChangeNotice.Rows[0].Date = u("H20/04/01");
    state.gtApplicationForm.Ratios[0] = QStringLiteral("12.50");
    const struct
    {
        const char *name;
        int document;
        std::function<void(QWidget *window)> leave;
        bool refused;
        std::function<QString()> stored;
        const char *expected;
        std::function<QString(QWidget *fresh)> shown;
    } cases[] = {
        {"様式３-３ 工事比率", 4,
         [](QWidget *window) {
             QLineEdit *box = dynamic_cast<frmKibou *>(window)->txtHiritu[0];
             box->setFocus();
             box->selectAll();
             QTest::keyClicks(box, QStringLiteral("5.0"));
         },
         false, [&state] { return state.gtApplicationForm.Ratios[0]; }, "5",
         [](QWidget *fresh) { return dynamic_cast<frmKibou *>(fresh)->txtHiritu[0]->text(); }},
        {"変更届 変更年月日", 8,
         [](QWidget *window) { leaveInCell(dynamic_cast<frmHenkou *>(window)->ssHenkou, 0, 3, QStringLiteral("R6/4/1")); },
         false, [&state] { return state.gtChangeNotice.Rows[0].Date; }, "R06/04/01",
         [](QWidget *fresh) { return dynamic_cast<frmHenkou *>(fresh)->ssHenkou->item(0, 3)->text(); }},
        {"変更届 変更年月日、日付でない", 8,
         [](QWidget *window) { leaveInCell(dynamic_cast<frmHenkou *>(window)->ssHenkou, 0, 3, QStringLiteral("R8/2/31")); },
         true, [&state] { return state.gtChangeNotice.Rows[0].Date; }, "R06/04/01", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QPointer<QWidget> window = showDocument(c.document);
        ASSERT_NE(window, nullptr);
        QApplication::setActiveWindow(m_main.get());
        QApplication::processEvents();
        c.leave(window);
        notices.clear();
        bool shown = false;
        closingModals([&shown, &c] { shown = ShowDocumentWindow(c.document); });
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(c.stored(), u(c.expected));
        if (c.refused) {
            EXPECT_FALSE(shown);
            ASSERT_FALSE(window.isNull()) << "closed past the refusal";
            EXPECT_EQ(DocumentWindow(c.document), window.data());
            EXPECT_TRUE(window->isVisible());
            ASSERT_FALSE(notices.isEmpty());
            EXPECT_TRUE(notices.last().startsWith(u("「R8/2/31」は日付として正しくありません。")));
            // Put right by Esc, the window goes as the next show asks.
            widgets::dropCellEntry(QApplication::focusWidget());
            continue;
        }
        EXPECT_TRUE(shown);
        EXPECT_TRUE(window.isNull()) << "the shown window was kept";
        ASSERT_NE(DocumentWindow(c.document), nullptr);
        EXPECT_EQ(c.shown(DocumentWindow(c.document)), u(c.expected));
    }
}
