// The equity of the period, the licence transfer and its dialog, the outside converter's path,
// and FileControl.ConvertFromKyokaToKeisin in process and through its ProgID.

#include "licencefilebuilder.h"

#include <FileControl.h>
#include <basShokuin.h>
#include <calcequity.h>
#include <frmTkdDataSel.h>
#include <kyokatransfer.h>
#include <licencedata.h>
#include <licencefile.h>
#include <licencetransfer.h>
#include <reviewdata.h>
#include <reviewfile.h>

#include <fintransfilecontrol.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <sjis.h>
#include <filerights.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// Answers the modal windows that come up while it lives: the selection dialog with the boxes
// named in `cleared` unchecked, then OK; every message box with the button `answer` (or its
// only button), keeping the texts.
class ModalAnswers final
{
public:
    // Polls every 10 ms. A modal window runs its own event loop inside the call under test, so the
    // timer keeps firing while that call waits, and respond() can close the window from there.
    explicit ModalAnswers(QList<int> cleared = {}, QMessageBox::StandardButton button = QMessageBox::Ok)
        : m_cleared(std::move(cleared)), m_answer(button)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { respond(); });
        m_timer.start(10);
    }
    // Texts of real QMessageBox windows. Boxes answered by the msgbox script are recorded in
    // msgbox::shownMessages() instead.
    QStringList boxes;
    int dialogs = 0;

private:
    void respond()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes.append(box->text());
            // button() gives null when the box lacks that button, for example No on a box with OK
            // alone; the first button is then clicked.
            QAbstractButton *button = box->button(m_answer);
            if (!button)
                button = box->buttons().value(0);
            button->click();
        } else if (modal->objectName() == QStringLiteral("frmTkdDataSel")) {
            ++dialogs;
            // Boxes not named in the list keep the state the dialog gave them; a new dialog has
            // all four checked.
            for (int k : std::as_const(m_cleared))
                modal->findChild<QCheckBox *>(QStringLiteral("chkConvertOption%1").arg(k))->setChecked(false);
            modal->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        }
    }

    QTimer m_timer;
    QList<int> m_cleared;
    QMessageBox::StandardButton m_answer;
};

// Each test gets a folder for its files, an empty message script and its own overrides of the
// licence set, which is the source, and the review set, which is the target.
class LicenceTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        m_folder = testsupport::freshFolder(QStringLiteral("licencetransfer"));
    }
    void TearDown() override { msgbox::resetScript(); }

    QString write(const licencefixture::Options &options, const QString &name = QStringLiteral("a.tkd"))
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        EXPECT_TRUE(testsupport::writeFile(path, licencefixture::build(options)));
        return path;
    }
    static QStringList shown()
    {
        QStringList texts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            texts.append(s.prompt);
        return texts;
    }

    ReviewDataOverride m_review;
    LicenceDataOverride m_licence;
    QString m_folder;
};

vb::Variant number(double value)
{
    return vb::Variant(value);
}

} // namespace

