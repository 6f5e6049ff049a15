#pragma once

// The library's dialogs as its host shows them, each made with the inputs it is opened with:
// the walks of Enter and of the smallest screen go through the same list.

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
#include <taxsettinginput.h>
#include <zeifuriwake.h>

#include <variant.h>

#include <enterprobe.h>

#include <QApplication>

#include <vector>

namespace librarydialogs {

// The dialogs' inputs live while the walks make and remake the dialogs.
template<typename Input>
Input &input()
{
    static Input made;
    return made;
}

inline enterprobe::WindowCase made(const char *name, std::function<QWidget *()> make, const char *defaultButton = "")
{
    return {name, std::move(make), QString::fromUtf8(defaultButton)};
}

// Every dialog, shown and active, with the button it makes its default.
inline std::vector<enterprobe::WindowCase> dialogs()
{
    using namespace fintrans;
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

} // namespace librarydialogs
