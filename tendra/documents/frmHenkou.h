#pragma once

// The entry window of document 8, the change notice (変更届): the header of the notice, the
// company's postal code, address, trade name and representative, eight change-item flags,
// ten change rows in a grid and the attached documents. Fields store into gtChangeNotice when
// their entry is committed (the addressee into the application form, which shares it).

#include "documentwindow.h"

#include <array>

struct EraDate;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmHenkou : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frmHenkou(QWidget *parent = nullptr);
    ~frmHenkou() override;

    void InitComboList();
    void Change_OtherName();
    long fncCut();
    long fncCopy();
    long fncPaste();
    long fncDelete();
    void cmdSansho_Click();
    // The date dialog for change row `row` (1-10).

    std::array<QLineEdit *, 17> txtInp{};
    std::array<QCheckBox *, 8> chkHenko{};
    QComboBox *cboInp = nullptr;
    widgets::SpreadGrid *ssHenkou = nullptr;
    QPushButton *cmdSansho = nullptr;
    std::array<QLabel *, 2> lblEra{};

protected:
    void activated(bool first) override;
    void commitPendingEdit() override;
    bool mayClose() override;
    bool fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers) override;

private:
    void buildPage();
    void showRecord();
    void storeField(int index);
    void storeDate(int index, const EraDate &date);
    void storeTitle();
    void cellChanged(int row, int column);
    bool gridKey(int key, Qt::KeyboardModifiers modifiers);
    QWidget *nextOf(QWidget *field) const;
    QWidget *previousOf(QWidget *field) const;
    void focusField(QWidget *field);
    void focusGrid();

    QList<QWidget *> m_order;
};
