#pragma once

// The property sheet (ﾌﾟﾛﾊﾟﾃｨ): a small modeless tool window listing the rows of the current
// selection kind (the sheet or the designer's reference item) with their values. A first click
// on a value only selects its cell; the next click or key opens the row's editor. A refused
// value keeps the editor open with the refused text.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class frmDesign;

class frmProperty final : public QWidget
{
    Q_OBJECT

public:
    // The one instance: made on first use, shown modeless with the main window as owner.
    static frmProperty *showFor(QWidget *owner);
    static frmProperty *instance();
    static void closeInstance();

    explicit frmProperty(QWidget *owner = nullptr);
    ~frmProperty() override;

    // Refills caption, rows and values for gbytSelectedKind and the current page.
    void ShowProperty();
    // Applies one edited value; false after the refusal was shown.
    bool ChangeData(const QString &rowId, QString &text);
    // The value cell of a row (the designer's font tools write the new value here).
    void setRowValue(const QString &rowId, const QString &value);
    QString rowValue(const QString &rowId) const;

    // Editing as the grid does it: the click or key on a cell, the editor's text, its commit.
    void EditCurrentValue(int row, int column);
    QWidget *editor() const { return m_editor; }
    void setEditorText(const QString &text);
    bool commitEditor();
    void cancelEditor();

    QTableWidget *faProperty = nullptr;
    QPushButton *cmdLoad = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    // A command of another window (a menu, a tool) ends the entry: the value is taken and the
    // editor stays open, to go on with once the windows the command opens close.
    void takeEntry();
    // Applies `text` to the row's items as an ended entry does; false after the refusal was said.
    bool applyValue(const QString &rowId, QString text);
    void afterApplied();
    QString editorText() const;
    void FillRows(int kind);
    void FillValues();
    void openEditor(int row);
    void placeLoadButton();
    void savePlacement();
    int rowOf(const QString &rowId) const;

    // What an entry was typed for: the designer window, its sheet and page, and the selection.
    struct EditSource
    {
        QPointer<frmDesign> form;
        QString sheet;
        int page = 0;
        int kind = 0;
        int itemKind = 0;
        int itemIndex = 0;
        bool operator==(const EditSource &) const = default;
    };
    EditSource editSource() const;

    QStringList m_fontList;
    QWidget *m_editor = nullptr;
    int m_editRow = -1;
    EditSource m_editSource;
    QString mstrOldValue;
    bool mbKeyTyped = false;
    // What the row shows once a command of the designer took the entry, the editor left open.
    std::optional<QString> m_takenShown;
    int mlngLastCol = -1;
    int mlngLastRow = -1;
    bool m_filling = false;
};
