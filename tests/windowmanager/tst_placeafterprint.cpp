// The first key after printing goes where the clerk was. In 様式１ the clerk clicks into 提出先,
// types 「ABCD」 and moves the cursor two to the left, then takes a print command of the main
// window (its button on the toolbar, or its entry of the ファイル menu by the access keys) and
// leaves every window that opens: by Esc, by キャンセル, by its close box, or by going on to the
// next one (the preview, its page set-up and its own print, the receiver choice with the message
// it may give, the print dialog, a whole print into a PDF file). Then one key is typed: it goes
// in at the cursor (「ABxCD」), never into the next box (郵便番号, where the keys went when the
// main window hidden behind the preview was shown again) and never over the whole text (which
// the document window selects as a box gets the keys).

#include "clerk.h"
#include "desktopfixture.h"
#include "entrywalk.h"
#include "menudialogs.h"
#include "placewalk.h"

#include <commandbar.h>
#include <commandtable.h>
#include <frmMenu.h>
#include <printlink.h>

#include <frmPreviewSheet.h>
#include <frmPrintMultiSel.h>
#include <frmSelectReceiver.h>
#include <frmSinsei.h>
#include <msgbox.h>
#include <printdialogcontrol.h>
#include <printjobs.h>
#include <printsheet.h>
#include <sheets.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// How the clerk starts the command: its button on the main window's toolbar, or its entry of the
// ファイル menu by the access keys; or the clerk opens the menu and leaves it by Esc.
enum class Via { Toolbar, Menu, MenuLeft };

enum class Act {
    Esc,
    Cancel,       // its キャンセル button
    Ok,           // its OK button
    CloseBox,
    Return,       // a message's default button, the print dialog's 印刷
    Several,      // the print selection: every chosen sheet at once
    NoList,       // the receiver choice: 提出先リストを使用しない by its access key
    PreviewPrint, // the preview's toolbar: 印刷, 設定, 閉じる
    PreviewSetup,
    PreviewClose,
};

// A window the clerk meets on the way, known by its class, and what the clerk does there.
struct Move
{
    const char *window;
    Act act;
    // What the window shows before the clerk acts, beyond having the keys.
    bool (*shows)(QWidget *window) = nullptr;
};

struct PrintPath
{
    const char *what;
    const char *command;  // IDM_MNUFILEPREV or IDM_MNUFILEPRINT
    Via via;
    QList<Move> moves;
    bool prints = false;  // the way ends in pages printed into the PDF file
};

constexpr const char *kPreview = "IDM_MNUFILEPREV";
constexpr const char *kPrint = "IDM_MNUFILEPRINT";
constexpr const char *kSelection = "print::frmSelEachPrintSheet";
constexpr const char *kPreviewWindow = "print::frmPreviewSheet";
constexpr const char *kPageSetup = "print::frmPageSet";
constexpr const char *kPrintSelection = "print::frmPrintMultiSel";
constexpr const char *kReceiver = "print::frmSelectReceiver";
constexpr const char *kPrintDialog = "QPrintDialog";
constexpr const char *kMessage = "QMessageBox";

// The clerk's move at one window, as a way of its own.
QList<Move> at(const char *window, Act act)
{
    return {{window, act}};
}

