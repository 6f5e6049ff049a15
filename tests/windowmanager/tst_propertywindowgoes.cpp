// The designer's property window lives and dies with the designer: every way the designer goes
// away takes it off the desktop, as the window manager lists the windows, and the program no
// longer counts it as shown nor lists it in its ウィンドウ menu.

#include "clerk.h"

#include <commandbar.h>
#include <designerlink.h>
#include <designerwiring.h>

#include <designerhost.h>
#include <designerstate.h>
#include <frmDesign.h>
#include <frmProperty.h>
#include <mdlDesign.h>

#include "shellfixture.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// The property window's caption: ﾌﾟﾛﾊﾟﾃｨ, or what it shows the properties of (シートのプロパティ).
bool isPropertyCaption(const QString &caption)
{
    return caption.contains(QStringLiteral("プロパティ")) || caption.contains(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"));
}

// The output of an X client run on the tests' display.
QString xOutput(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xprop"), arguments);
    if (!process.waitForFinished(desktop::patience()))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The windows the window manager manages (its window list): their ids and captions.
QList<std::pair<WId, QString>> managedWindows()
{
    QList<std::pair<WId, QString>> windows;
    const QString list = xOutput({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(list); match.hasNext();) {
        const QString number = match.next().captured();
        const QString name = xOutput({QStringLiteral("-id"), number, QStringLiteral("_NET_WM_NAME")});
        const qsizetype first = name.indexOf(QLatin1Char('"'));
        const qsizetype last = name.lastIndexOf(QLatin1Char('"'));
        windows.append({WId(number.toULongLong(nullptr, 16)), first >= 0 && last > first ? name.mid(first + 1, last - first - 1) : QString()});
    }
    return windows;
}

// Whether the window manager lists `window`, or any window captioned as a property window.
bool listedByTheWindowManager(WId window)
{
    for (const auto &[id, caption] : managedWindows()) {
        if (id == window || isPropertyCaption(caption))
            return true;
    }
    return false;
}

QString managedCaptions()
{
    QStringList captions;
    for (const auto &window : managedWindows())
        captions << window.second;
    return captions.join(QStringLiteral(", "));
}

// How the designer goes away, each as the program does it when the clerk asks for it.
enum class Going {
    CloseBox,            // its frame's close box
    CloseBoxMaximised,   // the same, maximised over the area
    CloseBoxBesidePane,  // the same, standing beside the pane
    Deleted,             // the window deleted with no close before it
    NewData,             // 新規作成: every window but the pane goes
    OtherStyle,          // another style opened (the default one)
    PanePage,            // the pane switched to its documents' page
    PaneClosed,          // the pane closed, which closes every window
    Quit,                // 終了
    Toolbar,             // its toolbar's 閉じる, clicked
    WhileHidden,         // closed while the print preview hid the tool windows, which then come back
    HiddenBySheet,       // closed while the special-input sheet hid the property window
};

struct Case
{
    const char *name;
    Going way;
};

const Case kCases[] = {
    {"CloseBox", Going::CloseBox},     {"CloseBoxMaximised", Going::CloseBoxMaximised},
    {"CloseBoxBesidePane", Going::CloseBoxBesidePane},
    {"Deleted", Going::Deleted},       {"NewData", Going::NewData},
    {"OtherStyle", Going::OtherStyle}, {"PanePage", Going::PanePage},
    {"PaneClosed", Going::PaneClosed}, {"Quit", Going::Quit},
    {"Toolbar", Going::Toolbar},       {"WhileHidden", Going::WhileHidden},
    {"HiddenBySheet", Going::HiddenBySheet},
};

class PropertyWindowGoes : public DocumentsFixture, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        desktop::requireDesktop();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            GTEST_SKIP() << "xprop (x11-utils) reads the window manager's list and is not installed";
        m_started = true;
        DocumentsFixture::SetUp();
        InstallDesigner();
    }
    void TearDown() override
    {
        if (!m_started)
            return;
        for (frmDesign *window : frmDesign::openWindows())
            delete window;
        DocumentsFixture::TearDown();
        setDesignerLink(nullptr);
        setDesignerHost(nullptr);
        design::gobjDesignSheets().Clear();
        designer::designerState() = {};
    }

    // A designer on the pane's design page, with the property window shown beside it.
    frmDesign *openDesigner(Going way)
    {
        if (design::gobjDesignSheets().Count() == 0)
            design::gobjDesignSheets().Add(std::nullopt, 0, QStringLiteral("A"), QStringLiteral("A"));
        frmMenu::instance()->selectPage(1);
        frmMenu::instance()->chkShowSideSheet->setChecked(way == Going::CloseBoxBesidePane);
        mdlDesign::OpenSheetDesigner(design::gobjDesignSheets().Item(1)->Name);
        frmDesign *form = designer::designerState().gobjDesignForm;
        if (!form)
            return nullptr;
        if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()); frame && way == Going::CloseBoxMaximised)
            frame->showMaximized();
        m_main->DispatchCommand(QStringLiteral("IDM_MNUVIEWPRO"));
        return form;
    }

    bool m_started = false;
};

} // namespace

