/*
 * Tests the way from the data checks to the decision to go on: the result window and its stored
 * place, RunDataChecks, which shows that window or logs quietly, and the export hand-over, which
 * stops when the checks do not pass. Message boxes take their answers from a script and the
 * waiting window is operated from a timer, so no test needs a person. Settings, answer script,
 * message log and check runner are shared by the tests, so the code clears or resets them around
 * their use.
 */
#include "checkfixture.h"
#include "checkresultplace.h"
#include "datacheckrun.h"
#include "frmCheckResult.h"

#include <MdlErrTrap.h>
#include <mdlRegControl.h>

#include "testsupport.h"

#include <msgbox.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// Removes the whole settings folder below the test home, so the next load finds no stored place
// and uses the defaults.
void clearSettings()
{
    QDir(testsupport::homeFolder() + QStringLiteral("/config/Quen TZR")).removeRecursively();
}

void storePlace(const char *name, const char *text)
{
    fintrans::WriteRegString(QStringLiteral("Pellix"), QStringLiteral("CheckResult"), QString::fromLatin1(name),
                             QString::fromUtf8(text));
}

QString stored(const char *name)
{
    return fintrans::ReadRegString(QStringLiteral("Pellix"), QStringLiteral("CheckResult"), QString::fromLatin1(name));
}

class CheckResultWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        msgbox::scriptAnswers({});
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The windows of a test are destroyed before this runs, and they store their place as they
        // go. Clearing only in the test body would leave that for the next test.
        clearSettings();
    }

    // Fills the window the way the check run does.
    static void fill(fintrans::frmCheckResult &window, const QList<QPair<QString, qint32>> &entries)
    {
        window.setForbidNext(true);
        window.setCategory(2);
        window.setErrCount(qint32(entries.size()));
        for (int i = 0; i < entries.size(); ++i) {
            window.setErrString(i, entries[i].first);
            window.setErrLevel(i, entries[i].second);
        }
        // Comes last, since it lists the texts and levels handed over above.
        window.ShowListData();
    }
};

} // namespace

TEST_F(CheckResultWindow, PlacementDefaultsAndLimits)
{
    // Without settings the window is centred for a size of 8235 by 7170, yet opens at 8355 by
    // 7605. A stored left of 30000 is held to 15360 - 2000 = 13360 and a width of 99999 to 15360 -
    // 500 = 14860, while a top of -50 is kept. Text that is no number gives 0, as the height
    // shows, but an empty left counts as not stored and is centred.
    const struct { const char *left, *top, *width, *height; fintrans::CheckResultPlace expected; } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {(15360 - 8235) / 2, (11520 - 7170) / 2, 8355, 7605}},
        {"30000", "-50", "99999", "abc", {13360, -50, 14860, 0}},
        {"", "100", "6000", "5000", {(15360 - 8235) / 2, 100, 6000, 5000}},
    };
    for (const auto &c : cases) {
        clearSettings();
        if (c.left) {
            storePlace("left", c.left);
            storePlace("top", c.top);
            storePlace("width", c.width);
            storePlace("height", c.height);
        }
        EXPECT_EQ(fintrans::loadCheckResultPlace(15360, 11520), c.expected) << (c.left ? c.left : "none");
    }
}

TEST_F(CheckResultWindow, ListsTheFindingsInOrderWithTheirLevels)
{
    fintrans::frmCheckResult window;
    fill(window, {{u("first"), 0}, {u("second"), 1}, {u("third"), 2}});
    EXPECT_EQ(window.windowTitle(), u("データチェック結果"));
    EXPECT_EQ(window.cmdOK->text(), u("申請データを作成する(&E)"));
    EXPECT_EQ(window.lblMainMessage1->text(), u("・申請データ作成前のデータチェックで以下の項目が検出されました。"));
    ASSERT_EQ(window.vfaResult->rowCount(), 3);
    EXPECT_EQ(window.vfaResult->columnCount(), 2);
    // Level 0 is yellow; levels 1 and 2 are both red. The icon's name is kept in the first column
    // under Qt::UserRole, beside the row number, which counts from 1.
    const char *icons[] = {"yellow", "red", "red"};
    const char *texts[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(window.vfaResult->item(i, 0)->text(), QString::number(i + 1));
        EXPECT_EQ(window.vfaResult->item(i, 0)->data(Qt::UserRole).toString(), u(icons[i]));
        EXPECT_EQ(window.vfaResult->item(i, 1)->text(), u(texts[i]));
    }
    EXPECT_EQ(window.lblCount->text(), u("計　3 項目"));
    const QString hint = fintrans::frmCheckResultHint::hintText();
    EXPECT_TRUE(hint.startsWith(u("◆ 注意点 ◆\r\n\r\n[経営状況分析申請書]\r\n\r\n経営状況分析申請書は")));
    EXPECT_TRUE(hint.endsWith(u("\r\n\r\nその他１～その他○○に金額を入力した場合は、必ず該当する科目名に変更して下さい。")));
}

