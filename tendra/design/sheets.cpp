/*
 * Fills and names the program-wide sheet collection and loads the resource texts that go with it.
 * CreateDefaultStyle rebuilds the collection through Add, which names a sheet and files it under a
 * key separate from that name.
 */
#include "sheets.h"

#include <resstrings.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace design {

QString collectionMissingItemMessage()
{
    return QStringLiteral("プロシージャの呼び出し、または引数が不正です。");
}

QString collectionDuplicateKeyMessage()
{
    return QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。");
}

CDesignSheet::CDesignSheet()
{
    DPages.Add(1);
}


qint32 CDesignSheet::PrtPosiX() const
{
    return wholeTwips(m_prtPosiX);
}

qint32 CDesignSheet::PrtPosiY() const
{
    return wholeTwips(m_prtPosiY);
}

// Looks at the sheets' names, not their keys; gaps are filled, so シート1 and シート3 give シート2.
QString CDesignSheets::CreateName() const
{
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("シート") + QString::number(n);
        bool used = false;
        for (const CDesignSheet &sheet : m_sheets) {
            if (sheet.Name.compare(candidate, Qt::CaseInsensitive) == 0) {
                used = true;
                break;
            }
        }
        if (!used)
            return candidate;
    }
}

// The key is not taken from the name: a sheet added without one is reached by position only, and
// changing Name later leaves the key as it was.
CDesignSheet *CDesignSheets::Add(std::optional<CDesignSheet> sheet, int position, const QString &key,
                                 const QString &name)
{
    CDesignSheet added;
    if (sheet) {
        added = std::move(*sheet);
        if (!name.isEmpty())
            added.Name = name;
    } else {
        added.Name = name.isEmpty() ? CreateName() : name;
    }
    return m_sheets.insert(std::move(added), position, key);
}

CDesignSheets &gobjDesignSheets()
{
    static CDesignSheets sheets;
    return sheets;
}

QStringList defaultSheetNames()
{
    // The titles of documents 0 to 4; the blanks after the numbers of the first two are
    // full-width.
    QStringList names;
    for (int id = 10; id <= 14; ++id)
        names.append(LoadResString(id));
    return names;
}

QStringList mainShNoCaptions()
{
    QStringList captions;
    // Caption n has the id 4050 + n.
    for (int id = 4050; id <= 4063; ++id)
        captions.append(LoadResString(id));
    return captions;
}

void CreateDefaultStyle()
{
    CDesignSheets &sheets = gobjDesignSheets();
    // Without this a second call would find the five keys in use and its sheets would be refused.
    // Pointers to earlier sheets end here.
    sheets.Clear();
    // The name doubles as the key, so Item(name) finds the sheet; position 0 appends, which keeps
    // the order.
    for (const QString &name : defaultSheetNames())
        sheets.Add(std::nullopt, 0, name, name);
}

} // namespace design

QString &gstrCurrentSheet()
{
    static QString name;
    return name;
}