// Covers both statement layouts on one data set, step by step; each step builds on or clears what
// the previous one left. Field3 takes two results per period, entry 0 for the corporation and
// entry 1 for the individual statements.
TEST(CalcEquity, OldAndNewLayouts)
{
    ReviewDataOverride review;
    ReviewDataSet &d = review.data();
    const auto equity = [&d](int entry) { return d.gtKeisinApplication[0].TradeFlags.Field3[std::size_t(entry)].toDouble(); };

    // Old layout: capital less treasury stock; amounts truncated toward zero.
    d.gtHojinZaimu[0].BS[92] = number(10000);
    d.gtHojinZaimu[0].BS[110] = number(500);
    // 10000 in BS[92] less 500 in BS[110] gives 9500.
    CalcEquity(d);
    EXPECT_EQ(equity(0), 9500);
    EXPECT_EQ(equity(1), 0) << "written also when the individual statements are all Empty";

    const struct
    {
        double amount, expected;
    } truncation[] = {{1234.9, 1234}, {-1234.9, -1234}};
    // Rounding down would turn -1234.9 into -1235, so the negative row tells truncation from
    // flooring.
    for (const auto &c : truncation) {
        d.gtHojinZaimu[0] = {};
        d.gtHojinZaimu[0].Appr[6] = number(c.amount);
        CalcEquity(d);
        EXPECT_EQ(equity(0), c.expected) << c.amount;
    }
    // The appropriation's deductions.
    d.gtHojinZaimu[0] = {};
    d.gtHojinZaimu[0].BS[92] = number(1000);
    d.gtHojinZaimu[0].Appr[21] = number(30);
    d.gtHojinZaimu[0].Appr[25] = number(10);
    // 1000 + 30 - 10 = 1020: Appr[21] is added and Appr[25] is taken off.
    CalcEquity(d);
    EXPECT_EQ(equity(0), 1020);

    d.gtKojinZaimu[0].BS[42] = number(3000);
    d.gtKojinZaimu[0].BS[43] = number(200);
    d.gtKojinZaimu[0].BS[44] = number(500);
    d.gtKojinZaimu[0].BS[45] = number(800);
    // 3000 + 200 - 500 + 800 = 3500: of the four amounts, BS[44] is the one subtracted.
    CalcEquity(d);
    EXPECT_EQ(equity(1), 3500);

    // New layout: the net-assets totals; an Empty total is 0.
    d.glngZaimuLayoutType[0] = 1;
    d.gtKojinZaimu[0].BS[46] = number(777);
    // BS[92] and the Appr entries still hold the amounts that gave 1020, but the new layout
    // ignores them: BS[111] is Empty, so the corporation gets 0, while the individual total comes
    // from BS[46].
    CalcEquity(d);
    EXPECT_EQ(equity(0), 0);
    EXPECT_EQ(equity(1), 777);

    // The period in hand; periods without a review application store nothing.
    d.gbytCurrentPeriod = 1;
    // The layout type is kept per period, so setting it for period 0 above does not carry over to
    // period 1.
    d.glngZaimuLayoutType[1] = 1;
    d.gtHojinZaimu[1].BS[111] = number(42);
    CalcEquity(d);
    EXPECT_EQ(d.gtKeisinApplication[1].TradeFlags.Field3[0].toDouble(), 42);
    d.gbytCurrentPeriod = 3;
    // Nothing is compared after this call; it only has to return for a period that has no
    // application.
    CalcEquity(d);
}

// Each block starts from a new dialog, untouched by the clicks of the one before. The dialog is
// shown with show() and not run modally, so clicks and keys are handled inside the calls that send
// them.
TEST(frmTkdDataSel, CancelUnlessOkWithABoxChecked)
{
    {
        frmTkdDataSel dialog;
        dialog.show();
        // Cancel is already true before a button is pressed, so a window closed in some other way
        // counts as cancelled.
        EXPECT_TRUE(dialog.Cancel());
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(dialog.ConvertOption(k));
        dialog.chkConvertOption[0]->setChecked(false);
        dialog.cmdOK->click();
        EXPECT_FALSE(dialog.Cancel());
        EXPECT_FALSE(dialog.ConvertOption(0));
        EXPECT_TRUE(dialog.ConvertOption(3));
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        frmTkdDataSel dialog;
        dialog.show();
        for (QCheckBox *box : dialog.chkConvertOption)
            box->setChecked(false);
        dialog.cmdOK->click();
        EXPECT_TRUE(dialog.Cancel()) << "OK with every box cleared";
    }
    {
        frmTkdDataSel dialog;
        dialog.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        EXPECT_TRUE(dialog.Cancel());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("転記する許可情報の内容を選択"));
    }
}

