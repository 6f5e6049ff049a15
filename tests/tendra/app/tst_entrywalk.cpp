// Every date entry of every window, each given one impossible date as a clerk types it: the
// reason is said, the typed text stays for correction and the record keeps the date it held.
// And text longer than a field takes is reported on the status line. Offscreen, at 1024 x 768.

#include "entrywalk.h"

#include <MDIMain.h>
#include <documentlink.h>
#include <mdlControlform.h>

#include <applicationstate.h>
#include <datafile.h>
#include <recordreset.h>
#include <mdlGetData.h>
#include <enterkey.h>
#include <entrylimit.h>
#include <entrytip.h>
#include <frmBetu.h>
#include <frmEigyo.h>
#include <frmGyotaiCompany.h>
#include <frmHenkou.h>
#include <frmJVTyousyo.h>
#include <frmKibou.h>
#include <frmKojiUti.h>
#include <frmSikakuSyokuin.h>
#include <frmSpread.h>
#include <frmTeiList.h>
#include <ministernamesdialog.h>
#include <frmInputDate.h>
#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeibomaster.h>
#include <frmOldDate.h>
#include <frmSinsei.h>
#include <modalrun.h>
#include <msgbox.h>
#include <spreadgrid.h>
#include <enterprobe.h>
#include <testsupport.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QStackedLayout>
#include <QTabWidget>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString kRefused = QStringLiteral("は日付として正しくありません。");

// The clerk clicks into the box, selects what it holds, types and goes on with Tab.
QString typeIntoBox(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    return box->text();
}

// The clerk opens the cell, types and presses Enter; what the cell shows afterwards (its editor,
// when the cell is open again for correction).
QString typeIntoCell(QTableWidget *grid, int row, int column, const QString &text)
{
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    if (!editor)
        return QStringLiteral("<no editor>");
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes by a queued call; what its commit sets going comes after it.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (auto *open = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        open && grid->isAncestorOf(open) && grid->currentRow() == row && grid->currentColumn() == column)
        return open->text();
    return grid->item(row, column) ? grid->item(row, column)->text() : QString();
}

EraDate eraDate(const char *era, int year, int month, int day)
{
    EraDate date;
    date.Era = u(era);
    date.Year = qint16(year);
    date.Month = quint8(month);
    date.Day = quint8(day);
    return date;
}

QString partsOf(const EraDate &date)
{
    return QStringLiteral("%1%2/%3/%4").arg(date.Era).arg(date.Year).arg(date.Month).arg(date.Day);
}

// One date entry: what the record holds before, how the clerk reaches the entry and types
// into it (what the entry shows afterwards), and what the record holds then.
struct DateEntry
{
    const char *where;
    const char *typed;
    std::function<void(ApplicationState &)> hold;
    std::function<QString(const QString &typed)> enter;
    std::function<QString(const ApplicationState &)> stored;
};

} // namespace

