// The clerk's road through the windows, as a new user takes it: the company information with
// its licences and addressee, the application form's pages, the desired work, the qualified
// staff, two people in the roster; saved, opened again and every sheet of the shipped style
// printed into one PDF. Keys and clicks go to the windows; the program's own dialog hooks
// stand in for the hand at the modal windows.

#include <MDIMain.h>
#include <commandbar.h>
#include <designerlink.h>
#include <designerwiring.h>
#include <documentlink.h>
#include <filecommands.h>
#include <frmMenu.h>
#include <mdlControlform.h>
#include <printlink.h>
#include <recentlist.h>
#include <rosterlink.h>
#include <shellservices.h>
#include <shellstate.h>
#include <spreadlink.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <apptitle.h>
#include <documentwindow.h>
#include <frmFileOpen.h>
#include <frmFileSave.h>
#include <frmHenkou.h>
#include <frmKibou.h>
#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeibomaster.h>
#include <frmPrintMultiSel.h>
#include <frmPrtStatus.h>
#include <frmSelectReceiver.h>
#include <frmSikakuSyokuin.h>
#include <frmSinsei.h>
#include <furiganaedit.h>
#include <mdlGetData.h>
#include <mdlRegControl.h>
#include <modalrun.h>
#include <msgbox.h>
#include <printdialogcontrol.h>
#include <printjobs.h>
#include <printsheet.h>
#include <sheets.h>
#include <spreadgrid.h>
#include <stylefile.h>
#include <textcheck.h>
#include <texttrace.h>
#include <testsupport.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Makes a window the active one, as the clerk's click on it does, so that keys reach its focus.
void activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// A conversion of the input method committed into the focus: how Japanese text and
// full-width digits are typed.
void commit(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(focus, &event);
    QApplication::processEvents();
}

void key(Qt::Key code)
{
    QTest::keyClick(QApplication::focusWidget(), code);
    QApplication::processEvents();
}

// Typed as a keyboard does, each key to the widget that has the focus then: a grid cell's editor
// opens on the first key and takes the rest.
void keys(const QString &ascii)
{
    for (const QChar c : ascii)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QApplication::processEvents();
}

void click(QWidget *widget)
{
    QPoint at = widget->rect().center();
    // A radio button or check box takes the click on its box and caption only.
    const auto clickArea = [widget](QStyle::SubElement element) {
        QStyleOptionButton option;
        option.initFrom(widget);
        option.text = static_cast<QAbstractButton *>(widget)->text();
        return widget->style()->subElementRect(element, &option, widget).center();
    };
    if (qobject_cast<QRadioButton *>(widget))
        at = clickArea(QStyle::SE_RadioButtonClickRect);
    else if (qobject_cast<QCheckBox *>(widget))
        at = clickArea(QStyle::SE_CheckBoxClickRect);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
}

// A click into a line box, what it holds selected with Ctrl+A, then the text typed over it.
void typeInto(QLineEdit *line, const QString &text, bool ascii = false)
{
    click(line);
    ASSERT_EQ(QApplication::focusWidget(), line);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    if (ascii)
        keys(text);
    else
        commit(text);
}

// The drop-down opened with a click on its arrow, and an entry clicked in its list.
void pick(QComboBox *combo, const QString &entry)
{
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, QPoint(combo->width() - 6, combo->height() / 2));
    QApplication::processEvents();
    QAbstractItemView *list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the drop-down did not open";
    const int row = combo->findText(entry);
    ASSERT_GE(row, 0) << entry.toStdString();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // The pointer goes down the list to the entry, then clicks.
    const QPoint centre = list->visualRect(index).center();
    QMouseEvent move(QEvent::MouseMove, centre, list->viewport()->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QApplication::processEvents();
    EXPECT_EQ(combo->currentText(), entry);
}

// A click (or double click) into a grid cell.
void clickCell(QAbstractItemView *grid, int row, int column, bool twice = false)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    QPoint centre = grid->visualRect(index).center();
    if (index.flags() & Qt::ItemIsUserCheckable) {
        // A check box is hit on its box, where the style draws it in the cell.
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = grid->visualRect(index);
        option.features = QStyleOptionViewItem::HasCheckIndicator;
        option.displayAlignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        option.widget = grid;
        centre = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid).center();
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QApplication::processEvents();
}

class ClerkRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_options = gtOptions;
        m_folder = testsupport::freshFolder(QStringLiteral("clerkroad"));
        gtOptions.DataPath = m_folder + QLatin1Char('/');
        gtOptions.StylePath = m_folder + QLatin1Char('/');
        gtOptions.StartUpDlg = false;
        gtOptions.OpenDlg = true;
        gtOptions.SaveDlg = true;
        gtOptions.OpenDlgStyle = false;
        gtOptions.SaveDlgStyle = false;
        gtOptions.SaveMessage = false;
        gtOptions.SubSystemUseDefStyle = false;
        // A fresh install prints with the shipped style.
        gtOptions.DefStyleFile = QStringLiteral(TENDRA_SHIPPED_STYLE_DIR) + u("/統一様式.stn");
        gtOptions.PrtType = 0;
        gtOptions.PrtBack = false;
        gtOptions.PrtAutoZoom = false;
        WriteRegString(gstrTitle, QStringLiteral("Options"), QStringLiteral("TipsStyleFile"), QStringLiteral("1"));
        recentFiles().setPaths({});
        recentStyles().setPaths({});
        design::gobjDesignSheets().Clear();
        design::SetCurrentStyleFile(QString());
        msgbox::scriptAnswers({});
        documents::setModalRunner([this](QDialog &dialog) { return answer(dialog); });
        // At the start the open window offers the data files; a new user begins a new one.
        on<frmFileOpen>([](frmFileOpen &open) { click(open.cmdNew); });
        setDialogRunner([this](QDialog &dialog) { return answer(dialog); });

        // Windows that run their own modal loop are answered from inside it.
        m_watch.setInterval(0);
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The print-status window prints by itself and closes when done; so does the
            // progress of the check before it.
            if (modal && !m_inHand.contains(modal) && !qobject_cast<print::frmPrtStatus *>(modal)
                && !qobject_cast<QProgressDialog *>(modal))
                answer(*modal);
        });
        m_watch.start();

        // The main window as the program's start builds it.
        InstallDataBinding();
        m_main = std::make_unique<MDIMain>();
        InstallFileCommands(m_main.get());
        InstallRosterCommands();
        InstallSpreadCommands();
        InstallDocumentWindows();
        InstallDesigner();
        InstallPrintCommands(m_main.get());
        m_main->loadWindow();
        m_main->resize(1024, 768);
        activate(m_main.get());
    }

    void TearDown() override
    {
        shellState().gbStyleChanged = false;
        appState().gbDataChanged = false;
        if (frmMenu *pane = frmMenu::instance())
            pane->closePane();
        m_watch.stop();
        documents::setModalRunner({});
        setDialogRunner({});
        print::setPrintDialogRunner({});
        print::printHooks() = print::PrintHooks{};
        print::frmPrtStatus::afterPageHook() = {};
        print::pdlg() = print::PrintDialogControl{};
        print::printerObject() = print::DeviceMode{print::pdfPrinterName()};
        m_main->hide();
        m_main.reset();
        QFile::remove(MDIMain::layoutFilePath());
        ClearDocumentTable();
        for (int document = 0; document < kDocumentCount; ++document)
            RegisterDocumentWindow(document, {});
        shellServices() = ShellServices();
        setDesignerLink(nullptr);
        shellState() = ShellState();
        documentShell() = DocumentShell();
        recentFiles().changed = {};
        recentStyles().changed = {};
        msgbox::resetScript();
        design::gobjDesignSheets().Clear();
        design::SetCurrentStyleFile(QString());
        gstrCurrentSheet().clear();
        print::resetPrintDataSource();
        gtOptions = m_options;
    }

    // The hand at a modal window: the handler the road set for its class, shown and active
    // meanwhile.
    int answer(QDialog &dialog)
    {
        const QString kind = QString::fromLatin1(dialog.metaObject()->className());
        m_dialogs << kind;
        m_inHand.insert(&dialog);
        const auto handler = m_handlers.find(kind);
        if (handler == m_handlers.end()) {
            ADD_FAILURE() << "no hand for " << kind.toStdString();
            m_inHand.remove(&dialog);
            dialog.reject();
            return QDialog::Rejected;
        }
        QWidget *before = QApplication::activeWindow();
        dialog.resize(dialog.sizeHint());
        activate(&dialog);
        (*handler)(dialog);
        m_inHand.remove(&dialog);
        if (dialog.isVisible() && QApplication::activeModalWidget() == &dialog)
            dialog.reject();  // a hand that left its window open: the road goes on
        dialog.hide();
        if (before)
            QApplication::setActiveWindow(before);
        QApplication::processEvents();
        return dialog.result();
    }

    template<typename Dialog>
    void on(std::function<void(Dialog &)> hand)
    {
        m_handlers.insert(QString::fromLatin1(Dialog::staticMetaObject.className()),
                          [hand](QDialog &dialog) { hand(static_cast<Dialog &>(dialog)); });
    }

    static void clickTool(class DocumentWindow *window, const char *id)
    {
        QWidget *button = window->toolBar()->widgetForAction(window->toolButton(QString::fromLatin1(id)));
        ASSERT_NE(button, nullptr) << id;
        click(button);
    }

    void command(const char *id)
    {
        m_main->commandBar().action(QString::fromLatin1(id))->trigger();
        QApplication::processEvents();
    }

    // Opens a document from the pane's tree: a double click on its node.
    QWidget *openFromPane(int document)
    {
        frmMenu *pane = frmMenu::instance();
        if (!pane)
            return nullptr;
        QTreeWidget *tree = pane->ssTrv[0];
        QTreeWidgetItem *node = tree->topLevelItem(document);
        tree->scrollToItem(node);
        const QPoint centre = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QApplication::processEvents();
        QWidget *window = DocumentWindow(document);
        if (window)
            activate(window);
        return window;
    }

    // The company information, and from it the licences and the addressee: 土, 建 and 電
    // general since H15.4.1, the licence of the minister through 関東地方整備局長.
    void enterCompany()
    {
        on<frmKihonKyokaInfo>([](frmKihonKyokaInfo &licence) {
            pick(licence.cboApfPlace, u("関東地方整備局長"));
            EXPECT_EQ(licence.txtKihon[22]->text(), QStringLiteral("00"));  // the minister's code
            typeInto(licence.txtKihon[24], QStringLiteral("12345"), true);
            key(Qt::Key_Tab);
            click(licence.chkSin[0]);  // 般
            for (const int trade : {0, 1, 7}) {
                clickCell(licence.ssGyoshu[0], trade, 0);
                keys(QStringLiteral("1"));
                key(Qt::Key_Return);
                clickCell(licence.ssGyoshu[0], trade, 1);
                keys(QStringLiteral("H15.4.1"));
                key(Qt::Key_Return);
            }
            click(licence.cmdOK);
        });
        on<frmKihon>([](frmKihon &company) {
            typeInto(company.txtCorpName, u("株式会社テンドラ建設"));
            click(company.cboInp[0]);
            commit(u("東京都"));
            typeInto(company.txtKihon[10], u("千代田区霞が関2-1-3"));
            typeInto(company.txtKihon[11], u("霞が関ビル5階"));
            click(company.cmdShowKyokaInfoDlg);
            click(company.cmdOK);
        });
        click(frmMenu::instance()->cmdKihon);
        const CompanyInfo &company = appState().gtCompanyInfo;
        EXPECT_EQ(company.Names[0], u("株式会社テンドラ建設"));
        EXPECT_EQ(company.Address[2], u("霞が関ビル5階"));
        EXPECT_EQ(company.Addressee, u("関東地方整備局長"));
        for (const int trade : {0, 1, 7}) {
            EXPECT_EQ(appState().gtLicensedTrades.Kinds[std::size_t(trade)], 1) << trade;
            EXPECT_FALSE(appState().gtLicensedTrades.Dates[std::size_t(trade)].isEmpty()) << trade;
        }
    }

    // 様式１: page 申請(1) with the company information taken at the first opening, 申請(2) with
    // a wished trade, 完工高 with a work type, its two years and the bureaus.
    void enterApplication()
    {
        auto *sinsei = qobject_cast<frmSinsei *>(openFromPane(0));
        ASSERT_NE(sinsei, nullptr);
        EXPECT_EQ(sinsei->field(11)->text(), u("関東地方整備局長"));
        EXPECT_EQ(sinsei->field(15)->text(), u("東京都千代田区霞が関2-1-3　霞が関ビル5階"));
        typeInto(sinsei->field(21), u("鈴木一郎"));
        typeInto(sinsei->field(34), QStringLiteral("25"), true);
        typeInto(sinsei->field(35), u("４２"));  // the input method still on
        key(Qt::Key_Return);
        EXPECT_EQ(appState().gtApplicationForm.TotalStaff, QStringLiteral("42"));

        clickTool(sinsei, "sinsei2");
        ASSERT_EQ(sinsei->currentPage(), 1);
        for (const int column : {1, 2, 8})  // the licensed 土, 建, 電
            EXPECT_EQ(sinsei->sprSin->text(1, column), QStringLiteral("1")) << column;
        clickCell(sinsei->sprSin, 3, 1);  // 入札を希望する: 土
        keys(QStringLiteral("1"));
        key(Qt::Key_Return);
        typeInto(sinsei->txtOther[0], u("解体工事業登録"));
        key(Qt::Key_Return);

        clickTool(sinsei, "kanko");
        ASSERT_EQ(sinsei->currentPage(), 2);
        widgets::SpreadGrid *amounts = sinsei->ssKojidaka;
        clickCell(amounts, 2, 6);
        commit(u("東北"));
        key(Qt::Key_Return);
        clickCell(amounts, 2, 7);
        commit(u("関東"));
        key(Qt::Key_Return);
        clickCell(amounts, 7, 2, true);
        auto *workType = qobject_cast<QComboBox *>(QApplication::focusWidget());
        ASSERT_NE(workType, nullptr) << "no drop-down in the work-type cell";
        pick(workType, u("建築工事"));
        key(Qt::Key_Tab);
        keys(QStringLiteral("80000"));
        key(Qt::Key_Tab);
        keys(QStringLiteral("5500"));
        key(Qt::Key_Return);
        EXPECT_EQ(amounts->text(7, 5), QStringLiteral("42750"));  // 年間平均 of the two years
        clickCell(amounts, 7, 7);                                  // wished at 関東
        EXPECT_TRUE(amounts->isChecked(7, 7));
        EXPECT_EQ(appState().gtApplicationForm.WorkTypes[30 + 4], u("建築工事"));
    }

    // 様式３-３: two codes in the 関東 row, the second typed with the input method on, and a
    // ratio. 様式３-２: a count typed with the input method on.
    void enterSurveys()
    {
        auto *kibou = qobject_cast<frmKibou *>(openFromPane(4));
        ASSERT_NE(kibou, nullptr);
        clickCell(kibou->ssKibou, 4, 1);
        keys(QStringLiteral("A"));
        key(Qt::Key_Return);
        clickCell(kibou->ssKibou, 4, 2);
        commit(u("Ｃ"));
        key(Qt::Key_Return);
        typeInto(kibou->txtHiritu[0], QStringLiteral("60"), true);
        key(Qt::Key_Return);
        EXPECT_EQ(appState().gtDesiredWorks[1].Codes1[0], QStringLiteral("A"));
        EXPECT_EQ(appState().gtDesiredWorks[1].Codes1[1], QStringLiteral("C"));

        auto *sikaku = qobject_cast<frmSikakuSyokuin *>(openFromPane(3));
        ASSERT_NE(sikaku, nullptr);
        clickCell(sikaku->ssSikaku, 3, 4);
        commit(u("２"));
        key(Qt::Key_Return);
        EXPECT_EQ(appState().gtQualifiedStaffCounts.GroupB[2].Count, 2.0f);
    }

    // The roster opens on its single-person editor: the first person there, with the lists
    // she is on; the second typed into the roster's grid, his lists ticked there.
    void enterRoster()
    {
        on<frmMeiboMasterSingle>([](frmMeiboMasterSingle &single) {
            typeInto(single.txtMeibo[0], QStringLiteral("1"), true);
            typeInto(single.txtName[0], u("山田"));
            typeInto(single.txtName[1], u("花子"));
            typeInto(single.txtMeibo[3], u("ヤマダ"));
            typeInto(single.txtMeibo[4], u("ハナコ"));
            typeInto(single.txtMeibo[6], QStringLiteral("470823"), true);
            key(Qt::Key_Tab);
            for (const int list : {0, 1, 3, 4, 6})  // 技術者, 専任, 経営, 分類１, 分類３
                click(single.chkBunrui[list]);
            for (QPushButton *button : single.findChildren<QPushButton *>())
                if (button->text() == QStringLiteral("OK"))
                    click(button);
        });
        click(frmMenu::instance()->cmdSyoku);
        EXPECT_TRUE(m_dialogs.contains(QStringLiteral("frmMeiboMasterSingle")));
        auto *roster = qobject_cast<frmMeibomaster *>(DocumentWindow(11));
        ASSERT_NE(roster, nullptr);
        activate(roster);
        QTableWidget *grid = roster->grid();
        clickCell(grid, 1, 0);
        keys(QStringLiteral("2"));
        key(Qt::Key_Tab);
        for (const char *text : {"佐藤", "次郎", "サトウ", "ジロウ"}) {
            commit(u(text));
            key(Qt::Key_Tab);
        }
        keys(QStringLiteral("550301"));
        key(Qt::Key_Return);
        for (const int column : {47, 49, 50, 52})  // 役員, 事務, 株主, 分類２
            clickCell(grid, 1, column - 1);
        const ApplicationState &state = appState();
        const StaffMember &first = state.gtStaff[state.gcolStaffOrder[0]];
        const StaffMember &second = state.gtStaff[state.gcolStaffOrder[1]];
        EXPECT_EQ(first.Names[1], u("花子"));
        EXPECT_EQ(second.BirthDate, QStringLiteral("S55/03/01"));
        EXPECT_EQ(second.Marks[2], u("○"));
    }

    // Saved through the file command under the clerk's name; a new application in between,
    // then the saved one opened from the open window's list.
    void saveAndReopen()
    {
        on<frmFileSave>([](frmFileSave &save) {
            typeInto(save.txtFileTitle, QStringLiteral("clerk"), true);
            click(save.cmdSave);
        });
        command("IDM_MNUFILEOVWRITE");
        const QString path = m_folder + QStringLiteral("/clerk.tns");
        ASSERT_TRUE(QFileInfo::exists(path));
        EXPECT_FALSE(appState().gbDataChanged);
        command("IDM_MNUFILENEW");
        EXPECT_TRUE(appState().gtCompanyInfo.Names[0].isEmpty());
        on<frmFileOpen>([](frmFileOpen &open) {
            QTreeWidgetItem *file = nullptr;
            for (int i = 0; i < open.lvFile->topLevelItemCount(); ++i)
                if (open.lvFile->topLevelItem(i)->text(0).startsWith(QStringLiteral("clerk")))
                    file = open.lvFile->topLevelItem(i);
            ASSERT_NE(file, nullptr);
            QTest::mouseClick(open.lvFile->viewport(), Qt::LeftButton, Qt::NoModifier,
                              open.lvFile->visualItemRect(file).center());
            click(open.cmdOpen);
        });
        command("IDM_MNUFILEOPEN");
        ASSERT_EQ(appState().gstrDataFilePath, path);
    }

    // What one printed page holds: its sheet, its design page and what the renderer drew.
    struct Page
    {
        QString sheet;
        int designPage = 0;
        QList<print::TextCollector::Item> items;
    };

    // The pane's print command, every sheet at once into a PDF for the application's own
    // receiver. The print dialog hands back the paper of the printer's own default, Letter,
    // as a real one may.
    QList<Page> printEverySheet(const QString &pdf)
    {
        on<print::frmPrintMultiSel>([](print::frmPrintMultiSel &choice) {
            click(choice.optMulti);
            click(choice.cmdSelectAll);
            click(choice.cmdOK);
        });
        on<print::frmSelectReceiver>([](print::frmSelectReceiver &receiver) {
            click(receiver.optSingle);
            click(receiver.cmdOK);
        });
        print::setPrintDialogRunner([pdf](print::PrintDialogControl &control, qint32) {
            control.deviceMode().deviceName = print::pdfPrinterName();
            control.outputFileName = pdf;
            control.deviceMode().paperSize = 1;
            control.deviceMode().paperWidth = 2159;
            control.deviceMode().paperLength = 2794;
            return 1;
        });
        QList<Page> pages;
        print::TextCollector drawn;
        print::frmPrtStatus::afterPageHook() = [&](print::frmPrtStatus &status, qint32 designPage) {
            pages.append({status.lblSheetName->text(), designPage, drawn.items()});
            drawn.clear();
        };
        {
            print::TextTraceScope trace(drawn);
            click(frmMenu::instance()->cmdAction[4]);
        }
        print::frmPrtStatus::afterPageHook() = {};
        return pages;
    }

    ScopedApplicationState m_state;
    AppOptions m_options;
    QString m_folder;
    std::unique_ptr<MDIMain> m_main;
    QHash<QString, std::function<void(QDialog &)>> m_handlers;
    QStringList m_dialogs;
    QSet<QDialog *> m_inHand;
    QTimer m_watch;
};