TEST_F(CheckResultWindow, GoingOnAndGoingBack)
{
    {
        // Warnings only: no question.
        fintrans::frmCheckResult window;
        fill(window, {{u("w"), 0}});
        window.show();
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.Canceled());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    }
    {
        fintrans::frmCheckResult window;
        fill(window, {{u("m"), 1}});
        window.show();
        // One answer is used for each click. No leaves the window open and not canceled, so the
        // second click asks again, and Yes then closes it. The single level 1 finding is what
        // brings up the question.
        msgbox::scriptAnswers({msgbox::vbNo, msgbox::vbYes});
        window.cmdOK->click();
        EXPECT_TRUE(window.isVisible()) << "No keeps the window open";
        EXPECT_FALSE(window.Canceled());
        window.cmdOK->click();
        EXPECT_FALSE(window.isVisible());
        EXPECT_FALSE(window.Canceled());
        ASSERT_EQ(msgbox::shownMessages().size(), 2);
        const msgbox::Shown asked = msgbox::shownMessages().first();
        EXPECT_EQ(asked.title, u("申請データ作成"));
        EXPECT_EQ(asked.buttons, msgbox::vbExclamation + msgbox::vbYesNo);
        EXPECT_EQ(asked.prompt, u("申請データに不備があると確認のために通常より分析に時間が掛かってしまう場合があります。 \r\n\r\n申請データ作成を行ってよろしいですか？"));
    }
    // The Cancel button, the close box and Esc must all leave Canceled set; otherwise shutting the
    // window would look the same as going on.
    for (const int way : {0, 1, 2}) {
        fintrans::frmCheckResult window;
        fill(window, {{u("m"), 1}});
        window.show();
        if (way == 0)
            window.cmdCancel->click();
        else if (way == 1)
            window.close();   // the close box
        else
            window.reject();  // Esc
        EXPECT_FALSE(window.isVisible()) << way;
        EXPECT_TRUE(window.Canceled()) << way;
    }
}

TEST_F(CheckResultWindow, PlaceIsStoredOnClosingAndUnloading)
{
    {
        fintrans::frmCheckResult window;
        fill(window, {{u("w"), 0}});
        window.show();
        window.close();
        EXPECT_FALSE(stored("left").isEmpty());
        // Wipes what closing has just stored, so that a width found after this block can only come
        // from the window's destruction.
        clearSettings();
    }
    EXPECT_FALSE(stored("width").isEmpty()) << "unloading stores the place again";
    EXPECT_GT(stored("width").toInt(), 0);
}

namespace {

class CheckRun : public CheckTest
{
protected:
    void SetUp() override { msgbox::scriptAnswers({}); }
    void TearDown() override { msgbox::resetScript(); }

    // Fills in enough for RunDataChecks to find nothing, even with the switches of CheckTest on. A
    // test then takes single values away and knows that the findings come from them.
    void completeCompany()
    {
        auto &a = data.gtBunsekiApplication[0];
        a.TradeName = u("山田建設");
        a.PreviousApplication(0, 0) = u("13");
        a.PreviousApplication(0, 1) = u("30");
        a.PreviousLicenceKind[0] = 1;
        a.PreviousLicenceNumber[0] = u("1234");
        a.Field5 = {6, 3, 31};
        a.Field7 = 1;   // only the base period is checked
        a.CompanyKind = 1;
        // Either of these amounts left empty would bring a finding of its own, unless its zero
        // flag were set.
        a.Depreciation[0] = u("100");
        a.DiscountedNotes[0] = u("100");
        data.gtFiscalPeriods.StartDate[0] = u("2023/4/1");
        data.gtFiscalPeriods.EndDate[0] = u("2024/3/31");
        for (int p = 0; p < 3; ++p)
            data.gtFiscalPeriods.ProfitDate[std::size_t(p)] = u("2024/5/20");
        data.gtHojinZaimu[0].BS[120] = vb::Variant(qint32(1));
        data.gtHojinZaimu[0].PL[80] = vb::Variant(qint32(1));
    }
};

} // namespace

TEST_F(CheckRun, NothingFoundPasses)
{
    completeCompany();
    // A window shown here would be a fault; it must not hang the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<fintrans::frmCheckResult *>(widget);
            // topLevelWidgets also returns hidden windows, so visibility has to be checked before
            // acting on one.
            if (window && window->isVisible()) {
                ADD_FAILURE() << window->ErrString(0).toStdString();
                window->cmdCancel->click();
            }
        }
    });
    // At zero delay the timer fires as soon as an event loop runs. If RunDataChecks opens its
    // window and waits, the failure is recorded with the first finding's text and Cancel ends the
    // wait.
    guard.start(0);
    EXPECT_TRUE(fintrans::RunDataChecks());
}

