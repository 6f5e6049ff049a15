// The library's error box and the shell launch helpers.

#include "reviewfilefixture.h"

#include "MdlErrTrap.h"
#include "basShell.h"

#include <msgbox.h>
#include <testsupport.h>
#include <vberror.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QUrl>

#include <gtest/gtest.h>

using namespace fintrans;
using reviewfixture::u;

namespace {

// Records message boxes for the tests to read back through msgbox::shownMessages(), and undoes the
// process-wide state they change: the box script, the URL opener and the override cursor.
class ScriptedBoxes : public ::testing::Test
{
protected:
    void SetUp() override { msgbox::scriptAnswers({}); }
    void TearDown() override
    {
        msgbox::resetScript();
        // The opener set in OpensThroughTheDesktop refers to local variables of that test, so it
        // is dropped before another test can call it.
        setUrlOpenerForTesting(nullptr);
        // Override cursors form a stack and each restore pops one, so the loop runs until none is
        // left, even after a test that stopped halfway.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

TEST_F(ScriptedBoxes, ReportErrorTextsByNumber)
{
    const QString cr = QStringLiteral("\r");
    // Three kinds of result are covered. Most numbers replace the error's own description with a
    // fixed text, and 52 and 64 share one. Number 20477 keeps the description and adds advice
    // after a carriage return. Number 13 shows the description unchanged.
    const struct { qint32 number; QString expected; } cases[] = {
        {6, u("入力データが不正です。計算は正しく行われませんでした。")},
        {7, u("メモリが不足しています。") + cr + u("他のウインドウを閉じてもう一度実行してください。")},
        {52, u("ファイル名が正しくありません。")}, {64, u("ファイル名が正しくありません。")},
        {53, u("ファイルが見つかりません。")}, {54, u("このアクセスモードではファイルを開けません。")},
        {55, u("ファイルは既に開いています。")}, {57, u("ディスクがいっぱいです。")},
        {68, u("デバイスが準備されていません。")}, {71, u("ディスクが準備されていません。")},
        {76, u("指定されたパスが存在しません。")},
        {20477, u("説明") + cr + u("ファイル名、ディレクトリが正しいか確認して下さい。")},
        {13, u("説明")},
    };
    for (const auto &c : cases) {
        // Starting a new script also empties the list of shown boxes, so each number is checked
        // against exactly one box at index 0.
        msgbox::scriptAnswers({});
        ReportError(vb::Error(c.number, u("説明"), QStringLiteral("source")));
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << c.number;
        EXPECT_EQ(msgbox::shownMessages()[0].prompt, c.expected) << c.number;
        EXPECT_EQ(msgbox::shownMessages()[0].title, QStringLiteral("source"));
        EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbExclamation);
    }
}

TEST_F(ScriptedBoxes, LibraryBoxesCarryTheTitleOfTheProgramThatLoadedIt)
{
    // The clerk knows the program, not the library inside it.
    const QString before = QCoreApplication::applicationName();
    // The application name belongs to the whole process, so it is put back before the checks
    // below.
    QCoreApplication::setApplicationName(QStringLiteral("Tendra"));
    ReportError(libraryError(53));
    ReportError(vb::Error(62, u("説明")));
    libraryMessage(u("お知らせ"), msgbox::vbExclamation);
    libraryMessage(u("お知らせ"), msgbox::vbExclamation, u("データチェック"));
    QCoreApplication::setApplicationName(before);
    QStringList titles;
    for (const msgbox::Shown &shown : msgbox::shownMessages())
        titles.append(shown.title);
    // The first three boxes are given no title or source and fall back to the application name.
    // The fourth passes a title, which wins.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Tendra"), QStringLiteral("Tendra"), QStringLiteral("Tendra"),
                                   u("データチェック")}));
}

