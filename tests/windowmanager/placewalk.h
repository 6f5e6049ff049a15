#pragma once

// The clerk's script over a box that the walks share: the clerk types a text into the box and
// moves the cursor into it, opens a window over it and leaves that (each walk's own steps), and
// once the keys are back types one key. The key goes in at the clerk's place whenever it is typed:
// at once, as soon as the desktop hands the window the keys (before the program may have heard
// of it), or once the clerk sees the cursor where it was.

#include "clerk.h"

#include <boxkinds.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

namespace {

// When the clerk types after the window over the box closed.
enum class Typing {
    AtOnce,    // as soon as the desktop gives the box's window the keys
    OnceSeen,  // once the box has the keys with the cursor where it was
};

// The two ways in turn, case by case of a walk.
inline Typing typingOfCase(int number)
{
    return number % 2 == 0 ? Typing::AtOnce : Typing::OnceSeen;
}

inline const char *typingName(Typing typing)
{
    return typing == Typing::AtOnce ? "typed at once" : "typed once the place shows";
}

// Whether the window over the box is gone and `window` has the keys, as far as the toolkit knows.
inline bool backAt(QWidget *window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return (!modal || modal == window) && hasTheKeys(window);
}

// A key typed after a window over a box closed.
class PlaceWalk final
{
public:
    // A walk over `box` (any kind of box) of `window`.
    PlaceWalk(Clerk &clerk, QWidget *window, QWidget *box) : m_clerk(clerk), m_window(window), m_box(box)
    {
        clerk.watch(box);
    }

    // The clerk's text, typed over what the line box holds once it has the keys, and the cursor
    // moved `left` characters back from its end.
    void typeText(const QString &text, int left)
    {
        m_text = text;
        m_anchor = m_position = int(text.size()) - left;
        m_clerk.then(QStringLiteral("the box has the keys to be typed into"), [this] { return boxHasTheKeys(); },
                     [text, left] {
                         keys({QStringLiteral("ctrl+a")});
                         typed(text);
                         QStringList moves;
                         for (int i = 0; i < left; ++i)
                             moves << QStringLiteral("Left");
                         if (!moves.isEmpty())
                             keys(moves);
                     });
    }

    // The clerk's place as the box shows it now (put there by the test).
    void notePlace()
    {
        m_text = boxkinds::textOf(m_box);
        std::tie(m_anchor, m_position) = boxkinds::placeOf(m_box);
    }

    // Whether the box (or a part of it) has the keys, as far as the toolkit knows.
    bool boxHasTheKeys() const
    {
        QWidget *focus = QApplication::focusWidget();
        return m_box && focus && (focus == m_box || m_box->isAncestorOf(focus));
    }

    // Whether the box holds the clerk's text with the cursor (and the selection) at the clerk's
    // place.
    bool atThePlace() const
    {
        return m_box && boxkinds::textOf(m_box) == m_text && boxkinds::placeOf(m_box) == std::pair(m_anchor, m_position);
    }

    // The step after the clerk's typing: the place is there, and `act` opens the window over it.
    void thenOpen(const QString &what, std::function<void()> act)
    {
        m_clerk.then(QStringLiteral("the box holds %1 with the cursor at %2, before %3").arg(m_text).arg(m_position).arg(what),
                     [this] { return boxHasTheKeys() && atThePlace(); }, std::move(act));
    }

    // Once the windows over the box are gone and its window has the keys again, `key` is typed;
    // the step after waits until it arrives. Where `elsewhere` says that the window took the clerk
    // elsewhere on its own (moved the keys, put another text in the box), no key is typed.
    void thenTypeAtThePlace(Typing typing, const QString &key, std::function<bool()> elsewhere = {})
    {
        m_key = key;
        const auto act = [this] {
            if (m_box && boxkinds::textOf(m_box) == m_text) {
                m_typed = true;
                typed(m_key);
            }
        };
        if (typing == Typing::AtOnce) {
            m_clerk.thenAhead(QStringLiteral("the desktop gives the box's window the keys"),
                              [this, elsewhere] {
                                  QWidget *modal = QApplication::activeModalWidget();
                                  if (modal && modal != m_window && modal->isVisible())
                                      return false;
                                  return desktop::desktopFocusIsOn(m_window) || (elsewhere && elsewhere());
                              },
                              [this, act, elsewhere] {
                                  if (!elsewhere || !elsewhere())
                                      act();
                              });
        } else {
            m_clerk.then(QStringLiteral("the box has the keys again, the cursor where it was"),
                         [this, elsewhere] {
                             if (elsewhere && elsewhere())
                                 return true;
                             return backAt(m_window) && boxHasTheKeys() && atThePlace();
                         },
                         [this, act, elsewhere] {
                             if (!elsewhere || !elsewhere())
                                 act();
                         });
        }
        m_clerk.then(QStringLiteral("the key typed arrives"), [this] { return !m_typed || !m_box || boxkinds::textOf(m_box) != m_text; });
    }

    // Whether the key was typed, and what the box should hold then: the key at the cursor, over
    // the selection.
    bool typedKey() const { return m_typed; }
    QString expected() const
    {
        return QString(m_text).replace(std::min(m_anchor, m_position), std::abs(m_position - m_anchor), m_key);
    }

    // The box's text and place, and where the keys are, for a test that says what went wrong.
    QString state() const
    {
        QWidget *focus = QApplication::focusWidget();
        const std::pair<int, int> place = m_box ? boxkinds::placeOf(m_box) : std::pair(-1, -1);
        return QStringLiteral("the box holds %1 at %2,%3 (the clerk's place %4 at %5,%6); the keys are with %7")
            .arg(m_box ? boxkinds::textOf(m_box) : QString())
            .arg(place.first)
            .arg(place.second)
            .arg(m_text)
            .arg(m_anchor)
            .arg(m_position)
            .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) + QLatin1Char(' ') + focus->objectName()
                       : QStringLiteral("nothing"));
    }

private:
    Clerk &m_clerk;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_box;
    QString m_text;
    int m_anchor = 0;
    int m_position = 0;
    QString m_key;
    bool m_typed = false;
};

} // namespace