TEST_F(LicenceTransfer, GroupsLandWhereTheyBelong)
{
    ASSERT_TRUE(ReadLicenceFile(write({.rich = true})));
    ReviewDataSet &d = reviewData();
    // Marks in period 1. The transfer writes to period 0, so both must still be there at the end.
    d.gtFiscalPeriods.PeriodNo[1] = QStringLiteral("kept");
    d.gtHojinZaimu[1].BS[0] = number(5);
    // One entry per group, -1 for chosen and 0 for left out: application, statements, staff, basic
    // information.
    TransferLicenceData({-1, -1, -1, -1});
    EXPECT_TRUE(shown().isEmpty()) << "statements with amounts are taken without asking";

    const BunsekiApplication &app = d.gtBunsekiApplication[0];
    EXPECT_EQ(app.TradeName, licencefixture::tradeName());
    EXPECT_EQ(app.CompanyKind, 1);
    EXPECT_EQ(app.MunicipalityCode, 13101);
    EXPECT_EQ(app.Address, QStringLiteral("千代田区一番町1"));
    EXPECT_EQ(d.gtKeisinApplicationHeader[0].Head.MainOfficeAddress, QStringLiteral("千代田区一番町1"));
    EXPECT_EQ(app.Zip[1], QStringLiteral("0001"));
    EXPECT_EQ(app.Phone.Area, QStringLiteral("03"));
    EXPECT_EQ(app.PreviousApplication(1, 0), QStringLiteral("13"));
    EXPECT_EQ(app.PreviousApplication(1, 1), QStringLiteral("R02"));
    EXPECT_EQ(app.PreviousLicenceNumber[1], QStringLiteral("012345"));
    EXPECT_EQ(app.PreviousLicenceKind[1], 2);
    EXPECT_EQ(app.CompanyText, QStringLiteral("代表"));
    EXPECT_EQ(d.gtKeisinApplication[0].TradeFlags.TradeFlag[5], 1);
    EXPECT_EQ(d.gtKeisinApplication[0].TradeFlags.TradeFlag[6], 0);

    EXPECT_EQ(d.gtHojinZaimu[0].BS[92].toDouble(), 10000);
    EXPECT_EQ(d.gtHojinZaimu[1].BS[0].toDouble(), 5) << "later periods untouched";
    EXPECT_EQ(d.gtZaimuNotes[0].Notes2(1, 0), QStringLiteral("注記テスト"));
    EXPECT_EQ(d.gtFixedAssetRegister.Column4[0], QStringLiteral("列テスト"));
    EXPECT_EQ(d.gtTaxSetting.Rate, 10.0f);
    EXPECT_EQ(d.glngZaimuLayoutType[0], 1);
    EXPECT_EQ(d.gtZaimuNotesTable[0].Text[0], QStringLiteral("表テスト"));
    EXPECT_EQ(d.glngReviewOptions[0], 2);
    // BS[92] holds 10000, yet the equity is 0: layout type 1 takes the net-assets total, which the
    // rich file leaves Empty.
    EXPECT_EQ(d.gtKeisinApplication[0].TradeFlags.Field3[0].toDouble(), 0) << "new layout: the Empty net-assets total";

    ASSERT_EQ(d.glngReviewStaffCount, 1);
    EXPECT_EQ(d.gtReviewStaff[0].Names[2], licencefixture::staffReading());
    EXPECT_EQ(d.gcolStaffOrder, QList<int>{0});

    EXPECT_EQ(d.gtCompanyInfo.Names[0], licencefixture::tradeName());
    EXPECT_EQ(d.gtFiscalPeriods.PeriodNo[0], QStringLiteral("28"));
    // The 28 from the file went into entry 0 alone; the mark in entry 1 survives although a rich
    // 9.2 file has 27 there.
    EXPECT_EQ(d.gtFiscalPeriods.PeriodNo[1], QStringLiteral("kept"));
    EXPECT_EQ(d.gtLicensedTrades.Kinds[3], 2);
    EXPECT_EQ(d.gtCompanyExtra.Texts[0], QStringLiteral("追加テスト"));
    EXPECT_EQ(d.glngReviewOptions[1], 13);
    EXPECT_EQ(d.gtRegisteredAddress.Kana1, QStringLiteral("ﾄｳｷ"));
}

TEST_F(LicenceTransfer, BasicInformationOfA70FileAndAnEmptyRoster)
{
    ASSERT_TRUE(ReadLicenceFile(write({.major = 7, .minor = 0, .rich = true})));
    ReviewDataSet &d = reviewData();
    // Basic information alone, so the trade name in the file must not reach the application.
    TransferLicenceData({0, 0, 0, -1});
    EXPECT_EQ(d.gtFiscalPeriods.PeriodNo[0], licencefixture::companyPeriod());
    EXPECT_EQ(d.gtFiscalPeriods.EndDate[0], QStringLiteral("2024/03/31"));
    EXPECT_EQ(d.gtBunsekiApplication[0].TradeName, QString()) << "only the chosen group";

    // A file without staff replaces the roster by one empty entry (a stored roster cannot be
    // empty).
    d.glngReviewStaffCount = 2;
    d.gtReviewStaff.resize(2);
    d.gtReviewStaff[0].Names[0] = QStringLiteral("old");
    ASSERT_TRUE(ReadLicenceFile(write({.major = 9, .minor = 1})));
    TransferLicenceData({0, 0, -1, 0});
    ASSERT_EQ(d.glngReviewStaffCount, 1);
    ASSERT_EQ(d.gtReviewStaff.size(), 1);
    EXPECT_EQ(d.gtReviewStaff[0].Names[0], QString());
    EXPECT_EQ(d.gcolStaffOrder, QList<int>{0});
}

