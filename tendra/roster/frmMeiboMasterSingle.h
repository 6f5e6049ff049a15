#pragma once

// The single-person roster editor (職員名簿(単票入力)): one staff member as a form, paged in the
// roster's display order. It stores the member shown when it was changed, before every move and
// on OK, and has the roster window redisplay its grid after each store.

#include <QDialog>

class frmMeibomaster;
class QCheckBox;
class QComboBox;
class QLabel;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmMeiboMasterSingle : public QDialog
{
    Q_OBJECT
    // The close box stores, as OK; キャンセル and Esc throw away what was changed (reject asks).
    Q_CLASSINFO("leaving", "closeBoxKeeps")

public:
    frmMeiboMasterSingle(frmMeibomaster *ownerForm, int maxSyokus, int selectSyoku, QWidget *parent = nullptr);
    ~frmMeiboMasterSingle() override;

    int MaxSyokus() const { return m_max; }
    int SelectSyoku() const { return m_position; }
    bool changed() const { return m_changed; }

    // The navigation buttons 0 先頭, 1 前へ, 2 次へ, 3 最後, 4 行追加. The focus goes to the
    // first entry field after each, unless a date that is no date kept the person shown.
    void cmdMoveNo_Click(int index);
    void txtRecNo_Validate();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Tidies a code cell after an edit (qualification grid or trade grid).
    // A code that another row of the grid holds is refused at its cell, the row kept as it was.
    void codeCellEdited(QTableWidget *grid, int row);
    void validateDateField(int index);

    QLineEdit *txtMeibo[30] = {};  // only the indexes of the form exist
    QLineEdit *txtName[2] = {};
    QRadioButton *optSex[2] = {};
    QRadioButton *optJokin[2] = {};
    QCheckBox *chkResign = nullptr;
    QCheckBox *chkBunrui[9] = {};
    QComboBox *cboInp = nullptr;
    QTableWidget *vfaShikakuCode = nullptr;
    QTableWidget *vfaGyosyuCode = nullptr;
    QTableWidget *vfaLicence = nullptr;
    QLabel *lblSennin = nullptr;
    QLineEdit *txtRecNo = nullptr;
    QLabel *lblRows = nullptr;
    QPushButton *cmdMoveNo[5] = {};

    // Every way out (OK, キャンセル, the close box, Esc) first takes out a person this editor
    // added that holds nothing.
    void done(int result) override;
    // キャンセル and Esc throw away what was changed in the person shown: the clerk is asked
    // first, and keeps working on いいえ. The close box comes here once it has stored.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The key rules of the three grids, and clicks on their headings.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMember();
    void storeMember();
    // The person shown as the selected row of the roster's grid.
    void selectRosterRow();
    // Stores what was changed; false (and the clerk told why) while a date holds no date, so
    // that the person is neither left nor stored with the typed text lost.
    bool storeIfChanged();
    bool datesAreDates();
    // What a navigation button does; false when a date that is no date kept the person shown.
    bool page(int index);
    // Stores the person shown and shows the one at `position`; false when a date that is no
    // date kept the person shown.
    bool moveTo(int position);
    // A person this editor added (行追加, or 次へ at the end answered with はい) that holds
    // nothing is taken out of the roster again when the clerk leaves it: Enter taken for the
    // question's はい, or 行追加 clicked once too often, leaves no nameless staff record.
    bool isUntouchedAddition() const;
    void takeBackUntouchedAddition();
    void markChanged();
    void openSikakuPicker();
    void openGyosyuPicker();
    void openSennin();
    // What is said of a code typed into `row` of a code grid that it refuses; empty: taken.
    QString codeRefusal(QTableWidget *grid, int row, const QString &typed) const;
    // A code as the grid keeps it: zero-padded to its digits.
    QString codeText(QTableWidget *grid, const QString &typed) const;
    bool gridKey(QTableWidget *grid, const QKeyEvent *key);
    bool headingClicked(QTableWidget *grid, const QMouseEvent *mouse);
    // Opens the entry of a cell (from the grid's first entry row and column on).
    void startEntry(QTableWidget *grid, int row, int column);

    frmMeibomaster *m_owner;
    int m_max;
    int m_position;
    bool m_changed = false;
    bool m_loading = false;
    int m_added = 0;  // the position of the last person this editor added; 0 none
};