TEST_F(ScriptedBoxes, ReportErrorRestoresThePointerOnlyWhenItShowsSomething)
{
    // These two numbers show no box, and the wait cursor must then stay. The test pops the cursor
    // itself, so each round starts with an empty stack.
    for (qint32 silent : {0, 32755}) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ReportError(vb::Error(silent, u("x")));
        EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << silent;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr) << silent;
        QGuiApplication::restoreOverrideCursor();
    }
    // Exactly one cursor is pushed, so a null override cursor afterwards means that ReportError
    // took it off.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ReportError(vb::Error(57, u("x")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ScriptedBoxes, ShellErrorsAndMailText)
{
    // Silence is not limited to results above 32, such as 33 and 42: 0 and 1 show nothing either.
    for (qint32 code : {0, 1, 33, 42}) {
        ShowShellError(code);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << code;
    }
    ShowShellError(26);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("共有違反が発生しました。"));
    EXPECT_EQ(msgbox::shownMessages()[0].title, u("システム"));

    // Carriage return, line feed and space are encoded one character at a time, with lowercase
    // hex. A run is not folded, so "\r\r\n" gives three codes. Ampersand, question mark and
    // Japanese text pass through unchanged.
    const struct { const char *text, *encoded; } texts[] = {
        {"a\r\nb", "a%0d%0ab"}, {"a\rb", "a%0db"}, {"a\nb", "a%0ab"}, {"a b", "a%20b"}, {"\r\r\n", "%0d%0d%0a"},
        {"見積&件名?", "見積&件名?"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(EncodeMailText(u(t.text)), u(t.encoded)) << t.text;
}

TEST_F(ScriptedBoxes, OpensThroughTheDesktop)
{
    QList<QUrl> opened;
    bool succeed = true;
    // The lambda captures by reference, so changing succeed later in the test makes the same
    // opener report failure.
    setUrlOpenerForTesting([&](const QUrl &url) {
        opened.append(url);
        return succeed;
    });
    const QString folder = testsupport::freshFolder(QStringLiteral("shell"));

    // A missing file is not handed on and shows nothing.
    EXPECT_EQ(ShellOpen(folder + QStringLiteral("/none.pdf"), nullptr, QString(), QString(), true), 0);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/a b.pdf"), "x"));
    EXPECT_GT(ShellOpen(folder + QStringLiteral("/a b.pdf"), nullptr, QString(), QString(), true), 32);
    // The missing file added nothing to the list, so this is entry 0. If nothing was opened,
    // value() yields an empty URL and the check fails instead of reading past the end.
    EXPECT_EQ(opened.value(0).toLocalFile(), folder + QStringLiteral("/a b.pdf"));

    EXPECT_GT(ComposeMail(QStringLiteral("info@example.jp"), u("件名 1"), QStringLiteral("line\r\nnext"), nullptr, true), 32);
    EXPECT_EQ(opened.value(1).toString(QUrl::FullyEncoded).toStdString(),
              "mailto:info@example.jp?subject=%E4%BB%B6%E5%90%8D%201&body=line%0D%0Anext");  // the URL class writes hex in capitals
    // With an empty subject the whole subject field is left out, and body follows the question
    // mark directly.
    EXPECT_GT(ComposeMail(QStringLiteral("info@example.jp"), QString(), QStringLiteral("b"), nullptr, false), 32);
    EXPECT_EQ(opened.value(2).toString(), QStringLiteral("mailto:info@example.jp?body=b"));

    // A document no handler takes is reported with the shell's message for that case.
    succeed = false;
    EXPECT_EQ(OpenUrl(QStringLiteral("https://example.jp/"), nullptr, true), kShellNoAssociation);
    // The count is for the whole test, so it also shows that the successful calls above displayed
    // no box.
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("指定されたファイル拡張子")));
    EXPECT_EQ(ShowFileProperties(folder + QStringLiteral("/a b.pdf"), nullptr), 0);
}

TEST_F(ScriptedBoxes, ShellCopyAndDelete)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("shellfiles"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/one.txt"), "1"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/sub/two.txt"), "2"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/to")));

    // Several sources travel in one string with a null character between them. It is added as a
    // QChar because u() reads a C string and would stop at the first null.
    const QString both = folder + QStringLiteral("/one.txt") + QChar(u'\0') + folder + QStringLiteral("/sub");
    EXPECT_EQ(ShellCopyFiles(both, folder + QStringLiteral("/to"), 0, nullptr, QString()), 0);
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/to/one.txt")), QByteArray("1"));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/to/sub/two.txt")), QByteArray("2"));
    // An existing target is never overwritten.
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/one.txt"), "changed"));
    // The source now holds other text than the earlier copy, so the content check below can tell
    // whether the target was replaced.
    EXPECT_NE(ShellCopyFiles(folder + QStringLiteral("/one.txt"), folder + QStringLiteral("/to"), 0, nullptr, QString()), 0);
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/to/one.txt")), QByteArray("1"));

    // An empty list of names returns 1, not the 0 that stands for success.
    EXPECT_EQ(ShellDeleteFiles(QString(), 0, nullptr, QString()), 1);
    // The folder still holds the copied files, so deleting a folder takes its contents along.
    EXPECT_EQ(ShellDeleteFiles(folder + QStringLiteral("/to"), 0, nullptr, QString()), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/to")));
    EXPECT_NE(ShellDeleteFiles(folder + QStringLiteral("/gone.txt"), 0, nullptr, QString()), 0);
}