// Tests the question asked before statements without a positive amount are taken over, first
// through TransferLicenceData and then through ConfirmStatementTransfer itself.
TEST_F(LicenceTransfer, StatementsWithoutAmountsAsk)
{
    const QString question = QStringLiteral("選択された許可情報の財務諸表には金額が入力されておりません。\r\n\r\n"
                                            "このまま財務諸表の取り込みを行うとこの経審情報の財務諸表も未入力となります。\r\n\r\n"
                                            "財務諸表の取り込みを行ってよろしいですか？");
    ReviewDataSet &d = reviewData();
    d.gtHojinZaimu[0].BS[0] = number(99);
    // -7 is a value the calculation would not give here, so it shows whether the equity was
    // written.
    d.gtKeisinApplication[0].TradeFlags.Field3[0] = number(-7);

    // Only zeros and negative amounts: the question; No keeps every statement and the equity.
    ASSERT_TRUE(ReadLicenceFile(write({.rich = true, .amounts = false})));
    msgbox::scriptAnswers({msgbox::vbNo});
    // With No, neither the statements nor the equity are written: 99 and -7 both remain.
    TransferLicenceData({0, -1, 0, 0});
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, question);
    EXPECT_EQ(msgbox::shownMessages()[0].title, QStringLiteral("財務諸表の取り込み"));
    EXPECT_EQ(d.gtHojinZaimu[0].BS[0].toDouble(), 99);
    EXPECT_EQ(d.gtKeisinApplication[0].TradeFlags.Field3[0].toDouble(), -7);
    // Yes takes them all the same.
    msgbox::scriptAnswers({msgbox::vbYes});
    TransferLicenceData({0, -1, 0, 0});
    EXPECT_EQ(d.gtHojinZaimu[0].BS[0].toDouble(), 0);
    EXPECT_EQ(d.gtKeisinApplication[0].TradeFlags.Field3[0].toDouble(), 0);

    // An individual company: only the individual statements count, whatever the corporation
    // statements hold.
    ASSERT_TRUE(ReadLicenceFile(write({.rich = true, .companyKind = 2, .amounts = false})));
    // An amount of 1000 that would settle the matter for a corporation must not count here, so the
    // question still comes.
    licenceData().gtLicHojinZaimu.BS[5] = number(1000);
    msgbox::scriptAnswers({msgbox::vbNo});
    EXPECT_FALSE(ConfirmStatementTransfer());
    EXPECT_EQ(shown(), QStringList{question});
    // 0.5 is enough: the test is for more than zero, and the amount is not rounded first.
    licenceData().gtLicKojinZaimu.PL[60] = number(0.5);
    msgbox::scriptAnswers({});
    EXPECT_TRUE(ConfirmStatementTransfer());
    EXPECT_TRUE(shown().isEmpty());
    // A corporation counts its equity changes too.
    licenceData().gtLicApplication.Kinds[2] = 1;
    // Removes the 1000 set above, so the equity change of 1 is the corporation amount left to
    // find.
    licenceData().gtLicHojinZaimu = {};
    licenceData().gtLicEquityChanges[0].Amount(50, 20) = number(1);
    EXPECT_TRUE(ConfirmStatementTransfer());
}

