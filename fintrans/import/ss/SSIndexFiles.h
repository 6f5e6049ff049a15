#pragma once

// Analysed catalogues keyed by their file name, compared exactly.

#include "SSIndexFile.h"

#include <QList>

#include <memory>

namespace fintrans {

class SSIndexFiles final
{
public:
    // A new, not yet analysed catalogue of that name; nullptr when the name is empty or
    // already present.
    SSIndexFile *Add(const QString &fileName);

    // By file name (exact comparison) or by 1-based position; nullptr when there is none.
    SSIndexFile *Item(const QString &fileName) const;
    SSIndexFile *Item(qsizetype position) const;

    qsizetype Count() const { return m_files.size(); }
    bool Remove(const QString &fileName);
    void Clear() { m_files.clear(); }

private:
    QList<std::shared_ptr<SSIndexFile>> m_files;
};

} // namespace fintrans
