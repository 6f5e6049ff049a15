// The converter class FileControl, called directly.

#include "reviewfilefixture.h"

#include <reviewbytes.h>

#include "FileControl.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewfixups.h"
#include "reviewreset.h"

#include <databaseobject.h>
#include <jetdatabase.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <filerights.h>
#include <systemerror.h>
#include <testsupport.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace fintrans;
using reviewfixture::u;

namespace {

const QByteArray kCurrentHeader = QByteArray::fromHex("0900") + "KorvanKei" + QByteArray::fromHex("0a000100");

class FileControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        folder = testsupport::freshFolder(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { msgbox::resetScript(); }

    QString path(const char *name) const { return folder + QLatin1Char('/') + QString::fromUtf8(name); }
    QStringList shown() const
    {
        QStringList prompts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            prompts.append(s.prompt);
        return prompts;
    }
    QStringList filesInFolder() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    ReviewDataOverride fresh;
    FileControl control;
    QString folder;
};

std::unique_ptr<ReviewDataSet> decodeFile(const QString &file)
{
    auto data = std::make_unique<ReviewDataSet>();
    const Result<void> read = decodeReviewFile(testsupport::readFile(file), true, *data);
    return read ? std::move(data) : nullptr;
}

} // namespace

TEST_F(FileControlTest, NewFileConvertsToTheSameBytesEveryTime)
{
    const QString created = path("new.tdt");
    ASSERT_TRUE(control.CreateNewFileEx(created, 13, 1, 0, 0, 1, 0));
    const QByteArray source = testsupport::readFile(created);
    EXPECT_EQ(source.left(kCurrentHeader.size()), kCurrentHeader);

    ASSERT_TRUE(control.DataConvert(created, path("first.tdt")));
    ASSERT_TRUE(control.DataConvert(created, path("second.tdt")));
    const QByteArray first = testsupport::readFile(path("first.tdt"));
    EXPECT_EQ(first.left(kCurrentHeader.size()), kCurrentHeader);
    EXPECT_EQ(first, testsupport::readFile(path("second.tdt")));
    // Converting the converted file again changes nothing, and the source was never written.
    ASSERT_TRUE(control.DataConvert(path("first.tdt"), path("third.tdt")));
    EXPECT_EQ(testsupport::readFile(path("third.tdt")), first);
    EXPECT_EQ(testsupport::readFile(created), source);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(fresh.data().glngPrefCode, 0);
}

TEST_F(FileControlTest, ConversionOfA101FileOnlyFillsEmptyNotes)
{
    std::unique_ptr<ReviewDataSet> rich = reviewfixture::richDataSet();
    rich->gcolStaffOrder = {0, 1, 2};
    const QString source = path("rich.tdt");
    ASSERT_TRUE(testsupport::writeFile(source, *encodeReviewFile(*rich, true)));
    ASSERT_TRUE(control.DataConvert(source, path("out.tdt")));

    FillEmptyNoteTexts(*rich);
    EXPECT_EQ(testsupport::readFile(path("out.tdt")), *encodeReviewFile(*rich, true));
    EXPECT_EQ(fresh.data().gtZaimuNotes, rich->gtZaimuNotes) << "the data set holds the converted file";

    // Source and target may be one file: it is replaced only by the complete new file.
    ASSERT_TRUE(control.DataConvert(source, source));
    EXPECT_EQ(testsupport::readFile(source), testsupport::readFile(path("out.tdt")));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("out.tdt"), QStringLiteral("rich.tdt")}));
}

