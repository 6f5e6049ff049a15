#pragma once

// Settings kept per user, as the registry would keep them under
// HKEY_CURRENT_USER\SOFTWARE\<maker>\<application>\<section>: one INI file per maker and
// application below the user's config folder (<config>/<maker>/<application>.ini), the
// section as INI group, values as strings. Failures are never reported to the user.

#include <QString>
#include <QStringList>

namespace settings {

class Store final
{
public:
    Store(const QString &maker, const QString &application);

    // The value, or `defaultValue` when it is missing.
    QString read(const QString &section, const QString &name, const QString &defaultValue = QString()) const;
    bool write(const QString &section, const QString &name, const QString &value);
    bool remove(const QString &section, const QString &name);
    bool removeSection(const QString &section);
    QStringList names(const QString &section) const;
    bool contains(const QString &section, const QString &name) const;

    QString filePath() const;

private:
    QString m_maker;
    QString m_application;
};

// While a batch is open on a thread, that thread's writes and removals go to one open file per
// store and reach the disk once, when the last open batch ends (each write alone is a whole
// safe save of the file): a window that stores many values as it closes, or the program as it
// ends, writes each file once. What a batch holds is read back by every store of the process
// at once.
class WriteBatch final
{
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch &) = delete;
    WriteBatch &operator=(const WriteBatch &) = delete;
};

// Booleans are stored as "True" / "False"; reading accepts any letter case.
QString boolText(bool value);
bool textBool(const QString &text, bool defaultValue);

} // namespace settings
