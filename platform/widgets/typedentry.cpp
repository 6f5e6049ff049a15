#include "typedentry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPointer>

namespace widgets {

namespace {

// The watch of a box is its child of this name.
constexpr const char *kWatchName = "_tendra_typed_entry";

// The entry of one box: whether the clerk changed it, and what takes it as it ends.
class TypedEntry final : public QObject
{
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
        m_takers.append({const_cast<QObject *>(context), std::move(taken)});
    }

private:
    void ended()
    {
        if (!typed())
            return;
        m_typed = false;
        m_box->setModified(false);
        const QPointer<TypedEntry> self(this);
        const QList<Taker> takers = m_takers;
        for (const Taker &taker : takers) {
            if (!self)
                return;
            if (taker.context)
                taker.taken();
        }
    }

    struct Taker
    {
        QPointer<QObject> context;
        std::function<void()> taken;
    };

    QLineEdit *m_box;
    QList<Taker> m_takers;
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
