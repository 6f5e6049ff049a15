#include "typedentry.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace widgets {

namespace {

// The watch of a box is its child of this name.
constexpr const char *kWatchName = "_tendra_typed_entry";

// The entry of one box: the text the clerk met there, whether the clerk changed it since, and
// what takes it as it ends. Each taker is a connection to its context, so that a window that
// cuts itself off from its children as it is taken down (the box's focus leaving on the way)
// takes nothing in its half-destroyed state.
class TypedEntry final : public QObject
{
    Q_OBJECT

public:
    explicit TypedEntry(QLineEdit *box) : QObject(box), m_box(box), m_met(box->text())
    {
        setObjectName(QString::fromLatin1(kWatchName));
        connect(box, &QLineEdit::textEdited, this, [this] {
            m_changePending = false;
            m_edited = true;
        });
        connect(box, &QLineEdit::textChanged, this, &TypedEntry::changed);
        box->installEventFilter(this);
        // A choice from a drop-down's list puts its text in the drop-down's box as the program
        // would, just before it says so: it is the clerk's all the same.
        if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box) {
            connect(combo, &QComboBox::activated, this, [this] {
                m_changePending = false;
                m_chosen = true;
            });
            // The drop-down hands its keys to its box by a direct call, past the box's filters.
            combo->installEventFilter(this);
        }
        connect(box, &QLineEdit::editingFinished, this, &TypedEntry::ended);
    }

    static TypedEntry *of(const QLineEdit *box)
    {
        return box ? static_cast<TypedEntry *>(box->findChild<QObject *>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly))
                   : nullptr;
    }

    // A box whose text the clerk typed, pasted, cut, undid or chose back to the one met there
    // holds no entry. A value the window's own code marks as the clerk's (a date picked into the
    // box: setModified) is one whatever its text.
    bool typed() const
    {
        if (clean())
            return m_marked || m_box->isModified();
        return m_marked || m_box->text() != met();
    }

    void add(const QObject *context, std::function<void()> taken)
    {
        connect(this, &TypedEntry::entryTaken, context, std::move(taken));
    }

Q_SIGNALS:
    void entryTaken();

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The window's mark is seen before the clerk's first change, from which on the box's own
        // modified state follows the clerk's changes and undoes.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Drop:
        case QEvent::ContextMenu:
            if (clean() && m_box->isModified())
                m_marked = true;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool clean() const { return !m_edited && !m_chosen; }
    QString met() const { return m_changePending ? m_pendingText : m_met; }

    // A text put into a box the clerk has not changed is what the clerk meets there, unless the
    // clerk's own change follows in the same call: a drop-down's choice from its list (said
    // after its text is in), or a key whose handler before this watch set the box's text (a
    // length refused). So it counts from the next turn of the event loop on, or as the entry ends.
    void changed()
    {
        if (!clean())
            return;
        m_pendingText = m_box->text();
        m_marked = false;
        if (m_changePending)
            return;
        m_changePending = true;
        QMetaObject::invokeMethod(this, [this] { settle(); }, Qt::QueuedConnection);
    }

    void settle()
    {
        if (!m_changePending)
            return;
        m_changePending = false;
        m_met = m_pendingText;
    }

    void ended()
    {
        settle();
        const bool take = typed();
        m_edited = m_chosen = m_marked = false;
        m_met = m_box->text();
        // The clerk's undo history stays; the box holds no change of the clerk's from here.
        m_box->setModified(false);
        if (take)
            Q_EMIT entryTaken();
    }

    QLineEdit *m_box;
    QString m_met;  // the text the clerk met: the window's, or the one last taken
    QString m_pendingText;
    bool m_changePending = false;
    bool m_edited = false;
    bool m_chosen = false;
    bool m_marked = false;
};

} // namespace

void takeTypedEntry(QLineEdit *box, const QObject *context, std::function<void()> taken)
{
    if (!box || !taken)
        return;
    TypedEntry *entry = TypedEntry::of(box);
    if (!entry)
        entry = new TypedEntry(box);
    entry->add(context ? context : box, std::move(taken));
}

bool entryTyped(const QLineEdit *box)
{
    if (const TypedEntry *entry = TypedEntry::of(box))
        return entry->typed();
    return box && box->isModified();
}

} // namespace widgets

#include "typedentry.moc"
