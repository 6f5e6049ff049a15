#include "typedentry.h"

#include <QComboBox>
#include <QLineEdit>

namespace widgets {

namespace {

// The watch of a box is its child of this name.
constexpr const char *kWatchName = "_tendra_typed_entry";

// The entry of one box: whether the clerk changed it, and what takes it as it ends. Each taker
// is a connection to its context, so that a window that cuts itself off from its children as it is
// taken down (the box's focus leaving on the way) takes nothing in its half-destroyed state.
class TypedEntry final : public QObject
{
    Q_OBJECT

public:
    explicit TypedEntry(QLineEdit *box) : QObject(box), m_box(box)
    {
        setObjectName(QString::fromLatin1(kWatchName));
        connect(box, &QLineEdit::textEdited, this, [this] { m_typed = true; });
        // A choice from a drop-down's list puts its text in the drop-down's box as the program
        // would: it is the clerk's all the same.
        if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box)
            connect(combo, &QComboBox::activated, this, [this] { m_typed = true; });
        connect(box, &QLineEdit::editingFinished, this, &TypedEntry::ended);
    }

    static TypedEntry *of(const QLineEdit *box)
    {
        return box ? static_cast<TypedEntry *>(box->findChild<QObject *>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly))
                   : nullptr;
    }

    bool typed() const { return m_typed || m_box->isModified(); }

    void add(const QObject *context, std::function<void()> taken)
    {
        connect(this, &TypedEntry::entryTaken, context, std::move(taken));
    }

Q_SIGNALS:
    void entryTaken();

private:
    void ended()
    {
        if (!typed())
            return;
        m_typed = false;
        m_box->setModified(false);
        Q_EMIT entryTaken();
    }

    QLineEdit *m_box;
    bool m_typed = false;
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
