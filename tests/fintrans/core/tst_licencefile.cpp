// The licence data file: versions, the readers of every version, the defaults of the licence
// data set, and what the readers complete for older versions.

#include "licencefilebuilder.h"

#include <licencedata.h>
#include <licencedefaults.h>
#include <licencefile.h>
#include <mdlRegControl.h>
#include <resstrings.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QFile>

#include <memory>

#include <gtest/gtest.h>

using namespace fintrans;

namespace {

// Builds licence files as bytes, writes them to a folder for the test, reads them and compares the
// licence data set and the shown message boxes with fixed expectations. The readers fill the one
// set behind licenceData(), so tests read one file after another to look for leftovers. Calling
// scriptAnswers starts a new record of shown boxes, which is why it stands before the checks that
// look at shown(). The twelve version rows drive both the version check and the reading check.
struct VersionCase
{
    int major;
    int minor;
    // The answer expected from GetLicenceFileVersion. The codes in the table run without a gap
    // from 5 for 7.0 to 16 for 9.2; the lower codes 1 and 4 appear further down for 1.7 and 6.0.
    qint16 code;
};

// Every version read directly, with its code.
const VersionCase kVersions[] = {{7, 0, 5},  {8, 0, 6},  {8, 1, 7},  {8, 2, 8},  {8, 3, 9},  {8, 4, 10},
                                 {8, 5, 11}, {8, 6, 12}, {8, 7, 13}, {9, 0, 14}, {9, 1, 15}, {9, 2, 16}};

class LicenceFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        msgbox::scriptAnswers({});
        m_folder = testsupport::freshFolder(QStringLiteral("licencefile"));
    }
    // The script lives outside the fixture object, so without the reset it would still be in place
    // for the next test.
    void TearDown() override { msgbox::resetScript(); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder + QLatin1Char('/') + name;
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    // Left-out options give a minimal 9.2 file, and the default name means that successive calls
    // reuse a.tkd.
    QString write(const licencefixture::Options &options, const QString &name = QStringLiteral("a.tkd"))
    {
        return write(name, licencefixture::build(options));
    }
    static QStringList shown()
    {
        QStringList texts;
        for (const msgbox::Shown &s : msgbox::shownMessages())
            texts.append(s.prompt);
        return texts;
    }

    // GoogleTest makes a new fixture object for each test, so both overrides exist before SetUp
    // runs and end after TearDown.
    ReviewDataOverride m_review;
    LicenceDataOverride m_licence;
    QString m_folder;
};

} // namespace

