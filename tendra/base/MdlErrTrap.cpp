#include "MdlErrTrap.h"

#include "apptitle.h"

#include <msgbox.h>
#include <vberror.h>

#include <QGuiApplication>

namespace {

// The common file dialog's cancel error: the user chose not to pick a file.
constexpr qint32 kDialogCancelled = 32755;
// The common file dialog's invalid-file-name error; its description names the fault.
constexpr qint32 kDialogBadFileName = 20477;

void restoreNormalPointer()
{
    // Commands may have stacked several wait pointers; none of them is wanted after an error.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace

QString ErrorMessageText(qint32 number, const QString &description)
{
    switch (number) {
    case 0:
    case kDialogCancelled:
        return QString();
    case 6:
        return QStringLiteral("入力ﾃﾞｰﾀが不正です。計算は正しく行われませんでした。");
    case 7:
        // CR alone, as the message has always been built.
        return QStringLiteral("メモリが不足しています。") + QLatin1Char('\r') + QStringLiteral("他のウインドウを閉じてもう一度実行してください。");
    case 52:
    case 64:
        return QStringLiteral("ﾌｧｲﾙ名が正しくありません。");
    case 53:
        return QStringLiteral("ﾌｧｲﾙが見つかりません。");
    case 54:
        return QStringLiteral("このｱｸｾｽ ﾓｰﾄﾞではﾌｧｲﾙを開けません。");
    case 55:
        return QStringLiteral("ﾌｧｲﾙは既に開いています。");
    case 57:
        return QStringLiteral("ﾃﾞｨｽｸがいっぱいです。");
    case 68:
        return QStringLiteral("ﾃﾞﾊﾞｲｽが準備されていません。");
    case 71:
        return QStringLiteral("ﾃﾞｨｽｸが準備されていません。");
    case 76:
        return QStringLiteral("指定されたﾊﾟｽが存在しません。");
    case kDialogBadFileName:
        return description + QLatin1Char('\r') + QStringLiteral("ﾌｧｲﾙ名、ﾃﾞｨﾚｸﾄﾘが正しいか確認して下さい。");
    default:
        // An error raised without a text of its own still gets the standard one for its number.
        return description.isEmpty() ? vb::errorDescription(number) : description;
    }
}

void ReportError()
{
    restoreNormalPointer();
}

void ReportError(qint32 number, const QString &description, const QString &source)
{
    // Out of memory (7) once also closed every open file; here the files of the failed
    // operation are closed by their owners as the error leaves them.
    if (number != 0 && number != kDialogCancelled)
        msgbox::MsgBox(ErrorMessageText(number, description), msgbox::vbOKOnly + msgbox::vbExclamation, source.isEmpty() ? gstrTitle : source);
    restoreNormalPointer();
}

void ReportError(const vb::Error &error)
{
    ReportError(error.number, error.description, error.source);
}
