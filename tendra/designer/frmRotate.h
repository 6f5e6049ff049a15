#pragma once

// The two dialogs after a scan (スキャナーから取り込んだ画像の設定): both turn the scanned
// picture by 90, 180 or 270 degrees while a preview shows it. frmRotate, for a page's
// background picture, also asks for the zoom (automatic or a percentage) and the margins;
// frmRotate2, for a picture item, asks for the item's scale setting. The turns are applied to
// the picture at once and accumulate.

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class RotatePreview;

class frmRotateBase : public QDialog
{
    Q_OBJECT

public:
    bool pbCancel = true;
    QRadioButton *optAn[3] = {};
    const QImage &picture() const { return m_picture; }

protected:
    frmRotateBase(const QImage &picture, QWidget *owner);
    QWidget *rotationFrame();
    QWidget *previewArea();
    // OK and キャンセル; OK is the default (pressed by Enter) when `okIsDefault`.
    QWidget *buttons(bool okIsDefault);
    void turn(int index);

    QImage m_picture;
    RotatePreview *m_preview = nullptr;
};

class frmRotate final : public frmRotateBase
{
    Q_OBJECT

public:
    explicit frmRotate(const QImage &picture, QWidget *owner = nullptr);

    bool pbAutoZoom = true;
    float psngZoom = 100;
    qint32 plngMarginX = 0;
    qint32 plngMarginY = 0;

    QRadioButton *opt[2] = {};
    QLineEdit *txtZoom = nullptr;
    QLineEdit *txtMargin[2] = {};

    void done(int result) override;
};

class frmRotate2 final : public frmRotateBase
{
    Q_OBJECT

public:
    explicit frmRotate2(const QImage &picture, QWidget *owner = nullptr);

    qint32 plngPicZoom = 0;
    QComboBox *cboZoom = nullptr;

    void done(int result) override;
};
