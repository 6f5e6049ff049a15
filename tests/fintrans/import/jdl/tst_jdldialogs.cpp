// The program's allocation dialogs behind the import's prompts: shown modally, answered, read back.

#include <amounttext.h>
#include <frmUriageFuriwake.h>
#include <furiwakeinputs.h>
#include <mdlConvertJDLToZaimu.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fintrans;

TEST(JdlModalDialogs, SalesDialogIsShownModallyAndItsAnswerReadBack)
{
    UriageFuriwakeInput logic;
    logic.setUriageKin(QStringLiteral("5000000"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = dynamic_cast<frmUriageFuriwake *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->windowTitle() == QStringLiteral("工事に係る売上の入力");
        dialog->cmdAll->click();   // all of it is construction
        dialog->cmdOK->click();
    });
    // A dialog the timer could not find would block: close it after a while, which fails below.
    QTimer::singleShot(5000, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    modalJdlDialogs().uriage(logic);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(logic.Canceled);
    EXPECT_EQ(ParseDouble(logic.KojiKin()), 5000000);
}