// The text an item drew, its pieces joined.
QString drawnText(const print::TextCollector::Item &item)
{
    QString text;
    for (const print::TracedText &piece : item.pieces)
        text += piece.text;
    return text;
}

// Whether a data item of the page drew the value (blanks and line breaks aside).
bool shows(const QList<print::TextCollector::Item> &items, const QString &value)
{
    const QString wanted = print::comparableText(value);
    for (const print::TextCollector::Item &item : items)
        if (item.item.kind != print::TracedKind::Label && print::comparableText(drawnText(item)).contains(wanted))
            return true;
    return false;
}

// Whether a data item drew `mark` in the column of the caption `heading` (a label or a data
// item of the page), below it.
bool marksUnder(const QList<print::TextCollector::Item> &items, const QString &heading, const QString &mark)
{
    for (const print::TextCollector::Item &caption : items) {
        if (drawnText(caption) != heading)
            continue;
        for (const print::TextCollector::Item &item : items) {
            if (item.item.kind == print::TracedKind::Label || &item == &caption)
                continue;
            for (const print::TracedText &piece : item.pieces) {
                const QPointF centre = piece.rect.center();
                if (piece.text == mark && centre.y() > caption.item.box.bottom() && centre.x() > caption.item.box.left()
                    && centre.x() < caption.item.box.right())
                    return true;
            }
        }
    }
    return false;
}

