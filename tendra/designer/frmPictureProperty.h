#pragma once

// The background-picture settings (背景図の書式設定) of one design page: zoom in percent and
// the left and top offsets in millimetres, or removing the picture. And the small choice of how
// a picture item's picture is loaded (読込方法の選択): from a file or from the scanner.

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace design {
struct CDesignPage;
}

class frmPictureProperty final : public QDialog
{
    Q_OBJECT

public:
    // The page may be missing (no designer window): OK and delete then change nothing.
    frmPictureProperty(design::CDesignPage *page, QWidget *owner = nullptr);

    QLineEdit *txtZoom = nullptr;
    QLineEdit *txtMargin[2] = {};
    // True after OK or a confirmed delete (the caller marks the style changed).
    bool changed() const { return m_changed; }

    void cmdOK_Click();
    void cmdDeletePicture_Click();

private:
    design::CDesignPage *m_page;
    bool m_changed = false;
};

class frmSelLoadWay final : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelLoadWay(QWidget *owner = nullptr);

    bool pbCancel = true;
    bool pbSelLoad = true;
    QRadioButton *optLoad[2] = {};
};
