#include "sheets.h"

#include <QStringList>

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
    // The blanks after the numbers of the first two names are full-width.
    return {QStringLiteral("様式１　　一般競争（指名競争）参加資格審査申請書（建設工事）"),
            QStringLiteral("様式２　　工事分割内訳表"),
            QStringLiteral("様式３-１ 業態調書－親子会社に関する調書"),
            QStringLiteral("様式３-２ 業態調書－有資格技術職員内訳"),
            QStringLiteral("様式３-３ 業態調書－希望工事内容")};
}

QStringList mainShNoCaptions()
{
    return {QStringLiteral("工事分割内訳表"), QStringLiteral("営業所一覧表"), QStringLiteral("職員名簿"),
            QStringLiteral("職員名簿（技術者）"), QStringLiteral("職員名簿（専任）"), QStringLiteral("職員名簿（役員）"),
            QStringLiteral("職員名簿（経営）"), QStringLiteral("職員名簿（事務）"), QStringLiteral("職員名簿（分類１）"),
            QStringLiteral("職員名簿（分類２）"), QStringLiteral("職員名簿（分類３）"), QStringLiteral("都道府県特殊入力"),
            QStringLiteral("提出先リスト"), QStringLiteral("一般競争参加資格審査申請書(福岡県)")};
}

void CreateDefaultStyle()
{
    CDesignSheets &sheets = gobjDesignSheets();
    sheets.Clear();
    for (const QString &name : defaultSheetNames())
        sheets.Add(std::nullopt, 0, name, name);
}

} // namespace design