TEST_F(LicenceFile, VersionCodesAndTheirMessages)
{
    for (const VersionCase &c : kVersions) {
        const QString path = write({.major = c.major, .minor = c.minor});
        EXPECT_EQ(GetLicenceFileVersion(path, 0), c.code) << c.major << "." << c.minor;
    }
    EXPECT_TRUE(shown().isEmpty());

    const QString newer = QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"
                                         "最新のシステムを入手してください。");
    const QString unknown = QStringLiteral("このファイルの形式が不明です。ファイルが破損しているか、"
                                           "システムでサポートされていないファイルバージョンです。");
    // 8.8 counts as newer although 9.0 is known, because 8.7 is the last known 8.x, while the gap
    // 7.1 counts as unknown. Code 0 alone does not tell why: 4.0 and 3.0 give it without a
    // message.
    const struct
    {
        int major, minor;
        QString message;   // empty: no message
        qint16 code;
    } headers[] = {{8, 8, newer, 0}, {9, 3, newer, 0}, {10, 0, newer, 0}, {7, 1, unknown, 0}, {2, 1, unknown, 0},
                   {0, 0, unknown, 0}, {9, -1, unknown, 0}, {4, 0, QString(), 0}, {3, 0, QString(), 0},
                   {1, 7, QString(), 1}, {6, 0, QString(), 4}};
    for (const auto &h : headers) {
        msgbox::scriptAnswers({});
        const QString path = write({.major = h.major, .minor = h.minor});
        EXPECT_EQ(GetLicenceFileVersion(path, 0), h.code) << h.major << "." << h.minor;
        EXPECT_EQ(shown(), h.message.isEmpty() ? QStringList() : QStringList{h.message}) << h.major << "." << h.minor;
    }

    // The extension in capitals passes, a longer one does not; the magic's case does not matter.
    msgbox::scriptAnswers({});
    EXPECT_EQ(GetLicenceFileVersion(write(QStringLiteral("B.TKD"), licencefixture::build({})), 0), 16);
    // Three more letters after the magic do no harm, whereas the five-letter Korva below is one
    // short and is refused.
    EXPECT_EQ(GetLicenceFileVersion(write(QStringLiteral("c.tkd"), licencefixture::build({.magic = QStringLiteral("KORVANxyz")})), 0), 16);
    const QString wrongExtension = write(QStringLiteral("d.tkdx"), licencefixture::build({}));
    const QString shortMagic = write(QStringLiteral("e.tkd"), licencefixture::build({.magic = QStringLiteral("Korva")}));
    const QString missing = m_folder + QStringLiteral("/none.tkd");
    EXPECT_EQ(GetLicenceFileVersion(wrongExtension, 0), 0);
    EXPECT_EQ(GetLicenceFileVersion(shortMagic, 0), 0);
    EXPECT_EQ(GetLicenceFileVersion(missing, 0), 0);
    // The record was last cleared before B.TKD was read, so this exact list also proves that the
    // two accepted files showed nothing.
    EXPECT_EQ(shown(), (QStringList{wrongExtension + QStringLiteral("は許可データファイルではありません。"),
                                    shortMagic + QStringLiteral("は許可データファイルではありません。"),
                                    missing + QStringLiteral("が見つかりません。")}));

    // Quiet: the same answers, nothing shown.
    msgbox::scriptAnswers({});
    EXPECT_EQ(GetLicenceFileVersion(shortMagic, 1), 0);
    EXPECT_EQ(GetLicenceFileVersion(write({.major = 8, .minor = 8}), 1), 0);
    EXPECT_TRUE(shown().isEmpty());
}

// Twelve versions, each minimal and rich, make 24 reads that must succeed; each is followed by two
// damaged copies, 48 reads that must fail.
TEST_F(LicenceFile, EveryVersionReadsToItsEndAndRefusesWhatDoesNotFit)
{
    for (const VersionCase &c : kVersions) {
        for (bool rich : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << (rich ? " rich" : " minimal"));
            const QByteArray bytes = licencefixture::build({.major = c.major, .minor = c.minor, .rich = rich});
            const QString path = write(QStringLiteral("v.tkd"), bytes);
            msgbox::scriptAnswers({});
            // Stops here on failure, since the checks below would otherwise judge a set the file
            // never filled.
            ASSERT_TRUE(ReadLicenceFile(path));
            EXPECT_TRUE(shown().isEmpty());
            const LicenceDataSet &d = licenceData();
            EXPECT_EQ(d.gtLicHeader.Major, c.major);
            if (rich) {
                EXPECT_EQ(d.gtLicApplication.TradeName, licencefixture::tradeName());
                EXPECT_EQ(d.gtLicApplication.Number1, 13101);
                EXPECT_EQ(d.gtLicApplication.TradeFlags(1, 5), 1);
                EXPECT_EQ(d.gtLicApplication.AppPhone.Number, QStringLiteral("5678"));
                EXPECT_EQ(d.gtLicCompanyInfo.Names[0], licencefixture::tradeName());
                EXPECT_EQ(d.glngLicStaffCount, 1);
                ASSERT_EQ(d.gtLicStaff.size(), 1);
                EXPECT_EQ(d.gtLicStaff[0].Names[2], licencefixture::staffReading());
                EXPECT_EQ(d.gtLicStaff[0].Marks[0], QStringLiteral("○"));
                EXPECT_EQ(d.gtLicZaimuNotes.Notes2(1, 0), QStringLiteral("注記テスト"));
                EXPECT_EQ(d.gtLicHojinZaimu.BS[92].toDouble(), 10000.0);
                EXPECT_EQ(d.gtLicLists[16].size(), 1);
                // List 5: the second text joins the first.
                ASSERT_EQ(d.gtLicList5.size(), 1);
                EXPECT_EQ(d.gtLicList5[0].Texts[0], QStringLiteral("A\tB\t\t"));
                EXPECT_EQ(d.gtLicList5[0].Texts[1], QString());
                if (c.major == 9) {
                    EXPECT_EQ(d.glngLicZaimuLayoutType[0], 1);
                    EXPECT_EQ(d.gtLicZaimuNotesTable[0].Text[0], QStringLiteral("表テスト"));
                }
                // The extra text is stored from 9.1 on. For 9.0 and the older versions the field
                // must come out empty.
                EXPECT_EQ(d.gtLicCompanyExtra.Texts[0], c.major == 9 && c.minor >= 1 ? QStringLiteral("追加テスト") : QString());
            }

            // One byte more, or one byte less, is a damaged file: the error box, and the set
            // stays as it was.
            // What the reset before every read leaves.
            auto reset = std::make_unique<LicenceDataSet>();
            ResetLicenceDataSet(*reset);
            // The appended zero byte catches a reader that stops before the end, the missing byte
            // one that runs past it.
            for (const QByteArray &damaged : QList<QByteArray>{bytes + QByteArray(1, 0), bytes.chopped(1)}) {
                msgbox::scriptAnswers({});
                const QString damagedPath = write(QStringLiteral("damaged.tkd"), damaged);
                EXPECT_FALSE(ReadLicenceFile(damagedPath));
                EXPECT_EQ(shown().size(), 1);
            }
            // The refused read does not bring back the good file read before: the set equals a
            // freshly reset one.
            EXPECT_TRUE(licenceData() == *reset);
        }
    }
}

