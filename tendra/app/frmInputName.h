#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for a file name: the proposal comes in wholly selected; OK refuses an empty name and
// an extension alone.
class frmInputName final : public QDialog
{
    Q_OBJECT

public:
    explicit frmInputName(QWidget *parent = nullptr);

    void setFormCaption(const QString &caption);
    void setLabelCaption(const QString &text);
    void setFileName(const QString &name);
    QString FileName() const { return m_fileName; }
    bool Canceled() const { return m_canceled; }
    QLineEdit *textBox() const { return m_text; }

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_label;
    QLineEdit *m_text;
    QString m_fileName;
    bool m_canceled = false;
};

// Whether a typed name is refused: empty, or only one of the program's file extensions.
bool IsEmptyFileName(const QString &text);
