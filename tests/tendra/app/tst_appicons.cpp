#include <MDIMain.h>
#include <appicons.h>
#include <commandbar.h>
#include <commandtable.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QToolBar>

#include <gtest/gtest.h>

// Every picture of the toolbars comes from the bundled theme and draws, so the program looks
// the same whatever the desktop's theme (no letter-in-a-box stand-ins, no missing SVG support).
TEST(AppIcons, EveryToolbarButtonHasABundledPicture)
{
    MDIMain window;
    const CommandBar &bar = window.commandBar();
    int checked = 0;
    for (const commands::Placement &toolbar : commands::toolbars()) {
        if (toolbar.id == commands::kColorToolbar)
            continue;  // the palette shows its colours
        for (const QString &id : toolbar.items) {
            const commands::ToolDef *def = commands::findTool(id);
            if (!def || def->kind == commands::ToolKind::Combo || def->kind == commands::ToolKind::TextBox)
                continue;
            const QIcon icon = bar.action(id)->icon();
            EXPECT_FALSE(commandIconName(id).isEmpty()) << id.toStdString();
            EXPECT_EQ(icon.name(), commandIconName(id)) << id.toStdString();
            const QImage picture = icon.pixmap(22, 22).toImage();
            ASSERT_FALSE(picture.isNull()) << id.toStdString();
            // Something is drawn: not every pixel transparent.
            bool drawn = false;
            for (int y = 0; y < picture.height() && !drawn; ++y)
                for (int x = 0; x < picture.width() && !drawn; ++x)
                    drawn = qAlpha(picture.pixel(x, y)) > 0;
            EXPECT_TRUE(drawn) << id.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 50);
}

TEST(AppIcons, EveryWindowCarriesTheProgramsIcon)
{
    installAppIcons();
    const QIcon program = QGuiApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    EXPECT_FALSE(program.pixmap(32, 32).isNull());
    QWidget documentWindow;  // no icon of its own
    EXPECT_EQ(documentWindow.windowIcon().cacheKey(), program.cacheKey());
}
