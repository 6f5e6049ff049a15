// Reading the review data file that the converter library writes for the review-data import.

#include <mdlTdtFileIO.h>
#include <tdtimportcommand.h>

#include <binio.h>

#include <fintransfilecontrol.h>
#include <msgbox.h>
#include <objectfactory.h>
#include <testsupport.h>

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A current review data file written by the real converter library of the program folder.
QByteArray converterFile()
{
    static const QByteArray bytes = [] {
        auto control = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"));
        if (!control)
            return QByteArray();
        control->setQuiet(true);
        const QString folder = testsupport::freshFolder(QStringLiteral("tdtconverter"));
        const QString created = folder + QStringLiteral("/new.tdt");
        const QString converted = folder + QStringLiteral("/converted.tdt");
        if (!control->CreateNewFileEx(created, 13, 0, 0, 0, 0, 1) || !control->DataConvert(created, converted))
            return QByteArray();
        return testsupport::readFile(converted);
    }();
    return bytes;
}

// A data set whose every list can be written: one staff member, one technical-staff page a
// review year, one kept string, review results up to index 2.
std::unique_ptr<TdtDataSet> smallDataSet()
{
    auto data = std::make_unique<TdtDataSet>();
    data->gtReviewFileHeader = {QStringLiteral("KorvanKei"), 10, 1};
    data->glngReviewStaffCount = 1;
    data->gtReviewStaff.resize(1);
    data->gtReviewStaff[0].Names[0] = QStringLiteral("山田");
    for (int y = 0; y < kTdtReviewYears; ++y) {
        data->gintTechStaffPageCount[y] = 1;
        data->gtTechStaffList[y].resize(1);
    }
    data->glngReviewStringCount = 1;
    data->gtReviewStrings.resize(1);
    data->gintKeisinResultCount = 2;
    data->gtKeisinResults.resize(3);
    data->gtKeisinResultsOld.resize(3);
    data->glngZaimuLayoutType[0] = 1;
    return data;
}

} // namespace

TEST(TdtFileIO, ReadsTheConvertersFileCompletely)
{
    const QByteArray bytes = converterFile();
    ASSERT_FALSE(bytes.isEmpty()) << "the converter library did not write a file";

    auto data = std::make_unique<TdtDataSet>();
    QString error;
    ASSERT_TRUE(readReviewBytes(bytes, 1, *data, &error)) << error.toStdString();
    EXPECT_EQ(data->gtReviewFileHeader.Magic, QStringLiteral("KorvanKei"));
    EXPECT_EQ(data->gtReviewFileHeader.Major, 10);
    EXPECT_EQ(data->gtReviewFileHeader.Minor, 1);
    EXPECT_GE(data->glngReviewStaffCount, 1);
    EXPECT_EQ(data->gtReviewStaff.size(), data->glngReviewStaffCount);
    EXPECT_EQ(data->gtTechStaffList[0].pageCount(), data->gintTechStaffPageCount[0]);
    EXPECT_EQ(data->gtKeisinResults.size(), data->gintKeisinResultCount + 1);
    // The net-assets layout was asked for in period 4 only.
    EXPECT_EQ(data->glngZaimuLayoutType[4], 1);
    EXPECT_EQ(data->glngZaimuLayoutType[0], 0);

    // Every byte was taken by a field: the set written again in the same layout is the file.
    EXPECT_EQ(writeReviewBytes(*data, 1), bytes);

    // The magic is not checked: the records decide.
    QByteArray foreign = bytes;
    foreign.replace(2, 9, "XXXXXXXXX");
    ASSERT_TRUE(readReviewBytes(foreign, 1, *data, &error)) << error.toStdString();
    EXPECT_EQ(data->gtReviewFileHeader.Magic, QStringLiteral("XXXXXXXXX"));
}

TEST(TdtFileIO, BytesAfterTheLastRecordDoNotMatter)
{
    const QByteArray bytes = converterFile();
    ASSERT_FALSE(bytes.isEmpty());
    auto plain = std::make_unique<TdtDataSet>();
    ASSERT_TRUE(readReviewBytes(bytes, 1, *plain));

    ScopedTdtData scope;
    const QString path = testsupport::freshFolder(QStringLiteral("tdttrailing")) + QStringLiteral("/padded.tdt");
    ASSERT_TRUE(testsupport::writeFile(path, bytes + QByteArray("\x1a\0\xff", 3)));
    msgbox::scriptAnswers({});
    ASSERT_TRUE(ReadReviewFile(path, 1));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    msgbox::resetScript();
    EXPECT_TRUE(tdtData() == *plain) << "the extra bytes changed what was read";
    EXPECT_EQ(writeReviewBytes(tdtData(), 1), bytes);
}