// The preview's paths when `preview`, else the print command's.
QList<PrintPath> printPaths(bool preview)
{
    const QList<Move> previewOpens = at(kSelection, Act::Ok);
    const QList<Move> previewPrints = previewOpens + at(kPreviewWindow, Act::PreviewPrint);
    const QList<Move> closed = at(kPreviewWindow, Act::PreviewClose);
    const QList<Move> closedByBox = at(kPreviewWindow, Act::CloseBox);
    const QList<Move> printChosen = at(kPrintSelection, Act::Ok);
    // Every chosen sheet at once, then OK once the choice shows.
    const QList<Move> several{{kPrintSelection, Act::Several},
                              {kPrintSelection, Act::Ok, [](QWidget *selection) {
                                   return static_cast<print::frmPrintMultiSel *>(selection)->optMulti->isChecked();
                               }}};
    // 提出先リストを使用しない by its access key, then OK. The key clicks the option a moment
    // after it gave it the keys: OK waits until it is chosen.
    const QList<Move> single{{kReceiver, Act::NoList},
                             {kReceiver, Act::Ok, [](QWidget *receiver) {
                                  return static_cast<print::frmSelectReceiver *>(receiver)->optSingle->isChecked();
                              }}};
    // The submission list asked for (the option the choice offers first) while no receiver of
    // the list is checked: the run is refused with a message.
    const QList<Move> refused = at(kReceiver, Act::Ok) + at(kMessage, Act::Return);
    if (preview) {
        return {
            // The preview, its selection and the preview itself left every way.
            {"preview, selection by Esc", kPreview, Via::Toolbar, at(kSelection, Act::Esc)},
            {"preview, selection by キャンセル", kPreview, Via::Menu, at(kSelection, Act::Cancel)},
            {"preview closed by 閉じる", kPreview, Via::Toolbar, previewOpens + closed},
            {"preview closed by its close box", kPreview, Via::Menu, previewOpens + closedByBox},
            {"preview, page set-up by Esc", kPreview, Via::Toolbar,
             previewOpens + at(kPreviewWindow, Act::PreviewSetup) + at(kPageSetup, Act::Esc) + closed},
            // The preview's own print, its dialogs left every way, the preview closed after.
            {"preview's print, receiver by Esc", kPreview, Via::Menu, previewPrints + at(kReceiver, Act::Esc) + closed},
            {"preview's print, receiver by キャンセル", kPreview, Via::Toolbar, previewPrints + at(kReceiver, Act::Cancel) + closedByBox},
            {"preview's print, receiver list refused", kPreview, Via::Toolbar, previewPrints + refused + closed},
            {"preview's print, print dialog by Esc", kPreview, Via::Toolbar, previewPrints + single + at(kPrintDialog, Act::Esc) + closed},
            {"preview's print, print dialog by キャンセル", kPreview, Via::Menu,
             previewPrints + single + at(kPrintDialog, Act::Cancel) + closedByBox},
            {"preview's print into the PDF", kPreview, Via::Toolbar, previewPrints + single + at(kPrintDialog, Act::Return) + closed, true},
        };
    }
    return {
        // The menu that holds the commands, opened and left.
        {"the ファイル menu left by Esc", kPrint, Via::MenuLeft, {}},
        // The print command, each window of its chain left every way.
        {"print, selection by Esc", kPrint, Via::Toolbar, at(kPrintSelection, Act::Esc)},
        {"print, selection by キャンセル", kPrint, Via::Menu, at(kPrintSelection, Act::Cancel)},
        {"print, selection by its close box", kPrint, Via::Toolbar, at(kPrintSelection, Act::CloseBox)},
        {"print, receiver by Esc", kPrint, Via::Menu, printChosen + at(kReceiver, Act::Esc)},
        {"print, receiver by キャンセル", kPrint, Via::Toolbar, printChosen + at(kReceiver, Act::Cancel)},
        {"print, receiver by its close box", kPrint, Via::Toolbar, printChosen + at(kReceiver, Act::CloseBox)},
        {"print, receiver list refused", kPrint, Via::Menu, printChosen + refused},
        {"print, print dialog by Esc", kPrint, Via::Toolbar, printChosen + single + at(kPrintDialog, Act::Esc)},
        {"print, print dialog by キャンセル", kPrint, Via::Menu, printChosen + single + at(kPrintDialog, Act::Cancel)},
        {"print, print dialog by its close box", kPrint, Via::Toolbar, printChosen + single + at(kPrintDialog, Act::CloseBox)},
        {"print into the PDF", kPrint, Via::Menu, printChosen + single + at(kPrintDialog, Act::Return), true},
        // Several sheets at once: the print dialog comes first, the receivers after it.
        {"print of several sheets, print dialog by Esc", kPrint, Via::Toolbar,
         several + at(kPrintDialog, Act::Esc)},
        {"print of several sheets, receiver by Esc", kPrint, Via::Menu,
         several + at(kPrintDialog, Act::Return) + at(kReceiver, Act::Esc)},
    };
}

QString classOf(const QWidget *widget)
{
    return widget ? QString::fromLatin1(widget->metaObject()->className()) : QString();
}

