#pragma once

#include "optionvalues.h"

#include <MdlRegistory.h>

#include <QDialog>
#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class MarginPicture;

// "オプション": the program options, the print position of every sheet of the open style and
// the user-given names of the free items. Applying changes the records in memory only; the
// options reach the registry at the program's end.
class frmOption final : public QDialog
{
    Q_OBJECT

public:
    explicit frmOption(QWidget *parent = nullptr);
    ~frmOption() override;

    QTabWidget *tabOpt;
    std::array<QWidget *, 6> fraTabPage{};
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QPushButton *cmdApply;
    QPushButton *cmdHelp;

    // "全般"
    QCheckBox *chkEasySpr;
    QCheckBox *chkShowDataDblClick;
    QCheckBox *chkStartUpDlg;
    QCheckBox *chkPrtNashi;
    QCheckBox *chkSaveMessage;
    QCheckBox *chkShowEachPrintSheet;
    QCheckBox *chkCompareKihon;
    // "印刷種類"
    std::array<QRadioButton *, 4> optPrtType{};
    QCheckBox *chkPrtAutoZoom;
    QCheckBox *chkPrtBack;
    // "印刷位置"
    QComboBox *cboSheetName;
    std::array<QLineEdit *, 2> txtMargin{};   // 0 縦 (Y), 1 横 (X)
    QCheckBox *chkPrtMode;
    std::array<QLineEdit *, 2> txtPrtPosi{};  // 0 右 (PrtPosiX), 1 下 (PrtPosiY)
    MarginPicture *picMargin;
    // "デザイン"
    std::array<QLineEdit *, 3> txtCtrlMove{};
    // "データの場所": 0 data folder, 1 style folder, 2 default style file
    std::array<QLabel *, 3> lblPath{};
    std::array<QPushButton *, 3> cmdChange{};
    QCheckBox *chkOpenDlg;
    QCheckBox *chkSaveDlg;
    QCheckBox *chkOpenDlgStyle;
    QCheckBox *chkSaveDlgStyle;
    QCheckBox *chkSubSystemUseDefStyle;
    // "編集"
    std::array<QComboBox *, 4> cboKoumoku{};
    std::array<QLineEdit *, 4> txtKoumoku{};
    QPushButton *cmdChangeName;

    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void cmdChange_Click(int index);
    void cmdChangeName_Click();
    void cboSheetName_Click();
    void chkPrtMode_Click();
    void txtMargin_Entered(int index);
    void txtPrtPosi_Entered(int index);
    void txtCtrlMove_Entered(int index);

    // Whether leaving would throw away anything that 適用 or OK store: the dialog compares what
    // they would store now with what was stored as it opened or was last applied. Which sheet's
    // print position or which item's name it shows is only the view.
    Q_INVOKABLE bool holdsChanges() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct SheetWork final
    {
        QString name;
        double marginX = 0;
        double marginY = 0;
        qint32 prtMode = 0;
        double posX = 0;
        double posY = 0;
        qint32 orientation = 0;
        qint32 width = 0;
        qint32 height = 0;

        bool operator==(const SheetWork &) const = default;
    };

    // What 適用 and OK store, as the dialog shows it.
    struct Chosen final
    {
        AppOptions options;
        bool compareKihon = true;
        QList<SheetWork> sheets;
        ItemNameLists names;

        bool operator==(const Chosen &) const = default;
    };

    QWidget *buildGeneralPage();
    QWidget *buildPrintTypePage();
    QWidget *buildPositionPage();
    QWidget *buildDesignPage();
    QWidget *buildFolderPage();
    QWidget *buildEditPage();
    void loadValues();
    AppOptions chosenOptions() const;
    Chosen chosen() const;
    void apply();
    void chooseDefaultStyle();
    SheetWork *currentSheet();
    void redrawPicture();

    QList<SheetWork> m_sheets;
    ItemNameLists m_names;
    Chosen m_stored;
};
