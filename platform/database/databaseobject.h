#pragma once

// The objects a host hands to the converter library where a Windows host handed DAO objects:
// an open database of this layer, and the workspace it came from, each wrapped in a QObject so
// the library can hold a guarded reference to it. Any other object counts as holding none.
//
// The layer is one shared library that the program, the converter library and every host
// link: a class compiled into each of them separately would be a class of its own in each, and
// the library would refuse every object a host made.

#include "database.h"

#include <QObject>

namespace database {

class DatabaseObject final : public QObject
{
    Q_OBJECT

public:
    explicit DatabaseObject(Database database, QObject *parent = nullptr)
        : QObject(parent), m_database(std::move(database))
    {
    }

    const Database &database() const { return m_database; }
    // The host is done with the database; the library's queries on it fail from now on.
    void Close() { m_database.Close(); }

    // The database an object holds, or nullptr when it is none of ours.
    static const Database *of(const QObject *object)
    {
        const auto *wrapper = qobject_cast<const DatabaseObject *>(object);
        return wrapper ? &wrapper->m_database : nullptr;
    }

private:
    Database m_database;
};

class WorkspaceObject final : public QObject
{
    Q_OBJECT

public:
    explicit WorkspaceObject(const Workspace *workspace, QObject *parent = nullptr)
        : QObject(parent), m_workspace(workspace)
    {
    }

    static const Workspace *of(const QObject *object)
    {
        const auto *wrapper = qobject_cast<const WorkspaceObject *>(object);
        return wrapper ? wrapper->m_workspace : nullptr;
    }

private:
    const Workspace *m_workspace = nullptr;
};

} // namespace database
