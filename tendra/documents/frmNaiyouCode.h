#pragma once

// The content-code picker (希望する工事の内容　コード表): the letter codes of the kinds of
// work per work type on three tabs. A click on a code writes it into the desired-work grid at
// the cell last entered there, lets that window store and check it, and moves on to the next
// cell.

#include <QDialog>
#include <QPointer>

class QTabBar;
class QTableWidget;
class frmKibou;

class frmNaiyouCode : public QDialog
{
    Q_OBJECT

public:
    explicit frmNaiyouCode(frmKibou *kibou, QWidget *parent = nullptr);
    ~frmNaiyouCode() override;

    // Shows page 0-2.
    void showCodePage(int page);
    int currentPage() const { return m_page; }
    // A click on a cell of the code table (row 1 is the first code row).
    void clickCell(int row, int column);

    QTabBar *tabCode = nullptr;
    QTableWidget *faCode = nullptr;

private:
    void FillCodeTable();

    QPointer<frmKibou> m_kibou;
    int m_page = 0;
};