TEST_P(PropertyWindowGoes, WithTheDesigner)
{
    const Going way = GetParam().way;
    QPointer<frmDesign> form = openDesigner(way);
    ASSERT_NE(form, nullptr);
    const QString designCaption = form->windowTitle();
    ASSERT_NE(frmProperty::instance(), nullptr);
    const WId property = frmProperty::instance()->winId();
    ASSERT_TRUE(QTest::qWaitFor([property] { return listedByTheWindowManager(property); }, desktop::patience()))
        << "the property window never came up; listed: " << managedCaptions().toStdString();
    // The caption is read as the window manager shows it, so that a property window of another
    // make would be seen too.
    ASSERT_TRUE(isPropertyCaption(managedCaptions())) << managedCaptions().toStdString();
    ASSERT_TRUE(shellState().gbPropertyShown);

    auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    switch (way) {
    case Going::CloseBox:
    case Going::CloseBoxMaximised:
    case Going::CloseBoxBesidePane: frame->close(); break;
    case Going::Deleted: delete frame; break;
    case Going::NewData: NewDataFile(); break;
    case Going::OtherStyle: OpenDefaultStyle(); break;
    case Going::PanePage: frmMenu::instance()->selectPage(0); break;
    case Going::PaneClosed: closePane(); break;
    case Going::Quit: m_main->DispatchCommand(QStringLiteral("IDM_MNUFILEEXIT")); break;
    case Going::Toolbar: {
        QWidget *button = nullptr;
        for (QToolBar *bar : form->findChildren<QToolBar *>())
            for (QAction *action : bar->actions())
                if (action->objectName() == QStringLiteral("close"))
                    button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // The property window stands where it was last put; the clerk moves it off the button.
        const QRect place(button->mapToGlobal(QPoint()), button->size());
        frmProperty *window = frmProperty::instance();
        if (window->frameGeometry().intersects(place)) {
            window->move(place.right() + 100, place.top());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->frameGeometry().intersects(place); }, desktop::patience()));
        }
        click(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form || !form->isVisible(); }, desktop::patience())) << "the click closed nothing";
        break;
    }
    case Going::HiddenBySheet:
        designerLink().hidePropertyWindow();
        frame->close();
        break;
    case Going::WhileHidden:
        designerLink().setToolWindowsVisible(false);
        frame->close();
        designerLink().setToolWindowsVisible(true);
        break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    // Switching the pane's page keeps the designer, and the window goes all the same: it
    // belongs to the design page.
    if (way != Going::PanePage)
        EXPECT_TRUE(!form || !form->isVisible()) << "the designer is still open";
    EXPECT_EQ(frmProperty::instance(), nullptr);
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->inherits("frmProperty") && window->isVisible()) << "a property window is still shown";
    EXPECT_FALSE(shellState().gbPropertyShown) << "表示 → プロパティウィンドウ still counts it as shown";
    if (QMenu *list = m_main->commandBar().menu(QStringLiteral("IDM_MNUWINDOW"))) {
        for (const QAction *entry : list->actions()) {
            EXPECT_FALSE(isPropertyCaption(entry->text())) << entry->text().toStdString();
            if (way != Going::PanePage)
                EXPECT_NE(entry->text(), designCaption);
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([property] { return !listedByTheWindowManager(property); }, desktop::patience()))
        << "the window manager still lists the property window: " << managedCaptions().toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWay, PropertyWindowGoes, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) { return std::string(info.param.name); });
