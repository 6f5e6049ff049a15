/*
 * Drives MsgBox through three ways of answering: a process-wide script that records the call and
 * opens nothing, a QuietScope that gives the default and records nothing, and a real QMessageBox
 * that waits in its own event loop. The script and its record last until resetScript(), so the
 * tests that script answers hold a ScriptReset, and the real-box tests need the script gone.
 * Because a real box blocks its caller, those tests queue a zero timer first, which reads the box
 * and ends it from inside that loop.
 */
#include "msgbox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace msgbox;

namespace {

// Clears the script from a destructor, so it also goes when an ASSERT leaves the test early. A
// script left behind would answer the boxes of later tests that wait for a real one.
struct ScriptReset
{
    ~ScriptReset() { resetScript(); }
};

// Presses a key in the box once it is up; the box runs its own event loop.
void pressInNextBox(int key, QString *seenText = nullptr, QString *seenTitle = nullptr)
{
    // Must be queued before MsgBox is called, since that call returns only after the box is
    // answered. The lambda copies the pointers because this function has returned by then; what
    // they point to must outlive the box.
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
    // The default flag counts buttons from the left, and icon flags don't shift it: Yes/No/Cancel
    // with vbDefaultButton3 gives Cancel, Abort/Retry/Ignore with vbDefaultButton2 gives Retry.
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
    // The record keeps the flags as passed and an empty title where none was given, and includes
    // the third call, which the script no longer had an answer for.
    EXPECT_EQ(shownMessages(), expected);
    resetScript();
    EXPECT_TRUE(shownMessages().isEmpty());
}

// The script is the process's, and the two converter libraries answer their boxes from several
// threads at once: every box is noted once and every scripted answer is given exactly once.
TEST(MsgBox, ScriptAnswersBoxesOfSeveralThreadsEachOnce)
{
    ScriptReset reset;
    constexpr int kThreads = 8;
    constexpr int kBoxes = 500;
    constexpr int kScripted = 1000;
    // 8 threads x 500 boxes make 4000 calls for 1000 scripted answers. The other 3000 get Yes, the
    // default of vbYesNo, so each No counted below must have come from the script.
    scriptAnswers(QList<Answer>(kScripted, vbNo));
    // One counter per thread: each thread adds only to its own element, so the counting needs no
    // lock. The sum is taken after the joins.
    std::vector<int> noes(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &noes] {
            // The prompt is the thread's number, which lets the record be counted per thread at
            // the end.
            const QString prompt = QString::number(t);
            for (int i = 0; i < kBoxes; ++i) {
                if (MsgBox(prompt, vbYesNo) == vbNo)
                    ++noes[std::size_t(t)];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    int answered = 0;
    for (const int n : noes)
        answered += n;
    EXPECT_EQ(answered, kScripted) << "the scripted answers, each once; the default for the rest";
    const QList<Shown> shown = shownMessages();
    ASSERT_EQ(shown.size(), kThreads * kBoxes);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [t](const Shown &box) { return box.prompt == QString::number(t); }),
                  kBoxes)
            << t;
    }
}

TEST(MsgBox, QuietScopeShowsNothingAndNests)
{
    ScriptReset reset;
    // Scripted before the quiet scopes open, to show that quiet boxes don't use it up: they answer
    // with their defaults, Yes and Cancel, and this No is still there for the "loud" box.
    scriptAnswers({vbNo});
    {
        QuietScope outer;
        {
            QuietScope inner;
            EXPECT_EQ(MsgBox(QStringLiteral("quiet"), vbYesNo), vbYes);
        }
        // The inner scope has ended, but the outer one still keeps boxes quiet.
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
    // Return presses the default button, here the second of Yes/No/Cancel, hence No. The text must
    // arrive with its tags unchanged.
    pressInNextBox(Qt::Key_Return, &text, &title);
    EXPECT_EQ(MsgBox(QStringLiteral("<b>株式会社</b>"), vbYesNoCancel + vbDefaultButton2, QStringLiteral("題")), vbNo);
    EXPECT_EQ(text, QStringLiteral("<b>株式会社</b>"));
    EXPECT_EQ(title, QStringLiteral("題"));

    pressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("escape"), vbYesNoCancel), vbCancel);

    // With OK as the only button, Escape answers OK rather than a Cancel the box doesn't offer.
    pressInNextBox(Qt::Key_Escape);
    EXPECT_EQ(MsgBox(QStringLiteral("only OK"), vbOKOnly + vbExclamation), vbOK);
}

TEST(MsgBox, BoxWithoutCancelIgnoresEscapeAndClose)
{
    for (const int flags : {vbYesNo + vbDefaultButton2, vbAbortRetryIgnore + vbDefaultButton2}) {
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Escape and close() come first and must leave the box up. Return has to come last: it
            // ends the box's loop, and without it MsgBox would not come back.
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
        // The lambda may hold this by reference because MsgBox runs it before returning, within
        // the same pass of the loop. The icon is read before Return ends the box.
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

// Standard buttons speak Japanese without the program loading anything first: a library's box
// in any host gets the texts, whatever the desktop's locale.
TEST(MsgBox, StandardButtonsAreJapanese)
{
    const struct { int flags; QStringList words; } cases[] = {
        {vbYesNo, {QStringLiteral("はい"), QStringLiteral("いいえ")}},
        {vbYesNoCancel, {QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル")}},
        {vbOKCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}},
        {vbAbortRetryIgnore, {QStringLiteral("中止"), QStringLiteral("再試行"), QStringLiteral("無視")}},
    };
    // An English default locale shows that the Japanese words don't depend on it. The setting is
    // process-wide and stays in force after this test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto &c : cases) {
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                texts.append(button->text());
            // Whichever button comes first will do to end the box; its answer isn't looked at.
            box->buttons().first()->click();
        });
        MsgBox(QStringLiteral("保存しますか？"), c.flags);
        // Stops here if the timer found no box, as the list is then empty. Below, only the start
        // of each text is compared, which leaves room for a shortcut letter after the word.
        ASSERT_EQ(texts.size(), c.words.size()) << c.flags;
        // The box orders its buttons by role; each word must be on one of them.
        for (const QString &word : c.words)
            EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.startsWith(word); }))
                << c.flags << " " << texts.join(QLatin1Char('|')).toStdString();
    }
}

TEST(MsgBox, FileDialogTextsAreJapaneseOnceInstalled)
{
    ASSERT_TRUE(installJapaneseTranslations());
    EXPECT_TRUE(installJapaneseTranslations());  // a second call keeps the one translator
    QFileDialog dialog(nullptr, QStringLiteral("開く"));
    // Qt's own dialog is built from widgets, which findChild can look up by object name; a native
    // one would not offer them. So this is set before the lookups.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_NE(lookIn->text(), QStringLiteral("Look in:"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->text().startsWith(QStringLiteral("キャンセル")));
}
