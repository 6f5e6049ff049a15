#include "settingsstore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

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

} // namespace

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
    QSettings settings(filePath(), QSettings::IniFormat);
    {
        Section group(settings, section);
        settings.setValue(group.key(name), value);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool Store::remove(const QString &section, const QString &name)
{
    if (name.isEmpty())
        return false;
    QSettings settings(filePath(), QSettings::IniFormat);
    {
        Section group(settings, section);
        const QString key = group.key(name);
        if (!settings.contains(key))
            return false;
        settings.remove(key);
    }
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool Store::removeSection(const QString &section)
{
    if (section.isEmpty())
        return false;
    QSettings settings(filePath(), QSettings::IniFormat);
    const QString group = matching(settings.childGroups(), section);
    if (!settings.childGroups().contains(group))
        return false;
    settings.remove(group);
    settings.sync();
    return settings.status() == QSettings::NoError;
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