// Two patches of sound files: a count the remaining bytes cannot satisfy must be refused, an array
// with zero elements must be accepted.
TEST_F(LicenceFile, CountsAndDescriptorsBeyondTheBytesAreRefused)
{
    // A minimal 9.2 file whose first list count says 30000 entries of list 0.
    QByteArray bytes = licencefixture::build({});
    const qsizetype countsAt = bytes.indexOf(QByteArray(42, '\0'));   // first run of the 21 + 21 zero Integers
    ASSERT_GT(countsAt, 0);
    // 30000 is 0x7530, stored low byte first, so 0x30 comes before 0x75.
    bytes[countsAt] = char(0x30);
    bytes[countsAt + 1] = char(0x75);
    msgbox::scriptAnswers({});
    EXPECT_FALSE(ReadLicenceFile(write(QStringLiteral("count.tkd"), bytes)));
    EXPECT_EQ(shown().size(), 1);

    // An inner array stored with no dimension at all is taken as never sized (the minimal
    // files store theirs so); one bound pair of count 0 is the same.
    QByteArray rich = licencefixture::build({.rich = true});
    // One dimension in 2 bytes, a count of 1 and a lower bound of 0 in 4 bytes each, then the 10
    // bytes of the element: 20 bytes in all.
    const QByteArray oneElementList1 = QByteArray::fromHex("0100" "01000000" "00000000" "00000000000000000000");
    const qsizetype at = rich.indexOf(oneElementList1);
    ASSERT_GT(at, 0);
    QByteArray zeroCount = rich;
    // The element's 10 bytes go together with the count, leaving 10 of the 20 bytes. With the
    // count alone set to 0, the fields behind it would be read from the wrong place.
    zeroCount.replace(at, oneElementList1.size(), QByteArray::fromHex("0100" "00000000" "00000000"));
    msgbox::scriptAnswers({});
    EXPECT_TRUE(ReadLicenceFile(write(QStringLiteral("zero.tkd"), zeroCount))) << shown().join(QLatin1Char('\n')).toStdString();
}

