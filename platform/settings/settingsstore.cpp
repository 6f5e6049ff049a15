#include "settingsstore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <map>
#include <memory>

namespace settings {

namespace {

// Makers and applications name a file; a '/' or a bare "." / ".." must not lead elsewhere.
QString fileName(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.replace(QChar(0), QLatin1Char('_'));
    if (safe.isEmpty() || safe == QLatin1String(".") || safe == QLatin1String(".."))
        safe.prepend(QLatin1Char('_'));
    return safe;
}

// The registry finds sections and value names in any letter case; QSettings matches exactly.
// An existing entry of another case is therefore the one that is read and overwritten.
QString matching(const QStringList &existing, const QString &wanted)
{
    if (existing.contains(wanted))
        return wanted;
    for (const QString &name : existing) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return wanted;
}

class Section final
{
public:
    Section(QSettings &settings, const QString &section) : m_settings(settings)
    {
        if (!section.isEmpty())
            m_settings.beginGroup(matching(m_settings.childGroups(), section));
    }
    ~Section()
    {
        while (!m_settings.group().isEmpty())
            m_settings.endGroup();
    }
    QString key(const QString &name) const { return matching(m_settings.childKeys(), name); }

private:
    QSettings &m_settings;
};

// A value hand-edited without quotes and holding commas comes back from QSettings as a list.
QString text(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// The files the open batches of this thread keep open, by path.
struct OpenBatch final
{
    int depth = 0;
    std::map<QString, std::unique_ptr<QSettings>> files;
};

thread_local OpenBatch openBatch;

// The file to change: the one a batch keeps open, or one of its own that is written at once.
class Changing final
{
public:
    explicit Changing(const QString &path)
    {
        if (openBatch.depth == 0) {
            m_own = std::make_unique<QSettings>(path, QSettings::IniFormat);
            m_settings = m_own.get();
            return;
        }
        std::unique_ptr<QSettings> &kept = openBatch.files[path];
        if (!kept)
            kept = std::make_unique<QSettings>(path, QSettings::IniFormat);
        m_settings = kept.get();
    }

    QSettings &operator*() const { return *m_settings; }

    // Writes the change now, unless a batch writes it as it ends.
    bool done() const
    {
        if (!m_own)
            return m_settings->status() == QSettings::NoError;
        m_own->sync();
        return m_own->status() == QSettings::NoError;
    }

private:
    std::unique_ptr<QSettings> m_own;
    QSettings *m_settings = nullptr;
};

} // namespace

WriteBatch::WriteBatch()
{
    ++openBatch.depth;
}

WriteBatch::~WriteBatch()
{
    if (--openBatch.depth > 0)
        return;
    for (auto &[path, file] : openBatch.files)
        file->sync();
    openBatch.files.clear();
}

Store::Store(const QString &maker, const QString &application) : m_maker(maker), m_application(application) {}

QString Store::filePath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + fileName(m_maker) + QLatin1Char('/') + fileName(m_application) + QLatin1String(".ini");
}

QString Store::read(const QString &section, const QString &name, const QString &defaultValue) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return defaultValue;
    Section group(settings, section);
    const QString key = group.key(name);
    if (!settings.contains(key))
        return defaultValue;
    return text(settings.value(key));
}

bool Store::write(const QString &section, const QString &name, const QString &value)
{
    if (name.isEmpty())
        return false;
    const Changing file(filePath());
    {
        Section group(*file, section);
        (*file).setValue(group.key(name), value);
    }
    return file.done();
}

bool Store::remove(const QString &section, const QString &name)
{
    if (name.isEmpty())
        return false;
    const Changing file(filePath());
    {
        Section group(*file, section);
        const QString key = group.key(name);
        if (!(*file).contains(key))
            return false;
        (*file).remove(key);
    }
    return file.done();
}

bool Store::removeSection(const QString &section)
{
    if (section.isEmpty())
        return false;
    const Changing file(filePath());
    const QString group = matching((*file).childGroups(), section);
    if (!(*file).childGroups().contains(group))
        return false;
    (*file).remove(group);
    return file.done();
}

QStringList Store::names(const QString &section) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    Section group(settings, section);
    return settings.childKeys();
}

bool Store::contains(const QString &section, const QString &name) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    Section group(settings, section);
    return settings.contains(group.key(name));
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool textBool(const QString &text, bool defaultValue)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

} // namespace settings