// A button of `window` whose caption begins with `caption`.
QPushButton *buttonOf(QWidget *window, const QString &caption)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->isVisible() && button->isEnabled() && button->text().remove(QLatin1Char('&')).startsWith(caption))
            return button;
    return nullptr;
}

// The text pdftotext reads from every page of `pdf`, its full-width letters made half-width and
// its blanks left out.
QString printedText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(desktop::patience()))
        return QString();
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).remove(blanks);
}

class PlaceAfterPrint : public DesktopDocumentsFixture
{
protected:
    void start() override
    {
        // A fresh install prints with the shipped style: the pane lists its sheets.
        gtOptions.DefStyleFile = QStringLiteral(TENDRA_SHIPPED_STYLE_DIR) + QStringLiteral("/統一様式.stn");
        gtOptions.PrtType = 0;
        gtOptions.PrtBack = false;
        gtOptions.PrtAutoZoom = false;
        DocumentsFixture::start();
        InstallPrintCommands(m_main.get());
    }

    void SetUp() override
    {
        DesktopDocumentsFixture::SetUp();
        if (!started())
            return;
        m_folder = testsupport::freshFolder(QStringLiteral("placeafterprint"));
        // The printer is the PDF file, as on a machine without a printer. The print dialog is the
        // toolkit's own, left and confirmed by the clerk's keys and clicks like every other window
        // (no runner stands in for it); it offers the file each path names.
        print::pdlg() = print::PrintDialogControl{};
        print::pdlg().deviceMode().deviceName = print::pdfPrinterName();
        print::printerObject() = print::DeviceMode{print::pdfPrinterName()};
        // The windows say what they say: the clerk reads it and goes on.
        msgbox::resetScript();
        waitForTheKeys();
    }

