#include "openerfocus.h"

#include "applicationfilter.h"
#include "desktopfocus.h"
#include "fieldplace.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace widgets {

namespace {

constexpr const char *kFilterName = "_tendra_opener_focus";

// Whether `window` is one that another window opens: not the main window, a menu, a tip or the
// splash screen.
bool openedByAnother(const QWidget *window)
{
    switch (window->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    case Qt::Window:
        return window->parentWidget() != nullptr;
    default:
        return false;
    }
}

class OpenerFocus final : public QObject
{
public:
    explicit OpenerFocus(QObject *parent) : QObject(parent)
    {
        m_keysLook.setSingleShot(true);
        connect(&m_keysLook, &QTimer::timeout, this, &OpenerFocus::lookAtTheKeys);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) {
            if (!window && m_keysWatched)
                watchTheKeys();
        });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The desktop's window hears it too, before the field does.
            if (watched->isWidgetType())
                focusIn(static_cast<QWidget *>(watched));
            return false;
        case QEvent::InputMethod:
            // The input method's own news (a conversion cancelled as the keys moved) is no key.
            if (const auto *input = static_cast<QInputMethodEvent *>(event); input->commitString().isEmpty() && input->preeditString().isEmpty())
                return false;
            [[fallthrough]];
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            // The clerk's first key after the keys came back goes in at the clerk's place,
            // whatever moved the cursor meanwhile and however soon it is typed: the place is put
            // back before the field hears the key (its window hears it first, on its way).
            keyArrives(watched->isWidgetType() ? static_cast<QWidget *>(watched) : QApplication::focusWidget());
            if (!watched->isWidgetType())
                return false;
            [[fallthrough]];
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Drop:
            // The clerk acts: from here on the place is the clerk's, when the clerk acts in the
            // field's own window (in a window that follows, a dialog after the one that closed,
            // it waits for the keys to come back).
            endHold();
            m_keysWatched = false;
            if (watched->isWidgetType())
                forgetClosed(static_cast<QWidget *>(watched)->window());
            return false;
        case QEvent::WindowActivate:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                hadTheKeys(static_cast<QWidget *>(watched));
            return false;
        default:
            break;
        }
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow() || (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            || event->spontaneous())
            return false;
        if (openedByAnother(window) || window->windowType() == Qt::Window) {
            // The keys go to a window as it opens or closes: watched until the clerk acts.
            m_keysWatched = true;
            watchTheKeys();
        }
        if (openedByAnother(window)) {
            if (event->type() == QEvent::Show)
                opened(window);
            else
                closed(window);
        } else if (window->windowType() == Qt::Window) {
            // A window of its own (the main window, the print preview): no opener takes the keys
            // back from it, and one that opens takes them itself.
            if (event->type() == QEvent::Show) {
                ++m_shown;
                shownAgain(window);
            } else {
                hidden(window);
            }
        }
        return false;
    }

