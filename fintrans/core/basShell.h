#pragma once

// Opening files, addresses and mail links with the desktop's handlers, shell copy and delete,
// and the message box for the shell's result codes. A result above 32 is success, as the
// shell's own codes count; nothing in the library calls these yet.

#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace fintrans {

// The code the helpers return for a handler that opened what it was given.
inline constexpr qint32 kShellOpened = 42;
// The code for a document or address that no handler took: no associated application.
inline constexpr qint32 kShellNoAssociation = 31;

// Shows the message of a shell result code (exclamation icon, title "システム"); codes
// without a message, 0 among them, show nothing.
void ShowShellError(qint32 resultCode);

// 0 without a message when the file does not exist; else the result of opening it.
// `parameters` and `folder` have no meaning for a document opened by its handler.
qint32 ShellOpen(const QString &file, QWidget *owner, const QString &parameters, const QString &folder, bool showError);

qint32 OpenMailTo(const QString &address, QWidget *owner, bool showError);
// A mailto link with the non-empty subject and body as header fields (RFC 6068).
qint32 ComposeMail(const QString &address, const QString &subject, const QString &body, QWidget *owner, bool showError);
// Line breaks as "%0d%0a", lone CR as "%0d", lone LF as "%0a", blanks as "%20"; nothing else.
QString EncodeMailText(const QString &text);
qint32 OpenUrl(const QString &address, QWidget *owner, bool showError);
// Opens the user's home folder in the file manager.
void OpenExplorer(QWidget *owner, bool showError);
// No property sheet of a file exists on this desktop: 0 for every file.
qint32 ShowFileProperties(const QString &file, QWidget *owner);

// Copies the files and folders listed in `source` (several separated by NUL characters) to
// `destination`; an existing target is not overwritten. 0 on success.
qint32 ShellCopyFiles(const QString &source, const QString &destination, qint16 flags, QWidget *owner,
                      const QString &progressTitle);
// 1 at once for an empty list; else deletes the listed files and folders (NUL-separated),
// into the trash when `flags` allows undo (0x40). 0 on success.
qint32 ShellDeleteFiles(const QString &files, qint16 flags, QWidget *owner, const QString &progressTitle);

// Test hook: the handler that opens a URL in place of the desktop's (reset with nullptr).
void setUrlOpenerForTesting(std::function<bool(const QUrl &)> opener);

} // namespace fintrans