TEST_F(EntryWalk, EveryDateEntryRefusesAnImpossibleDateAndKeepsTheOldValue)
{
    // Windows made inside a case live until the next case starts.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<frmMeibomaster> roster;
    const auto make = [&window](QWidget *made) {
        window.reset(made);
        showAt1024(made);
    };
    const QList<DateEntry> entries = {
        {"会社情報 申請日", "H31/2/30",
         [](ApplicationState &s) { s.gtCompanyInfo.Dates[5] = u("令和08年12月15日"); },
         [&](const QString &typed) {
             auto *company = new frmKihon(m_main.get());
             make(company);
             const QString shown = typeIntoBox(company->txtKihon[4], typed);
             company->cmdOK->click();  // OK too refuses it: the dialog stays open
             QApplication::processEvents();
             EXPECT_TRUE(company->isVisible()) << "OK closed the dialog";
             return shown;
         },
         [](const ApplicationState &s) { return s.gtCompanyInfo.Dates[5]; }},
        {"申請先・許可業種 許可を受けた年月日", "H15/2/29",
         [](ApplicationState &s) { s.gtLicensedTrades.Dates[1] = u("平成15年04月01日"); },
         [&](const QString &typed) {
             auto *licence = new frmKihonKyokaInfo(m_main.get());
             licence->EditAccess(true);
             licence->ShowData();
             make(licence);
             const QString shown = typeIntoCell(licence->ssGyoshu[0], 1, 1, typed);
             licence->cmdOK->click();
             QApplication::processEvents();
             EXPECT_TRUE(licence->isVisible()) << "OK closed the dialog";
             return shown;
         },
         [](const ApplicationState &s) { return s.gtLicensedTrades.Dates[1]; }},
        {"様式１ 申請年月日 日", "30",
         [](ApplicationState &s) { s.gtApplicationForm.ApplyDate = eraDate("令和", 8, 2, 15); },
         [&](const QString &typed) {
             auto *sinsei = new frmSinsei;
             make(sinsei);
             return typeIntoBox(sinsei->field(10), typed);
         },
         [](const ApplicationState &s) { return partsOf(s.gtApplicationForm.ApplyDate); }},
        {"様式１ 官公需適格組合証明 取得年月日 月", "13",
         [](ApplicationState &s) { s.gtApplicationForm.CoopDate = eraDate("令和", 3, 4, 1); },
         [&](const QString &typed) {
             auto *sinsei = new frmSinsei;
             make(sinsei);
             return typeIntoBox(sinsei->field(3), typed);
         },
         [](const ApplicationState &s) { return partsOf(s.gtApplicationForm.CoopDate); }},
        {"変更届 届出日 日", "31",
         [](ApplicationState &s) { s.gtChangeNotice.NoticeDate = eraDate("令和", 8, 4, 1); },
         [&](const QString &typed) {
             auto *notice = new frmHenkou;
             make(notice);
             return typeIntoBox(notice->txtInp[2], typed);
         },
         [](const ApplicationState &s) { return partsOf(s.gtChangeNotice.NoticeDate); }},
        {"変更届 認定年月日 日", "30",
         [](ApplicationState &s) { s.gtChangeNotice.CertDate = eraDate("平成", 31, 2, 1); },
         [&](const QString &typed) {
             auto *notice = new frmHenkou;
             make(notice);
             return typeIntoBox(notice->txtInp[8], typed);
         },
         [](const ApplicationState &s) { return partsOf(s.gtChangeNotice.CertDate); }},
        {"変更届 変更年月日", "R8/2/30",
         [](ApplicationState &s) { s.gtChangeNotice.Rows[0].Date = u("R08/01/05"); },
         [&](const QString &typed) {
             auto *notice = new frmHenkou;
             make(notice);
             return typeIntoCell(notice->ssHenkou, 0, 3, typed);
         },
         [](const ApplicationState &s) { return s.gtChangeNotice.Rows[0].Date; }},
        {"変更届別表 認定年月日", "S52/2/29",
         [](ApplicationState &s) { s.gtAttachedTable.CertDates[0] = u("S52/07/20"); },
         [&](const QString &typed) {
             auto *table = new frmBetu;
             make(table);
             return typeIntoCell(table->sprTourokuData, 1, 2, typed);
         },
         [](const ApplicationState &s) { return s.gtAttachedTable.CertDates[0]; }},
        {"職員名簿 生年月日", "470230",
         [](ApplicationState &s) { s.gtStaff[0].BirthDate = u("S47/08/23"); },
         [&](const QString &typed) {
             roster = std::make_unique<frmMeibomaster>();
             showRoster(roster.get());
             return typeIntoCell(roster->grid(), 0, 5, typed);
         },
         [](const ApplicationState &s) { return s.gtStaff[0].BirthDate; }},
        {"職員名簿 免許の取得年月日", "H10/4/31",
         [](ApplicationState &s) { s.gtStaff[0].LicenceDates[2] = u("H10/04/01"); },
         [&](const QString &typed) {
             roster = std::make_unique<frmMeibomaster>();
             showRoster(roster.get());
             return typeIntoCell(roster->grid(), 0, 32, typed);
         },
         [](const ApplicationState &s) { return s.gtStaff[0].LicenceDates[2]; }},
        {"職員名簿（単票）採用年月日", "R1/4/31",
         [](ApplicationState &s) { s.gtStaff[0].HireDate = u("R01/05/07"); },
         [&](const QString &typed) {
             roster = std::make_unique<frmMeibomaster>();
             auto *single = new frmMeiboMasterSingle(roster.get(), 1, 1);
             make(single);
             const QString shown = typeIntoBox(single->txtMeibo[9], typed);
             single->cmdOK_Click();  // neither stored nor closed
             QApplication::processEvents();
             EXPECT_TRUE(single->isVisible()) << "OK closed the editor";
             return shown;
         },
         [](const ApplicationState &s) { return s.gtStaff[0].HireDate; }},
        {"職員名簿（単票）免許の取得年月日", "H2/2/30",
         [](ApplicationState &s) { s.gtStaff[0].LicenceDates[0] = u("H02/02/01"); },
         [&](const QString &typed) {
             roster = std::make_unique<frmMeibomaster>();
             auto *single = new frmMeiboMasterSingle(roster.get(), 1, 1);
             make(single);
             return typeIntoCell(single->vfaLicence, 1, 2, typed);
         },
         [](const ApplicationState &s) { return s.gtStaff[0].LicenceDates[0]; }},
        {"前期以前の決算期 決算日", "H30/6/31",
         [](ApplicationState &s) { s.gtFiscalPeriods.EndDate[1] = u("平成30年03月31日"); },
         [&](const QString &typed) {
             auto *periods = new frmOldDate(m_main.get());
             make(periods);
             const QString shown = typeIntoBox(periods->txtAcDateE[0], typed);
             periods->cmdOK->click();
             QApplication::processEvents();
             EXPECT_TRUE(periods->isVisible()) << "OK closed the dialog";
             return shown;
         },
         [](const ApplicationState &s) { return s.gtFiscalPeriods.EndDate[1]; }},
    };
    for (const DateEntry &entry : entries) {
        SCOPED_TRACE(entry.where);
        ScopedApplicationState scoped;
        scoped.state().gtStaff.resize(1);
        ResetStaffOrder(scoped.state());
        entry.hold(scoped.state());
        const QString before = entry.stored(scoped.state());
        msgbox::scriptAnswers({});
        QString heard;  // the status line, as it was told
        widgets::setEntryNoticeReceiver([&heard](const QString &message) { heard = message; });
        const QString shown = entry.enter(u(entry.typed));
        widgets::setEntryNoticeReceiver({});
        EXPECT_EQ(shown, u(entry.typed)) << "the typed text is not there for correction";
        EXPECT_EQ(entry.stored(scoped.state()), before) << "the record lost its date";
        // A box says it in a message; a cell says it at the cell and on the status line.
        if (!msgbox::shownMessages().isEmpty())
            EXPECT_TRUE(msgbox::shownMessages().constFirst().prompt.contains(kRefused))
                << msgbox::shownMessages().constFirst().prompt.toStdString();
        else if (!heard.contains(kRefused))
            ADD_FAILURE() << "refused without a word";
        window.reset();
        roster.reset();
    }
}

