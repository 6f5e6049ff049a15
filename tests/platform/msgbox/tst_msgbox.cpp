#include "msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

using namespace msgbox;

namespace {

struct ScriptReset
{
    ~ScriptReset() { resetScript(); }
};

// Presses a key in the box once it is up; the box runs its own event loop.
void pressInNextBox(int key, QString *seenText = nullptr, QString *seenTitle = nullptr)
{
    QTimer::singleShot(0, [=] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        if (seenText)
            *seenText = box->text();
        if (seenTitle)
            *seenTitle = box->windowTitle();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &press);
    });
}

} // namespace

TEST(MsgBox, DefaultAnswerFollowsButtonsAndDefaultFlag)
{
    const struct { int flags; Answer expected; } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKOnly + vbDefaultButton2, vbOK},  // no second button: the first one
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbYesNo + vbQuestion, vbYes},
        {vbYesNo + vbQuestion + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbExclamation + vbDefaultButton3, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
        {vbRetryCancel + vbCritical, vbRetry},
    };
    for (const auto &c : cases)
        EXPECT_EQ(defaultAnswer(c.flags), c.expected) << c.flags;
}

TEST(MsgBox, ScriptRecordsCallsAndGivesAnswersInTurn)
{
    ScriptReset reset;
    scriptAnswers({vbNo, vbCancel});
    EXPECT_EQ(MsgBox(QStringLiteral("保存しますか？"), vbYesNoCancel + vbQuestion, QStringLiteral("Tendra")), vbNo);
    EXPECT_EQ(MsgBox(QStringLiteral("second"), vbOKCancel), vbCancel);
    // The script has run out: the default button answers.
    EXPECT_EQ(MsgBox(QStringLiteral("third"), vbYesNo + vbDefaultButton2), vbNo);
    const QList<Shown> expected = {
        {QStringLiteral("保存しますか？"), vbYesNoCancel + vbQuestion, QStringLiteral("Tendra")},
        {QStringLiteral("second"), vbOKCancel, QString()},
        {QStringLiteral("third"), vbYesNo + vbDefaultButton2, QString()},
    };
    EXPECT_EQ(shownMessages(), expected);
    resetScript();
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST(MsgBox, QuietScopeShowsNothingAndNests)
{
    ScriptReset reset;
    scriptAnswers({vbNo});
    {
        QuietScope outer;
        {
            QuietScope inner;
            EXPECT_EQ(MsgBox(QStringLiteral("quiet"), vbYesNo), vbYes);
        }
        EXPECT_TRUE(isQuiet());
        EXPECT_EQ(MsgBox(QStringLiteral("still quiet"), vbOKCancel + vbDefaultButton2), vbCancel);
    }
    EXPECT_FALSE(isQuiet());
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(MsgBox(QStringLiteral("loud"), vbYesNo), vbNo);
    EXPECT_EQ(shownMessages().size(), 1);
}

TEST(MsgBox, RealBoxAnswersWithTheKeyPressed)
{
    QString text, title;
    pressInNextBox(Qt::Key_Return, &text, &title);
    EXPECT_EQ(MsgBox(QStringLiteral("<b>株式会社</b>"), vbYesNoCancel + vbDefaultButton2, QStringLiteral("題")), vbNo);
    EXPECT_EQ(text, QStringLiteral("<b>株式会社</b>"));
    EXPECT_EQ(title, QStringLiteral("題"));

    pressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("escape"), vbYesNoCancel), vbCancel);

    pressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("only OK"), vbOKOnly + vbExclamation), vbOK);
}

TEST(MsgBox, BoxWithoutCancelIgnoresEscapeAndClose)
{
    for (const int flags : {vbYesNo + vbDefaultButton2, vbAbortRetryIgnore + vbDefaultButton2}) {
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
            box->close();
            EXPECT_TRUE(box->isVisible());
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
        });
        EXPECT_EQ(MsgBox(QStringLiteral("保存しますか？"), flags), defaultAnswer(flags)) << flags;
    }
}

TEST(MsgBox, IconFollowsTheFlags)
{
    const struct { int flags; QMessageBox::Icon icon; } cases[] = {
        {vbOKOnly, QMessageBox::NoIcon},
        {vbOKOnly + vbCritical, QMessageBox::Critical},
        {vbOKOnly + vbQuestion, QMessageBox::Question},
        {vbOKOnly + vbExclamation, QMessageBox::Warning},
        {vbOKOnly + vbInformation, QMessageBox::Information},
    };
    for (const auto &c : cases) {
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = box->icon();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &enter);
        });
        MsgBox(QStringLiteral("icon"), c.flags);
        EXPECT_EQ(seen, c.icon) << c.flags;
    }
}
