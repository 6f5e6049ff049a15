// Enter in every box and grid of the library's dialogs presses no button but the dialog's
// default, with Enter guarded as the program that hosts them guards it.

#include <frmCheckResult.h>
#include <frmKabushiki.h>
#include <frmKansanMsg.h>
#include <frmKengyoFuriwake.h>
#include <frmKurinobeFuriwake.h>
#include <frmTaxSetting.h>
#include <frmTkdDataSel.h>
#include <frmUriageFuriwake.h>
#include <frmZaimuDetailsN.h>
#include <frmZeiFuriwake.h>
#include <furiwakeinputs.h>
#include <kabushikiinput.h>
#include <mdlGetRegPalamKs.h>
#include <taxsettinginput.h>
#include <zeifuriwake.h>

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

// The dialogs' inputs live while the walk makes and remakes the dialogs.
template<typename Input>
Input &input()
{
    static Input made;
    return made;
}

template<typename W>
WindowCase plain(const char *name, const char *defaultButton = "")
{
    return {name, [] { return static_cast<QWidget *>(new W); }, QString::fromUtf8(defaultButton)};
}

WindowCase made(const char *name, std::function<QWidget *()> make, const char *defaultButton = "")
{
    return {name, std::move(make), QString::fromUtf8(defaultButton)};
}

std::vector<WindowCase> dialogs()
{
    const auto shown = [](QWidget *window) {
        window->show();
        QApplication::setActiveWindow(window);
        return window;
    };
    return {
        made("frmTkdDataSel", [shown] { return shown(new frmTkdDataSel); }, "OK"),
        made("frmCheckResult", [shown] { return shown(new frmCheckResult); }, "強制実行(&E)"),
        made("frmCheckResultHint", [shown] { return shown(new frmCheckResultHint); }, "閉じる"),
        made("frmKansanMsg", [shown] { return shown(new frmKansanMsg); }, "OK"),
        made("frmKabushiki", [shown] { return shown(new frmKabushiki(input<KabushikiInput>())); }, "閉じる(&C)"),
        made("frmTaxSetting", [shown] { return shown(new frmTaxSetting(input<TaxSettingInput>())); }, "OK"),
        enterprobe::movingOn(
            made("frmKengyoFuriwake", [shown] { return shown(new frmKengyoFuriwake(input<KengyoFuriwakeInput>())); })),
        made("frmUriageFuriwake", [shown] { return shown(new frmUriageFuriwake(input<UriageFuriwakeInput>())); }),
        made("frmKurinobeFuriwake", [shown] { return shown(new frmKurinobeFuriwake(input<KurinobeFuriwakeInput>())); },
             "OK"),
        enterprobe::movingOn(made("frmZeiFuriwake",
                                  [shown] {
                                      ZeiFuriwake &logic = input<ZeiFuriwake>();
                                      logic.setFormType(0);
                                      logic.setSagaku(-500);
                                      return shown(new frmZeiFuriwake(logic));
                                  })),
        made("frmZaimuDetailsN",
             [shown] {
                 auto *window = new frmZaimuDetailsN;
                 window->InitTreeGrid(0);
                 return shown(window);
             }),
    };
}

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

INSTANTIATE_TEST_SUITE_P(Dialogs, LibraryEnterWalk, ::testing::ValuesIn(dialogs()), caseName);
