/*
 * Turns the fit check's report into a tree of sheets, pages and entries above an OK/Cancel
 * question. The constructor does all the work and copies the texts into the tree items, so the
 * report may go once it returns; the answer is the dialog's accepted or rejected result.
 */
#include "unfittextsdialog.h"

#include "textcheck.h"

#include <msgbox.h>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace print {

UnfitTextsDialog::UnfitTextsDialog(const QList<UnfitSheetReport> &report, QWidget *parent)
    : QDialog(parent)
{
    msgbox::installJapaneseTranslations();
    setWindowTitle(QStringLiteral("印刷"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("次の欄は文字が枠に収まりません。"), this));
    m_list = new QTreeWidget(this);
    m_list->setHeaderHidden(true);
    m_list->setColumnCount(1);
    m_list->setRootIsDecorated(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Without focus the list can't take the keyboard from the buttons, so Enter reaches the
    // default one.
    m_list->setFocusPolicy(Qt::NoFocus);
    for (const UnfitSheetReport &sheet : report) {
        auto *sheetItem = new QTreeWidgetItem(m_list, {QStringLiteral("「%1」").arg(sheet.sheet)});
        for (const UnfitPageReport &page : sheet.pages) {
            auto *pageItem = new QTreeWidgetItem(sheetItem, {QStringLiteral("%1ページ").arg(page.page)});
            for (const QString &entry : page.entries)
                new QTreeWidgetItem(pageItem, {entry});
        }
    }
    // Has to follow the loops, as it expands the items already in the tree.
    m_list->expandAll();
    // The column is as wide as its longest entry and not tied to the view, so a long entry scrolls
    // sideways.
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    layout->addWidget(m_list, 1);
    layout->addWidget(new QLabel(QStringLiteral("このまま印刷しますか？"), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A question as a message box asks it: Enter answers OK.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(560, 420);
}

} // namespace print