// Walks through the ways a conversion ends without a transfer, first with ConvertLicenceToReview
// and a counting loader, then with FileControl on real files.
TEST_F(LicenceTransfer, MemberStepsAndTheirAnswers)
{
    int loads = 0;
    const auto load = [&loads](const QString &) {
        ++loads;
        return true;
    };
    // An empty licence path ends the call before the loader is asked, hence the count of 0.
    EXPECT_FALSE(ConvertLicenceToReview(QString(), QStringLiteral("b.tdt"), load));
    EXPECT_EQ(loads, 0);
    const QString licence = write({});

    // The confirmation names the two files, never their folders; Cancel ends it there.
    {
        // Two channels are at work: this object clicks the dialog's OK, while the confirmation
        // takes vbCancel from the script.
        ModalAnswers answers;
        msgbox::scriptAnswers({msgbox::vbCancel});
        EXPECT_FALSE(ConvertLicenceToReview(licence, QStringLiteral("D:\\k\\b.tdt"), load));
        EXPECT_EQ(answers.dialogs, 1);
    }
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              QStringLiteral("許可データ：a.tkdの選択した内容を、\r\n経審データ：b.tdtに転記します。宜しいですか？"));
    EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbOKCancel + msgbox::vbQuestion);
    EXPECT_EQ(msgbox::shownMessages()[0].title, QStringLiteral("許可情報を転記"));

    // Every box cleared: Cancel, no confirmation.
    {
        ModalAnswers answers({0, 1, 2, 3});
        msgbox::scriptAnswers({});
        EXPECT_FALSE(ConvertLicenceToReview(licence, QStringLiteral("b.tdt"), load));
        EXPECT_EQ(answers.dialogs, 1);
    }
    EXPECT_TRUE(shown().isEmpty());

    // Quiet: no dialog, which counts as Cancel.
    {
        msgbox::QuietScope quiet;
        EXPECT_FALSE(ConvertLicenceToReview(licence, QStringLiteral("b.tdt"), load));
    }

    // A licence file that cannot be read is said with the file before anything is asked, in a host
    // with a window (loud) and in one without (quiet) alike, and the review file stays unwritten:
    // only a sound licence file comes to the choice, or to being told that it cannot be made.
    const QString review = m_folder + QStringLiteral("/b.tdt");
    {
        FileControl control;
        ASSERT_TRUE(control.CreateNewFileEx(review, 13, 0, 0, 0, 0, 0));
    }
    // The bytes of the new review file, compared after each failed conversion below to show that
    // it was not changed.
    const QByteArray before = testsupport::readFile(review);
    const QString damaged = m_folder + QStringLiteral("/bad.tkd");
    ASSERT_TRUE(testsupport::writeFile(damaged, licencefixture::build({}).chopped(3)));
    const QString locked = m_folder + QStringLiteral("/locked.tkd");
    ASSERT_TRUE(testsupport::writeFile(locked, licencefixture::build({})));
    // Mode 0 does not stop a privileged process from reading, so WithoutFileRights below must
    // cover the conversion.
    ASSERT_TRUE(testsupport::setMode(locked, 0));
    const QString aFolder = m_folder + QStringLiteral("/folder.tkd");
    ASSERT_TRUE(QDir().mkpath(aFolder));
    const QString missing = m_folder + QStringLiteral("/missing.tkd");
    const QString sound = write({.rich = true}, QStringLiteral("sound.tkd"));
    const auto cannotRead = [](const QString &file, const char *reason) -> QString {
        return QStringLiteral("ファイルを読み込めません。\r\n\r\nファイル：") + file + QStringLiteral("\r\n理由：")
               + QString::fromUtf8(reason);
    };
    const QString noWindow = util::MessageWithFileReason(
        QStringLiteral("転記する内容を選ぶ画面を表示できないため、転記できません。"), review,
        QStringLiteral("画面を表示しない呼び出しでは、転記する内容を選べません。"));
    const struct { QString file; QString message; } faults[] = {
        {damaged, util::DamagedFileMessage(damaged)},
        {locked, cannotRead(locked, "読み取りが許可されていません。")},
        {aFolder, cannotRead(aFolder, "ファイルではなくフォルダーです。")},
        {missing, missing + QStringLiteral("が見つかりません。")},
    };
    // Four files, loud and quiet, make eight runs, each with a new FileControl so that messages()
    // holds this run alone.
    for (const auto &c : faults) {
        for (const bool quiet : {false, true}) {
            SCOPED_TRACE(c.file.toStdString() + (quiet ? ", quiet" : ", loud"));
            FileControl control;
            control.setQuiet(quiet);
            msgbox::scriptAnswers({});
            int dialogs = 0;
            {
                // Expected to find no dialog. It is there to count one, and to close it instead of
                // letting the test hang.
                ModalAnswers answers;
                const testsupport::WithoutFileRights asAUser;
                EXPECT_FALSE(control.ConvertFromKyokaToKeisin(c.file, review));
                dialogs = answers.dialogs;
            }
            EXPECT_EQ(control.messages(), QStringList{c.message});
            // messages() collects the text in both modes, while the box itself appears in the loud
            // one alone.
            EXPECT_EQ(shown(), quiet ? QStringList() : QStringList{c.message});
            EXPECT_EQ(dialogs, 0);
            EXPECT_EQ(testsupport::readFile(review), before);
        }
    }
    {
        FileControl control;
        control.setQuiet(true);
        // The file is sound, so the call gets as far as the choice and fails there, with the
        // window message instead of a read error.
        EXPECT_FALSE(control.ConvertFromKyokaToKeisin(sound, review));
        EXPECT_EQ(control.messages(), QStringList{noWindow});
        EXPECT_EQ(testsupport::readFile(review), before);
    }
}

