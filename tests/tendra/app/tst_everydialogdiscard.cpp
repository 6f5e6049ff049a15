// Every dialog of the program, as the build finds it in the headers of the tree: キャンセル, Esc and
// the close box ask before they throw away a change, and only then; いいえ keeps every value and
// the clerk's place; what only changes the view (tabs, sorting, searching, scrolling, the current
// row) asks nothing; a 適用 stores what leaving would have thrown away (discardprobe::checkFound).
// A new dialog is in the table by itself; one that cannot be made without help gets its Opener in
// dialogopeners.h.

#include "dialogopeners.h"

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <basSpread.h>
#include <datafile.h>
#include <discardprobe.h>
#include <enterkey.h>
#include <recordreset.h>

#include <QFile>
#include <QScopeGuard>

#include <gtest/gtest.h>

TEST(EveryDialog, AsksBeforeItThrowsAChangeAwayAndKeepsTheClerksPlace)
{
    // The program's guards, as its start installs them.
    widgets::guardEnterKeys();
    widgets::guardDiscards();
    // The folders the file dialogs list hold files of each kind, so that there is something to
    // sort and to choose.
    const AppOptions options = gtOptions;
    const QString spreadFolder = gstrSpreadFolder;
    const auto restore = qScopeGuard([&] {
        gtOptions = options;
        gstrSpreadFolder = spreadFolder;
    });
    const QString folder = testsupport::freshFolder(QStringLiteral("everydialogfiles")) + QLatin1Char('/');
    gtOptions.DataPath = gtOptions.StylePath = gstrSpreadFolder = folder;
    for (const char *name : {"b.tns", "a.tns"}) {
        ScopedApplicationState company;
        ResetDocumentData();
        appState().gtCompanyInfo.Names[0] = QString::fromLatin1(name);
        ASSERT_TRUE(WriteDataFile(folder + QString::fromLatin1(name)));
    }
    for (const char *name : {"b.stn", "a.stn"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TENDRA_SHIPPED_STYLE_DIR "/Default.stn"), folder + QString::fromLatin1(name)));
    for (const char *name : {"b.spr", "a.spr"})
        ASSERT_TRUE(testsupport::writeFile(folder + QString::fromLatin1(name), "x"));

    ScopedApplicationState data;
    ApplicationState &s = data.state();
    s.gtStaff.resize(3);
    ResetStaffOrder(s);
    // The dialogs whose leaving keeps what they hold (a check box's choice, kept however they
    // close), and the single editor, whose close box stores as OK does. Every other dialog
    // throws its changes away, and asks first.
    discardprobe::checkEveryFound(everyDialog(),
                                  {"frmOldDate", "frmTeiList", "frmDocuMaker", "print::frmPageSet", "frmMeiboSennin"},
                                  {{"frmTipsStyle", widgets::Leaving::Keeps},
                                   {"frmCompareKihon", widgets::Leaving::Keeps},
                                   {"frmCopyOldDataFile", widgets::Leaving::Keeps},
                                   {"print::frmSelEachPrintSheet", widgets::Leaving::Keeps},
                                   {"frmMeiboMasterSingle", widgets::Leaving::CloseBoxKeeps}});
    closeRosterOwner();
}
