#pragma once

// The system's reason for a failed file operation, said under the program's own message so
// that the user learns why (the folder is read-only, the disk is full) and not only that.

#include <QString>

class QFileDevice;

namespace util {

// The system's reason for error number `errnum`, in Japanese ("書き込みが禁止されています。",
// "ディスクの空き領域が不足しています。", ...); the C library's text with its number for an
// error no user meets; empty for 0. Every save names its failures with these words.
QString SystemErrorText(int errnum);
// The same for a file that was to be read: a refused access is a refused read
// ("読み取りが許可されていません。"), and a folder where the file should be is said as such
// ("ファイルではなくフォルダーです。").
QString SystemReadErrorText(int errnum);

// Why the file at `path` cannot be opened for reading: the system's error number of the open, EISDIR
// for a folder, EINVAL for anything else that is no regular file; 0 where it opens as a file.
int fileReadError(const QString &path);

// The one message both converter libraries give for a file they were handed and cannot read:
// "ファイルを読み込めません。", the file and the reason (SystemReadErrorText of an error number, or a
// reason of the caller's own: the file is too large, a read failed).
QString UnreadableFileMessage(const QString &path, const QString &reason);
QString UnreadableFileMessage(const QString &path, int errnum);

// The reason of a failed Qt file device in the same words. Qt words its reasons from the error
// number of the failed call (its own texts for four of them, the C library's for the rest);
// such a text is given in Japanese, and so are Qt's own reasons that a file operation of this
// program meets ("file to open is a directory"); any other as it is.
QString FileErrorText(const QFileDevice &file);
// The same for a file that was to be read (see SystemReadErrorText).
QString FileReadErrorText(const QFileDevice &file);

// `text`, and below it after an empty line the reason; `text` alone when there is no reason.
QString MessageWithReason(const QString &text, const QString &reason);

// `text`, and below it after an empty line the file it is about and, when there is one, the
// reason ("ファイル：…" CR LF "理由：…"): a failed save always says which file it is.
QString MessageWithFileReason(const QString &text, const QString &path, const QString &reason);

// Memory that ran out as the program worked on a file: the file and the reason
// (memoryShortReason, or memoryShortWritingReason for a file being written), or the reason alone
// where no file was in hand. Every memory failure of a call that works on a file is said in these
// words.
enum class FileWork { Reading, Writing };
QString MemoryShortMessage(const QString &path, FileWork work = FileWork::Reading);

// A save that failed and left the previous file: the file and the reason under the message
// "ファイルを保存できませんでした。元のファイルはそのまま残っています。".
QString FileNotSavedMessage(const QString &path, const QString &reason);

// A file that is damaged or ends too early: "'<path>' は壊れているか途中で切れているため、
// 読み込めません。", or without a path (bytes that came from no file) "ファイルが…".
QString DamagedFileMessage(const QString &path = QString());

} // namespace util
