#pragma once

// The table dialog (表簡易作成ダイアログ): rows and columns of the table, optionally fixed row
// height and column width in centimetres, and optionally the top-left cell of the special-input
// sheet the table's data boxes refer to. The results are read after exec().

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;

class frmEasySpr final : public QDialog
{
    Q_OBJECT

public:
    explicit frmEasySpr(QWidget *owner = nullptr);

    bool pbCancel = true;
    qint32 plngSprRow = 0;
    qint32 plngSprCol = 0;
    float psngSprRowH = 0;
    float psngSprColW = 0;
    QString pstrDtAlpha;
    qint32 plngDtRow = 0;
    QString pstrDtPitch;
    // The two check boxes (gbQuickTableRefSheet, gbQuickTableSetSizes).
    bool refersToSheet() const;
    bool setsSizes() const;

    QLineEdit *txt[2] = {};
    QCheckBox *chk[2] = {};
    QLineEdit *txtSansho = nullptr;
    QLineEdit *txtRow = nullptr;
    QLineEdit *txtCol = nullptr;

    void cmdOK_Click();
    // The number boxes' key rule and their focus behaviour.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switchPart(int index, bool on);
    void leaveBox(QLineEdit *box);

    QGroupBox *m_referencePart = nullptr;
    QGroupBox *m_sizePart = nullptr;
};
