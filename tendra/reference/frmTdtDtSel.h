#pragma once

// The item selection of the review-data import: a tree of the documents, the items of the
// chosen one with check boxes, the source of the staff roster. OK stores the choice in
// gtImportSelection and copies the chosen items from the review data set.

#include <MdlRegistory.h>

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmTdtDtSel final : public QDialog
{
    Q_OBJECT

public:
    explicit frmTdtDtSel(QWidget *parent = nullptr);

    // Fills the list with the items of tree node `node` (1-6); any other number leaves it empty.
    void Init_Lsv(int node);
    // The node whose list is shown (0 before the first one).
    int shownNode() const { return m_shownNode; }
    // The working copy of the choices, as the list's marks were last stored.
    const ImportSelection &workingSelection() const { return m_work; }
    // Whether leaving would throw away a choice: the marks of every node (the shown list's as
    // they stand) and the roster's source, against those the dialog opened with. Which node's
    // list is shown is only the view.
    Q_INVOKABLE bool holdsChanges() const;

    QLabel *lbl = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QTreeWidget *ssTrv = nullptr;
    QListWidget *lstV = nullptr;
    QGroupBox *fra = nullptr;
    std::array<QRadioButton *, 2> optMeibo{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdAllSel = nullptr;
    QPushButton *cmdAllCancel = nullptr;

private:
    void InitTree();
    void ssTrv_NodeClick(QTreeWidgetItem *node);
    void StoreListChecks(int node);
    // The working copy with the shown list's marks and the roster's source as they stand.
    ImportSelection chosen() const;
    void SaveSelection();
    void cmdOK_Click();
    void setAllChecks(bool checked);

    ImportSelection m_work;
    ImportSelection m_opened;
    int m_shownNode = 0;
};
