#pragma once

// The clerk's hands on the tests' own desktop: keys, typing and clicks given by xdotool, as a
// list of steps that each wait until what they need is on the screen.

#include "desktopsession.h"
#include "focustrace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

// What the clerk does, a step at a time: each waits until what it needs is on the screen (no
// fixed pause: a loaded machine only takes longer), until every click given has arrived and
// until the desktop's own focus is where the toolkit says the keys are (a key typed before would
// go elsewhere), then acts. A step waits for
// as long as a step may take, or what is left of the test's time limit where that is less, and
// then fails, saying what it waited for and what happened to the keys meanwhile. The steps go on
// while a window runs its own loop (a question asked), as the clerk's hands do.
class Clerk final
{
public:
    // How long one step may wait: far beyond what a window takes to come on a loaded machine.
    static constexpr int kStepLimit = 120000;

    struct Step
    {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
        // The step acts as soon as it is ready, though the toolkit may not yet have heard where
        // the desktop's focus went (`ready` asks the desktop itself).
        bool ahead = false;
    };

    void then(const QString &what, std::function<bool()> ready, std::function<void()> act = {})
    {
        m_steps.append({what, std::move(ready), std::move(act)});
    }

    // A step that acts ahead of the toolkit, as a clerk's fast hands do.
    void thenAhead(const QString &what, std::function<bool()> ready, std::function<void()> act)
    {
        m_steps.append({what, std::move(ready), std::move(act), true});
    }

    // Notes the moves of the cursor of `field`, for a step that goes wrong to say.
    void watch(QWidget *field) { m_trace.watch(field); }

    // What happened to the keys so far, and where they are now.
    QString trace() const { return m_trace.text() + QLatin1Char('\n') + desktop::whereTheKeysAre(); }

    // Runs the steps; false, naming the step and saying what happened to the keys, when one
    // waited in vain.
    bool run(QString &stuck)
    {
        QTimer tick;
        tick.setInterval(20);
        int next = 0;
        bool failed = false;
        QDeadlineTimer stepEnd(std::min(kStepLimit, desktop::patience()));
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (failed) {
                // Ends what the clerk left open, so that the test goes on to say where it stuck.
                if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    modal->done(QDialog::Accepted);
                return;
            }
            if (next >= m_steps.size())
                return;
            const Step &step = m_steps[next];
            if (desktop::pressesArrived() && step.ready() && (step.ahead || desktop::keysWhereTheToolkitSaysThem())) {
                ++next;  // before the act: a question it opens runs a loop of its own
                stepEnd.setRemainingTime(std::min(kStepLimit, desktop::patience()));
                desktop::holdWindowManager();
                if (step.act)
                    step.act();
            } else if (stepEnd.hasExpired()) {
                failed = true;
                stuck = QStringLiteral("%1 (for %2 s%3)\n")
                            .arg(step.what)
                            .arg(std::min(kStepLimit, desktop::patience()) / 1000)
                            .arg(desktop::pressesArrived() ? QString() : QStringLiteral("; a click given has not reached the program"))
                        + trace();
            }
        });
        tick.start();
        // A step stuck says so and the clerk lets go of what is open; that takes a moment of its
        // own.
        const bool done = QTest::qWaitFor([&] { return next >= m_steps.size() || (failed && !QApplication::activeModalWidget()); },
                                          desktop::patience() + 30000);
        tick.stop();
        return done && !failed;
    }

private:
    QList<Step> m_steps;
    FocusTrace m_trace;
};

inline void keys(const QStringList &names)
{
    desktop::xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + names);
}

inline void typed(const QString &text)
{
    desktop::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text});
}

// A click at `at`, a point of the screen.
inline void clickAt(const QPoint &at)
{
    desktop::pressesGiven(1);
    desktop::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                      QStringLiteral("1")});
}

inline void click(QWidget *widget)
{
    clickAt(widget->mapToGlobal(widget->rect().center()));
}

// A double-click at `at`, a point of the screen.
inline void doubleClickAt(const QPoint &at)
{
    desktop::pressesGiven(2);
    desktop::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                      QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
                      QStringLiteral("1")});
}

// The window manager's close: its key for the close box of the window with the keys.
inline void closeBox()
{
    keys({QStringLiteral("alt+F4")});
}

// Every way out of a dialog: はい and いいえ at the question over a change, OK, キャンセル, Esc and
// the close box.
enum class Way { Yes, No, Ok, Cancel, Esc, CloseBox };

struct NamedWay
{
    const char *what;
    Way way;
};

inline constexpr NamedWay kWays[] = {{"はい", Way::Yes},          {"いいえ", Way::No}, {"OK", Way::Ok},
                                     {"キャンセル", Way::Cancel}, {"Esc", Way::Esc},   {"close box", Way::CloseBox}};

inline bool hasTheKeys(const QWidget *window)
{
    return window && window->isVisible() && QApplication::activeWindow() == window;
}

inline QMessageBox *question()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box && box->isVisible() && QApplication::activeWindow() == box ? box : nullptr;
}

} // namespace