// The pages of the PDF as pdfinfo reads their boxes: width and height in points.
QList<QSizeF> pdfPageSizes(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("9999"), pdf});
    if (!process.waitForFinished(60000))
        return {};
    static const QRegularExpression line(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    QList<QSizeF> sizes;
    for (auto it = line.globalMatch(QString::fromUtf8(process.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

} // namespace

TEST_F(ClerkRoad, EveryValueEnteredReachesItsPrintedSheet)
{
    // The open window at the start: a new user begins a new application.
    ASSERT_EQ(m_dialogs.value(0), QStringLiteral("frmFileOpen"));
    ASSERT_NE(frmMenu::instance(), nullptr);
    ASSERT_GT(design::gobjDesignSheets().Count(), 20) << "the shipped style is not loaded";
    ASSERT_NO_FATAL_FAILURE(enterCompany());
    ASSERT_NO_FATAL_FAILURE(enterApplication());
    ASSERT_NO_FATAL_FAILURE(enterSurveys());
    ASSERT_NO_FATAL_FAILURE(enterRoster());
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    const QString pdf = m_folder + QStringLiteral("/clerk.pdf");
    const QList<Page> pages = printEverySheet(pdf);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (const QString keep = qEnvironmentVariable("TENDRA_WALK_PDF"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
    // Nothing was refused or questioned on the whole road.
    for (const msgbox::Shown &shown : msgbox::shownMessages())
        ADD_FAILURE() << "message: " << shown.prompt.toStdString();

    // Every sheet of the style printed, in order.
    QStringList printed;
    for (const Page &page : pages)
        if (!printed.contains(page.sheet))
            printed << page.sheet;
    QStringList style;
    for (const design::CDesignSheet &sheet : std::as_const(design::gobjDesignSheets()))
        style << sheet.Name;
    EXPECT_EQ(printed, style);

    // Each value on its sheet's page: sheet (the start of its name), design page, value.
    const struct
    {
        const char *sheet;
        int page;
        const char *value;
    } values[] = {
        {"様式１　", 1, "関東地方整備局長"},
        {"様式１　", 1, "東京都千代田区霞が関2-1-3　霞が関ビル5階"},
        {"様式１　", 1, "（株）テンドラ建設"},
        {"様式１　", 1, "012345"},
        {"様式１　", 1, "鈴木一郎"},
        {"様式１　", 1, "25"},
        {"様式１　", 1, "42"},
        {"様式１　", 2, "東北"},
        {"様式１　", 2, "関東"},
        {"様式１　", 2, "建築工事"},
        {"様式１　", 2, "80,000"},
        {"様式１　", 2, "5,500"},
        {"様式１　", 2, "42,750"},
        {"様式１　", 3, "解体工事業登録"},
        {"様式３-２", 1, "2"},
        {"様式３-３", 1, "AC"},
        {"様式３-３", 1, "60"},
        {"職員名簿", 1, "山田花子"},
        {"職員名簿", 1, "ﾔﾏﾀﾞﾊﾅｺ"},
        {"職員名簿", 1, "47年08月23日"},
        {"職員名簿", 1, "佐藤次郎"},
        {"職員名簿", 1, "55年03月01日"},
        {"一般競争参加資格審査申請書（福岡県）", 1, "東京都千代田区霞が関2-1-3"},
        {"一般競争参加資格審査申請書（福岡県）", 1, "霞が関ビル5階"},
        {"一般競争参加資格審査申請書（福岡県）", 1, "(土),(建),(電)"},
        {"一般競争参加資格審査申請書（福岡県）", 1, "012345"},
    };
    const auto pageOf = [&pages](const char *sheet, int designPage) -> const Page * {
        for (const Page &page : pages)
            if (page.sheet.startsWith(u(sheet)) && page.designPage == designPage)
                return &page;
        return nullptr;
    };
    for (const auto &v : values) {
        const Page *page = pageOf(v.sheet, v.page);
        ASSERT_NE(page, nullptr) << v.sheet << " page " << v.page;
        EXPECT_TRUE(shows(page->items, u(v.value))) << v.sheet << " page " << v.page << " lacks " << v.value;
    }
    // The marks stand in their columns: the licensed and the wished trades, the bureau.
    const Page *trades = pageOf("様式１　", 3);
    for (const char *trade : {"土", "建", "電"})
        EXPECT_TRUE(marksUnder(trades->items, u(trade), QStringLiteral("1"))) << trade;
    EXPECT_FALSE(marksUnder(trades->items, u("大"), QStringLiteral("1")));
    EXPECT_TRUE(marksUnder(pageOf("様式１　", 2)->items, u("関東"), u("○")));
    EXPECT_FALSE(marksUnder(pageOf("様式１　", 2)->items, u("東北"), u("○")));

    // Every list of the roster prints the people on it, and no page without one.
    const struct
    {
        const char *sheet;
        bool hanako, jiro;
    } lists[] = {
        {"職員名簿", true, true},           {"職員名簿（技術者）", true, false}, {"職員名簿（専任）", true, false},
        {"職員名簿（役員）", false, true},  {"職員名簿（経営）", true, false},   {"職員名簿（事務）", false, true},
        {"職員名簿（分類１）", true, false}, {"職員名簿（分類２）", false, true}, {"職員名簿（分類３）", true, false},
    };
    for (const auto &list : lists) {
        QList<const Page *> listPages;
        for (const Page &page : pages)
            if (page.sheet == u(list.sheet))
                listPages << &page;
        ASSERT_EQ(listPages.size(), 1) << list.sheet;
        EXPECT_EQ(shows(listPages[0]->items, u("山田花子")), list.hanako) << list.sheet;
        EXPECT_EQ(shows(listPages[0]->items, u("佐藤次郎")), list.jiro) << list.sheet;
    }
    for (const Page &page : pages) {
        const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(page.sheet);
        ASSERT_NE(sheet, nullptr) << page.sheet.toStdString();
        if (sheet->ShType == 0 && sheet->MainShNo >= 2 && sheet->MainShNo <= 10) {
            EXPECT_TRUE(shows(page.items, u("山田花子")) || shows(page.items, u("佐藤次郎")))
                << page.sheet.toStdString() << " page " << page.designPage << " holds nobody";
        }
    }

    // Every page of the PDF is A4, turned as its sheet is.
    const QList<QSizeF> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), pages.size()) << "is pdfinfo installed?";
    const QSizeF a4(595.276, 841.89);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(pages[i].sheet);
        const QSizeF expected = sheet->Orientation == 1 ? a4.transposed() : a4;
        EXPECT_NEAR(sizes[i].width(), expected.width(), 1.0) << "page " << i + 1 << " " << pages[i].sheet.toStdString();
        EXPECT_NEAR(sizes[i].height(), expected.height(), 1.0) << "page " << i + 1 << " " << pages[i].sheet.toStdString();
    }
}

// A sheet prints what its window would show although the window was never opened: every sheet
// of a new application with its company information, printed before any document window was
// opened, draws what it draws in a second new application with the same company information
// printed after each document's window was opened once; no question either way.
TEST_F(ClerkRoad, EverySheetPrintsTheSameWhetherItsWindowWasOpenedOrNot)
{
    ASSERT_NE(frmMenu::instance(), nullptr);
    ASSERT_GT(design::gobjDesignSheets().Count(), 20) << "the shipped style is not loaded";
    ASSERT_NO_FATAL_FAILURE(enterCompany());
    for (int document = 0; document < kDocumentCount; ++document)
        ASSERT_EQ(DocumentWindow(document), nullptr) << "document " << document << " is open";
    const ApplicationState before = appState();
    const QList<Page> unopened = printEverySheet(m_folder + QStringLiteral("/unopened.pdf"));
    // The print filled nothing in: what it shows came from a copy.
    EXPECT_TRUE(appState() == before);

    appState().gbDataChanged = false;
    command("IDM_MNUFILENEW");
    ASSERT_TRUE(appState().gtCompanyInfo.Names[0].isEmpty());
    ASSERT_NO_FATAL_FAILURE(enterCompany());
    on<frmMeiboMasterSingle>([](frmMeiboMasterSingle &) {});  // the roster's single editor, left
    for (int document = 0; document < kDocumentCount; ++document) {
        if (document == 11) {
            click(frmMenu::instance()->cmdSyoku);  // the roster, by its button as the clerk opens it
            if (QWidget *roster = DocumentWindow(11))
                activate(roster);
        } else {
            openFromPane(document);
        }
        QWidget *window = DocumentWindow(document);
        ASSERT_NE(window, nullptr) << "document " << document;
        window->close();
        QApplication::processEvents();
    }
    const QList<Page> opened = printEverySheet(m_folder + QStringLiteral("/opened.pdf"));
    for (const msgbox::Shown &shown : msgbox::shownMessages())
        ADD_FAILURE() << "message: " << shown.prompt.toStdString();

    const auto texts = [](const Page &page) {
        QStringList drawn;
        for (const print::TextCollector::Item &item : page.items)
            drawn << drawnText(item);
        return drawn;
    };
    ASSERT_EQ(unopened.size(), opened.size());
    for (qsizetype i = 0; i < opened.size(); ++i) {
        ASSERT_EQ(unopened[i].sheet, opened[i].sheet) << "page " << i + 1;
        ASSERT_EQ(unopened[i].designPage, opened[i].designPage) << opened[i].sheet.toStdString();
        EXPECT_EQ(texts(unopened[i]).join(u'|').toStdString(), texts(opened[i]).join(u'|').toStdString())
            << opened[i].sheet.toStdString() << " page " << opened[i].designPage;
    }
    // The application form printed unopened carries the company: its name, address and addressee.
    bool found = false;
    for (const Page &page : unopened) {
        if (!page.sheet.startsWith(u("様式１　")) || page.designPage != 1)
            continue;
        found = true;
        for (const char *value : {"（株）テンドラ建設", "東京都千代田区霞が関2-1-3　霞が関ビル5階", "関東地方整備局長"})
            EXPECT_TRUE(shows(page.items, u(value))) << value;
    }
    EXPECT_TRUE(found) << "様式１ was not printed";
}

// A print reads the documents as their windows show them, or as opening them would, and writes
// nothing: a saved application whose change notice was never opened prints the company on it
// and is still unchanged, so that quitting asks nothing; the notice emptied by the clerk in its
// open window prints empty; its window closed, the print shows again what opening it shows.
TEST_F(ClerkRoad, APrintShowsWhatTheWindowsShowAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(enterCompany());
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    const QString name = u("（株）テンドラ建設");
    // The notice's trade name (data group 9, number 20) as the run's pages drew it.
    const auto noticeNames = [](const QList<Page> &pages) {
        QStringList names;
        for (const Page &page : pages)
            for (const print::TextCollector::Item &item : page.items)
                if (item.item.kind == print::TracedKind::DataBox && item.item.shNo == 9 && item.item.dtNo == 20)
                    names << print::comparableText(drawnText(item));
        return names;
    };
    const auto printedUnchanged = [&](const char *pdf) {
        const ApplicationState before = appState();
        const QStringList names = noticeNames(printEverySheet(m_folder + QLatin1Char('/') + u(pdf)));
        EXPECT_TRUE(appState() == before) << pdf << ": the print changed the records";
        return names;
    };

    ASSERT_TRUE(appState().gtChangeNotice.CorpName.isEmpty());
    const QStringList unopened = printedUnchanged("unopened.pdf");
    ASSERT_FALSE(unopened.isEmpty()) << "no sheet printed the change notice's trade name";
    for (const QString &printed : unopened)
        EXPECT_EQ(printed, print::comparableText(name));
    EXPECT_FALSE(appState().gbDataChanged) << "quitting would ask to save";

    auto *notice = qobject_cast<frmHenkou *>(openFromPane(8));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->txtInp[14]->text(), name);
    for (const int box : {12, 13, 14}) {  // the address lines and the trade name
        click(notice->txtInp[box]);
        QTest::keyClick(notice->txtInp[box], Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
        key(Qt::Key_Tab);
    }
    ASSERT_TRUE(appState().gtChangeNotice.CorpName.isEmpty());
    ASSERT_TRUE(appState().gtChangeNotice.Address[0].isEmpty());
    for (const QString &printed : printedUnchanged("emptied.pdf"))
        EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();

    notice->parentWidget()->close();  // the frame's close box
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(DocumentWindow(8), nullptr);
    const QStringList closed = printedUnchanged("closed.pdf");
    ASSERT_EQ(closed.size(), unopened.size());
    ASSERT_TRUE(appState().gtChangeNotice.CorpName.isEmpty());
    notice = qobject_cast<frmHenkou *>(openFromPane(8));
    ASSERT_NE(notice, nullptr);
    for (const QString &printed : closed)
        EXPECT_EQ(printed, print::comparableText(notice->txtInp[14]->text()));
    EXPECT_EQ(notice->txtInp[14]->text(), name);
    for (const msgbox::Shown &shown : msgbox::shownMessages())
        ADD_FAILURE() << "message: " << shown.prompt.toStdString();
}
