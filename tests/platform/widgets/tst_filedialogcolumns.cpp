#include <filedialogcolumns.h>

#include <testsupport.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A folder listed in Qt's own file dialog, in its detail view.
struct ListedFolder final
{
    QString folder = testsupport::freshFolder(QStringLiteral("filedialogcolumns"));
    std::unique_ptr<QFileDialog> dialog;
    QTreeView *view = nullptr;

    ListedFolder()
    {
        // A size that needs more room than the dialog's own "128.88 GB" and a long name.
        QFile file(folder + QStringLiteral("/入札書類作成ファイルの長い名前の会社データ令和七年度.tns"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(360028));
        file.close();
        dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("open"), folder);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setViewMode(QFileDialog::Detail);
        dialog->resize(1000, 500);
        dialog->show();
        view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        EXPECT_TRUE(view);
        EXPECT_TRUE(QTest::qWaitFor([this] { return view && view->model()->rowCount(view->rootIndex()) == 1; }, 20000));
    }

    // What a column's texts need (QTreeView keeps its own override protected).
    int needed(int column) const { return static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(column); }

    bool columnsWhole() const
    {
        for (int column = 0; column < view->header()->count(); ++column)
            if (view->columnWidth(column) < needed(column))
                return false;
        return true;
    }
};

TEST(FileDialogColumns, SizeTypeAndNameAreWholeOnceTheFolderIsListed)
{
    widgets::installFileDialogColumnFit();
    widgets::installFileDialogColumnFit();   // once is enough; twice changes nothing
    ListedFolder listed;
    ASSERT_TRUE(listed.view);
    EXPECT_TRUE(QTest::qWaitFor([&listed] { return listed.columnsWhole(); }, 20000))
        << "size " << listed.view->columnWidth(1) << " of " << listed.needed(1) << ", type "
        << listed.view->columnWidth(2) << " of " << listed.needed(2) << ", name "
        << listed.view->columnWidth(0) << " of " << listed.needed(0);
}

} // namespace
