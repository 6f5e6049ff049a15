/*
 * Splits names, postal codes, phone numbers and addresses into their stored parts, and manages
 * three database slots. The open and close functions share openInto() and closeSlot(), which work
 * on a Slot: a getter and setter for the reference others read, plus the owner of an object made
 * here. The three slots open through one workspace, made on the first open that finds none and
 * dropped by CloseClicksDB().
 */
#include "mdlClicksDB.h"

#include <FileControl.h>
#include <libraryhooks.h>
#include <mdlFileExist.h>
#include <resstrings.h>

#include <databaseobject.h>
#include <sjis.h>

#include <QPointer>

#include <memory>

namespace fintrans {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

// Trimmed of half-width and full-width blanks.
QString trimmedBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text.at(first)))
        ++first;
    while (last > first && isBlank(text.at(last - 1)))
        --last;
    return text.mid(first, last - first);
}

// Accepts ASCII digits only; the callers narrow their text first so that full-width digits count
// too.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void SplitName(const QString &fullName, QString &familyName, QString &givenName)
{
    // The outputs are cleared before the input is read, so neither of them may be the same object
    // as the input.
    familyName.clear();
    givenName.clear();
    qsizetype blank = -1;
    for (qsizetype i = 0; i < fullName.size() && blank < 0; ++i) {
        if (isBlank(fullName.at(i)))
            blank = i;
    }
    if (blank < 0) {
        familyName = fullName;
        return;
    }
    // A name that begins with a blank gets an empty family name, and the rest becomes the given
    // name.
    familyName = trimmedBlanks(fullName.left(blank));
    givenName = trimmedBlanks(fullName.mid(blank));
}

void SplitZipCode(const QString &zipCode, QString &first, QString &second)
{
    first.clear();
    second.clear();
    const QString code = sjis::toNarrow(zipCode);
    if (code.isEmpty())
        return;
    first = code.left(3);
    if (code.size() < 4)
        return;
    // Both 123-4567 and 1234567 end up with 4567 as the second part; a second separator in a row
    // would stay in it.
    QString rest = code.mid(3);
    if (!isDigit(rest.at(0)))
        rest.remove(0, 1);
    second = rest.left(4);
}

void SplitTelNo(const QString &phone, QString &part1, QString &part2, QString &part3)
{
    part1.clear();
    part2.clear();
    part3.clear();
    QString rest = sjis::toNarrow(phone);
    if (rest.isEmpty())
        return;
    // Filled from the end: 03-1234-5678 gives 5678, then 1234, then 03.
    QString *parts[] = {&part3, &part2, &part1};
    const int limits[] = {4, 4, 5};
    for (int p = 0; p < 3; ++p) {
        // A group that filled up to its limit leaves its separator behind; without this the next
        // group would meet it first and stay empty.
        if (!rest.isEmpty() && !isDigit(rest.back()))
            rest.chop(1);
        while (!rest.isEmpty() && parts[p]->size() < limits[p]) {
            const QChar c = rest.back();
            rest.chop(1);
            if (!isDigit(c))
                break;
            parts[p]->prepend(c);
        }
    }
}

void SplitAddress(const QString &address, QString &prefecture, QString &rest)
{
    prefecture.clear();
    rest = address;
    // The prefecture names of the string table, Hokkaido (23201) to Okinawa (23247).
    for (int n = 1; n <= 47; ++n) {
        const QString name = resString(23200 + n);
        // An empty name is skipped because startsWith() accepts an empty text for any address.
        if (!name.isEmpty() && address.startsWith(name)) {
            prefecture = name;
            rest = address.mid(name.size());
            return;
        }
    }
}

namespace {

// A slot holds a guarded reference: the host's object or one these routines made, which they
// own until the slot lets go of it.
struct Slot final
{
    QObject *(*get)();
    void (*set)(QObject *);
    std::unique_ptr<QObject> &owned;
};

std::unique_ptr<QObject> &ownedWorkspace()
{
    static std::unique_ptr<QObject> object;
    return object;
}

QPointer<QObject> &subSlot()
{
    static QPointer<QObject> object;
    return object;
}

// Each Id has its own static object, so the three slots do not share an owner.
template<int Id>
std::unique_ptr<QObject> &ownedDatabase()
{
    static std::unique_ptr<QObject> object;
    return object;
}

Slot clicksSlot()
{
    return {[] { return converterSettings().gobjClicksDatabase.data(); },
            [](QObject *db) { converterSettings().gobjClicksDatabase = db; }, ownedDatabase<0>()};
}

Slot zaimuSlot()
{
    return {[] { return zaimuDatabase(); }, [](QObject *db) { setZaimuDatabase(db); }, ownedDatabase<1>()};
}

Slot subDatabaseSlot()
{
    return {[] { return subSlot().data(); }, [](QObject *db) { subSlot() = db; }, ownedDatabase<2>()};
}

// Opens through the Clicks workspace, which is made (from the program's database workspace)
// when there is none. A failed open leaves the Clicks slot as it was and empties the others.
bool openInto(const Slot &slot, const QString &path, bool emptyOnFailure)
{
    // Returns before any change, so a missing path leaves the slot as it is, even with
    // emptyOnFailure.
    if (!PathExists(path))
        return false;
    ConverterSettings &settings = converterSettings();
    if (!settings.gobjClicksWorkspace) {
        const database::Workspace *engine = database::defaultWorkspace();
        if (!engine)
            return false;
        ownedWorkspace() = std::make_unique<database::WorkspaceObject>(engine);
        settings.gobjClicksWorkspace = ownedWorkspace().get();
    }
    const database::Workspace *workspace = database::WorkspaceObject::of(settings.gobjClicksWorkspace.data());
    Result<database::Database> db = workspace ? workspace->OpenDatabase(path)
                                              : Result<database::Database>(fail(QStringLiteral("no workspace")));
    if (!db) {
        if (emptyOnFailure) {
            slot.set(nullptr);
            slot.owned.reset();
        }
        return false;
    }
    auto object = std::make_unique<database::DatabaseObject>(std::move(*db));
    // The slot points to the new object before the assignment to owned destroys the previous one,
    // so it does not refer to a deleted object in between.
    slot.set(object.get());
    slot.owned = std::move(object);
    return true;
}

bool closeSlot(const Slot &slot)
{
    if (!slot.get())
        return false;
    // An object the host put in is merely let go; reset() deletes just what openInto() made.
    slot.set(nullptr);
    slot.owned.reset();
    return true;
}

} // namespace

bool OpenClicksDB(const QString &path)
{
    return openInto(clicksSlot(), path, false);
}

bool OpenZaimuDB(const QString &path)
{
    return openInto(zaimuSlot(), path, true);
}

bool OpenSubDB(const QString &path)
{
    return openInto(subDatabaseSlot(), path, true);
}

bool CloseClicksDB()
{
    // With nothing in the slot the workspace is kept as well.
    if (!closeSlot(clicksSlot()))
        return false;
    converterSettings().gobjClicksWorkspace = nullptr;
    ownedWorkspace().reset();
    return true;
}

bool CloseZaimuDB()
{
    return closeSlot(zaimuSlot());
}

bool CloseSubDB()
{
    return closeSlot(subDatabaseSlot());
}

QObject *subDatabase()
{
    return subSlot().data();
}

} // namespace fintrans
