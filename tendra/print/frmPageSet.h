#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace print {

// "ページ設定": paper size, paper source and orientation of the current printer of the
// print-dialog control, and the margins it keeps. The margin tab shows the kept margins and OK
// keeps what it shows; nothing prints with them.
class frmPageSet final : public QDialog
{
    Q_OBJECT

public:
    explicit frmPageSet(QWidget *owner = nullptr);

    bool Edit() const { return m_edit; }

    QTabWidget *tabPage;
    QComboBox *cboPaper;
    QComboBox *cboSource;
    QRadioButton *optPortrait;
    QRadioButton *optLandscape;
    // 0 上, 1 下, 2 左, 3 右
    std::array<QLineEdit *, 4> txtMargin{};
    QPushButton *cmdReset;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void cmdOK_Click();
    void cmdReset_Click();
    // What is said of a margin the box refuses as it is left (out of 0 to 100 mm); empty: taken.
    static QString marginRefusal(const QString &text);
    // What leaving a margin box does with what it took: a text that is no number becomes 12.7.
    void checkMargin(int index);
    // A margin in hundredths of a millimetre as a box shows it in millimetres ("12.7"), and the
    // margin a box's number stands for.
    static QString marginText(qint32 hundredths);
    static qint32 marginValue(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    bool m_edit = false;
    int m_guide = -1;  // the margin whose guide line the page picture shows
};

} // namespace print