// Depends on the order of registering and unregistering the converter, and on a temporary folder
// of its own so that leftovers can be seen.
TEST_F(LicenceTransfer, OldVersionsGoThroughTheOutsideConverter)
{
    const QString library = QCoreApplication::applicationDirPath() + QStringLiteral("/libvermovb4server.so");
    const QString temporary = testsupport::freshFolder(QStringLiteral("licencetemp"));
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    const auto leftInTemp = [&temporary] { return QDir(temporary).entryList(QDir::Files); };

    // Not installed here: versions 1-4 give False.
    EXPECT_FALSE(ReadLicenceFile(write({.major = 6, .minor = 0, .rich = true})));

    ASSERT_TRUE(com::registerClass(QString::fromLatin1(kVermovb4ProgId), library));
    // A 6.0 file converted to 7.0 and read as such; the converted copy does not stay.
    ASSERT_TRUE(ReadLicenceFile(write({.major = 6, .minor = 0, .rich = true})));
    EXPECT_EQ(licenceData().gtLicHeader.Major, 7);
    EXPECT_EQ(licenceData().gtLicFiscalPeriods.PeriodNo[0], licencefixture::companyPeriod());
    EXPECT_TRUE(leftInTemp().isEmpty());
    // A failing converter: False without a message, and its half output is removed.
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ReadLicenceFile(write({.major = 5, .minor = 0, .rich = true})));
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(leftInTemp().isEmpty());
    // Undoes the registration, so the first check of this test holds again on a repeated run.
    ASSERT_TRUE(com::unregisterClass(QString::fromLatin1(kVermovb4ProgId)));

    // A variable that was not set is removed again instead of being left as an empty value.
    if (previousTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemp);
}

// Runs the whole way once: the object made from its ProgID creates the review file, converts into
// it, and the file is read back from disk.
TEST_F(LicenceTransfer, ThroughTheProgIdIntoANewReviewFile)
{
    QString error;
    auto control = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"), &error);
    ASSERT_TRUE(control) << error.toStdString();
    const QString review = m_folder + QStringLiteral("/b.tdt");
    ASSERT_TRUE(control->CreateNewFileEx(review, 13, 0, 0, 0, 0, 0));
    const QString licence = write({.rich = true});

    // The library's dialog gets OK; its boxes take the answers this process scripted, the
    // confirmation OK.
    ModalAnswers answers;
    ASSERT_TRUE(control->ConvertFromKyokaToKeisin(licence, review)) << control->messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(answers.dialogs, 1);
    // No real QMessageBox came up: the confirmation and the final message both went through the
    // script of this process.
    EXPECT_EQ(answers.boxes, QStringList());
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[1].prompt, QStringLiteral("完了しました。"));

    // Fills this process's review set from the saved file, so the checks below judge what was
    // written and not what was left in memory.
    ASSERT_TRUE(ReadReviewFile(review, 1));
    const ReviewDataSet &d = reviewData();
    EXPECT_EQ(d.gtBunsekiApplication[0].TradeName, licencefixture::tradeName());
    EXPECT_EQ(d.gtCompanyInfo.Names[0], licencefixture::tradeName());
    EXPECT_EQ(d.gtHojinZaimu[0].BS[92].toDouble(), 10000);
    ASSERT_EQ(d.glngReviewStaffCount, 1);
    // The reading comes back in its wide form from a saved file, whereas the direct transfer above
    // keeps it as it was in the licence set.
    EXPECT_EQ(d.gtReviewStaff[0].Names[2], sjis::toWide(licencefixture::staffReading()));
    EXPECT_EQ(d.gtZaimuNotes[0].Notes1(0, 0), QStringLiteral("税抜方式によっている。"));
    EXPECT_EQ(d.gtZaimuNotes[0].Notes4(0, 0), QStringLiteral("税抜方式によっている。"));

    // Quiet: the dialog is not shown and nothing is written.
    control->setQuiet(true);
    const QByteArray written = testsupport::readFile(review);
    EXPECT_FALSE(control->ConvertFromKyokaToKeisin(licence, review));
    EXPECT_EQ(testsupport::readFile(review), written);
    EXPECT_EQ(control->messages(),
              QStringList{QStringLiteral("転記する内容を選ぶ画面を表示できないため、転記できません。\r\n\r\nファイル：") + review
                          + QStringLiteral("\r\n理由：画面を表示しない呼び出しでは、転記する内容を選べません。")});
}
