#pragma once

// The entry window of document 4, 様式３-３ 希望工事内容: per bureau (grid rows 3-12) and
// work type the letter codes of the kinds of work wished for (columns 1-40), and above the
// grid the two work ratios. Codes outside a work type's letters and codes repeated within a
// work type are warned about but stored. Rows and columns are numbered as on the form.

#include "documentwindow.h"

#include <QPointer>

#include <array>

class QLineEdit;
class frmNaiyouCode;

class frmKibou : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmKibou(QWidget *parent = nullptr);
    ~frmKibou() override;

    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    // Stores and checks one grid cell exactly as after typing (the code picker calls it).
    void ssKibou_Change(int col, int row);
    void showCodePicker();
    frmNaiyouCode *codePicker() const;

    // The cell last entered (the picker writes there).
    int mlngCol = 1;
    int mlngRow = 3;

    widgets::SpreadGrid *ssKibou = nullptr;
    std::array<QLineEdit *, 2> txtHiritu{};

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutGrid();
    void showData();
    void leaveRatio(int index);
    void enterCell(int newRow, int newColumn, bool *cancel);
    bool gridHasFocus() const;

    QPointer<frmNaiyouCode> m_picker;
};
