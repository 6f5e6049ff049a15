#include "MdlErrTrap.h"

#include "librarycall.h"
#include "reviewfile.h"

#include <systemerror.h>
#include <vberror.h>

#include <QCoreApplication>
#include <QGuiApplication>

#include <utility>

namespace fintrans {

namespace {

// The old box broke its lines with a carriage return alone.
const QChar kCR = QChar(u'\r');

QStringList &log()
{
    static QStringList messages;
    return messages;
}

// Whether the running member has said that memory ran out.
bool &memoryShortSaid()
{
    static bool said = false;
    return said;
}

struct HeldBox final
{
    QString prompt;
    int buttons = 0;
    QString title;
};

QList<HeldBox> &heldBoxes()
{
    thread_local QList<HeldBox> boxes;
    return boxes;
}

} // namespace

QString libraryTitle()
{
    // The user works in the program that loaded the library and knows nothing of the library's
    // own name: its boxes carry that program's title.
    const QString program = QCoreApplication::applicationName();
    return program.isEmpty() ? QStringLiteral("fintrans") : program;
}

QString errorMessageText(const vb::Error &error)
{
    switch (error.number) {
    case 0:
    case 32755:
        return QString();
    case 6:
        return QStringLiteral("入力データが不正です。計算は正しく行われませんでした。");
    case 7:
        return QStringLiteral("メモリが不足しています。") + kCR + QStringLiteral("他のウインドウを閉じてもう一度実行してください。");
    case 52:
    case 64:
        return QStringLiteral("ファイル名が正しくありません。");
    case 53:
        return QStringLiteral("ファイルが見つかりません。");
    case 54:
        return QStringLiteral("このアクセスモードではファイルを開けません。");
    case 55:
        return QStringLiteral("ファイルは既に開いています。");
    case 57:
        // The device error number is what a full disk raises on write; users understand this.
        return QStringLiteral("ディスクがいっぱいです。");
    case 68:
        return QStringLiteral("デバイスが準備されていません。");
    case 71:
        return QStringLiteral("ディスクが準備されていません。");
    case 76:
        return QStringLiteral("指定されたパスが存在しません。");
    case 20477:
        return error.description + kCR + QStringLiteral("ファイル名、ディレクトリが正しいか確認して下さい。");
    default:
        return error.description;
    }
}

void ReportError(const vb::Error &error)
{
    // Files of the library are closed by their owners on every path out, so error 7 finds
    // none left open to close.
    const QString text = errorMessageText(error);
    if (text.isEmpty())
        return;
    libraryMessage(text, msgbox::vbExclamation + msgbox::vbOKOnly,
                   error.source.isEmpty() ? libraryTitle() : error.source);
    // An hourglass set by the failed operation ends with its message.
    if (msgbox::inGuiThread()) {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
}

vb::Error libraryError(qint32 number, const QString &description)
{
    return vb::Error(number, description.isEmpty() ? vb::errorDescription(number) : description, libraryTitle());
}

msgbox::Answer libraryMessage(const QString &prompt, int buttons, const QString &title)
{
    log().append(prompt);
    const QString caption = title.isEmpty() ? libraryTitle() : title;
    // A box that only tells gives OK whenever it is shown: the member goes on without it.
    if (insideLibraryCall() && (buttons & 0x0F) == msgbox::vbOKOnly && msgbox::waitsForUser()) {
        heldBoxes().append({prompt, buttons, caption});
        return msgbox::vbOK;
    }
    return msgbox::MsgBox(prompt, buttons, caption);
}

void noteMessage(const QString &message)
{
    log().append(message);
}

QString noFileGivenMessage(const QString &argument, const QString &other)
{
    const QString text = QStringLiteral("ファイル名が指定されていないため、処理できません（引数 %1 が空です）。").arg(argument);
    return other.isEmpty() ? text : util::MessageWithFileReason(text, other, QString());
}

void sayMemoryShort(const QString &message) noexcept
{
    memoryShortSaid() = true;
    try {
        libraryMessage(message, msgbox::vbExclamation);
    } catch (...) {
    }
}

void reportMemoryShort(const QString &path, util::FileWork work) noexcept
{
    try {
        // Bytes read from memory have no name a user would know; a work file of the temporary
        // folder stands for the user's file it was made from, which the member was reading.
        if (const QString user = userFileOf(path); !user.isEmpty())
            sayMemoryShort(util::MemoryShortMessage(user, util::FileWork::Reading));
        else
            sayMemoryShort(util::MemoryShortMessage(path == MemoryFileScope::path() ? QString() : path, work));
    } catch (...) {
    }
}

void showDeferredMessages()
{
    // A call inside another member's call shows them when the outer one has ended.
    if (insideLibraryCall())
        return;
    const QList<HeldBox> boxes = std::exchange(heldBoxes(), {});
    for (const HeldBox &box : boxes)
        msgbox::MsgBox(box.prompt, box.buttons, box.title);
}

void clearMessageLog()
{
    log().clear();
    memoryShortSaid() = false;
}

bool memoryRanShort()
{
    return memoryShortSaid();
}

QStringList messageLog()
{
    return log();
}

} // namespace fintrans