private:
    // The window the keys were with as `window` opened, else the window it belongs to.
    void opened(QWidget *window)
    {
        ++m_shown;
        QWidget *opener = QApplication::activeWindow();
        if (!opener || opener == window || !opener->isVisible())
            opener = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        if (!m_openers.contains(window))
            connect(window, &QObject::destroyed, this, [this, window] { m_openers.remove(window); });
        m_openers.insert(window, opener);
        notePlace(window);
    }

    // The box with the keys as `window` opens, before it hears that it loses them: its cursor and
    // selection are the clerk's, and come back with the keys. The keys may have come back to the
    // window through a shortcut or Tab (a box then selects its whole text), or the window's own
    // rule selects the text of a box coming into focus; the first key typed would wipe the field.
    void notePlace(QWidget *window)
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() == window)
            return;
        // A place still held (a window that opens before the clerk acted, while a late event had
        // moved the cursor) is the clerk's.
        FieldPlace place = placeOf(focus);
        if (m_hold.place.field == focus && placeText(focus) == m_hold.place.text)
            place = m_hold.place;
        endHold();
        if (!place.isPlace())
            return;
        m_places.append({place, place.text, window});
        // What the box shows once it heard that it lost the keys: its window may tidy it then
        // (a name widened), by a call it queues too.
        QMetaObject::invokeMethod(
            focus,
            [this, focus = QPointer<QWidget>(focus), window = QPointer<QWidget>(window)] {
                if (focus)
                    QMetaObject::invokeMethod(focus, [this, focus, window] { noteLeft(focus, window); }, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    }

    void noteLeft(QWidget *field, QWidget *window)
    {
        for (Place &kept : m_places) {
            if (kept.place.field == field && kept.window == window && !kept.closed)
                kept.left = placeText(field);
        }
    }

    // The keys are back at a field: the place kept for it as the window now closed opened is put
    // back, when the field still shows what it showed (or what its window tidied it to as it was
    // left); a text the closed window put there (a value picked) keeps the place its window gave.
    // The keys going to another field of its window end what was kept; keys in another window
    // (a dialog that follows the one that closed) leave it waiting.
    void focusIn(QWidget *watched)
    {
        if (QWidget *held = m_hold.place.field; held && (held == watched || held->isAncestorOf(watched)))
            putBackWhenSettled();
        for (qsizetype i = 0; i < m_places.size();) {
            Place &kept = m_places[i];
            // Still open, or a part of the closing window that takes the keys on its way out.
            if (kept.place.field && ((!kept.closed && kept.window) || (kept.window && kept.window->isAncestorOf(watched))
                                     || (kept.place.field != watched && kept.place.field->window() != watched->window()))) {
                ++i;
                continue;
            }
            if (kept.place.field && kept.place.field == watched) {
                const QString shown = placeText(kept.place.field);
                if (shown == kept.place.text || shown == kept.left)
                    giveBack(placeIn(kept.place, shown));
            }
            m_places.removeAt(i);
        }
    }

    // Holds `place` from the keys' return until the clerk acts: it is put back once the field's
    // getting the keys is over (the calls its window queued then, its whole text selected, run
    // first), and again whenever anything but the clerk moves the cursor or the selection of the
    // field showing the same text (a late activation of its window, a call queued elsewhere), and
    // before the clerk's first key reaches the field.
    void giveBack(const FieldPlace &place)
    {
        endHold();
        QWidget *field = place.field;
        if (!field)
            return;
        m_hold.place = place;
        QWidget *box = textEditorOf(field);
        if (auto *line = qobject_cast<QLineEdit *>(box)) {
            m_hold.watches << connect(line, &QLineEdit::cursorPositionChanged, this, &OpenerFocus::heldPlaceMoved)
                           << connect(line, &QLineEdit::selectionChanged, this, &OpenerFocus::heldPlaceMoved);
        } else if (auto *text = qobject_cast<QTextEdit *>(box)) {
            m_hold.watches << connect(text, &QTextEdit::cursorPositionChanged, this, &OpenerFocus::heldPlaceMoved)
                           << connect(text, &QTextEdit::selectionChanged, this, &OpenerFocus::heldPlaceMoved);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
            m_hold.watches << connect(plain, &QPlainTextEdit::cursorPositionChanged, this, &OpenerFocus::heldPlaceMoved)
                           << connect(plain, &QPlainTextEdit::selectionChanged, this, &OpenerFocus::heldPlaceMoved);
        }
        putBackWhenSettled();
    }

    // The held place is the field's again, unless the field shows another text now (its window
    // put one there: that text's place stands) or has lost the keys.
    bool holdStands()
    {
        QWidget *field = m_hold.place.field;
        if (!field)
            return false;
        if (placeText(field) != m_hold.place.text) {
            endHold();
            return false;
        }
        return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget());
    }

    void heldPlaceMoved()
    {
        if (!holdStands())
            return;
        const FieldPlace now = placeOf(m_hold.place.field);
        if (now.position != m_hold.place.position || now.anchor != m_hold.place.anchor)
            putBackWhenSettled();
    }

    // Puts the held place back at the next turn, after the calls queued for the field so far.
    void putBackWhenSettled()
    {
        QWidget *field = m_hold.place.field;
        if (!field || m_hold.queued || m_hold.putBacks >= kMostPutBacks)
            return;
        m_hold.queued = true;
        const quint64 hold = m_hold.number;
        QMetaObject::invokeMethod(
            field,
            [this, hold] {
                if (m_hold.number != hold)
                    return;
                m_hold.queued = false;
                settle();
            },
            Qt::QueuedConnection);
    }

    // Runs the calls queued for the held field and its parts, then puts its place back.
    void settle()
    {
        QWidget *field = m_hold.place.field;
        if (!field)
            return;
        QCoreApplication::sendPostedEvents(field, QEvent::MetaCall);
        for (QWidget *part : field->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            QCoreApplication::sendPostedEvents(part, QEvent::MetaCall);
        if (!holdStands())
            return;
        const FieldPlace now = placeOf(field);
        if (now.position == m_hold.place.position && now.anchor == m_hold.place.anchor)
            return;
        ++m_hold.putBacks;
        putBack(m_hold.place);
    }

    // A key on its way to `receiver`: the held place is put back first when it goes to the held
    // field.
    void keyArrives(QWidget *receiver)
    {
        QWidget *field = m_hold.place.field;
        if (field && (receiver == field || field->isAncestorOf(receiver)))
            settle();
    }

    void endHold()
    {
        for (const QMetaObject::Connection &watch : std::as_const(m_hold.watches))
            disconnect(watch);
        m_hold = Hold{{}, {}, m_hold.number + 1};
    }

    // The keys never stay with nobody as the program's windows open and close: where the desktop
    // gave them to no window (its window manager, busy, lost them on the way: the window it
    // focused closed, or its focusing came before the window it was for was shown) and no
    // window of the program has them, the window that should have them (the modal window open,
    // else the one that had them last) asks for them, again at growing intervals until it has
    // them, another program has them or the clerk acts.
    void watchTheKeys()
    {
        m_keysLooks = 0;
        m_nobodySeen = false;
        m_keysLook.start(kFirstLook);
    }

    void lookAtTheKeys()
    {
        if (!m_keysWatched)
            return;
        const DesktopKeys keys = desktopKeys();
        if (keys != DesktopKeys::Nobody)
            return;  // a window has them, the program's or another program's; or the desktop does not say
        // Seen twice: the window manager is not merely on its way from one window to the next.
        if (!std::exchange(m_nobodySeen, true)) {
            m_keysLook.start(kFirstLook);
            return;
        }
        QWidget *target = QApplication::activeModalWidget();
        if (!target || !target->isVisible())
            target = lastWindowWithTheKeys();
        if (!target)
            return;
        target->activateWindow();
        if (++m_keysLooks < kMostLooks)
            m_keysLook.start(std::min(kFirstLook << m_keysLooks, kLongestLook));
    }

    // The windows that had the keys, the latest last.
    void hadTheKeys(QWidget *window)
    {
        m_hadTheKeys.removeIf([window](const QPointer<QWidget> &had) { return !had || had == window; });
        m_hadTheKeys.append(window);
        if (m_hadTheKeys.size() > kWindowsRemembered)
            m_hadTheKeys.removeFirst();
    }

    // The latest of them that can take the keys: shown, not minimised.
    QWidget *lastWindowWithTheKeys() const
    {
        for (qsizetype i = m_hadTheKeys.size() - 1; i >= 0; --i) {
            QWidget *window = m_hadTheKeys.at(i);
            if (window && window->isVisible() && window->isEnabled() && !window->isMinimized())
                return window;
        }
        return nullptr;
    }

    void forgetClosed(const QWidget *window)
    {
        m_places.removeIf([window](const Place &kept) {
            return !kept.place.field || ((kept.closed || !kept.window) && kept.place.field->window() == window);
        });
    }

    // The window that opened `window`, the one that opened that one, and so on.
    QList<QPointer<QWidget>> openersOf(QWidget *window) const
    {
        QList<QPointer<QWidget>> chain;
        for (QWidget *up = m_openers.value(window); up && chain.size() < 32; up = m_openers.value(up)) {
            chain.append(up);
            if (!m_openers.contains(up))
                break;
        }
        return chain;
    }

    void closed(QWidget *window)
    {
        for (Place &kept : m_places) {
            if (kept.window == window)
                kept.closed = true;
        }
        // Only a window that had the keys gives them on, or one that closes while no window
        // has them (a question closed just before it): another window's keys stay there.
        QWidget *active = QApplication::activeWindow();
        if (active && active != window && active->isVisible())
            return;
        const QList<QPointer<QWidget>> openers = openersOf(window);
        const quint64 shown = m_shown;
        QMetaObject::invokeMethod(
            this,
            [this, closedWindow = QPointer<QWidget>(window), openers, shown] {
                // Shown again, or a window opened since, which takes the keys itself.
                if ((closedWindow && closedWindow->isVisible()) || m_shown != shown)
                    return;
                QWidget *target = QApplication::activeModalWidget();
                for (const QPointer<QWidget> &opener : openers) {
                    if (target && target->isVisible())
                        break;
                    target = opener;
                }
                if (target && target->isVisible() && target->isEnabled())
                    target->activateWindow();
            },
            Qt::QueuedConnection);
    }

    // A window hidden while another has the keys (the main window behind the print preview)
    // keeps the field it would give them to, at the clerk's place: the desktop may still hand the
    // hidden window the keys, and the toolkit then passes them on to the next field it can show.
    void hidden(QWidget *window)
    {
        QWidget *field = window->focusWidget();
        m_hidden.removeIf([window](const HiddenWindow &kept) { return !kept.window || kept.window == window; });
        if (field && field != window)
            m_hidden.append({window, field, placeOf(field)});
    }

    // Shown again, the window's keys go to that field, its place put back as the keys arrive.
    void shownAgain(QWidget *window)
    {
        for (qsizetype i = 0; i < m_hidden.size(); ++i) {
            const HiddenWindow kept = m_hidden.at(i);
            if (kept.window != window)
                continue;
            m_hidden.removeAt(i);
            QWidget *field = kept.field;
            if (!field || !field->isVisibleTo(window) || !field->isEnabled() || field->focusPolicy() == Qt::NoFocus)
                return;
            if (window->focusWidget() != field)
                field->setFocus(Qt::OtherFocusReason);
            if (kept.place.isPlace())
                m_places.append({kept.place, placeText(field), nullptr, true});
            return;
        }
    }

    // A place kept for the keys' return, with the window whose opening took them.
    struct Place
    {
        FieldPlace place;
        QString left;
        QPointer<QWidget> window;
        bool closed = false;
    };

    struct HiddenWindow
    {
        QPointer<QWidget> window;
        QPointer<QWidget> field;
        FieldPlace place;
    };

    // The place given back with the keys, held until the clerk acts.
    struct Hold
    {
        FieldPlace place;
        QList<QMetaObject::Connection> watches;
        quint64 number = 0;
        bool queued = false;
        int putBacks = 0;
    };
    // A window that keeps moving the cursor of a field it got back is not fought for ever.
    static constexpr int kMostPutBacks = 16;

    // How the keys are watched as windows open and close.
    static constexpr int kFirstLook = 100;
    static constexpr int kLongestLook = 2000;
    static constexpr int kMostLooks = 12;
    QTimer m_keysLook;
    int m_keysLooks = 0;
    bool m_keysWatched = false;
    bool m_nobodySeen = false;
    static constexpr qsizetype kWindowsRemembered = 8;
    QList<QPointer<QWidget>> m_hadTheKeys;

    QHash<const QWidget *, QPointer<QWidget>> m_openers;
    QList<Place> m_places;
    QList<HiddenWindow> m_hidden;
    Hold m_hold;
    quint64 m_shown = 0;
};

} // namespace

void giveFocusBackToOpeners()
{
    installApplicationFilter(kFilterName, [](QObject *application) { return new OpenerFocus(application); });
}

} // namespace widgets