    void TearDown() override
    {
        if (began()) {
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *preview = qobject_cast<print::frmPreviewSheet *>(window))
                    delete preview;
            print::printHooks() = print::PrintHooks{};
            print::pdlg() = print::PrintDialogControl{};
            print::printerObject() = print::DeviceMode{print::pdfPrinterName()};
            // What the walk typed is no change to ask about as the program ends.
            msgbox::scriptAnswers({msgbox::vbNo});
            appState().gbDataChanged = false;
        }
        DesktopDocumentsFixture::TearDown();
        if (began()) {
            design::gobjDesignSheets().Clear();
            design::SetCurrentStyleFile(QString());
            gstrCurrentSheet().clear();
            print::resetPrintDataSource();
        }
    }

    // The clerk's hand on the window `move` names, which has the keys.
    static void act(QWidget *window, Act what)
    {
        const auto press = [window](const char *caption) {
            if (QPushButton *button = buttonOf(window, QString::fromUtf8(caption)))
                click(button);
            else
                ADD_FAILURE() << classOf(window).toStdString() << " offers no " << caption;
        };
        const auto previewButton = [window](const char *key) {
            auto *preview = qobject_cast<print::frmPreviewSheet *>(window);
            click(preview->tlb->widgetForAction(preview->button(QString::fromLatin1(key))));
        };
        switch (what) {
        case Act::Esc: keys({QStringLiteral("Escape")}); break;
        case Act::Cancel: press("キャンセル"); break;
        case Act::Ok: press("OK"); break;
        case Act::CloseBox: closeBox(); break;
        case Act::Return: keys({QStringLiteral("Return")}); break;
        case Act::Several: click(static_cast<print::frmPrintMultiSel *>(window)->optMulti); break;
        case Act::NoList: keys({QStringLiteral("alt+n")}); break;
        case Act::PreviewPrint: previewButton("print"); break;
        case Act::PreviewSetup: previewButton("pageset"); break;
        case Act::PreviewClose: previewButton("close"); break;
        }
    }

    // Walks `paths` from 提出先 of 様式１; the first path that loses the clerk's place ends the walk
    // (it has waited all the time the test has).
    void walk(const QList<PrintPath> &paths)
    {
        closingModals([] { ShowDocumentWindow(0); });
        auto *form = qobject_cast<frmSinsei *>(DocumentWindow(0));
        ASSERT_NE(form, nullptr);
        QLineEdit *box = form->field(11);  // 提出先
        ASSERT_NE(box, nullptr);
        CommandBar &bar = m_main->commandBar();
        for (const char *id : {kPreview, kPrint})
            ASSERT_TRUE(bar.isEnabled(QString::fromLatin1(id))) << id;
        QToolBar *toolbar = bar.toolbar(commands::kStandardToolbar);
        ASSERT_NE(toolbar, nullptr);

        int walked = 0;
        for (const PrintPath &path : paths) {
            const Typing typing = typingOfCase(walked);
            SCOPED_TRACE(std::string(path.what) + ", " + typingName(typing));
            const QString pdf = m_folder + QStringLiteral("/path%1.pdf").arg(++walked);
            print::pdlg().outputFileName = pdf;
            QPointer<QWidget> met;

            Clerk clerk;
            PlaceWalk walk(clerk, m_main.get(), box);
            // The clerk clicks into 提出先, types, and moves the cursor two to the left.
            clerk.then(QStringLiteral("the main window has the keys"), [&] { return ::hasTheKeys(m_main.get()) && box->isVisible(); },
                       [&] { click(box); });
            walk.typeText(QStringLiteral("ABCD"), 2);
            walk.thenOpen(QString::fromUtf8(path.what), [&] {
                if (path.via == Via::Toolbar) {
                    click(toolbar->widgetForAction(bar.action(QString::fromLatin1(path.command))));
                    return;
                }
                keys({QStringLiteral("alt+f")});
            });
            if (path.via == Via::MenuLeft) {
                clerk.then(QStringLiteral("the ファイル menu is open"),
                           [&] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
                           [&] { keys({QStringLiteral("Escape")}); });
                clerk.then(QStringLiteral("the menu bar has the keys"),
                           [&] { return !QApplication::activePopupWidget() && qobject_cast<QMenuBar *>(QApplication::focusWidget()); },
                           [&] { keys({QStringLiteral("Escape")}); });
            }
            if (path.via == Via::Menu) {
                clerk.then(QStringLiteral("the ファイル menu is open"),
                           [&] {
                               auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                               return open && open->isVisible() && open->actions().contains(bar.action(QString::fromLatin1(path.command)));
                           },
                           [&] { keys({QString(accessKey(bar.caption(QString::fromLatin1(path.command))))}); });
            }
            for (const Move &move : path.moves) {
                clerk.then(QStringLiteral("%1 has the keys").arg(QString::fromLatin1(move.window)),
                           [&, move] {
                               QWidget *active = QApplication::activeWindow();
                               if (!active || classOf(active) != QLatin1String(move.window) || !::hasTheKeys(active)
                                   || (move.shows && !move.shows(active)))
                                   return false;
                               met = active;
                               return true;
                           },
                           [&, move] {
                               act(met, move.act);
                           });
            }
            walk.thenTypeAtThePlace(typing, QStringLiteral("x"));
            QString stuck;
            const bool done = clerk.run(stuck);
            EXPECT_TRUE(done) << "waited in vain: " << stuck.toStdString() << "; " << walk.state().toStdString() << " in "
                              << classOf(QApplication::activeWindow()).toStdString();
            if (walk.typedKey()) {
                EXPECT_EQ(box->text(), walk.expected()) << walk.state().toStdString() << "\n" << clerk.trace().toStdString();
                EXPECT_EQ(box->cursorPosition(), 3);
            }
            if (path.prints) {
                ASSERT_TRUE(QFileInfo(pdf).isFile()) << "nothing printed into " << pdf.toStdString();
                EXPECT_TRUE(printedText(pdf).contains(QStringLiteral("ABCD"))) << "提出先 did not print";
            } else {
                EXPECT_FALSE(QFileInfo::exists(pdf)) << "a print left by the clerk wrote " << pdf.toStdString();
            }
            std::cout << path.what << (done ? ": typed" : ": stuck") << std::endl;
            if (!done)
                return;
        }
    }

    QString m_folder;
};

} // namespace

TEST_F(PlaceAfterPrint, EveryPreviewPathGivesADocumentsBoxItsPlaceBack)
{
    walk(printPaths(true));
}

TEST_F(PlaceAfterPrint, EveryPrintCommandPathGivesADocumentsBoxItsPlaceBack)
{
    walk(printPaths(false));
}
