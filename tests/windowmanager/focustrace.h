#pragma once

// What happened to the keys while the clerk worked: the windows activated and deactivated, the
// fields that got and lost the keys (with the reason), the keys that arrived and where, and every
// move of the cursor of the box the clerk works in, with the event under way as it moved. A step
// that waited in vain, or a key that landed in the wrong place, says it.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

namespace {

class FocusTrace final : public QObject
{
public:
    FocusTrace()
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }
    ~FocusTrace() override { qApp->removeEventFilter(this); }
    FocusTrace(const FocusTrace &) = delete;
    FocusTrace &operator=(const FocusTrace &) = delete;

    // Notes every move of the cursor and the selection of `field` (a box, a drop-down's or spin
    // box's own box, a text edit) from now on.
    void watch(QWidget *field)
    {
        if (!field)
            return;
        QLineEdit *line = qobject_cast<QLineEdit *>(field);
        if (auto *combo = qobject_cast<QComboBox *>(field))
            line = combo->lineEdit();
        else if (qobject_cast<QAbstractSpinBox *>(field))
            line = field->findChild<QLineEdit *>();
        if (line) {
            connect(line, &QLineEdit::cursorPositionChanged, this, [this, line](int from, int to) {
                note(QStringLiteral("cursor %1 -> %2 (%3 selected) during %4").arg(from).arg(to).arg(line->selectedText().size()).arg(m_under));
            });
            connect(line, &QLineEdit::selectionChanged, this, [this, line] {
                note(QStringLiteral("selection %1+%2 during %3").arg(line->selectionStart()).arg(line->selectedText().size()).arg(m_under));
            });
            return;
        }
        const auto watchText = [this](auto *editor) {
            connect(editor, &std::remove_pointer_t<decltype(editor)>::cursorPositionChanged, this, [this, editor] {
                note(QStringLiteral("cursor at %1, anchor %2 during %3")
                         .arg(editor->textCursor().position())
                         .arg(editor->textCursor().anchor())
                         .arg(m_under));
            });
        };
        if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            watchText(plain);
        else if (auto *rich = qobject_cast<QTextEdit *>(field))
            watchText(rich);
    }

    // The last lines noted, oldest first.
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        QString line;
        switch (event->type()) {
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            if (widget->isWindow())
                line = (event->type() == QEvent::WindowActivate ? QStringLiteral("activated ") : QStringLiteral("deactivated ")) + name(widget);
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            line = (event->type() == QEvent::FocusIn ? QStringLiteral("focus in ") : QStringLiteral("focus out "))
                   + name(widget) + QStringLiteral(" (reason %1)").arg(int(static_cast<QFocusEvent *>(event)->reason()));
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->spontaneous())
                break;
            line = QStringLiteral("key %1 (%2, modifiers %3) to ")
                       .arg(key->key(), 0, 16)
                       .arg(key->text())
                       .arg(int(key->modifiers()), 0, 16)
                   + name(widget);
            break;
        }
        case QEvent::MouseButtonPress:
            if (event->spontaneous())
                line = QStringLiteral("click on ") + name(widget);
            break;
        case QEvent::Show:
        case QEvent::Hide:
            if (widget->isWindow())
                line = (event->type() == QEvent::Show ? QStringLiteral("shown ") : QStringLiteral("hidden ")) + name(widget)
                       + (event->spontaneous() ? QStringLiteral(" by the desktop") : QString());
            break;
        default:
            break;
        }
        if (!line.isEmpty()) {
            m_under = line;
            note(line);
        }
        return false;
    }

private:
    static QString name(const QWidget *widget)
    {
        QString named = QString::fromLatin1(widget->metaObject()->className());
        if (!widget->objectName().isEmpty())
            named += QLatin1Char(' ') + widget->objectName();
        if (!widget->isWindow())
            named += QStringLiteral(" in ") + QString::fromLatin1(widget->window()->metaObject()->className());
        return named;
    }

    void note(const QString &line)
    {
        m_lines.append(QStringLiteral("%1 ms  ").arg(m_clock.elapsed(), 7) + line);
        if (m_lines.size() > kKept)
            m_lines.removeFirst();
    }

    static constexpr qsizetype kKept = 80;
    QElapsedTimer m_clock;
    QStringList m_lines;
    QString m_under;
};

} // namespace
