// Every box and every grid column of every window shows its usual content whole as the program
// shows the window (the family name 比治山, a position 1.501, a roster number, a date): what
// the content is comes from the box's limit or format, or is stated where the box is made. A box
// whose content nothing says (a rule of its own and no limit) fails the walk until it is stated.
// The windows are the program's own, its document windows and the library's dialogs; the walk
// runs on the smallest screen the program supports and again on one of 1024 x 768. Each walk
// reaches every window the sources declare, and checks boxes in every window that holds some.

#include "boxwalk.h"
#include "programwindows.h"
#include "walkreach.h"

#include "librarydialogs.h"

#include <fieldhelpers.h>
#include <mdlGetRegPalamKs.h>
#include <msgbox.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <screenfit.h>
#include <usualcontent.h>

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

std::string screenName()
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// Checks the boxes and columns of a window as the clerk meets them: each tab page in view. Gives
// the number of boxes and views checked.
int checkUsualContents(QWidget &window, const std::string &name)
{
    const std::string where = name + " at " + screenName() + ": ";
    int checked = 0;
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widgets::showsUsualContent(widget))
            continue;
        boxwalk::bringIntoView(widget, &window);
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto *view = qobject_cast<QAbstractItemView *>(widget)) {
            const auto *table = qobject_cast<QTableView *>(view);
            const QHeaderView *header = table ? table->horizontalHeader() : static_cast<QTreeView *>(view)->header();
            for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
                if (header->isSectionHidden(column) || header->sectionSize(column) == 0)
                    continue;
                const QString content = widgets::usualColumnContent(view, column);
                const std::string what = where + boxwalk::describe(view) + " column " + std::to_string(column);
                EXPECT_FALSE(content.isNull()) << what << " takes entries of no stated content";
                if (!content.isEmpty())
                    EXPECT_LE(widgets::textWidth(view, content), widgets::columnTextRoom(view, column))
                        << what << " cannot show 「" << content.toStdString() << "」 in "
                        << widgets::columnTextRoom(view, column) << " px";
            }
            EXPECT_LE(widgets::leastColumnsWidth(view), view->viewport()->width())
                << where << boxwalk::describe(view) << " cannot show its columns whole";
            ++checked;
            continue;
        }
        const QString content = widgets::usualContent(widget);
        const std::string what = where + boxwalk::describe(widget);
        EXPECT_FALSE(content.isEmpty() && !widgets::isReadOnlyBox(widget)) << what << " has no stated content";
        EXPECT_LE(widgets::textWidth(widget, content), widgets::textRoom(widget))
            << what << " cannot show 「" << content.toStdString() << "」 in " << widgets::textRoom(widget) << " px";
        ++checked;
    }
    if (walkreach::showsBoxes(window)) {
        EXPECT_GT(checked, 0) << name << " shows boxes, and the walk checked none";
    }
    return checked;
}

} // namespace

TEST(EveryBox, ShowsItsUsualContentWholeInEveryWindow)
{
    const widgets::WindowsOnScreen onScreen;
    ProgramWindows program;
    QSet<QString> walked;
    for (const WindowCase &c : program.windows) {
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        QApplication::processEvents();
        checkUsualContents(*window, c.name);
        window->hide();
        walked.insert(QString::fromLatin1(c.name));
    }
    walkreach::expectReached(walked, walkreach::programWindows());
}

class EveryBoxOfADocument : public DocumentWindows
{
};

TEST_F(EveryBoxOfADocument, ShowsItsUsualContentWhole)
{
    const widgets::WindowsOnScreen onScreen;
    QSet<QString> walked;
    forEachDocumentWindow([&walked](QWidget &window, const std::string &name) {
        checkUsualContents(window, name);
        walked.insert(QString::fromStdString(name));
    });
    walkreach::expectReached(walked, walkreach::documentWindows());
    // The main window's own boxes (the command bar) beside them.
    EXPECT_GT(checkUsualContents(*m_main, "MDIMain"), 0);
}

TEST(EveryBoxOfTheLibrary, ShowsItsUsualContentWhole)
{
    const widgets::WindowsOnScreen onScreen;
    fintrans::InitReviewDataSet();
    const fintrans::ReviewDataOverride data;
    msgbox::scriptAnswers({});
    fintrans::gtKsOptions.ShowZaimuDetailsMsg = false;
    QSet<QString> walked;
    for (const enterprobe::WindowCase &c : librarydialogs::dialogs()) {
        const std::unique_ptr<QWidget> window(c.open());
        checkUsualContents(*window, c.name);
        window->hide();
        walked.insert(QString::fromStdString(c.name));
    }
    msgbox::resetScript();
    walkreach::expectReached(walked, walkreach::libraryDialogs());
}