// Reads 7.0, 9.2, 8.0, 8.1 and 8.2 files in one run and checks which fields come from the file,
// which are derived and which keep defaults.
TEST_F(LicenceFile, OlderVersionsAreCompleted)
{
    // 7.0: the base period comes from the company information, entries 1-14 stay empty.
    ASSERT_TRUE(ReadLicenceFile(write({.major = 7, .minor = 0, .rich = true})));
    const FiscalPeriods &periods = licenceData().gtLicFiscalPeriods;
    EXPECT_EQ(periods.PeriodNo[0], licencefixture::companyPeriod());
    EXPECT_EQ(periods.StartDate[0], QStringLiteral("2023/04/01"));
    EXPECT_EQ(periods.EndDate[0], QStringLiteral("2024/03/31"));
    EXPECT_EQ(periods.ProfitDate[0], QStringLiteral("2024/06/28"));
    EXPECT_EQ(periods.PeriodNo[1], QString());
    EXPECT_EQ(licenceData().gtLicHojinZaimu.ApprName[37], QStringLiteral("その他１"));
    // The numbered "other" lines of the statements become separate items.
    EXPECT_EQ(licenceData().gtLicHojinSeparateItems[0].Amount[0][0].toDouble(), 7.0);
    EXPECT_EQ(licenceData().gtLicHojinSeparateItems[0].Name[0][0], QStringLiteral("その他の流動資産"));

    // A 9.2 file read before leaves nothing behind in what a 7.0 file does not store.
    ASSERT_TRUE(ReadLicenceFile(write({.rich = true})));
    // Confirms that the 9.2 file did fill entry 1 with 27; otherwise the empty entry after the
    // next read would prove nothing.
    ASSERT_EQ(licenceData().gtLicFiscalPeriods.PeriodNo[1], QStringLiteral("27"));
    ASSERT_TRUE(ReadLicenceFile(write({.major = 7, .minor = 0})));
    EXPECT_EQ(licenceData().gtLicFiscalPeriods.PeriodNo[1], QString());
    EXPECT_EQ(licenceData().gtLicCompanyExtra.Texts[0], QString());
    EXPECT_EQ(licenceData().gtLicRegisteredAddress.Kana1, QString());

    // 8.0: no breakdowns stored, so they keep their defaults.
    ASSERT_TRUE(ReadLicenceFile(write({.major = 8, .minor = 0, .rich = true})));
    EXPECT_EQ(licenceData().gtLicHojinBSBreakdown.Name(0, 0), resString(17620));
    EXPECT_EQ(licenceData().gtLicFixedAssetRegister.Column4[0], resString(17680));
    EXPECT_EQ(licenceData().gtLicHojinPLBreakdown.TaxMark(24, 0), 1);

    // 8.1: three stored columns widened to four, the fourth with its default names; the cost
    // report keeps its marks without names; the tax-excluded tables are sized.
    ASSERT_TRUE(ReadLicenceFile(write({.major = 8, .minor = 1, .rich = true})));
    const LicenceDataSet &d = licenceData();
    EXPECT_EQ(d.gtLicFixedAssetRegister.Column1[0], QStringLiteral("1000"));
    EXPECT_EQ(d.gtLicFixedAssetRegister.Column4[0], resString(17680));
    EXPECT_EQ(d.gtLicFixedAssetRegister.Column4[12], resString(17692));
    EXPECT_EQ(d.gtLicHojinBSBreakdown.Name(0, 0), QStringLiteral("内訳テスト"));
    EXPECT_EQ(d.gtLicCostReportDetails.MaterialName[0], QString());
    EXPECT_EQ(d.gtLicCostReportDetails.MaterialMark[0], 1);
    EXPECT_EQ(d.gtLicHojinPLTaxExcluded.Amount.size(), 16 * 101);
    EXPECT_EQ(d.gtLicKojinPLTaxExcluded.Lines.size(), 81);

    // 8.2 stores the cost report itself.
    ASSERT_TRUE(ReadLicenceFile(write({.major = 8, .minor = 2, .rich = true})));
    EXPECT_EQ(licenceData().gtLicCostReportDetails.MaterialName[0], QStringLiteral("材料テスト"));
}

