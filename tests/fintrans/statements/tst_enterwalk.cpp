// Enter in every box and grid of the library's dialogs presses no button but the dialog's
// default, with Enter guarded as the program that hosts them guards it.

#include "librarydialogs.h"

#include <mdlGetRegPalamKs.h>

#include <reviewdata.h>
#include <reviewreset.h>

#include <enterkey.h>
#include <enterprobe.h>
#include <msgbox.h>

#include <gtest/gtest.h>

using namespace fintrans;
using enterprobe::WindowCase;

namespace {

class LibraryEnterWalk : public ::testing::TestWithParam<WindowCase>
{
protected:
    void SetUp() override
    {
        InitReviewDataSet();
        msgbox::scriptAnswers({});
        gtKsOptions.ShowZaimuDetailsMsg = false;
        widgets::guardEnterKeys();
    }
    void TearDown() override { msgbox::resetScript(); }

    ReviewDataOverride data;
};

std::string caseName(const ::testing::TestParamInfo<WindowCase> &info)
{
    return info.param.name;
}

} // namespace

TEST_P(LibraryEnterWalk, EnterPressesOnlyTheDefaultAndMovesOnInGrids)
{
    enterprobe::walk(GetParam());
}

TEST_P(LibraryEnterWalk, OpensWithTheFocusInAnEntryField)
{
    enterprobe::checkOpeningFocus(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, LibraryEnterWalk, ::testing::ValuesIn(librarydialogs::dialogs()), caseName);
