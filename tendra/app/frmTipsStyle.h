#pragma once

#include <QDialog>

class QCheckBox;

// "書式の変更": the tip shown after a style file was loaded.
class frmTipsStyle final : public QDialog
{
    Q_OBJECT
    // Its caller keeps the choice of its check box however the tip is closed.
    Q_CLASSINFO("leaving", "keeps")

public:
    explicit frmTipsStyle(QWidget *parent = nullptr);
    // 1 when "do not show again" is checked, else 0.
    int InvisibleMessage() const;
    QCheckBox *checkBox() const { return m_invisible; }

private:
    QCheckBox *m_invisible;
};
