#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QStatusBar;
class QToolBar;

namespace print {

// "印刷プレビュー": the pages of the current sheet as they will print, on a picture of the
// printer's paper size, with paging, zoom from 20 % to 200 %, the print type, the page set-up
// and printing. A top-level window; the main window hides while it is open.
class frmPreviewSheet final : public QWidget
{
    Q_OBJECT

public:
    explicit frmPreviewSheet(QWidget *parent = nullptr);
    ~frmPreviewSheet() override;

    qint16 mintCurpage = 1;
    float msngPrevZoom = 100;

    // The picture at the printer's page size and zoom 100; it draws nothing.
    void SetPic();
    void Form_Resize();

    // The toolbar's buttons by key ("print", "pageset", "page0" ... "page3", "zoom0",
    // "zoom1", "close"); a click runs the button's action.
    QAction *button(const QString &key) const;
    void buttonClick(const QString &key);

    qint16 previewPageCount() const { return m_pageCount; }
    // The design page the current preview page starts with.
    qint32 firstDesignPage() const;
    // Panel 1 and 2 of the status bar.
    QString pageText() const;
    QString zoomText() const;
    // The picture as drawn last (tests, screenshots).
    QImage picture() const;

    // Stands in for the modal page set-up (tests): true when it was closed with OK.
    static std::function<bool(QWidget *owner)> &pageSetupRunner();

    QToolBar *tlb;
    QFrame *fra;
    QComboBox *cboPrtType;
    QScrollArea *vpPrev;
    QLabel *picPrev;
    QStatusBar *stsBar;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildToolbar();
    void ChangeZoom(bool zoomIn);
    void ShowPageSetup();
    void redraw();
    void drawPage();
    void setPageButtons();
    void printTypeChosen(int index);
    void finishSetUp();

    QLabel *m_pagePanel;
    QLabel *m_zoomPanel;
    qint16 m_pageCount = 1;
    double m_baseWidth = 0;   // twips at 100 %
    double m_baseHeight = 0;
    bool m_dragging = false;
    QPoint m_dragStart;
};

} // namespace print
