/*
 * Keeps catalogues in a list that is searched from the front by exact file name. Add refuses a
 * name that Item already finds, and it leaves the analysis to the caller.
 */
#include "SSIndexFiles.h"

namespace fintrans {

SSIndexFile *SSIndexFiles::Add(const QString &fileName)
{
    if (fileName.isEmpty() || Item(fileName))
        return nullptr;
    auto file = std::make_shared<SSIndexFile>();
    file->setFileName(fileName);
    m_files.append(file);
    // The list owns the catalogue; the plain pointer is good while the entry stays in it.
    return file.get();
}

SSIndexFile *SSIndexFiles::Item(const QString &fileName) const
{
    for (const auto &file : m_files) {
        if (file->FileName() == fileName)
            return file.get();
    }
    return nullptr;
}

SSIndexFile *SSIndexFiles::Item(qsizetype position) const
{
    if (position < 1 || position > m_files.size())
        return nullptr;
    return m_files.at(position - 1).get();
}

bool SSIndexFiles::Remove(const QString &fileName)
{
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        if (m_files.at(i)->FileName() == fileName) {
            m_files.removeAt(i);
            return true;
        }
    }
    return false;
}

} // namespace fintrans