// A refused date box left a second time (Tab, with the refused text untouched) shows again what
// the record holds, and the status line says so; a date whose boxes are left with a part
// missing is refused the same way. The record holds the date whole or not at all, and the file
// saved and read back and the printed form say what the boxes show.
TEST_F(EntryWalk, ARefusedDateBoxLeftTwiceShowsWhatTheRecordHolds)
{
    const EraDate none;
    const struct
    {
        const char *where;
        EraDate held;
        std::array<const char *, 3> typed;  // into the year, month and day box; nullptr: not typed in
        const char *said;                   // what the refusal says
        int document;                       // 0 様式１ 官公需, 1 様式１ 申請年月日, 2 変更届 届出日
    } cases[] = {
        {"様式１ 官公需 月13, 日付なし", none, {"7", "13", nullptr}, "月は1から12までで入力してください。", 0},
        {"様式１ 官公需 月13, 令和3年4月1日", eraDate("令和", 3, 4, 1), {nullptr, "13", nullptr},
         "月は1から12までで入力してください。", 0},
        {"様式１ 申請年月日 年だけ, 日付なし", none, {"7", nullptr, nullptr}, "年、月、日をすべて入力してください", 1},
        {"様式１ 申請年月日 月と日を消す, 令和8年2月15日", eraDate("令和", 8, 2, 15), {nullptr, "", ""},
         "年、月、日をすべて入力してください", 1},
        {"変更届 届出日 2月30日, 日付なし", none, {"8", "2", "30"}, "令和8年2月は28日までです。", 2},
        {"変更届 届出日 年だけ消す, 平成31年4月1日", eraDate("平成", 31, 4, 1), {"", nullptr, nullptr},
         "年、月、日をすべて入力してください", 2},
    };
    const QString file = testsupport::freshFolder(QStringLiteral("refuseddates")) + QStringLiteral("/dates.tns");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        ScopedApplicationState scoped;
        ResetDocumentData();  // a new application, as a file holds it
        ApplicationForm &form = scoped.state().gtApplicationForm;
        EraDate &record = c.document == 0 ? form.CoopDate : c.document == 1 ? form.ApplyDate
                                                                           : scoped.state().gtChangeNotice.NoticeDate;
        record = c.held;
        std::unique_ptr<QWidget> window;
        std::array<QLineEdit *, 3> boxes{};
        QWidget *after = nullptr;  // the field after the day box
        if (c.document < 2) {
            auto *sinsei = new frmSinsei;
            window.reset(sinsei);
            const int first = c.document == 0 ? 2 : 8;
            boxes = {sinsei->field(first), sinsei->field(first + 1), sinsei->field(first + 2)};
            after = sinsei->field(first + 3);
        } else {
            auto *notice = new frmHenkou;
            window.reset(notice);
            boxes = {notice->txtInp[0], notice->txtInp[1], notice->txtInp[2]};
            after = notice->txtInp[3];
        }
        showAt1024(window.get());
        const auto shown = [&boxes]() -> QString { return boxes[0]->text() + u"/" + boxes[1]->text() + u"/" + boxes[2]->text(); };
        const QString before = shown();
        msgbox::scriptAnswers({});
        QStringList heard;
        widgets::setEntryNoticeReceiver([&heard](const QString &message) { heard << message; });
        // The clerk goes through the three boxes with Tab, typing over those named, and on.
        boxes[0]->setFocus();
        QApplication::processEvents();
        for (int part = 0; part < 3; ++part) {
            ASSERT_EQ(QApplication::focusWidget(), boxes[part]);
            if (c.typed[part]) {
                boxes[part]->selectAll();
                if (*c.typed[part])
                    QTest::keyClicks(boxes[part], u(c.typed[part]));
                else
                    QTest::keyClick(boxes[part], Qt::Key_Delete);
            }
            QTest::keyClick(boxes[part], Qt::Key_Tab);
            QApplication::processEvents();
            if (!msgbox::shownMessages().isEmpty())
                break;
        }
        ASSERT_EQ(msgbox::shownMessages().size(), 1) << "not refused";
        EXPECT_TRUE(msgbox::shownMessages()[0].prompt.contains(u(c.said))) << msgbox::shownMessages()[0].prompt.toStdString();
        auto *refused = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(refused && std::find(boxes.begin(), boxes.end(), refused) != boxes.end()) << "the focus is not back";
        EXPECT_EQ(record, c.held) << "stored past the refusal";
        EXPECT_NE(shown(), before);
        // Left again with the text said: no message, the boxes show the record, the status line
        // says so.
        heard.clear();
        QTest::keyClick(refused, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(msgbox::shownMessages().size(), 1) << "said again";
        EXPECT_EQ(shown(), before);
        EXPECT_NE(QApplication::focusWidget(), refused);
        ASSERT_EQ(heard.size(), 1);
        EXPECT_TRUE(heard[0].contains(u(c.said))) << heard[0].toStdString();
        EXPECT_TRUE(heard[0].endsWith(u("日付は元のままです。"))) << heard[0].toStdString();
        // Going on leaves nothing more behind: a date is whole or none.
        after->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(record, c.held);
        EXPECT_TRUE(record.Year && record.Month && record.Day || (!record.Year && !record.Month && !record.Day))
            << "a half date";
        // The window's close box finds nothing to refuse.
        window->close();
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(msgbox::shownMessages().size(), 1);
        // Saved and read back, and printed: the date the boxes showed.
        const EraDate kept = record;
        ASSERT_TRUE(WriteDataFile(file));
        record = eraDate("令和", 1, 1, 1);
        ASSERT_TRUE(ReadDataFile(file));
        EXPECT_EQ(record, kept);
        QString printed;
        const int shNo = c.document == 2 ? 9 : 0;
        const int twoDigits = c.document == 0 ? 6 : c.document == 1 ? 16 : 3;
        for (int part = 0; part < 3; ++part) {
            printed += mdlGetData::GetPrintData(1, mdlGetData::kCallerDataBox, shNo, twoDigits + part, QString(), 0, 0,
                                                false, 1, shNo) + u"/";
        }
        const auto two = [](int value) { return value ? QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) : QString(); };
        EXPECT_EQ(printed, two(c.held.Year) + u"/" + two(c.held.Month) + u"/" + two(c.held.Day) + u"/");
        widgets::setEntryNoticeReceiver({});
    }
}

// A single date box (a text the clerk types whole) left a second time shows again the date
// its window holds, and the window stores that one.
TEST_F(EntryWalk, ARefusedSingleDateBoxLeftTwiceShowsTheDateHeld)
{
    ScopedApplicationState scoped;
    scoped.state().gtCompanyInfo.Dates[5] = u("令和08年12月15日");
    scoped.state().gtStaff.resize(1);
    ResetStaffOrder(scoped.state());
    scoped.state().gtStaff[0].HireDate = u("R01/05/07");
    frmMeibomaster roster;
    const struct
    {
        const char *where;
        std::function<QWidget *()> open;
        std::function<QLineEdit *(QWidget *)> box;
        std::function<void(QWidget *)> ok;
        std::function<QString()> stored;
        const char *held;
    } cases[] = {
        {"会社情報 申請日", [this] { return new frmKihon(m_main.get()); },
         [](QWidget *w) { return static_cast<frmKihon *>(w)->txtKihon[4]; },
         [](QWidget *w) { static_cast<frmKihon *>(w)->cmdOK->click(); },
         [] { return appState().gtCompanyInfo.Dates[5]; }, "令和08年12月15日"},
        {"職員名簿（単票）採用年月日", [&roster] { return new frmMeiboMasterSingle(&roster, 1, 1); },
         [](QWidget *w) { return static_cast<frmMeiboMasterSingle *>(w)->txtMeibo[9]; },
         [](QWidget *w) { static_cast<frmMeiboMasterSingle *>(w)->cmdOK_Click(); },
         [] { return appState().gtStaff[0].HireDate; }, "R01/05/07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        std::unique_ptr<QWidget> window(c.open());
        showAt1024(window.get());
        QLineEdit *box = c.box(window.get());
        const QString before = box->text();
        msgbox::scriptAnswers({});
        QStringList heard;
        widgets::setEntryNoticeReceiver([&heard](const QString &message) { heard << message; });
        EXPECT_EQ(typeIntoBox(box, QStringLiteral("R1/4/31")), QStringLiteral("R1/4/31"));
        ASSERT_EQ(msgbox::shownMessages().size(), 1);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(msgbox::shownMessages().size(), 1);
        EXPECT_EQ(box->text(), before);
        ASSERT_EQ(heard.size(), 1);
        EXPECT_TRUE(heard[0].startsWith(u("「R1/4/31」は日付として正しくありません。"))) << heard[0].toStdString();
        EXPECT_TRUE(heard[0].endsWith(u("月は30日までです。日付は元のままです。"))) << heard[0].toStdString();
        c.ok(window.get());
        QApplication::processEvents();
        EXPECT_EQ(msgbox::shownMessages().size(), 1) << "OK refused what the box shows";
        EXPECT_EQ(c.stored(), u(c.held));
        widgets::setEntryNoticeReceiver({});
    }
}

TEST_F(EntryWalk, TheRefusalNamesTheDateAndWhy)
{
    ScopedApplicationState scoped;
    scoped.state().gtCompanyInfo.Dates[5] = u("令和08年12月15日");
    frmKihon company(m_main.get());
    showAt1024(&company);
    typeIntoBox(company.txtKihon[4], QStringLiteral("H31/2/30"));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, u("「H31/2/30」は日付として正しくありません。\r\n平成31年2月は28日までです。"));
    EXPECT_EQ(QApplication::focusWidget(), company.txtKihon[4]);
    // Put right, it is taken.
    typeIntoBox(company.txtKihon[4], QStringLiteral("H31/2/28"));
    company.cmdOK->click();
    EXPECT_EQ(appState().gtCompanyInfo.Dates[5], u("平成31年02月28日"));
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
}

