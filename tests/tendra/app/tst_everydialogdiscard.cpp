// Every dialog of the program, as the build finds it in the headers of the tree: キャンセル, Esc and
// the close box ask before they throw away a change, and only then; いいえ keeps every value and
// the clerk's place (discardprobe::checkFound). A new dialog is in the table by itself; one that
// cannot be made without help gets its Opener in dialogopeners.h.

#include "dialogopeners.h"

#include <applicationstate.h>
#include <discardprobe.h>
#include <enterkey.h>
#include <recordreset.h>

#include <gtest/gtest.h>

TEST(EveryDialog, AsksBeforeItThrowsAChangeAwayAndKeepsTheClerksPlace)
{
    // The program's guards, as its start installs them.
    widgets::guardEnterKeys();
    widgets::guardDiscards();
    ScopedApplicationState data;
    ApplicationState &s = data.state();
    s.gtStaff.resize(3);
    ResetStaffOrder(s);
    discardprobe::checkEveryFound(everyDialog(),
                                  {"frmOldDate", "frmTeiList", "frmDocuMaker", "print::frmPageSet", "frmMeiboSennin"});
    closeRosterOwner();
}