TEST_F(FileControlTest, RefusesWhatItCannotReadWithoutTouchingTheData)
{
    ReviewDataSet &data = fresh.data();
    data.gtCompanyInfo.HeadName = QStringLiteral("kept");
    ASSERT_TRUE(testsupport::writeFile(path("newer.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 10, 2)));
    ASSERT_TRUE(testsupport::writeFile(path("target.tdt"), "previous"));

    // An empty path shows nothing, as it never did; the caller reads why in messages().
    const struct { QString source; QString target; QStringList messages; bool shown; } cases[] = {
        {QString(), path("target.tdt"),
         {u("ファイル名が指定されていないため、処理できません（引数 KorvanFile が空です）。\r\n\r\nファイル：") + path("target.tdt")},
         false},
        {path("new.tdt"), QString(),
         {u("ファイル名が指定されていないため、処理できません（引数 sNewFile が空です）。\r\n\r\nファイル：") + path("new.tdt")},
         false},
        {path("missing.tdt"), path("target.tdt"), {path("missing.tdt") + u("が見つかりません。")}, true},
        {path("newer.tdt"), path("target.tdt"),
         {u("このファイルは、現在使用しているシステムより新しいシステムで作成されています。読み込むには最新システムにアップデートする必要があります。")},
         true},
    };
    for (const auto &c : cases) {
        msgbox::scriptAnswers({});
        EXPECT_FALSE(control.DataConvert(c.source, c.target)) << c.source.toStdString();
        EXPECT_EQ(shown(), c.shown ? c.messages : QStringList());
        EXPECT_EQ(control.messages(), c.messages);
        EXPECT_EQ(data.gtCompanyInfo.HeadName, QStringLiteral("kept"));
        EXPECT_EQ(testsupport::readFile(path("target.tdt")), QByteArray("previous"));
    }

    // GetFileVersion never shows anything; LoadFile shows what DataConvert shows.
    msgbox::scriptAnswers({});
    EXPECT_EQ(control.GetFileVersion(path("missing.tdt")), 0);
    EXPECT_EQ(control.GetFileVersion(QString()), 0);
    EXPECT_EQ(control.GetFileVersion(path("newer.tdt")), 0);
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(control.LoadFile(path("missing.tdt")));
    EXPECT_EQ(shown(), QStringList{path("missing.tdt") + u("が見つかりません。")});
    EXPECT_EQ(data.gtCompanyInfo.HeadName, QStringLiteral("kept"));
}

TEST_F(FileControlTest, QuietShowsNothingAndKeepsTheMessages)
{
    control.setQuiet(true);
    EXPECT_FALSE(control.DataConvert(path("missing.tdt"), path("target.tdt")));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(control.messages(), QStringList{path("missing.tdt") + u("が見つかりません。")});
    // A new call starts a fresh list.
    EXPECT_TRUE(control.CreateNewFile(path("new.tdt")));
    EXPECT_TRUE(control.messages().isEmpty());
}

TEST_F(FileControlTest, OldVersionsWithoutTheVersionConverter)
{
    // Versions 1 to 6.0 go through vermove4.FileControl; registered to a library that is not
    // there or cannot give the object, it cannot be made and the conversion fails, saying which
    // library it looked for and why in Japanese; the object layer's own words, where there are
    // some, follow for a developer, without the path again.
    const QString progId = QString::fromLatin1(kVermove4ProgId);
    ASSERT_TRUE(testsupport::writeFile(path("old60.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 6, 0)));
    const QString text = folder + QStringLiteral("/text/libvermove4.so");
    ASSERT_TRUE(testsupport::writeFile(text, "not a library\n"));
    const QString aFolder = folder + QStringLiteral("/folder/libvermove4.so");
    ASSERT_TRUE(QDir().mkpath(aFolder));
    // A sound library of this computer that makes no objects: the object layer's own.
    const QString otherLibrary = com::libraryPathOf(reinterpret_cast<const void *>(&com::libraryPathFor));
    const struct
    {
        const char *what;
        QString library;
        QString reason;    // what follows "理由：", up to the layer's words
        bool layerWords;   // followed by the layer's words in brackets
    } cases[] = {
        {"missing", folder + QStringLiteral("/gone/libvermove4.so"), u("ファイルまたはフォルダーが見つかりません。"), false},
        {"a text file", text, u("共有ライブラリのファイルではないか、壊れています"), true},
        {"a folder", aFolder, u("ファイルではなくフォルダーです。"), false},
        {"a library without the converter", otherLibrary, u("版数変換ライブラリではないか、版が違います（has no DllGetClassObject）。"), false},
    };
    const QString head = u("版数変換ライブラリを読み込めないため、バージョン6.0以前のファイルは変換できません。\r\n\r\nライブラリ：");
    for (const auto &c : cases) {
        ASSERT_TRUE(com::registerClass(progId, c.library));
        msgbox::scriptAnswers({});
        EXPECT_FALSE(control.DataConvert(path("old60.tdt"), path("target.tdt"))) << c.what;
        const QStringList said = shown();
        ASSERT_EQ(said.size(), 1) << c.what;
        const QString prefix = head + c.library + u("\r\n理由：") + c.reason;
        if (c.layerWords) {
            EXPECT_TRUE(said.first().startsWith(prefix + u("（")) && said.first().endsWith(u("）。")))
                << c.what << ": " << said.first().toStdString();
            EXPECT_EQ(said.first().count(c.library), 1) << c.what << ": " << said.first().toStdString();
        } else {
            EXPECT_EQ(said.first().toStdString(), prefix.toStdString()) << c.what;
        }
        EXPECT_FALSE(QFile::exists(path("target.tdt"))) << c.what;
    }
    ASSERT_TRUE(com::unregisterClass(progId));
}

TEST_F(FileControlTest, OldVersionsThroughTheVersionConverterNeverWriteTheTarget)
{
    // The real version converter of the program folder refuses this header-only 6.0 file;
    // its message is handed on while quiet, and neither the target nor a temporary file stays.
    ASSERT_TRUE(testsupport::writeFile(path("old60.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 6, 0)));
    ASSERT_TRUE(testsupport::writeFile(path("target.tdt"), "previous"));
    control.setQuiet(true);
    EXPECT_FALSE(control.DataConvert(path("old60.tdt"), path("target.tdt")));
    EXPECT_FALSE(control.messages().isEmpty());
    EXPECT_EQ(testsupport::readFile(path("target.tdt")), QByteArray("previous"));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("old60.tdt"), QStringLiteral("target.tdt")}));
}

TEST_F(FileControlTest, CreateNewFileExSetsLayoutPerPeriod)
{
    ASSERT_TRUE(control.CreateNewFileEx(path("layouts.tdt"), 27, 1, 0, 0, 0, 0));
    std::unique_ptr<ReviewDataSet> written = decodeFile(path("layouts.tdt"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->glngReviewOptions[1], 27);
    EXPECT_EQ(written->glngZaimuLayoutType[0], 1);
    EXPECT_EQ(written->glngZaimuLayoutType[1], 0);

    // The names each layout's reset gives, for the same prefecture.
    ReviewDataOverride expected;
    expected.data().glngPrefCode = 27;
    expected.data().glngZaimuLayoutType[0] = 1;
    InitReviewDataSet();
    FillCalcWay();
    InitHojinZaimu_N(0);
    InitKojinZaimu_N(0);
    EXPECT_EQ(written->gtHojinZaimu[0].BSName, expected.data().gtHojinZaimu[0].BSName);
    EXPECT_EQ(written->gtKojinZaimu[0].BSName, expected.data().gtKojinZaimu[0].BSName);
    EXPECT_EQ(written->gtHojinZaimu[1].BSName, expected.data().gtHojinZaimu[1].BSName);
    EXPECT_NE(written->gtHojinZaimu[0].BSName, written->gtHojinZaimu[1].BSName);
    EXPECT_EQ(fresh.data().glngPrefCode, 27);
}

TEST_F(FileControlTest, LoadFileWidensStaffReadings)
{
    ReviewDataSet &data = fresh.data();
    InitReviewDataSet();
    data.gtReviewStaff[0].Names = {u("山田"), u("太郎"), u("ﾔﾏﾀﾞ"), u("ﾀﾛｳ")};
    data.glngReviewOptions[1] = 13;
    ASSERT_TRUE(WriteReviewFile(path("staff.tdt"), 1));
    data.gtReviewStaff[0].Names = {};
    ASSERT_TRUE(control.LoadFile(path("staff.tdt")));
    EXPECT_EQ(data.gtReviewStaff[0].Names, (std::array<QString, 4>{u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")}));
    EXPECT_EQ(data.glngPrefCode, 13);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("staff.tdt")});
}

TEST_F(FileControlTest, IsLeapYearAndTheMembersThatDoNothing)
{
    const struct { qint32 year; bool leap; } years[] = {
        {2000, true}, {1900, false}, {2008, true}, {2007, false}, {2100, false}, {2400, true}, {2024, true}, {99999, false},
    };
    for (const auto &y : years)
        EXPECT_EQ(control.IsLeapYear(y.year), y.leap) << y.year;

    ReviewDataSet &data = fresh.data();
    data.gtCompanyInfo.HeadName = QStringLiteral("kept");
    ASSERT_TRUE(testsupport::writeFile(path("any.tdt"), "x"));
    EXPECT_FALSE(control.ExecUpSystem(path("any.tdt")));
    EXPECT_FALSE(control.ConvertFromKyokaToKeisin(path("any.tdt"), path("b.tdt")));
    EXPECT_EQ(data.gtCompanyInfo.HeadName, QStringLiteral("kept"));
    EXPECT_EQ(testsupport::readFile(path("any.tdt")), QByteArray("x"));
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("any.tdt")});

    Result<database::Database> opened = database::Database::fromJetTables({});
    ASSERT_TRUE(opened);
    auto database = std::make_unique<database::DatabaseObject>(std::move(*opened));
    control.SetZaimuDB_N(database.get());
    EXPECT_EQ(zaimuDatabase(), database.get());
    database.reset();
    EXPECT_EQ(zaimuDatabase(), nullptr) << "no dangling reference to a deleted object";

    // Any other object is refused, and says so.
    QObject other;
    control.setQuiet(true);
    control.SetZaimuDB_N(&other);
    EXPECT_EQ(zaimuDatabase(), nullptr);
    EXPECT_EQ(control.messages(), QStringList{u("引数 db に渡されたオブジェクトはデータベースではありません。")});
}

// The one size limit both converter libraries put on a review data file: a file above it (of the
// current version, read here, or of 7.1, read by the old versions' reader) is refused before it is
// read, as too large, with its size and the limit, never as damaged. The test's file is sparse.
TEST_F(FileControlTest, AFileAboveTheSharedLimitIsSaidAsTooLarge)
{
    control.setQuiet(true);
    ASSERT_TRUE(control.CreateNewFile(path("current.tdt")));
    ASSERT_TRUE(testsupport::writeFile(path("old71.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 7, 1)));
    ASSERT_TRUE(testsupport::writeFile(path("target.tdt"), "previous"));
    for (const char *name : {"current.tdt", "old71.tdt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(QFile::resize(path(name), (qint64(512) << 20) + 1));
        const QStringList tooLarge{u("ファイルを読み込めません。\r\n\r\nファイル：") + path(name)
                                   + u("\r\n理由：ファイルの大きさ（513 MB）が、読み込めるファイルの上限（512 MB）を超えています。")};
        EXPECT_FALSE(control.DataConvert(path(name), path("target.tdt")));
        EXPECT_EQ(control.messages(), tooLarge);
        EXPECT_FALSE(control.LoadFile(path(name)));
        EXPECT_EQ(control.messages(), tooLarge);
        EXPECT_EQ(testsupport::readFile(path("target.tdt")), QByteArray("previous"));
        QFile::remove(path(name));
    }
}

// The limit applies to the file the caller gives, as given, never to the work files the library
// makes on its way through it, and nothing is written for the caller above it. A 7.1 file of 72 MB
// whose 490,000 empty staff make a current file of 522 MB is loaded (through such a work file);
// converting it, which would write a file no member reads again, is refused before the file takes
// the target's place, with the file, its size and the limit, and nothing of it is left. The test's
// file is sparse.
TEST_F(FileControlTest, TheLimitIsTheCallersFileAndNothingIsWrittenAboveIt)
{
    constexpr qint64 kMembers = 490000;
    ASSERT_TRUE(reviewbytes::writeSparseRoster71(path("large.tdt"), kMembers));
    ASSERT_TRUE(testsupport::writeFile(path("target.tdt"), "previous"));
    control.setQuiet(true);

    EXPECT_FALSE(control.DataConvert(path("large.tdt"), path("target.tdt")));
    EXPECT_EQ(control.messages(), QStringList{u("ファイルが読み込める大きさを超えるため、書き出せません。\r\n\r\nファイル：") + path("target.tdt")
                                              + u("\r\n理由：書き出すファイルの大きさ（522 MB）が、読み込めるファイルの上限（512 MB）を超えます。")});
    EXPECT_EQ(testsupport::readFile(path("target.tdt")), QByteArray("previous"));
    EXPECT_EQ(filesInFolder(), (QStringList{QStringLiteral("large.tdt"), QStringLiteral("target.tdt")}));

    EXPECT_TRUE(control.LoadFile(path("large.tdt")));
    EXPECT_EQ(control.messages(), QStringList());
    EXPECT_EQ(fresh.data().glngReviewStaffCount, kMembers);
    QFile::remove(path("large.tdt"));
}

// Every False of a member that works on a file comes with a message that names the file (or the
// empty argument) and says the reason that is true, in one form: a source that cannot be read
// (refused, a folder, missing), a review or customer file that cannot be read, a target that
// cannot be written. A loud object shows what is wrong with a file it was given; what is about the
// call (an empty path, the member that does nothing, GetFileVersion, which only asks) and the
// headers of versions that never were files are only kept for messages(). Quiet, nothing is shown.
// Nothing is written where a member fails.
TEST_F(FileControlTest, EveryFalseSaysWhyAndTheSilentOnesShowNothing)
{
    ASSERT_TRUE(testsupport::writeFile(path("major3.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 3, 0)));
    ASSERT_TRUE(testsupport::writeFile(path("major4.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 4, 1)));
    ASSERT_TRUE(testsupport::writeFile(path("minor.tdt"), reviewfixture::header(QStringLiteral("KorvanKei"), 7, -1)));
    ASSERT_TRUE(testsupport::writeFile(path("empty.tdt"), QByteArray()));
    ASSERT_TRUE(testsupport::writeFile(path("one.tdt"), QByteArray(1, '\x09')));
    ASSERT_TRUE(control.CreateNewFile(path("review.tdt")));
    const QString customer = path("customer.dat");
    // Files there that this user may not read, folders given as files, a folder that may not be
    // written into, and what lies in it.
    const QString lockedCustomer = path("locked.dat");
    ASSERT_TRUE(control.DataImportFromFileToCustomer(path("review.tdt"), lockedCustomer));
    ASSERT_TRUE(QFile::copy(lockedCustomer, lockedCustomer + u(".source")));
    ASSERT_TRUE(QFile::copy(path("review.tdt"), path("locked.tdt")));
    ASSERT_TRUE(QDir().mkpath(path("folder.tdt")) && QDir().mkpath(path("folder.dat")));
    ASSERT_TRUE(QDir().mkpath(path("readonly")));
    ASSERT_TRUE(QFile::copy(path("review.tdt"), path("readonly/review.tdt")));
    ASSERT_TRUE(testsupport::setMode(path("locked.tdt"), 0) && testsupport::setMode(lockedCustomer, 0));
    ASSERT_TRUE(testsupport::setMode(path("readonly"), 0555));
    const QByteArray review = testsupport::readFile(path("review.tdt"));
    const QStringList files = filesInFolder();
    const auto noFile = [](const char *argument, const QString &other) -> QString {
        const QString text = u("ファイル名が指定されていないため、処理できません（引数 ") + QString::fromLatin1(argument) + u(" が空です）。");
        return other.isEmpty() ? text : text + u("\r\n\r\nファイル：") + other;
    };
    const auto unknown = [this](const char *name) -> QString {
        return u("このファイルは、ファイルバージョンが不明なため読み込めません。\r\n\r\nファイル：") + path(name);
    };
    const auto notPellix = [this](const char *name) -> QString { return u"'" + path(name) + u("' はPellixファイルではありません。"); };
    const auto cannotRead = [](const QString &file, const char *reason) -> QString {
        return u("ファイルを読み込めません。\r\n\r\nファイル：") + file + u("\r\n理由：") + u(reason);
    };
    const auto notSaved = [](const QString &file, const char *reason) -> QString {
        return u("ファイルの保存に失敗しました。もう一度お試し下さい。　\r\n\r\nファイル：") + file + u("\r\n理由：") + u(reason);
    };
    const char *const refused = "読み取りが許可されていません。";
    const char *const isFolder = "ファイルではなくフォルダーです。";
    const char *const readOnly = "書き込みが禁止されています。";
    QObject *none = nullptr;
    struct Case
    {
        std::string label;
        std::function<bool()> call;
        QString message;
        bool shown = false;
    };
    std::vector<Case> cases = {
        {"DataConvert, no source", [&] { return control.DataConvert(QString(), path("t.tdt")); }, noFile("KorvanFile", path("t.tdt"))},
        {"DataConvert, no target", [&] { return control.DataConvert(path("review.tdt"), QString()); }, noFile("sNewFile", path("review.tdt"))},
        {"DataConvert, major 3", [&] { return control.DataConvert(path("major3.tdt"), path("t.tdt")); }, unknown("major3.tdt")},
        {"LoadFile, major 4", [&] { return control.LoadFile(path("major4.tdt")); }, unknown("major4.tdt")},
        {"DataConvert, a negative minor of 7", [&] { return control.DataConvert(path("minor.tdt"), path("t.tdt")); }, unknown("minor.tdt")},
        {"DataConvert, an empty file", [&] { return control.DataConvert(path("empty.tdt"), path("t.tdt")); }, notPellix("empty.tdt"), true},
        {"LoadFile, one byte", [&] { return control.LoadFile(path("one.tdt")); }, notPellix("one.tdt"), true},
        {"CreateNewFile", [&] { return control.CreateNewFile(QString()); }, noFile("sNewFile", QString())},
        {"CreateNewFileEx", [&] { return control.CreateNewFileEx(QString(), 13, 0, 0, 0, 0, 0); }, noFile("sNewFile", QString())},
        {"DataOutputFromCustomerToFile, no customer file",
         [&] { return control.DataOutputFromCustomerToFile(path("review.tdt"), QString()); }, noFile("CustFile", path("review.tdt"))},
        {"DataImportFromFileToCustomer, no customer file",
         [&] { return control.DataImportFromFileToCustomer(path("review.tdt"), QString()); }, noFile("CustFile", path("review.tdt"))},
        {"DataImportFromFileToCustomerEX, no customer file",
         [&] { return control.DataImportFromFileToCustomerEX(path("review.tdt"), QString()); }, noFile("CustFile", path("review.tdt"))},
        {"ConverMirelToKorvan", [&] { return control.ConverMirelToKorvan(QString(), customer, none, none, 1, 0, 1); },
         noFile("KorvanFile", customer)},
        {"ConverMirelToKorvanEx",
         [&] { return control.ConverMirelToKorvanEx(path("t.tdt"), QString(), none, none, none, none, none, 1, 0, 1, false, false); },
         noFile("CustFile", path("t.tdt"))},
        {"ConverClicksToKorvan",
         [&] { return control.ConverClicksToKorvan(QString(), customer, none, none, 1, QString(), QString(), QString()); },
         noFile("KorvanFile", customer)},
        {"ConverClicksToKorvanEx",
         [&] {
             return control.ConverClicksToKorvanEx(path("t.tdt"), QString(), none, none, 1, QString(), QString(), QString(),
                                                   QString(), QString());
         },
         noFile("CustFile", path("t.tdt"))},
        {"ConverSSToKorvan, no root", [&] { return control.ConverSSToKorvan(path("t.tdt"), customer, QString(), u("1"), QString()); },
         noFile("SSRootPath", path("t.tdt"))},
        {"ConverSSToKorvan, no company",
         [&] { return control.ConverSSToKorvan(path("t.tdt"), customer, folder, QString(), QString()); },
         u("会社コードが指定されていないため、変換できません（引数 SSCorpCode が空です）。\r\n\r\nフォルダー：") + folder},
        {"ConverJDLToKorvan, no review file", [&] { return control.ConverJDLToKorvan(QString(), customer, 0, 1, path("book.xlsx")); },
         noFile("KorvanFile", customer)},
        {"ConverJDLToKorvan, no workbook", [&] { return control.ConverJDLToKorvan(path("t.tdt"), customer, 0, 1, QString()); },
         noFile("TargetPath", path("t.tdt"))},
        {"ConvertFromKyokaToKeisin, no licence file", [&] { return control.ConvertFromKyokaToKeisin(QString(), path("t.tdt")); },
         noFile("KyokaFile", path("t.tdt"))},
        {"ExecUpSystem", [&] { return control.ExecUpSystem(path("review.tdt")); },
         u("このライブラリはシステムの更新を行わないため、何もしませんでした。\r\n\r\nファイル：") + path("review.tdt")},
    };
    // Every member that reads a review file the caller names, over every way it cannot be read.
    const struct
    {
        const char *member;
        std::function<bool(const QString &)> call;
        const char *argument;
        QString other;       // the other file named with an empty argument
        bool loudShows = true;
    } readers[] = {
        {"DataConvert", [&](const QString &f) { return control.DataConvert(f, path("t.tdt")); }, "KorvanFile", path("t.tdt")},
        {"LoadFile", [&](const QString &f) { return control.LoadFile(f); }, "KorvanFile", QString()},
        {"GetFileVersion", [&](const QString &f) { return control.GetFileVersion(f) != 0; }, "KorvanFile", QString(), false},
        {"UpdateAcPeriod", [&](const QString &f) { return control.UpdateAcPeriod(f, path("t.tdt")); }, "KorvanFile", path("t.tdt")},
        {"DataImportFromFileToCustomer", [&](const QString &f) { return control.DataImportFromFileToCustomer(f, customer); },
         "KorvanFile", customer},
        {"DataImportFromFileToCustomerEX", [&](const QString &f) { return control.DataImportFromFileToCustomerEX(f, customer); },
         "KorvanFile", customer},
        {"DataOutputFromCustomerToFile", [&](const QString &f) { return control.DataOutputFromCustomerToFile(f, customer); },
         "KorvanFile", customer},
        {"MakeTZRExportData", [&](const QString &f) { return control.MakeTZRExportData(f); }, "sFilePath", QString()},
        {"ConvertFromKyokaToKeisin", [&](const QString &f) { return control.ConvertFromKyokaToKeisin(path("licence.tkd"), f); },
         "KeisinFile", path("licence.tkd")},
    };
    for (const auto &r : readers) {
        const std::string member = r.member;
        cases.push_back({member + ", a file it may not read", [&r, this] { return r.call(path("locked.tdt")); },
                         cannotRead(path("locked.tdt"), refused), r.loudShows});
        cases.push_back({member + ", a folder", [&r, this] { return r.call(path("folder.tdt")); },
                         cannotRead(path("folder.tdt"), isFolder), r.loudShows});
        cases.push_back({member + ", a missing file", [&r, this] { return r.call(path("missing.tdt")); },
                         path("missing.tdt") + u("が見つかりません。"), r.loudShows});
        cases.push_back({member + ", an empty path", [&r] { return r.call(QString()); }, noFile(r.argument, r.other)});
    }
    // The customer file the caller names, read before anything is written.
    const struct
    {
        const char *member;
        std::function<bool(const QString &)> call;
        bool missingFails;
    } customerReaders[] = {
        {"DataOutputFromCustomerToFile", [&](const QString &f) { return control.DataOutputFromCustomerToFile(path("review.tdt"), f); }, true},
        {"DataImportFromFileToCustomer", [&](const QString &f) { return control.DataImportFromFileToCustomer(path("review.tdt"), f); }, false},
    };
    for (const auto &r : customerReaders) {
        const std::string member = r.member;
        cases.push_back({member + ", a customer file it may not read", [&r, lockedCustomer] { return r.call(lockedCustomer); },
                         cannotRead(lockedCustomer, refused), true});
        cases.push_back({member + ", a folder as customer file", [&r, this] { return r.call(path("folder.dat")); },
                         cannotRead(path("folder.dat"), isFolder), true});
        if (r.missingFails)
            cases.push_back({member + ", a missing customer file", [&r, customer] { return r.call(customer); },
                             cannotRead(customer, "ファイルまたはフォルダーが見つかりません。"), true});
    }
    // Targets that cannot be written: the writing fails, with the target.
    const QString lockedTarget = path("readonly/t.tdt");
    const std::vector<Case> writers = {
        {"DataConvert, a read-only folder", [&] { return control.DataConvert(path("review.tdt"), lockedTarget); },
         notSaved(lockedTarget, readOnly), true},
        {"DataConvert, a folder as target", [&] { return control.DataConvert(path("review.tdt"), path("folder.tdt")); },
         notSaved(path("folder.tdt"), "同じ名前のフォルダーがあります。"), true},
        {"CreateNewFile, a read-only folder", [&] { return control.CreateNewFile(lockedTarget); }, notSaved(lockedTarget, readOnly), true},
        {"CreateNewFileEx, a read-only folder", [&] { return control.CreateNewFileEx(lockedTarget, 13, 1, 0, 0, 0, 0); },
         notSaved(lockedTarget, readOnly), true},
        {"UpdateAcPeriod, a read-only folder", [&] { return control.UpdateAcPeriod(path("review.tdt"), lockedTarget); },
         notSaved(lockedTarget, readOnly), true},
        {"UpdateAcPeriod, itself in a read-only folder", [&] { return control.UpdateAcPeriod(path("readonly/review.tdt"), QString()); },
         notSaved(path("readonly/review.tdt"), readOnly), true},
        {"DataImportFromFileToCustomer, a read-only folder",
         [&] { return control.DataImportFromFileToCustomer(path("review.tdt"), path("readonly/c.dat")); },
         util::FileNotSavedMessage(path("readonly/c.dat"), u(readOnly)), true},
        {"DataOutputFromCustomerToFile, a review file in a read-only folder",
         [&] { return control.DataOutputFromCustomerToFile(path("readonly/review.tdt"), lockedCustomer + u(".source")); },
         notSaved(path("readonly/review.tdt"), readOnly), true},
    };
    cases.insert(cases.end(), writers.begin(), writers.end());

    const QByteArray inReadOnly = testsupport::readFile(path("readonly/review.tdt"));
    for (const bool quiet : {false, true}) {
        control.setQuiet(quiet);
        for (const Case &c : cases) {
            SCOPED_TRACE(c.label + (quiet ? ", quiet" : ", loud"));
            msgbox::scriptAnswers({});
            bool done = false;
            {
                const testsupport::WithoutFileRights asAUser;
                done = c.call();
            }
            EXPECT_FALSE(done);
            EXPECT_EQ(control.messages(), QStringList{c.message});
            EXPECT_EQ(shown(), c.shown && !quiet ? QStringList{c.message} : QStringList());
            EXPECT_EQ(filesInFolder(), files);
            EXPECT_EQ(testsupport::readFile(path("review.tdt")), review);
            EXPECT_EQ(QDir(path("readonly")).entryList(QDir::Files), QStringList{QStringLiteral("review.tdt")});
            EXPECT_EQ(testsupport::readFile(path("readonly/review.tdt")), inReadOnly);
            msgbox::resetScript();
        }
    }
    ASSERT_TRUE(testsupport::setMode(path("readonly"), 0755));
}
