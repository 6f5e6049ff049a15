/*
 * Both checks stay silent on success; on failure they show one warning box and then return false,
 * so a caller can simply stop.
 */
#include "commonchecks.h"

#include <msgbox.h>
#include <sjis.h>

#include <QPrinterInfo>

bool CheckByteLength(const QString &text, qint32 limit)
{
    // The limit itself passes: with 10, five full-width characters fit, and a sixth makes 12 bytes
    // and brings the warning.
    if (sjis::byteLength(text) <= limit)
        return true;
    msgbox::MsgBox(QStringLiteral("文字数が多すぎます。\n文字数は%1バイト以下にして下さい。").arg(limit),
                   msgbox::vbExclamation, QStringLiteral("エラー"));
    return false;
}

bool CheckPrinterExists()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return true;
    msgbox::MsgBox(QStringLiteral("使用可能なプリンタがありません。\n\nプリンタを追加してから、再度実行して下さい。\n"),
                   msgbox::vbExclamation, QStringLiteral("プリンタ エラー"));
    return false;
}
