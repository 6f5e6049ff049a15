#pragma once

// The entry window of document 9, the attached table of the change notice (変更届別表): the
// applicant's name and ten registrations (bureau, kind of work, certification date, contractor
// code) in one grid. Every cell stores into gtAttachedTable when its value changes.

#include "documentwindow.h"

class QLineEdit;

class frmBetu : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmBetu(QWidget *parent = nullptr);
    ~frmBetu() override;

    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    void SelectAll();

    // The double-click of a date cell: the date dialog for grid row `row` (2-11).

    QLineEdit *txtName = nullptr;
    widgets::SpreadGrid *sprTourokuData = nullptr;

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;

private:
    void showRecord();
    void storeName();
    void cellChanged(int row, int column);
    void leaveCell(int row, int column, int newRow, int newColumn, bool *cancel);
};