TEST_F(EntryWalk, TheChangeNoticePickerOpensAtTodayInTheCurrentEra)
{
    ScopedApplicationState scoped;
    frmHenkou notice;
    showAt1024(&notice);
    QString era, year;
    QTimer::singleShot(0, [&] {
        if (auto *picker = qobject_cast<frmInputDate *>(QApplication::activeModalWidget())) {
            era = picker->lstNengo->isVisible() ? picker->lstNengo->currentText() : QStringLiteral("<hidden>");
            year = picker->txtDate[0]->text() + picker->txtDate[1]->text();
            picker->reject();
        }
    });
    // The double click on an empty 変更年月日 cell.
    QTableWidget *grid = notice.ssHenkou;
    grid->setCurrentCell(0, 3);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 3)).center());
    QApplication::processEvents();
    EXPECT_EQ(era, u("令和(R)"));
    EXPECT_EQ(year, QStringLiteral("%1").arg(QDate::currentDate().year() - 2018, 2, 10, QLatin1Char('0')));
}

TEST_F(EntryWalk, AnOfficeAddressLongerThanItsCellIsReportedOnTheStatusLine)
{
    ScopedApplicationState scoped;
    Office office;
    office.No = QStringLiteral("1");
    scoped.state().gtOffices = {office};
    scoped.state().gtOfficeList.Count = 1;
    frmEigyo offices;
    showAt1024(&offices);
    widgets::SpreadGrid *grid = offices.ssItiran[0];
    grid->setFocus();
    grid->setCurrentCell(0, 5);
    grid->editItem(grid->item(0, 5));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit *>(editor), nullptr);
    QInputMethodEvent conversion;
    conversion.setCommitString(u("神奈川県横浜市中区山下町51番地1号　横浜シーサイドビルディング東館12階1205号室"));
    QApplication::sendEvent(editor, &conversion);
    EXPECT_EQ(m_main->statusBar()->currentMessage(), widgets::tooLongMessage(64));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(appState().gtOffices[0].Address[0], u("神奈川県横浜市中区山下町51番地1号　横浜シーサイドビルディング東"));
    EXPECT_TRUE(grid->isCellShownFull(0, 5));
}

namespace {

// A cell the clerk pastes into, what is pasted and what the cell then shows.
struct PasteTarget
{
    QTableWidget *grid = nullptr;
    int row = -1;
    int column = -1;
    QString pasted;
    QString shown;
};

// The first cell of an entry grid that takes typed input, with a value of its kind.
PasteTarget firstEntryCell(widgets::SpreadGrid *grid)
{
    using widgets::CellKind;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (grid->isRowHidden(row) || grid->isColumnHidden(column) || !grid->isEditableCell(row, column))
                continue;
            const widgets::CellType type = grid->cellType(row, column);
            if (type.kind == CellKind::Number || type.digitsOnly) {
                const QString value = QString::number(type.maximum > type.minimum ? std::clamp<qint64>(12, type.minimum, type.maximum) : 12);
                return {grid, row, column, value, value};
            }
            if (type.lettersOnly || type.lettersAndDigits) {
                const QString value = type.charLimit == 1 || type.byteLimit == 1 ? u("A") : u("AB");
                return {grid, row, column, value, value};
            }
            if (type.kind == CellKind::Combo && type.items.size() > 1)
                return {grid, row, column, type.items.last(), type.items.last()};
            if (type.kind == CellKind::Text || type.kind == CellKind::Combo) {
                const QString value = type.byteLimit > 0 && type.byteLimit < 4 ? u("AB") : u("東京");
                return {grid, row, column, value, value};
            }
        }
    }
    return {};
}

// Records a window can be walked with: one staff member and one office.
void holdOneOfEach(ApplicationState &state)
{
    state.gtStaff.resize(1);
    ResetStaffOrder(state);
    Office office;
    office.No = QStringLiteral("1");
    state.gtOffices = {office};
    state.gtOfficeList.Count = 1;
}

std::string nameOf(const PasteTarget &target)
{
    return target.grid->objectName().toStdString() + " " + std::to_string(target.row) + ","
           + std::to_string(target.column);
}

// The windows whose grids take typed text, each opened as the clerk opens it; `plain` gives the
// cells of the plain tables of dialogs (the entry grids, SpreadGrid, are found by entryCells).
struct GridWindow
{
    const char *where;
    std::function<QWidget *()> open;
    std::function<QList<PasteTarget>(QWidget *)> plain;
};

class GridWindows
{
public:
    GridWindows(MDIMain *main, const QString &folder)
    {
        const auto make = [this](QWidget *made) {
            window.reset(made);
            showAt1024(made);
            return made;
        };
        list = {
            {"様式１", [make] { return make(new frmSinsei); }, {}},
            {"営業所一覧", [make] { return make(new frmEigyo); }, {}},
            {"業態調書", [make] { return make(new frmGyotaiCompany); }, {}},
            {"変更届", [make] { return make(new frmHenkou); }, {}},
            {"JV調書", [make] { return make(new frmJVTyousyo); }, {}},
            {"希望工事", [make] { return make(new frmKibou); }, {}},
            {"工事高内訳", [make] { return make(new frmKojiUti); }, {}},
            {"有資格職員", [make] { return make(new frmSikakuSyokuin); }, {}},
            {"提出先一覧", [make] { return make(new frmTeiList); }, {}},
            {"変更届別表", [make] { return make(new frmBetu); }, {}},
            {"申請先・許可業種",
             [make, main] {
                 auto *licence = new frmKihonKyokaInfo(main);
                 licence->EditAccess(true);
                 licence->ShowData();
                 return make(licence);
             },
             {}},
            {"職員名簿",
             [this] {
                 roster = std::make_unique<frmMeibomaster>();
                 showRoster(roster.get());
                 return static_cast<QWidget *>(roster.get());
             },
             {}},
            {"都道府県特殊入力",
             [make, folder] {
                 auto *sheet = new frmSpread(SpreadHost{}, folder + u("/editsp.fxn"));
                 EXPECT_TRUE(sheet->openWindow());
                 return make(sheet);
             },
             {}},
            {"職員名簿（単票）",
             [this, make] {
                 roster = std::make_unique<frmMeibomaster>();
                 return make(new frmMeiboMasterSingle(roster.get(), 1, 1));
             },
             [](QWidget *opened) {
                 auto *single = static_cast<frmMeiboMasterSingle *>(opened);
                 return QList<PasteTarget>{{single->vfaLicence, 1, 1, u("一級建築士"), u("一級建築士")},
                                           {single->vfaGyosyuCode, 0, 1, u("1"), u("01")}};
             }},
            {"局長・知事名",
             [make, main, folder] { return make(new MinisterNamesDialog(main, folder + u("/minister.txt"))); },
             [](QWidget *opened) {
                 auto *names = static_cast<MinisterNamesDialog *>(opened);
                 return QList<PasteTarget>{
                     {names->grid(), 0, MinisterNamesDialog::ColName, u("鈴木 直道"), u("鈴木 直道")}};
             }},
        };
    }
    GridWindows(const GridWindows &) = delete;
    GridWindows &operator=(const GridWindows &) = delete;

