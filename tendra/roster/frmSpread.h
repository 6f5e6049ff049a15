#pragma once

// The prefecture special-input sheet window: a free grid of text cells mirrored into the
// program-wide matrix that printing reads. The shell drives it through its public members and
// learns of changes through `changed`.

#include <result.h>

#include <QRgb>
#include <QWidget>

#include <functional>

class QLineEdit;
class QStatusBar;
class QToolBar;
struct SpreadSheetFile;

namespace widgets {
class SpreadGrid;
}

// What the window needs of the main window; empty members do nothing.
struct SpreadHost final
{
    std::function<void(int state)> applyCommandState;
    std::function<void(bool enabled)> enableEditCommands;
    std::function<void(const QString &id, bool enabled)> setToolEnabled;
    std::function<void(const QPoint &globalPos)> showGridPopup;
    std::function<void(const QString &caption)> addWindowListEntry;
    std::function<void(const QString &caption)> removeWindowListEntry;
    std::function<bool()> largeFonts;
    std::function<double()> fontScale;
    // Hides the designer's property window (it stays counted as shown).
    std::function<void()> hidePropertyWindow;
};

class frmSpread : public QWidget
{
    Q_OBJECT

public:
    explicit frmSpread(const SpreadHost &host, const QString &workFile, QWidget *parent = nullptr);
    ~frmSpread() override;

    static QString Tag() { return QStringLiteral("SPREAD"); }
    static QString captionFor(const QString &fileName);

    // Finishes the opening: the working file when there is one, else a new sheet. False when
    // the grid could not be made (the window should then close).
    bool openWindow();

    bool InitGrid();
    void NewGrid();
    void ShowData();
    bool StoreAllData();
    bool StoreData(const QString &text, int column, int row);  // 1-based, as the grid counts
    void FormatGridLen();
    void ChangeColor(QRgb color);
    void InsertRow();
    void AddRow();
    void DeleteRow();
    void InsertCol();
    void AddCol();
    void DeleteCol();
    int fncCut();
    int fncCopy();
    int fncPaste();
    int fncDelete();
    void SelectAll();
    void ChangeSize(double factor);

    // The whole sheet (texts, colours, sizes) to and from a file of the sheet's layout.
    SpreadSheetFile sheetFile() const;
    Result<> saveToFile(const QString &path) const;
    // Loads into the grid, then rebuilds the matrix from it; nothing changes on a failure.
    Result<> loadFromFile(const QString &path);
    // Saves to the working file; the shell's save commands copy that file.
    Result<> saveWorkFile() const;

    void setFileCaption(const QString &fileName);
    // The window became the active one: paste by the clipboard, the sheet's command state.
    void Form_Activate();
    widgets::SpreadGrid *grid() const { return ssGrid; }

Q_SIGNALS:
    void changed();   // the sheet has changes not in a saved file
    void unloaded();  // the window saved its working file and closes

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Span final
    {
        int first = 0;  // 0-based
        int count = 0;
    };
    Span selectedSpan(bool rows) const;
    bool gridActive() const;
    QLineEdit *cellEditor() const;
    void applySheet(const SpreadSheetFile &sheet);
    void relabelColumns();
    void paintNew(bool rows, int first, int count);
    void moveAfterEnter();
    void rowColumnCommandsFor(int row, int column);
    void rightClick(int row, int column, const QPoint &globalPos);
    void markChanged();

    SpreadHost m_host;
    QString m_workFile;
    QString m_caption;
    bool m_gridReady = false;
    bool m_applyingSizes = false;
    QToolBar *tlb = nullptr;
    widgets::SpreadGrid *ssGrid = nullptr;
    QStatusBar *stsBar = nullptr;
};