TEST(TdtFileIO, ReadReviewFileReplacesTheProgramsDataSetOnlyOnSuccess)
{
    ScopedTdtData scope;
    msgbox::scriptAnswers({});
    const QString folder = testsupport::freshFolder(QStringLiteral("tdtread"));
    const QString good = folder + QStringLiteral("/good.tdt");
    ASSERT_TRUE(testsupport::writeFile(good, converterFile()));
    ASSERT_TRUE(ReadReviewFile(good, 1));
    const TdtDataSet read = tdtData();
    EXPECT_EQ(read.gtReviewFileHeader.Major, 10);

    const QString shortFile = folder + QStringLiteral("/short.tdt");
    ASSERT_TRUE(testsupport::writeFile(shortFile, converterFile().chopped(1)));
    EXPECT_FALSE(ReadReviewFile(shortFile, 1));
    EXPECT_FALSE(ReadReviewFile(folder + QStringLiteral("/missing.tdt"), 1));
    EXPECT_TRUE(tdtData() == read) << "a failed read changed the data set";
    // Each failure went to the error reporter.
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    msgbox::resetScript();
}

TEST(TdtFileIO, RefusesDamagedFilesAndKeepsTheDataSet)
{
    const QByteArray bytes = converterFile();
    ASSERT_FALSE(bytes.isEmpty());

    auto noStrings = smallDataSet();
    noStrings->glngReviewStringCount = 0;
    noStrings->gtReviewStrings.clear();

    // The staff count sits right after the header and the four company records; a count far
    // beyond the bytes left must be refused before anything is allocated.
    auto small = smallDataSet();
    const qsizetype staffAt = binio::write(small->gtReviewFileHeader).size()
                              + binio::write(small->gtReviewCompanyInfo).size()
                              + binio::write(small->gtReviewFiscalPeriods).size()
                              + binio::write(small->gtReviewRegisteredAddress).size()
                              + binio::write(small->gtReviewLicensedTrades).size();
    QByteArray hugeCount = writeReviewBytes(*small, 1);
    ASSERT_EQ(hugeCount.mid(staffAt, 4), QByteArray::fromHex("01000000"));
    QByteArray noStaff = hugeCount;
    noStaff.replace(staffAt, 4, QByteArray::fromHex("00000000"));
    hugeCount.replace(staffAt, 4, QByteArray::fromHex("ffffff7f"));
    // The highest result index follows the last kept string. The writer refuses counts that
    // no reader takes, so these files are made by changing a sound one.
    small->gtReviewStrings[0].Text = QStringLiteral("last kept string");
    QByteArray noResult = writeReviewBytes(*small, 1);
    const qsizetype resultsAt = noResult.indexOf("last kept string") + 16;
    ASSERT_EQ(noResult.mid(resultsAt, 2), QByteArray::fromHex("0200"));
    noResult.replace(resultsAt, 2, QByteArray::fromHex("ffff"));

    // The file ends with an empty text (a 2-byte length of 0); made to claim 16 bytes with
    // only 3 after it, it is damage inside the last record, not bytes after it.
    ASSERT_TRUE(bytes.endsWith(QByteArray(2, '\0')));
    const QByteArray lastTextClaimsMore = bytes.chopped(2) + QByteArray::fromHex("1000") + "abc";

    const struct
    {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"one byte short", bytes.chopped(1)},
        {"cut in the middle", bytes.left(bytes.size() / 2)},
        {"cut in the header", bytes.left(5)},
        {"the last text longer than the bytes after it", lastTextClaimsMore},
        {"no staff", noStaff},
        {"a staff count beyond the file", hugeCount},
        {"a negative highest result index", noResult},
        {"no kept strings", writeReviewBytes(*noStrings, 1)},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        auto data = smallDataSet();
        data->gtReviewCompanyInfo.Names[0] = QStringLiteral("元のまま");
        const TdtDataSet before = *data;
        QString error;
        EXPECT_FALSE(readReviewBytes(c.file, 1, *data, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(*data == before) << c.what;
    }
}

TEST(TdtFileIO, ReadsTheOlderResultLayoutAndConvertsIt)
{
    auto data = smallDataSet();
    for (int k = 0; k <= 2; ++k) {
        review::KeisinResultOld &old = data->gtKeisinResultsOld[k];
        old.Field2 = QStringLiteral("他社%1").arg(k);
        old.Field5 = 1000 + k;
        for (int t = 0; t < 33; ++t)
            for (int c = 0; c < 3; ++c)
                old.TradeValues(t, c) = 100 * k + 10 * c + t;
    }
    // The trade value block is not part of this form.
    data->gtTradeValueTables[0].Numbers[0] = 99;
    const QByteArray bytes = writeReviewBytes(*data, 0);
    ASSERT_FALSE(bytes.isEmpty());

    auto read = std::make_unique<TdtDataSet>();
    QString error;
    ASSERT_TRUE(readReviewBytes(bytes, 0, *read, &error)) << error.toStdString();
    EXPECT_EQ(read->gtTradeValueTables[0].Numbers[0], 0);
    ASSERT_EQ(read->gtKeisinResults.size(), 3);
    const review::KeisinResult &result = read->gtKeisinResults[2];
    EXPECT_EQ(result.Field2, QStringLiteral("他社2"));
    EXPECT_EQ(result.Field5, vb::Variant(qint32(1002)));
    for (int t : {0, 17, 32}) {
        EXPECT_EQ(result.TradeValues(t, 0), 0);
        EXPECT_EQ(result.TradeValues(t, 2), 0);
        for (const auto &[now, old] : {std::pair{1, 0}, {3, 1}, {4, 2}, {5, 0}, {6, 1}, {7, 2}})
            EXPECT_EQ(result.TradeValues(t, now), 200 + 10 * old + t) << t << " " << now;
    }

    // And back: the old columns come from 1, 3 and 4.
    ConvertReviewResultsToOld(*read);
    EXPECT_EQ(read->gtKeisinResultsOld, data->gtKeisinResultsOld);
}

TEST(TdtFileIO, ReadsTheOlderFormOfTheFile)
{
    auto data = smallDataSet();
    data->gintTechStaffPageCount[0] = 2;
    data->gtTechStaffList[0].resize(2);
    data->gtTechStaffList[0].entry(1, 19).Field9 = QStringLiteral("証1-19");
    data->gtTechStaffList[0].ClassTotal[7] = 8;
    data->gtReviewCompanyExtra.Texts[6] = QStringLiteral("その他");
    data->gtReviewExtra.Numbers[1] = 1;
    data->glngZaimuLayoutType[20] = 1;

    const QByteArray withExtra = writeReviewBytesOld(*data, 1);
    const QByteArray withoutExtra = writeReviewBytesOld(*data, 0);
    ASSERT_FALSE(withExtra.isEmpty());
    ASSERT_LT(withoutExtra.size(), withExtra.size());

    auto read = std::make_unique<TdtDataSet>();
    QString error;
    ASSERT_TRUE(readReviewBytesOld(withExtra, 1, *read, &error)) << error.toStdString();
    EXPECT_EQ(read->gtTechStaffList[0].pageCount(), 2);
    EXPECT_EQ(read->gtTechStaffList[0].entry(1, 19).Field9, QStringLiteral("証1-19"));
    EXPECT_EQ(read->gtTechStaffList[0].ClassTotal[7], 8);
    EXPECT_EQ(read->gtReviewCompanyExtra.Texts[6], QStringLiteral("その他"));
    EXPECT_EQ(read->gtReviewExtra.Numbers[1], 1);
    EXPECT_EQ(read->glngZaimuLayoutType[20], 1);
    EXPECT_EQ(read->gtKeisinResults.size(), 3);

    auto plain = std::make_unique<TdtDataSet>();
    ASSERT_TRUE(readReviewBytesOld(withoutExtra, 0, *plain, &error)) << error.toStdString();
    EXPECT_EQ(plain->gtReviewCompanyExtra, CompanyExtra{});
    // The form without the company records refuses nothing that follows its last record, so
    // it reads the longer form as the shorter one; the longer form runs out of bytes on the
    // shorter file, and the current form refuses the older records.
    auto prefix = std::make_unique<TdtDataSet>();
    ASSERT_TRUE(readReviewBytesOld(withExtra, 0, *prefix, &error)) << error.toStdString();
    EXPECT_TRUE(*prefix == *plain);
    EXPECT_FALSE(readReviewBytesOld(withoutExtra, 1, *plain));
    EXPECT_FALSE(readReviewBytes(withExtra, 1, *plain));
}

TEST(TdtFileIO, ImportCommandReadsWhatTheConverterWrites)
{
    auto control = com::CreateObject<com::FintransFileControl>(QStringLiteral("fintrans.FileControl"));
    ASSERT_TRUE(control);
    control->setQuiet(true);
    const QString folder = testsupport::freshFolder(QStringLiteral("tdtcommandreal"));
    const QString source = folder + QStringLiteral("/chosen.tdt");
    ASSERT_TRUE(control->CreateNewFileEx(source, 13, 0, 0, 0, 0, 0));
    const QByteArray chosen = testsupport::readFile(source);

    ScopedTdtData scope;
    QString temporary;
    bool shown = false;
    TdtImportHooks hooks;
    hooks.chooseFile = [&](QWidget *) { return source; };
    hooks.convert = [&](const QString &from, const QString &to) {
        temporary = to;
        return control->DataConvert(from, to);
    };
    hooks.showSelection = [&](QWidget *) { shown = true; };
    mnuFileLoadTdt_Click(false, hooks);
    EXPECT_TRUE(shown);
    EXPECT_EQ(tdtData().gtReviewFileHeader.Major, 10);
    EXPECT_EQ(tdtData().gtReviewFileHeader.Minor, 1);
    EXPECT_FALSE(QFile::exists(temporary));
    EXPECT_EQ(testsupport::readFile(source), chosen) << "the chosen file was written";
}
