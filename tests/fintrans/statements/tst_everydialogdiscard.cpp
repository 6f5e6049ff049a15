// Every dialog of the converter library, as the build finds it in the headers of its folders:
// キャンセル, Esc and the close box ask before they throw away a change, and only then; いいえ keeps
// every value and the clerk's place (discardprobe::checkFound). A dialog made on an input of its
// caller gets its Opener here.

#include <dialogclasses.h>

#include <discardprobe.h>
#include <enterkey.h>
#include <furiwakeinputs.h>
#include <kabushikiinput.h>
#include <mdlGetRegPalamKs.h>
#include <msgbox.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <taxsettinginput.h>
#include <zeifuriwake.h>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// The inputs the dialogs work on live while the table makes and remakes the dialogs.
template<typename Input>
Input &input()
{
    static Input made;
    return made;
}

} // namespace

namespace discardprobe {

OPENED_AS(frmKabushiki, { return new frmKabushiki(input<KabushikiInput>()); })
OPENED_AS(frmTaxSetting, { return new frmTaxSetting(input<TaxSettingInput>()); })
OPENED_AS(frmKengyoFuriwake, {
    KengyoFuriwakeInput &logic = input<KengyoFuriwakeInput>();
    logic = KengyoFuriwakeInput();
    logic.setLoadKin(0, QStringLiteral("1000000"));
    return new frmKengyoFuriwake(logic);
})
OPENED_AS(frmUriageFuriwake, {
    UriageFuriwakeInput &logic = input<UriageFuriwakeInput>();
    logic = UriageFuriwakeInput();
    logic.setUriageKin(QStringLiteral("5000000"));
    return new frmUriageFuriwake(logic);
})
OPENED_AS(frmKurinobeFuriwake, { return new frmKurinobeFuriwake(input<KurinobeFuriwakeInput>()); })
OPENED_AS(frmZeiFuriwake, {
    ZeiFuriwake &logic = input<ZeiFuriwake>();
    logic = ZeiFuriwake();
    logic.setFormType(0);
    logic.setSagaku(-500);
    return new frmZeiFuriwake(logic);
})
OPENED_AS(frmZaimuDetailsN, {
    auto *window = new frmZaimuDetailsN;
    window->InitTreeGrid(0);
    return window;
})

} // namespace discardprobe

TEST(EveryLibraryDialog, AsksBeforeItThrowsAChangeAwayAndKeepsTheClerksPlace)
{
    InitReviewDataSet();
    ReviewDataOverride data;
    gtKsOptions.ShowZaimuDetailsMsg = false;
    widgets::guardEnterKeys();
    const std::vector<discardprobe::FoundDialog> dialogs = {
#define DIALOG_CLASS(Dialog) discardprobe::found<Dialog>(#Dialog),
        DIALOG_CLASSES(DIALOG_CLASS)
#undef DIALOG_CLASS
    };
    // The dialogs whose leaving keeps what they hold: every way out of the share count stores
    // it, the notice's check box writes its switch as it is clicked, the details window asks
    // itself whether to transfer its amounts. Every other dialog throws its changes away, and
    // asks first.
    discardprobe::checkEveryFound(dialogs,
                                  {"fintrans::frmKengyoFuriwake", "fintrans::frmZeiFuriwake", "fintrans::frmTaxSetting",
                                   "fintrans::frmUriageFuriwake", "fintrans::frmTkdDataSel"},
                                  {{"fintrans::frmKabushiki", widgets::Leaving::Keeps},
                                   {"fintrans::frmKansanMsg", widgets::Leaving::Keeps},
                                   {"fintrans::frmZaimuDetailsN", widgets::Leaving::Keeps}});
}
