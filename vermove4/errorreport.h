#pragma once

// The library's one error box and the warnings of version detection. A caller that asked for
// quiet gets nothing shown: the texts are kept for it to read back instead.

#include <systemerror.h>

#include <QString>
#include <QList>
#include <QStringList>

#include <utility>

namespace vb {
struct Error;
}

namespace vermove4 {

class Reporter final
{
public:
    explicit Reporter(bool quiet = false) : m_quiet(quiet) {}

    // The run-time error as the old program's error box put it: the text of its number, the
    // exclamation icon, an OK button and the error's source as the title.
    void reportError(const vb::Error &error);
    // A warning with the exclamation icon and the program's own title.
    void warn(const QString &message);
    // What a loud object shows and what it only keeps, one rule for both converter libraries: why
    // a file the caller gave cannot be used (missing, unreadable, a folder, no review file, an empty
    // or one-byte file included, of an unknown or newer version, damaged, too large, a target that
    // cannot be written) is shown to a loud caller and kept (reportError, warn); what is about the
    // call rather than a file (an empty argument, a version code no writer has) and the headers of
    // versions that never were files, which the old program passed over without a word, are only
    // kept for messages(), quiet or not (note).
    void note(const QString &message);
    // Memory ran out as the library read or wrote `path`: the file and the reason
    // (util::MemoryShortMessage). A message that memory does not suffice to make is left unsaid.
    void memoryShort(const QString &path, util::FileWork work = util::FileWork::Reading) noexcept;

    bool quiet() const { return m_quiet; }
    const QStringList &messages() const { return m_messages; }

    // Boxes that would wait for the user are kept back until showHeld(): a conversion never
    // waits for the user while it holds the library.
    void holdBoxes() { m_holding = true; }
    void showHeld();

    // From now on nothing is shown or kept for messages(): it waits for passOnTo(), which tells
    // `other` all of it in its order, as if `other` had been told then. What is never passed on
    // is never said: the messages of a step whose outcome is thrown away (a file written for the
    // caller that is refused as too large once it is made).
    void keepBack() { m_keepingBack = true; }
    void passOnTo(Reporter &other);

private:
    struct Kept final
    {
        QString message;
        QString title;
        bool shown = false;   // else only kept (note)
        bool error = false;   // reportError, which gives the normal cursor back
    };

    void show(const QString &message, const QString &title);
    static void restoreNormalCursor();

    bool m_quiet = false;
    bool m_holding = false;
    bool m_keepingBack = false;
    QStringList m_messages;
    QList<std::pair<QString, QString>> m_held;   // message, title
    QList<Kept> m_keptBack;
};

// The text the error box shows for an error; empty when no box is shown (numbers 0 and 32755).
QString errorText(const vb::Error &error);

// Errors the library raises itself; the title of their box is the title of the program that
// loaded the library.
vb::Error libraryError(qint32 number, const QString &description = QString());

constexpr qint32 kOutOfMemory = 7;
constexpr qint32 kFileNotFound = 53;
constexpr qint32 kDiskFull = 57;
constexpr qint32 kInputPastEnd = 62;
constexpr qint32 kFileAccess = 75;
constexpr qint32 kPathNotFound = 76;
constexpr qint32 kNoSuchMember = 438;

} // namespace vermove4
