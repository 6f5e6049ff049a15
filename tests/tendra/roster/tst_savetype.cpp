/*
 * Checks that the save-type dialog reports OK once its button, found by caption, has been clicked
 * and not before, and that picking the second layout turns SepName() off.
 */
#include <frmSaveTypeMst.h>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

TEST(SaveTypeDialog, ChoosesLayout)
{
    frmSaveTypeMst cancelled;
    EXPECT_FALSE(cancelled.OKClick());
    frmSaveTypeMst dialog;
    dialog.optSave[1]->setChecked(true);
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("OK"))
            ok = button;
    }
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_TRUE(dialog.OKClick());
    EXPECT_FALSE(dialog.SepName());  // joined names
}