    // The cells to try in an opened window: those of its plain tables and the first entry cell
    // of each of its entry grids.
    QList<PasteTarget> entryCells(const GridWindow &w, QWidget *opened) const
    {
        QList<PasteTarget> targets = w.plain ? w.plain(opened) : QList<PasteTarget>();
        for (widgets::SpreadGrid *grid : opened->findChildren<widgets::SpreadGrid *>()) {
            const PasteTarget target = firstEntryCell(grid);
            if (target.grid)
                targets.append(target);
        }
        return targets;
    }

    // Opens each window in turn, with records to walk it with, and hands each of its entry
    // cells to `step`; no message box may come up meanwhile.
    void walk(const std::function<void(const PasteTarget &)> &step)
    {
        for (const GridWindow &w : std::as_const(list)) {
            SCOPED_TRACE(w.where);
            current = u(w.where);
            ScopedApplicationState scoped;
            holdOneOfEach(scoped.state());
            msgbox::scriptAnswers({});
            QWidget *opened = w.open();
            const QList<PasteTarget> targets = entryCells(w, opened);
            EXPECT_FALSE(targets.isEmpty()) << "no grid that takes text";
            for (const PasteTarget &target : targets) {
                SCOPED_TRACE(nameOf(target));
                step(target);
            }
            EXPECT_TRUE(msgbox::shownMessages().isEmpty());
            close();
        }
    }

    void close()
    {
        window.reset();
        roster.reset();
    }

    QList<GridWindow> list;
    QString current;  // the window being walked
    std::unique_ptr<QWidget> window;
    std::unique_ptr<frmMeibomaster> roster;
};

// The clerk selects the cell and presses Ctrl+V; the widget that took the key.
QWidget *pasteWithCtrlV(const PasteTarget &target)
{
    enterprobe::reveal(target.grid);
    target.grid->setFocus();
    target.grid->setCurrentCell(target.row, target.column);
    // A grid that opens the editor of the cell it moves to (申請先・許可業種) gives Ctrl+V to that
    // editor, whose paste is the edit command's there; the entry ends with Enter.
    QWidget *receiver = QApplication::focusWidget();
    QApplication::clipboard()->setText(target.pasted);
    QTest::keySequence(receiver, QKeySequence::Paste);
    if (receiver != target.grid)
        QTest::keyClick(receiver, Qt::Key_Return);
    QApplication::processEvents();
    return receiver;
}

QString shownText(const PasteTarget &target)
{
    const QTableWidgetItem *cell = target.grid->item(target.row, target.column);
    return cell ? cell->text() : QString();
}

} // namespace

// Ctrl+V on a selected cell that no editor is open on pastes into it, in every grid of the
// program that takes typed text, as the edit command's paste does there (it did nothing, and the
// clerk's next Enter closed 局長・知事名 without the name).
TEST_F(EntryWalk, CtrlVOnASelectedCellPastesInEveryGridThatTakesText)
{
    GridWindows windows(m_main.get(), testsupport::freshFolder(QStringLiteral("ctrlv")));
    windows.walk([](const PasteTarget &target) {
        QWidget *receiver = pasteWithCtrlV(target);
        EXPECT_TRUE(receiver == target.grid || target.grid->isAncestorOf(receiver));
        EXPECT_EQ(shownText(target), target.shown);
    });
}

