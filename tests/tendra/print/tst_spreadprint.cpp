#include "printfixture.h"

#include <frmSpread.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace print;

class SpreadPrint : public PrintRunTest
{
};

// What the user types into the special-input sheet prints in the data boxes that refer to
// its cells, through the whole print run into a PDF.
TEST_F(SpreadPrint, TypedCellPrintsInTheDataBoxThatRefersToIt)
{
    gtSpreadOptions() = SpreadOptions{20, 5, 0};
    ResetSpreadCells();
    frmSpread window(SpreadHost{}, m_dir.filePath(QStringLiteral("editsp.fxn")));
    ASSERT_TRUE(window.InitGrid());
    window.show();
    widgets::SpreadGrid *grid = window.grid();
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QApplication::sendEvent(grid, &press);
    auto *editor = grid->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("ABC"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    // The window closes before printing: printing reads the matrix, not the grid.
    window.close();

    design::CDesignSheet *sheet = currentSheet(QStringLiteral("特殊"), 11);
    sheet->ShType = 0;
    design::CDataPrintStyle box;
    box.Move(1440, 1440, 5000, 500);
    box.shNo = 23;
    box.CellPosText = QStringLiteral("A1");
    box.Font.Name = QStringLiteral("ＭＳ 明朝");
    box.Font.SIZE = 12;
    box.Reduce = 2;
    sheet->DPages.Item(1)->Datas.Append(box);
    SetPrinterPaper();
    SyncPrinterWithDialog();
    PrintCurrentSheet();

    ASSERT_TRUE(QFile::exists(m_pdf));
    EXPECT_TRUE(pdfText(1).contains(QStringLiteral("ABC"))) << pdfText(1).toStdString();
}
