#pragma once

// The converter library's one error box and its message log.
//
// Every message of the library goes through libraryMessage(): it is kept in the log of the
// running member call, so a host that asked for quiet can read back what it was not shown,
// and it reaches the screen through msgbox::MsgBox, which shows nothing while the host's
// msgbox::QuietScope lives.

#include <msgbox.h>
#include <systemerror.h>

#include <QString>
#include <QStringList>

#include <new>
#include <utility>

namespace vb {
struct Error;
}

namespace fintrans {

// Caption of the library's messages that name no caption of their own: the title of the
// program that loaded the library ("fintrans" only without one).
QString libraryTitle();

// The text ReportError shows for an error; empty when it shows nothing (0 and 32755).
QString errorMessageText(const vb::Error &error);

// Shows the error as the library's error box (exclamation icon, OK, the error's source as
// title) and puts back the default mouse pointer. Error 0 and a cancelled file dialog (32755)
// show nothing and leave the pointer alone.
void ReportError(const vb::Error &error);

// An error the library raises itself; the description defaults to the number's standard text
// and the source is the library's title.
vb::Error libraryError(qint32 number, const QString &description = QString());

// The library's message box; the title defaults to the library's title. Inside a member call, a
// box with OK alone that would wait for the user is held back until the member has let go of
// the library (showDeferredMessages), so that no other thread's call waits for the user.
msgbox::Answer libraryMessage(const QString &prompt, int buttons = msgbox::vbOKOnly, const QString &title = QString());

// What a loud object shows and what it only keeps, one rule for both converter libraries: why a
// file the caller gave cannot be used (missing, unreadable, a folder, no review file, an empty or
// one-byte file included, of an unknown or newer version, damaged, too large, a target that cannot
// be written) goes through libraryMessage, shown to a loud caller and kept; what is about the call
// rather than a file (an empty argument, a member that does nothing, GetFileVersion, which only
// asks) and the headers of versions that never were files, which the old library passed over without
// a word, go through noteMessage: kept in the member's log for messages() and never shown.
void noteMessage(const QString &message);

// The message of a member stopped by an empty path: which argument (`argument`) was empty, with
// the member's other file (`other`) where one was given.
QString noFileGivenMessage(const QString &argument, const QString &other = QString());

// Shows the boxes this thread's member call held back, in order; called after the call ended.
void showDeferredMessages();

// The messages of the member call in progress; a new call starts a fresh log.
void clearMessageLog();
QStringList messageLog();
// Whether the running member has said that memory ran out (reportMemoryShort, sayMemoryShort):
// a step that failed for want of memory ends the member, with nothing more to say.
bool memoryRanShort();

// Memory ran out as the library read or wrote `path`: says so, with the file and the reason
// (util::MemoryShortMessage). A message that memory does not suffice to make is left unsaid.
void reportMemoryShort(const QString &path, util::FileWork work = util::FileWork::Reading) noexcept;
// Says a memory message made already (FileOutOfMemory's).
void sayMemoryShort(const QString &message) noexcept;

// Memory ran out as the library read a file it was handed (a host's database): the running member
// ends there, and says `message`, which names the file and the reason, in place of the library's
// own memory message. A bad_alloc, so that every step that lets memory end the member lets this
// end it too.
class FileOutOfMemory final : public std::bad_alloc
{
public:
    explicit FileOutOfMemory(QString message) : m_message(std::move(message)) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "out of memory reading a file"; }

private:
    QString m_message;
};

} // namespace fintrans