TEST_F(CheckRun, QuietRunsDoNotAskAndDoNotPass)
{
    completeCompany();
    // Both names have to go, because either one alone satisfies the rule.
    data.gtCompanyInfo.Names[0].clear();
    data.gtBunsekiApplication[0].TradeName.clear();
    // The log outlives a single run; without this, older messages would break the exact comparison
    // below.
    fintrans::clearMessageLog();
    msgbox::QuietScope quiet;
    EXPECT_FALSE(fintrans::RunDataChecks());
    // The finding of two places is listed once, in the log the host reads.
    EXPECT_EQ(fintrans::messageLog(),
              QStringList{u("[経営状況分析申請書] 商号または名称 と、[会社情報] 会社名 のどちらも入力されていません。どちらかを必ず入力して下さい。")});
}

TEST_F(CheckRun, TheWindowDecides)
{
    completeCompany();
    // The company name in gtCompanyInfo was never filled, so this leaves both places empty. The
    // check logs the same text for each place, and the window shows it as one row.
    data.gtBunsekiApplication[0].TradeName.clear();
    const struct { bool goOn; } cases[] = {{true}, {false}};
    for (const auto &c : cases) {
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&c] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *window = qobject_cast<fintrans::frmCheckResult *>(widget);
                if (!window || !window->isVisible())
                    continue;
                EXPECT_EQ(window->vfaResult->rowCount(), 1);
                // The finding has level 1, so OK asks before going on and needs this Yes. Cancel
                // asks nothing and leaves the answer unused.
                msgbox::scriptAnswers({msgbox::vbYes});
                (c.goOn ? window->cmdOK : window->cmdCancel)->click();
            }
        });
        // Has to be started before RunDataChecks, which does not return until the window is
        // closed.
        answer.start(0);
        EXPECT_EQ(fintrans::RunDataChecks(), c.goOn);
    }
}

#include <FileControl.h>
#include <reviewfile.h>
#include <reviewreset.h>

TEST(CheckRunFindings, RepeatsInARowAreShownOnce)
{
    using fintrans::CheckFinding;
    // Only the text is compared, and only with the finding just before it. The second A is dropped
    // and the first keeps its level 1; the last A follows B, so it stays with level 3.
    const QList<CheckFinding> findings = {{u("A"), 1}, {u("A"), 2}, {u("B"), 1}, {u("A"), 3}};
    const QList<CheckFinding> expected = {{u("A"), 1}, {u("B"), 1}, {u("A"), 3}};
    EXPECT_EQ(fintrans::collapseRepeatedFindings(findings), expected);
    EXPECT_TRUE(fintrans::collapseRepeatedFindings({}).isEmpty());
}

TEST_F(CheckRun, ExportHandOverStopsWhenTheChecksDoNotPass)
{
    const QString folder = testsupport::freshFolder(u("export"));
    const QString file = folder + u("/data.tdt");
    fintrans::InitReviewDataSet();
    completeCompany();
    data.gbytBunsekiZeroFlags[21] = 1;   // whichever the second amount is: marked as none
    ASSERT_TRUE(fintrans::WriteReviewFile(file, 1));
    // The file control reaches the checks through this registered function. It stays set beyond
    // the control's life, so the test takes it out again at its end.
    fintrans::setDataCheckRunner(&fintrans::RunDataChecks);
    fintrans::FileControl control;
    control.setQuiet(true);
    // Both exports below return false, so the return value cannot tell failed checks from the
    // missing export program. This message does.
    const QString notPassed = u("[Pellix]ボタンをクリックしてPellixを起動し、データを確認して下さい。　");
    // Checks that pass reach the export program, which this test has not registered.
    EXPECT_FALSE(control.MakeTZRExportData(file));
    EXPECT_FALSE(control.messages().contains(notPassed)) << control.messages().join(u"\n").toStdString();

    data.gtBunsekiApplication[0].TradeName.clear();
    // The export works on the file, not on the data set in memory, so the cleared name must be
    // written before the second run.
    ASSERT_TRUE(fintrans::WriteReviewFile(file, 1));
    EXPECT_FALSE(control.MakeTZRExportData(file));
    EXPECT_EQ(control.messages().last(), notPassed);
    fintrans::setDataCheckRunner(nullptr);
}

TEST_F(CheckRun, AFileThatCannotBeLoadedIsNotCheckedInPlaceOfTheOldData)
{
    // The data set holds complete data of another file, which would pass the checks; the file named
    // cannot be read. The member stops with why, and says nothing of checks that never ran.
    completeCompany();
    const QString file = testsupport::freshFolder(u("unreadable")) + u("/broken.tdt");
    ASSERT_TRUE(testsupport::writeFile(file, "not a review file"));
    fintrans::setDataCheckRunner(&fintrans::RunDataChecks);
    fintrans::FileControl control;
    control.setQuiet(true);
    EXPECT_FALSE(control.MakeTZRExportData(file));
    // The whole list is compared, so an extra message about checks that did not pass would fail
    // the test as well.
    EXPECT_EQ(control.messages(), QStringList{u("'") + file + u("' はPellixファイルではありません。")});
    fintrans::setDataCheckRunner(nullptr);
}