// Delete on a selected cell that no editor is open on empties it, in every grid of the program
// that takes typed text, as the window's delete command does there, and the window hears of it
// as of a typed empty entry (Delete did nothing in 局長・知事名, in ３-１'s subsidiaries and in the
// licences of 職員名簿（単票入力）).
TEST_F(EntryWalk, DeleteOnASelectedCellClearsItInEveryGridThatTakesText)
{
    GridWindows windows(m_main.get(), testsupport::freshFolder(QStringLiteral("delete")));
    windows.walk([](const PasteTarget &target) {
        pasteWithCtrlV(target);
        ASSERT_EQ(shownText(target), target.shown);
        // The change a window stores its records from: an entry grid's own report, a plain
        // table's cell change.
        auto *entryGrid = qobject_cast<widgets::SpreadGrid *>(target.grid);
        const std::unique_ptr<QSignalSpy> changes =
            entryGrid ? std::make_unique<QSignalSpy>(entryGrid, &widgets::SpreadGrid::cellEdited)
                      : std::make_unique<QSignalSpy>(target.grid, &QTableWidget::cellChanged);
        target.grid->setFocus();
        target.grid->setCurrentCell(target.row, target.column);
        ASSERT_EQ(QApplication::focusWidget(), target.grid) << "the cell is being edited";
        QTest::keyClick(target.grid, Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(shownText(target), QString());
        EXPECT_TRUE(changes->contains(QVariantList{target.row, target.column}));
    });
}

// Three spreadsheet columns (47, 018822, a name) put the name into ３-１'s 下6桁, cut, because the
// fixed 「－」 between the licence parts took a column of the clipboard. In each grid with a fixed
// or display-only column between entry columns, a pasted block lands each value in its typed
// column and its record; Delete over the same cells empties them, records too.
TEST_F(EntryWalk, ABlockPasteLandsEachValueInItsTypedColumn)
{
    std::unique_ptr<QWidget> window;
    std::unique_ptr<frmMeibomaster> roster;
    const auto make = [&window](QWidget *made) {
        window.reset(made);
        showAt1024(made);
        return made;
    };
    using Stored = std::function<QStringList(const ApplicationState &)>;
    const Stored subsidiary = [](const ApplicationState &s) {
        const ParentSubsidiaryReport &r = s.gtParentSubsidiary;
        return QStringList{r.SubNames[0], r.SubCol2[0], r.SubCol3[0]};
    };
    const Stored officer = [](const ApplicationState &s) {
        const ParentSubsidiaryReport &r = s.gtParentSubsidiary;
        return QStringList{r.Officers3[0], r.Officers4[0], r.Officers5[0]};
    };
    const struct {
        const char *where;
        std::function<widgets::SpreadGrid *()> open;
        int row;
        int column;
        const char *clip;
        QList<std::pair<int, const char *>> shown;  // column and text in the row
        Stored stored;
        QStringList pasted;
        QStringList deleted;
    } cases[] = {
        {"３-１ 子会社", [&] { return static_cast<frmGyotaiCompany *>(make(new frmGyotaiCompany))->sprKogaisya; },
         2, 2, "47\t018822\t沖縄建設工業株式会社\r\n",
         {{2, "47"}, {3, "－"}, {4, "018822"}, {5, "沖縄建設工業株式会社"}}, subsidiary,
         {u("47"), u("018822"), u("沖縄建設工業株式会社")}, {QString(), QString(), QString()}},
        {"３-１ 役員の兼任", [&] { return static_cast<frmGyotaiCompany *>(make(new frmGyotaiCompany))->sprKennin; },
         2, 4, "47\t018822\t沖縄建設工業株式会社\r\n",
         {{4, "47"}, {5, "－"}, {6, "018822"}, {7, "沖縄建設工業株式会社"}}, officer,
         {u("47"), u("018822"), u("沖縄建設工業株式会社")}, {QString(), QString(), QString()}},
        {"３-２ 人数と合計に含む",
         [&] { return static_cast<frmSikakuSyokuin *>(make(new frmSikakuSyokuin))->ssSikaku; }, 1, 4, "5\t1\r\n",
         {{4, "5"}, {6, "1"}},
         [](const ApplicationState &s) {
             const QualificationCountRow &r = s.gtQualifiedStaffCounts.GroupB[0];
             return QStringList{QString::number(r.Count), r.Checked ? u("1") : u("0")};
         },
         {u("5"), u("1")}, {u("0"), u("0")}},
        {"職員名簿 専任の両脇",
         [&] {
             roster = std::make_unique<frmMeibomaster>();
             showRoster(roster.get());
             return qobject_cast<widgets::SpreadGrid *>(roster->grid());
         },
         0, 20, "12\tA-1\r\n", {{20, "12"}, {21, "未入力"}, {22, "A-1"}},
         [](const ApplicationState &s) {
             return QStringList{QString::number(s.gtStaff[0].TradeCodes[1]), s.gtStaff[0].CertNo};
         },
         {u("12"), u("A-1")}, {u("0"), QString()}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        ScopedApplicationState scoped;
        holdOneOfEach(scoped.state());
        msgbox::scriptAnswers({});
        widgets::SpreadGrid *grid = c.open();
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        grid->setCurrentCell(c.row, c.column);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        QApplication::clipboard()->setText(u(c.clip));
        // Ctrl+V as the keyboard gives it, with its control character (the roster's digit
        // columns pass it; a printable "v" they refuse).
        QKeyEvent ctrlV(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QApplication::sendEvent(grid, &ctrlV);
        QApplication::processEvents();
        for (const auto &[column, text] : c.shown) {
            EXPECT_EQ(grid->text(c.row, column), u(text)) << column;
            EXPECT_FALSE(grid->isCellShownFull(c.row, column)) << column;
        }
        EXPECT_EQ(c.stored(scoped.state()), c.pasted);

        grid->setRangeSelected(QTableWidgetSelectionRange(c.row, c.column, c.row, c.shown.last().first), true);
        QTest::keyClick(grid, Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_EQ(c.stored(scoped.state()), c.deleted);
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        window.reset();
        roster.reset();
    }
}

namespace {

// What the clerk types into a cell, `second` for the next one: text the cell takes, in ASCII
// (keys the test can press); empty for a cell that takes no typing (a check box, a fixed list).
QString typedValue(const widgets::SpreadGrid *grid, int row, int column, bool second)
{
    using widgets::CellKind;
    const widgets::CellType type = grid->cellType(row, column);
    if (!grid->isEditableCell(row, column) || type.kind == CellKind::Check
        || (type.kind == CellKind::Combo && !type.editableCombo))
        return {};
    if (type.kind == CellKind::Number || type.digitsOnly) {
        const qint64 wanted = second ? 34 : 12;
        return QString::number(type.maximum > type.minimum ? std::clamp(wanted, type.minimum, type.maximum) : wanted);
    }
    const bool one = type.charLimit == 1 || type.byteLimit == 1;
    if (one)
        return second ? u("C") : u("A");
    return second ? u("CD") : u("AB");
}

// The clerk types on the active cell (the first key opens its editor, which takes the rest)
// and ends the entry with Enter.
void typeAndEnter(const QString &text)
{
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    enterprobe::settle();
}

std::pair<int, int> cellOf(const QTableWidget *grid)
{
    return {grid->currentRow(), grid->currentColumn()};
}

} // namespace

// A value typed and ended with Enter, and the next one after it, land in two cells, in every
// entry grid of every document window: the Enter that ends an entry moves on as Enter on the
// cell does there (様式３-２ went on typing into the same count, ３-１'s officers glued 「abc」 and
// 「xyz」 into one title).
TEST_F(EntryWalk, TheEnterThatEndsAnEntryMovesOnAsEnterOnTheCell)
{
    GridWindows windows(m_main.get(), testsupport::freshFolder(QStringLiteral("enterafter")));
    // Where the Enter rule of the window is its own, the cell it leads to from the first one.
    const auto expected = [&windows](const QTableWidget *grid, std::pair<int, int> first) -> std::optional<std::pair<int, int>> {
        if (auto *counts = dynamic_cast<frmSikakuSyokuin *>(windows.window.get()); counts && grid == counts->ssSikaku)
            return std::pair{first.first + 1, first.second};  // down in the counts
        if (auto *survey = dynamic_cast<frmGyotaiCompany *>(windows.window.get())) {
            if (grid == survey->sprKennin)
                return std::pair{2, 3};  // as Tab: 役職名 to 氏名
            if (grid == survey->sprKogaisya)
                return std::pair{2, 4};  // as Tab, past the fixed 「－」
        }
        if (auto *jv = dynamic_cast<frmJVTyousyo *>(windows.window.get()); jv && grid == jv->ssSyokuin)
            return std::pair{first.first + 1, first.second};  // down in the staff counts
        if (auto *notice = dynamic_cast<frmHenkou *>(windows.window.get()); notice && grid == notice->ssHenkou)
            return std::pair{first.first, first.second + 1};  // 変更事項 to 変更前
        return std::nullopt;
    };
    windows.walk([&](const PasteTarget &target) {
        auto *grid = qobject_cast<widgets::SpreadGrid *>(target.grid);
        // The licence grids of 申請先・許可業種 open an editor on every cell the cursor reaches;
        // their road is walked with that window.
        if (!grid || windows.current == u("申請先・許可業種"))
            return;
        const std::pair<int, int> first{target.row, target.column};
        const QString one = typedValue(grid, first.first, first.second, false);
        ASSERT_FALSE(one.isEmpty());

        // Enter on the cell, not being edited: where the window's rule leads. Where it starts
        // the cell's entry (the licensed trades of 営業所一覧), the Enter that ends an entry goes
        // on in the grid's Enter direction.
        enterprobe::reveal(grid);
        grid->setFocus();
        grid->setCurrentCell(first.first, first.second);
        QTest::keyClick(grid, Qt::Key_Return);
        enterprobe::settle();
        const std::pair<int, int> byEnter = cellOf(grid);
        const bool startsEntry = byEnter == first && grid->isEditing();
        if (grid->isEditing())
            grid->commitEdit();
        ASSERT_TRUE(startsEntry || byEnter != first) << "Enter on the cell moved nothing";
        if (const auto rule = expected(grid, first)) {
            EXPECT_EQ(byEnter, *rule);
        }

        grid->setFocus();
        grid->setCurrentCell(first.first, first.second);
        typeAndEnter(one);
        const QString kept = grid->text(first.first, first.second);
        EXPECT_TRUE(kept.endsWith(one)) << kept.toStdString();
        EXPECT_FALSE(grid->isEditing()) << "the entry was not ended";
        if (startsEntry) {
            EXPECT_NE(cellOf(grid), first) << "the Enter that ended the entry stayed on the cell";
        } else {
            EXPECT_EQ(cellOf(grid), byEnter) << "the Enter that ended the entry did not move on as Enter on the cell";
        }
        if (QApplication::focusWidget() != grid || cellOf(grid) == first)
            return;
        const std::pair<int, int> next = cellOf(grid);
        const QString two = typedValue(grid, next.first, next.second, true);
        if (two.isEmpty())
            return;
        typeAndEnter(two);
        EXPECT_EQ(grid->text(first.first, first.second), kept) << "the next entry went into the cell just filled";
        EXPECT_TRUE(grid->text(next.first, next.second).endsWith(two)) << grid->text(next.first, next.second).toStdString();
    });
}

// Tab and Shift+Tab in a cell's editor pass over the cells a clerk cannot type in (fixed, locked,
// display only, hidden), in every entry grid: the fixed 「－」 of ３-１ kept the cursor in 上2桁, and
// the 下6桁 typed next went into it, cut.
TEST_F(EntryWalk, TabInACellsEditorPassesOverCellsThatTakeNoInput)
{
    GridWindows windows(m_main.get(), testsupport::freshFolder(QStringLiteral("tabwalk")));
    windows.walk([&](const PasteTarget &target) {
        auto *grid = qobject_cast<widgets::SpreadGrid *>(target.grid);
        if (!grid || windows.current == u("申請先・許可業種"))
            return;
        const auto takes = [grid](std::pair<int, int> cell) {
            return grid->isEditableCell(cell.first, cell.second) && !grid->isRowHidden(cell.first)
                   && !grid->isColumnHidden(cell.second);
        };
        enterprobe::reveal(grid);
        for (const bool back : {false, true}) {
            grid->setFocus();
            grid->setCurrentCell(target.row, target.column);
            for (int step = 0; step < 8; ++step) {
                const std::pair<int, int> from = cellOf(grid);
                if (grid->cellType(from.first, from.second).kind == widgets::CellKind::Check)
                    break;  // no editor to press Tab in
                grid->editItem(grid->item(from.first, from.second));
                QWidget *editor = QApplication::focusWidget();
                if (!editor || editor == grid || !grid->isAncestorOf(editor))
                    break;
                QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
                enterprobe::settle();
                if (QApplication::focusWidget() != grid && !grid->isEditing())
                    break;  // on to another field
                EXPECT_TRUE(takes(cellOf(grid))) << (back ? "Shift+Tab" : "Tab") << " from " << from.first << ","
                                                 << from.second << " to " << grid->currentRow() << ","
                                                 << grid->currentColumn();
                if (grid->isEditing())
                    grid->commitEdit();
                EXPECT_NE(cellOf(grid), from) << (back ? "Shift+Tab" : "Tab") << " moved nothing";
                if (cellOf(grid) == from)
                    break;
            }
        }
    });
}

// ３-１: the clerk types a licence number and a name with Tab between, in the editors, as the
// tester did; each part lands in its column.
TEST_F(EntryWalk, ALicenceNumberTypedWithTabLandsInItsColumns)
{
    frmGyotaiCompany window;
    showAt1024(&window);
    for (widgets::SpreadGrid *grid : {window.sprKogaisya, window.sprKennin}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const int code = grid == window.sprKogaisya ? 2 : 4;
        grid->setFocus();
        grid->setCurrentCell(3, code);
        for (const QString &text : {u("47"), u("777777"), u("ABC")}) {
            for (const QChar c : text)
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            enterprobe::settle();
        }
        if (grid->isEditing())
            grid->commitEdit();
        EXPECT_EQ(grid->text(3, code), u("47"));
        EXPECT_EQ(grid->text(3, code + 1), u("－"));
        EXPECT_EQ(grid->text(3, code + 2), u("777777"));
        EXPECT_EQ(grid->text(3, code + 3), u("ABC"));
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
}

// A block copied from ３-１'s subsidiaries and pasted back lands as it was, whichever way the
// clerk copies and pastes: the keys, the grid popup, the edit menu. The popup's commands did
// nothing in this window, and the paste that followed put the fixed 「－」 of whatever the
// clipboard held into 下6桁 and the number into 商号又は名称.
TEST_F(EntryWalk, ABlockCopiedFromTheSubsidiariesPastesBackAsItWas)
{
    ScopedApplicationState scoped;
    ASSERT_TRUE(ShowDocumentWindow(2));
    QApplication::processEvents();
    auto *window = dynamic_cast<frmGyotaiCompany *>(DocumentWindow(2));
    ASSERT_NE(window, nullptr);
    widgets::SpreadGrid *grid = window->sprKogaisya;
    const QList<QStringList> rows = {{u("47"), u("－"), u("018822"), u("沖縄建設工業株式会社")},
                                     {u("48"), u("－"), u("123456"), u("那覇土木株式会社")}};
    for (int i = 0; i < 2; ++i)
        for (const int column : {2, 4, 5})
            grid->item(2 + i, column)->setText(rows[i][column - 2]);
    const auto command = [this](const char *id) {
        m_main->DispatchCommand(QString::fromLatin1(id));
        m_main->RunEditCommand();
        QApplication::processEvents();
    };
    const struct {
        const char *how;
        std::function<void()> copy;
        std::function<void()> paste;
    } ways[] = {
        {"Ctrl+C, Ctrl+V", [grid] { QTest::keySequence(grid, QKeySequence::Copy); },
         [grid] { QTest::keySequence(grid, QKeySequence::Paste); }},
        {"popup", [&] { command("IDM_MNUPOPCOPY"); }, [&] { command("IDM_MNUPOPPASTE"); }},
        {"edit menu", [&] { command("IDM_MNUEDITCOPY"); }, [&] { command("IDM_MNUEDITPASTE"); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        QApplication::clipboard()->setText(u("47\t－\t－\t018822\r\n"));  // what was there before
        grid->setFocus();
        grid->setCurrentCell(2, 2);
        grid->setRangeSelected(QTableWidgetSelectionRange(2, 2, 3, 5), true);
        way.copy();
        for (int row = 4; row <= 5; ++row)
            for (const int column : {2, 4, 5})
                grid->item(row, column)->setText(QString());
        grid->clearSelection();
        grid->setCurrentCell(4, 2);
        way.paste();
        for (int i = 0; i < 2; ++i)
            for (int column = 2; column <= 5; ++column)
                EXPECT_EQ(grid->text(4 + i, column), rows[i][column - 2]) << 4 + i << "," << column;
        const ParentSubsidiaryReport &r = scoped.state().gtParentSubsidiary;
        EXPECT_EQ((QStringList{r.SubNames[2], r.SubCol2[2], r.SubCol3[2], r.SubNames[3], r.SubCol2[3], r.SubCol3[3]}),
                  (QStringList{rows[0][0], rows[0][2], rows[0][3], rows[1][0], rows[1][2], rows[1][3]}));
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

// A block from elsewhere that brings a 「－」 of its own: 下6桁 takes digits alone, so the 「－」
// is refused there and said at the cell, the cell keeps its value, and the other cells of the
// block go in. A single cell refuses letters the same way, said as a paste.
TEST_F(EntryWalk, ACellOfDigitsRefusesWhatIsNoDigitFromAPasteAndSaysSo)
{
    ScopedApplicationState scoped;
    frmGyotaiCompany window;
    showAt1024(&window);
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    widgets::SpreadGrid *grid = window.sprKogaisya;
    grid->item(6, 4)->setText(u("000777"));
    grid->setFocus();
    grid->setCurrentCell(6, 2);
    QApplication::clipboard()->setText(u("47\t－\t018822\r\n"));
    QTest::keySequence(grid, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_EQ(grid->text(6, 2), u("47"));
    EXPECT_EQ(grid->text(6, 4), u("000777"));
    EXPECT_EQ(grid->text(6, 5), u("018822"));
    EXPECT_EQ(scoped.state().gtParentSubsidiary.SubCol2[4], u("000777"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0], u("貼り付けたうち1個のセルは入力されませんでした（そのセルは元のままです）。"
                            "「－」はその欄に入力できません。その欄に入るのは数字です。"));

    notices.clear();
    grid->setCurrentCell(7, 4);
    for (const QString &pasted : {u("A-1"), u("－")}) {
        notices.clear();
        QApplication::clipboard()->setText(pasted);
        QTest::keySequence(grid, QKeySequence::Paste);
        QApplication::processEvents();
        EXPECT_EQ(grid->text(7, 4), QString());
        ASSERT_EQ(notices.size(), 1);
        // Said as it was pasted, not in the half-width form the cell checks.
        EXPECT_EQ(notices[0], u("貼り付けた文字列「%1」はこの欄に入力できないため、何も貼り付けられていません。この欄に入るのは数字です。")
                                  .arg(pasted));
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    widgets::setEntryNoticeReceiver({});
}

// A company name pasted with Ctrl+V on ３-１'s check box 更正会社 went nowhere without a word: the
// check box takes no text, and the clerk is told so; the mark stays as it was.
TEST_F(EntryWalk, APasteOnTheCheckBoxOfTheParentCompanyIsSaid)
{
    widgets::guardTextEntries();  // as the program does at its start
    ScopedApplicationState scoped;
    frmGyotaiCompany window;
    showAt1024(&window);
    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    window.chkKousei[0]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), window.chkKousei[0]);
    QApplication::clipboard()->setText(u("沖縄建設工業株式会社"));
    QTest::keySequence(window.chkKousei[0], QKeySequence::Paste);
    QApplication::processEvents();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(u("貼り付けた文字列「沖縄建設工業株式会社」は、ここが文字列を入力できない欄のため")));
    EXPECT_NE(widgets::shownEntryTip(), nullptr);
    EXPECT_FALSE(window.chkKousei[0]->isChecked());
    EXPECT_EQ(scoped.state().gtParentSubsidiary.Marks[0], 0);
    widgets::setEntryNoticeReceiver({});
}

// Enter from 本店電話番号 in ３-１ landed on the check box 更正会社, which showed nothing of its
// focus, and the company name pasted next went unseen: the check box shows its focus as after
// Tab, and the paste is said just below it.
TEST_F(EntryWalk, TheParentCompanysCheckBoxReachedByEnterShowsItsFocus)
{
    widgets::guardTextEntries();  // as the program does at its start
    widgets::guardEnterKeys();
    ScopedApplicationState scoped;
    frmGyotaiCompany window;
    showAt1024(&window);
    // As in a main window whose mark was never shown: the clerk clicks into the last phone box.
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    QTest::mouseClick(window.txtInp[4], Qt::LeftButton);
    QTest::keyClicks(window.txtInp[4], QStringLiteral("4567"));
    QTest::keyClick(window.txtInp[4], Qt::Key_Return);
    QApplication::processEvents();
    QCheckBox *check = window.chkKousei[0];
    ASSERT_EQ(QApplication::focusWidget(), check);
    QStyleOptionButton option;
    option.initFrom(check);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange) << "the check box shows no focus mark";

    QStringList notices;
    widgets::setEntryNoticeReceiver([&notices](const QString &message) { notices.append(message); });
    QApplication::clipboard()->setText(u("京都建設工業株式会社"));
    QTest::keySequence(check, QKeySequence::Paste);
    QApplication::processEvents();
    EXPECT_EQ(notices.size(), 1);
    const QWidget *tip = widgets::shownEntryTip();
    ASSERT_NE(tip, nullptr);
    const QRect box(check->mapToGlobal(QPoint(0, 0)), check->size());
    const QRect said(tip->mapToGlobal(QPoint(0, 0)), tip->size());
    EXPECT_TRUE(said.top() >= box.bottom() && said.top() - box.bottom() <= box.height()
                && said.left() <= box.right() && said.right() >= box.left())
        << "the tip stands away from the check box";
    EXPECT_FALSE(check->isChecked());
}

// With a date cell's editor open in 申請先・許可業種, Alt+F typed 「f」 into it: a key with Alt
// types nothing there.
TEST_F(EntryWalk, AltWithALetterTypesNothingIntoALicenceDate)
{
    widgets::guardEnterKeys();
    ScopedApplicationState scoped;
    auto *licence = new frmKihonKyokaInfo(m_main.get());
    std::unique_ptr<QWidget> owned(licence);
    licence->EditAccess(true);
    licence->ShowData();
    showAt1024(licence);
    widgets::SpreadGrid *grid = licence->ssGyoshu[0];
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    grid->editItem(grid->item(1, 1));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("3104"));
    QTest::keyClick(editor, Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(editor->text(), QStringLiteral("3104"));
    EXPECT_TRUE(licence->isVisible());
}
