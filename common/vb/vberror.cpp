/*
 * Turns run-time error numbers into throwable errors that carry Japanese message text. makeError
 * looks the number up through errorDescription, puts a general text in place of an empty result,
 * and hands number, text and source to the constructor. The constructor also prepares the string
 * that what() later returns. Nothing here is shared between errors.
 */
#include "vberror.h"

namespace vb {

// The what text is built here because what() may not throw and returns a pointer, which needs
// storage that lives as long as the error. The description is filled in last, so a percent marker
// inside it is not taken for a placeholder.
Error::Error(qint32 errorNumber, const QString &errorDescription, const QString &errorSource)
    : number(errorNumber)
    , description(errorDescription)
    , source(errorSource)
    , m_what(QStringLiteral("vb error %1: %2").arg(errorNumber).arg(errorDescription).toStdString())
{
}

const char *Error::what() const noexcept
{
    // A default-constructed Error has an empty m_what and gets the fixed text instead.
    return m_what.empty() ? "vb error" : m_what.c_str();
}

QString errorDescription(qint32 number)
{
    // The texts of the Japanese run-time, as users know them from message boxes.
    switch (number) {
    case 3: return QStringLiteral("Return に対応する GoSub がありません。");
    case 5: return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
    case 6: return QStringLiteral("オーバーフローしました。");
    case 7: return QStringLiteral("メモリが不足しています。");
    case 9: return QStringLiteral("インデックスが有効範囲にありません。");
    case 10: return QStringLiteral("この配列は固定されているか、または一時的にロックされています。");
    case 11: return QStringLiteral("0 で除算しました。");
    case 13: return QStringLiteral("型が一致しません。");
    case 51: return QStringLiteral("内部エラーです。");
    case 52: return QStringLiteral("ファイル名または番号が不正です。");
    case 53: return QStringLiteral("ファイルが見つかりません。");
    case 54: return QStringLiteral("ファイル モードが不正です。");
    case 55: return QStringLiteral("ファイルは既に開かれています。");
    case 57: return QStringLiteral("デバイス I/O エラーです。");
    case 58: return QStringLiteral("既に同名のファイルが存在しています。");
    case 61: return QStringLiteral("ディスクの空き容量が不足しています。");
    case 62: return QStringLiteral("ファイルにこれ以上データがありません。");
    case 70: return QStringLiteral("書き込みできません。");
    case 71: return QStringLiteral("ディスクが準備されていません。");
    case 75: return QStringLiteral("パス名が無効です。");
    case 76: return QStringLiteral("パスが見つかりません。");
    case 91: return QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。");
    case 94: return QStringLiteral("Null の使い方が不正です。");
    case 429: return QStringLiteral("ActiveX コンポーネントはオブジェクトを作成できません。");
    default: return QString();
    }
}

Error makeError(qint32 number, const QString &source)
{
    // An unlisted number, such as 1000, comes back empty here and gets the general text below.
    QString description = errorDescription(number);
    if (description.isEmpty())
        description = QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    return Error(number, description, source);
}

} // namespace vb
