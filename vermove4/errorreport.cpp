/*
 * Turns run-time errors into the user's wording and decides whether a message is shown, held or
 * only recorded. Errors, warnings and memory messages pass through show(), while note() records
 * without a box. Two delays exist: after holdBoxes() the boxes that would wait appear only once
 * showHeld() is called, and after keepBack() everything waits in m_keptBack until passOnTo()
 * replays it into another reporter.
 */
#include "errorreport.h"

#include <msgbox.h>
#include <systemerror.h>
#include <vberror.h>

#include <QCoreApplication>
#include <QGuiApplication>

namespace vermove4 {

namespace {

const QChar kCR = QChar(u'\r');

// The user works in the program that loaded the library and knows nothing of the library's
// own name: its boxes carry that program's title.
QString programTitle()
{
    const QString program = QCoreApplication::applicationName();
    return program.isEmpty() ? QStringLiteral("vermove4") : program;
}

} // namespace

QString errorText(const vb::Error &error)
{
    switch (error.number) {
    case 0:
    case 32755:
        return QString();
    case 6:
        // An overflow the library raises with words of its own says what does not fit.
        if (!error.description.isEmpty() && error.description != vb::errorDescription(6))
            return error.description;
        return QString::fromUtf8("入力データが不正です。計算は正しく行われませんでした。");
    case 7:
        return QString::fromUtf8("メモリが不足しています。") + kCR + QString::fromUtf8("他のウインドウを閉じてもう一度実行してください。");
    case 52:
    case 64:
        return QString::fromUtf8("ファイル名が正しくありません。");
    case 53:
        return QString::fromUtf8("ファイルが見つかりません。");
    case 54:
        return QString::fromUtf8("このアクセスモードではファイルを開けません。");
    case 55:
        return QString::fromUtf8("ファイルは既に開いています。");
    case 57:
        return QString::fromUtf8("ディスクがいっぱいです。");
    case 68:
        return QString::fromUtf8("デバイスが準備されていません。");
    case 71:
        return QString::fromUtf8("ディスクが準備されていません。");
    case 76:
        return QString::fromUtf8("指定されたパスが存在しません。");
    case 20477:
        return error.description + kCR + QString::fromUtf8("ファイル名、ディレクトリが正しいか確認して下さい。");
    default:
        return error.description;
    }
}

// An empty description becomes the standard text of the number. For number 6 errorText recognises
// that text and gives its own overflow wording, whereas a description passed in here is shown as
// it stands.
vb::Error libraryError(qint32 number, const QString &description)
{
    QString text = description;
    if (text.isEmpty())
        text = vb::errorDescription(number);
    return vb::Error(number, text, programTitle());
}

void Reporter::reportError(const vb::Error &error)
{
    const QString text = errorText(error);
    if (m_keepingBack) {
        // An error without text is kept too, marked as not shown, because passOnTo() must still
        // give the normal cursor back for it.
        m_keptBack.append({text, error.source.isEmpty() ? programTitle() : error.source, !text.isEmpty(), true});
        return;
    }
    if (!text.isEmpty())
        show(text, error.source.isEmpty() ? programTitle() : error.source);
    restoreNormalCursor();
}

void Reporter::restoreNormalCursor()
{
    // A caller that showed a busy cursor for the conversion gets the normal one back, as the
    // old error box did after every error.
    if (msgbox::inGuiThread()) {
        // Qt stacks override cursors and one restore removes only the top one, so the loop runs
        // until none is left.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

void Reporter::warn(const QString &message)
{
    show(message, QString());
}

void Reporter::note(const QString &message)
{
    if (m_keepingBack)
        m_keptBack.append({message, QString(), false, false});
    else
        m_messages.append(message);
}

void Reporter::passOnTo(Reporter &other)
{
    // The list is emptied before the replay, so a second call passes nothing on twice. Whether a
    // box appears is then up to the quiet and holding settings of `other`.
    const auto kept = std::exchange(m_keptBack, {});
    for (const Kept &each : kept) {
        if (each.shown)
            other.show(each.message, each.title);
        else if (!each.error)
            other.note(each.message);
        if (each.error)
            other.restoreNormalCursor();
    }
}

void Reporter::memoryShort(const QString &path, util::FileWork work) noexcept
{
    // Making the text needs memory itself and can fail again; an exception leaving this noexcept
    // function would end the process.
    try {
        show(util::MemoryShortMessage(path, work), programTitle());
    } catch (...) {
    }
}

// The order of the tests matters: a kept-back message must not reach m_messages yet, while a quiet
// or held one is recorded there before the box is skipped or postponed.
void Reporter::show(const QString &message, const QString &title)
{
    if (m_keepingBack) {
        m_keptBack.append({message, title, true, false});
        return;
    }
    m_messages.append(message);
    if (m_quiet)
        return;
    if (m_holding && msgbox::waitsForUser()) {
        m_held.append({message, title});
        return;
    }
    msgbox::MsgBox(message, msgbox::vbExclamation + msgbox::vbOKOnly, title);
}

void Reporter::showHeld()
{
    // Taken out of m_held first, so that no box is shown again by a later call. FileControl calls
    // this after it has released the library's lock.
    const auto held = std::exchange(m_held, {});
    for (const auto &[message, title] : held)
        msgbox::MsgBox(message, msgbox::vbExclamation + msgbox::vbOKOnly, title);
}

} // namespace vermove4
