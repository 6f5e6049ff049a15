/*
 * Checks how ReportError turns an error's number, description and source into a message box, and
 * that it clears the wait pointer even when no box appears. The tests hold a Scripted while they
 * report, then read the boxes back from msgbox::shownMessages().
 */
#include "MdlErrTrap.h"

#include <msgbox.h>
#include <vberror.h>

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Ties the message script to a scope, so the destructor resets it even when a failed ASSERT leaves
// the test early.
struct Scripted
{
    Scripted() { msgbox::scriptAnswers({}); }
    ~Scripted() { msgbox::resetScript(); }
};

} // namespace

TEST(ErrTrap, MessageByErrorNumber)
{
    // nullptr: nothing is shown.
    const struct { qint32 number; const char *description, *message; } cases[] = {
        {0, "", nullptr},
        {32755, "キャンセルが選択されました。", nullptr},
        {6, "オーバーフローしました。", "入力ﾃﾞｰﾀが不正です。計算は正しく行われませんでした。"},
        {7, "メモリが不足しています。", "メモリが不足しています。\r他のウインドウを閉じてもう一度実行してください。"},
        {52, "x", "ﾌｧｲﾙ名が正しくありません。"},
        {64, "x", "ﾌｧｲﾙ名が正しくありません。"},
        {53, "x", "ﾌｧｲﾙが見つかりません。"},
        {54, "x", "このｱｸｾｽ ﾓｰﾄﾞではﾌｧｲﾙを開けません。"},
        {55, "x", "ﾌｧｲﾙは既に開いています。"},
        {57, "x", "ﾃﾞｨｽｸがいっぱいです。"},
        {68, "x", "ﾃﾞﾊﾞｲｽが準備されていません。"},
        {71, "x", "ﾃﾞｨｽｸが準備されていません。"},
        {76, "x", "指定されたﾊﾟｽが存在しません。"},
        {20477, "ファイル名が無効です。", "ファイル名が無効です。\rﾌｧｲﾙ名、ﾃﾞｨﾚｸﾄﾘが正しいか確認して下さい。"},
        {30001, "データファイルが壊れています。", "データファイルが壊れています。"},
        {13, "型が違います。", "型が違います。"},
    };
    for (const auto &c : cases) {
        // Made anew for each row, so the list compared below holds only that row's message.
        Scripted script;
        ReportError(c.number, QString::fromUtf8(c.description), QStringLiteral("Tendra"));
        if (!c.message) {
            EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << c.number;
            continue;
        }
        const QList<msgbox::Shown> expected = {
            {QString::fromUtf8(c.message), msgbox::vbOKOnly + msgbox::vbExclamation, QStringLiteral("Tendra")}};
        EXPECT_EQ(msgbox::shownMessages(), expected) << c.number;
    }
}

TEST(ErrTrap, CaptionIsTheErrorsSource)
{
    Scripted script;
    ReportError(vb::Error(53, QStringLiteral("ファイルが見つかりません。"), QStringLiteral("fintrans")));
    ReportError(55, QString(), QString());
    // An ASSERT, because at(0) and at(1) below need both entries to exist.
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages().at(0).title, QStringLiteral("fintrans"));
    // An error without a source is the program's own.
    EXPECT_EQ(msgbox::shownMessages().at(1).title, QStringLiteral("Tendra"));
}

TEST(ErrTrap, ErrorWithoutTextGetsTheStandardOne)
{
    Scripted script;
    ReportError(11, QString(), QStringLiteral("Tendra"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, vb::errorDescription(11));
    // Without this, two empty strings would satisfy the comparison above.
    EXPECT_FALSE(msgbox::shownMessages().first().prompt.isEmpty());
}

TEST(ErrTrap, PointerBecomesNormalWithAndWithoutAnError)
{
    Scripted script;
    for (const qint32 number : {0, 32755, 53}) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Qt stacks override cursors, so restoring just one would leave the other in force; the
        // null check below passes only when both are gone.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ReportError(number, QStringLiteral("x"), QStringLiteral("Tendra"));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << number;
    }
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ReportError();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Of the four calls only number 53 shows a box: 0, 32755 and the call without arguments stay
    // silent.
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}