// No file is read here. The set is reset once, then changed by SetLicenceTaxSetting and
// SetLicenceCostReportMarks, so the order of the blocks matters.
TEST_F(LicenceFile, DefaultsOfTheLicenceDataSet)
{
    LicenceDataSet &d = licenceData();
    ResetLicenceDataSet(d);
    // P&L line 24: rows 0, 1 and 4-12 marked, 2 and 3 not.
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(d.gtLicHojinPLBreakdown.TaxMark(24, row), (row <= 1 || (row >= 4 && row <= 12)) ? 1 : 0) << row;
    EXPECT_EQ(d.gtLicHojinPLBreakdown.Name(2, 0), resString(17956));
    EXPECT_EQ(d.gtLicHojinPLBreakdown.Name(2, 1), resString(17956));
    // Two empty strings would compare equal too, so the resource itself must have text.
    EXPECT_FALSE(resString(17956).isEmpty());
    EXPECT_EQ(d.gtLicHojinBSBreakdown.Name(43, 7), QStringLiteral("未払消費税"));
    EXPECT_EQ(d.gtLicCostReportDetails.ExpenseName[36], resString(18526));
    EXPECT_EQ(d.gtLicHojinSeparateItems[4].Name[4][3], QStringLiteral("その他４０"));
    EXPECT_EQ(d.gtLicKojinSeparateItems[0].Name[3][4], QStringLiteral("その他２８"));
    EXPECT_EQ(d.gtLicEquityChanges[20].RowName[14], QStringLiteral("その他８"));
    // An Empty Variant would also read as 0, so the type is checked and not the value.
    EXPECT_EQ(d.gtLicEquityChanges[0].Amount(50, 20).type(), vb::Variant::Type::Integer);
    EXPECT_EQ(d.gtLicZaimuNotesTable[0].Text[5], QStringLiteral("消費税抜処理"));
    EXPECT_EQ(d.gtLicZaimuNotesTable[0].Text[10], QStringLiteral("0"));
    EXPECT_EQ(d.gtLicZaimuNotesTable[0].Text[12], QString());

    // No registry values: tax included, 5 %, no rounding, Integer 0.
    EXPECT_EQ(d.gtLicTaxSetting.InputMode, -1);
    EXPECT_EQ(d.gtLicTaxSetting.Rate, 5.0f);
    EXPECT_EQ(d.gtLicTaxSetting.Rounding, 0);
    EXPECT_EQ(d.gtLicTaxSetting.Value, vb::Variant(qint16(0)));
    WriteRegString(QStringLiteral("Oribel"), QStringLiteral("TaxSetting"), QStringLiteral("InputTax"), QStringLiteral("False"));
    WriteRegString(QStringLiteral("Oribel"), QStringLiteral("TaxSetting"), QStringLiteral("TaxValue"), QStringLiteral("10"));
    SetLicenceTaxSetting(d);
    // InputMode holds True as -1 and False as 0; the text False written above becomes 0.
    EXPECT_EQ(d.gtLicTaxSetting.InputMode, 0);
    EXPECT_EQ(d.gtLicTaxSetting.Rate, 10.0f);
    // Puts back True and 5, the same values that missing entries give, so a later reset again
    // finds tax included and 5 %.
    WriteRegString(QStringLiteral("Oribel"), QStringLiteral("TaxSetting"), QStringLiteral("InputTax"), QStringLiteral("True"));
    WriteRegString(QStringLiteral("Oribel"), QStringLiteral("TaxSetting"), QStringLiteral("TaxValue"), QStringLiteral("5"));

    // The 8.1 cost report: marks without names, also those the default names wrote.
    ASSERT_FALSE(d.gtLicCostReportDetails.MaterialName[0].isEmpty());
    // Must come after the names were seen to be filled, or the empty names below would prove
    // nothing.
    SetLicenceCostReportMarks(d);
    EXPECT_EQ(d.gtLicCostReportDetails.MaterialName[0], QString());
    EXPECT_EQ(d.gtLicCostReportDetails.ExpenseName[36], QString());
    // Entries 4 and 5 show both states of the mark: the call does not simply set every entry.
    EXPECT_EQ(d.gtLicCostReportDetails.LabourMark[4], 1);
    EXPECT_EQ(d.gtLicCostReportDetails.LabourMark[5], 0);
}

// Zero gives an empty text like a negative number does, not the digit 0.
TEST(LicenceFileHelpers, PositiveNumberText)
{
    EXPECT_EQ(PositiveNumberText(12), QStringLiteral("12"));
    EXPECT_EQ(PositiveNumberText(0), QString());
    EXPECT_EQ(PositiveNumberText(-3), QString());
}

TEST_F(LicenceFile, AReaderNeverCreatesAMissingFile)
{
    const QString missing = m_folder + QStringLiteral("/gone.tkd");
    // Goes straight to the 9.x reader with minor version 2, so the box carries the read error with
    // its reason instead of the shorter not-found text of GetLicenceFileVersion.
    EXPECT_FALSE(ReadLicenceFile90(missing, 2));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("ファイルを読み込めません。\r\n\r\nファイル：") + missing
                                   + QStringLiteral("\r\n理由：ファイルまたはフォルダーが見つかりません。")});
}
