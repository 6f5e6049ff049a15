#pragma once

// The one message box of the program. Every message goes through MsgBox, so that tests can
// script the answers and read back what was shown, and so that library code can run quiet.

#include <QList>
#include <QString>

class QWidget;

namespace msgbox {

// Button, icon and default-button flags, combined by addition as the callers do.
enum : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum Answer : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows `prompt` with `buttons` (flags above) under `title` and returns the button pressed.
// Escape or closing the box gives Cancel where there is one, else the only button; a box of
// several buttons without Cancel (Yes/No, Abort/Retry/Ignore) must be answered by a button.
Answer MsgBox(const QString &prompt, int buttons = vbOKOnly, const QString &title = QString(),
              QWidget *parent = nullptr);

// What one call showed, for tests.
struct Shown final
{
    QString prompt;
    int buttons = 0;
    QString title;
    bool operator==(const Shown &) const = default;
};

// Library code that was asked to stay quiet holds a QuietScope: while one lives, MsgBox shows
// nothing and returns the default button's answer at once, so a caller is never blocked.
// Scopes nest; the program is loud again when the last one ends. A scope holds for the thread
// that made it.
class QuietScope final
{
public:
    QuietScope();
    ~QuietScope();
    QuietScope(const QuietScope &) = delete;
    QuietScope &operator=(const QuietScope &) = delete;
};
bool isQuiet();

// Whether this is the thread of a GUI application, the one thread where windows, boxes and the
// mouse pointer may be touched.
bool inGuiThread();

// Whether library code may now open a window of its own (a dialog that asks): not quiet, and
// in the thread of a widget application.
bool mayShowWindow();

// Whether MsgBox would now show a box and wait for the user: not quiet, not scripted, and in
// the thread of a widget application. Boxes asked for in any other thread (a host's worker
// thread) are never shown: they give their default answer at once.
bool waitsForUser();

// Loads Qt's Japanese texts for the standard buttons and dialogs (file and folder choosers,
// message boxes, print dialogs, with the print-dialog texts the catalogue lacks given by the
// program) into the running application, whatever the desktop's locale; once per
// application. The program calls it at start-up, and every box shown calls it first, so that
// the libraries' boxes speak Japanese in any host. False when the catalogue is not installed.
bool installJapaneseTranslations();

// The answer a box with these flags gives when it is not shown: its default button
// (vbDefaultButton2/3 beyond the box's buttons fall back to the first button).
Answer defaultAnswer(int buttons);

// Test hook: while scripted, MsgBox shows nothing, records the call and takes the next
// scripted answer (the default button when the script has run out).
void scriptAnswers(const QList<Answer> &answers);
QList<Shown> shownMessages();
void resetScript();

} // namespace msgbox
