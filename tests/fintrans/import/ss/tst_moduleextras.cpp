// Routines of the SS modules that no conversion calls yet: name cleaners, root-list join,
// blank remover, the module's tax rate, the analysis texts of the company ledger and the
// finance ledger's steps that change nothing.

#include "sstreebuilder.h"

#include <mdlConvertSSCommon.h>
#include <mdlConvertSSToZaimu.h>
#include <reviewdata.h>
#include <ssstatementledgers.h>

#include <decimal.h>
#include <variant.h>

#include <gtest/gtest.h>

using namespace fintrans;
using namespace fintrans::mdlConvertSSCommon;

// Small hand-made inputs go to helper routines of the SS conversion, and the results are compared
// with literal values, so no conversion run is needed. The name, list and tax helpers take plain
// values, while the ledger readers take byte images wrapped by SsLedgerFile::fromBytes. Steps that
// touch the review data run under a ReviewDataOverride, whose data() both sets up the records and
// reads them back. The cost-total steps work on an SsConversionContext built inside the test.
TEST(SsModuleExtras, CorpNameCleaners)
{
    const struct
    {
        const char *name;
        const char *withoutForm;
        const char *withoutReading;
    } cases[] = {
        {"株式会社山田建設(有)㈱", "山田建設", "株式会社山田建設(有)㈱"},
        {"（株）既に短い", "（株）既に短い", "（株）既に短い"},
        {"ヤマダケンセツカブシキガイシャ", "ヤマダケンセツカブシキガイシャ", "ヤマダケンセツ"},
        {"ﾀﾅｶﾕｳｹﾞﾝｶｲｼｬ", "ﾀﾅｶﾕｳｹﾞﾝｶｲｼｬ", "ﾀﾅｶ"},
        {"キギョウクミアイｷｮｳﾄﾞｳｸﾐｱｲ山", "キギョウクミアイｷｮｳﾄﾞｳｸﾐｱｲ山", "山"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // The two cleaners share no spellings: 株式会社, (有) and ㈱ go only here, the kana forms only
        // in the reading variant. Full-width （株） is the short form itself, so both keep it.
        EXPECT_EQ(RemoveCorpStatus(name), QString::fromUtf8(c.withoutForm)) << c.name;
        EXPECT_EQ(RemoveCorpStatusReading(name), QString::fromUtf8(c.withoutReading)) << c.name;
    }
}

TEST(SsModuleExtras, JoinAndBlankRemoval)
{
    const QStringList roots = {QStringLiteral("/a/"), QStringLiteral("  "), QStringLiteral(" /b/")};
    // The entry of blanks is dropped, yet the blank leading " /b/" is kept. Splitting therefore
    // gives back two roots, not the three that went in.
    const QString joined = JoinRootList(roots);
    EXPECT_EQ(joined, QStringLiteral("/a/\t /b/"));
    EXPECT_EQ(SplitRootList(joined), QStringList({QStringLiteral("/a/"), QStringLiteral(" /b/")}));
    EXPECT_EQ(RemoveBlanks(QStringLiteral(" 山田　建設 ㈱　")), QStringLiteral("山田建設㈱"));
}

TEST(SsModuleExtras, TaxRateAndRemoval)
{
    SetConsumptionTaxRate();
    EXPECT_EQ(GetConsumptionTaxRate(), vb::Decimal(5));
    // The rate is a percentage contained in the amount: 1050 × 100 / 105 = 1000. Negative amounts
    // scale alike, and text that is no number gives 0.
    EXPECT_EQ(RemoveConsumptionTax(vb::Variant(QStringLiteral("1050"))), vb::Decimal(1000));
    EXPECT_EQ(RemoveConsumptionTax(vb::Variant(qint32(-210))), vb::Decimal(-200));
    EXPECT_EQ(RemoveConsumptionTax(vb::Variant(QStringLiteral("abc"))), vb::Decimal());
}

TEST(SsModuleExtras, LittleEndianOfFourBytes)
{
    const SsLedgerFile file = SsLedgerFile::fromBytes(sstest::bytes("FE FF FF FF 01"));
    EXPECT_EQ(ReadLittleEndian32(file, 0), -2);
    EXPECT_EQ(ReadLittleEndian32(file, 1), 0x01FFFFFF);   // past the end counts as 0
}

TEST(SsModuleExtras, AnalysisTextsOfTheCompanyLedger)
{
    ReviewDataOverride data;
    sstest::FileImage image(730);
    image.put(690, sstest::text(QStringLiteral("定額法"), 10));
    image.put(328, sstest::text(QStringLiteral("１２３千円"), 10));
    mdlConvertSSToZaimu::ReadCompanyLedgerTexts(1, SsLedgerFile::fromBytes(image.bytes()));
    EXPECT_EQ(data.data().gtBunsekiApplication[1].Depreciation[0], QStringLiteral("定額法"));
    EXPECT_EQ(data.data().gtBunsekiApplication[1].DiscountedNotes[0], QStringLiteral("１２３千円"));
    EXPECT_EQ(data.data().gtBunsekiApplication[0], BunsekiApplication());
}

TEST(SsModuleExtras, FinanceStepsLeaveTheDataAlone)
{
    ReviewDataOverride data;
    data.data().gtHojinZaimu[0].BS[3] = vb::Variant(QStringLiteral("12"));
    // Copied after a cell was filled, so a step that cleared the data would show up too.
    const ReviewDataSet before = data.data();
    mdlConvertSSToZaimu::FinanceHojinStep(0);
    mdlConvertSSToZaimu::FinanceKojinStep(0);
    for (const qint16 taxCode : {2, 3, 4, 5})
        mdlConvertSSToZaimu::FinanceTaxCodeStep(taxCode);
    EXPECT_TRUE(data.data() == before);
}

TEST(SsModuleExtras, FinanceLedgerTaxStepOnCostTotals)
{
    using namespace fintrans::mdlConvertSSToZaimu;
    const struct
    {
        qint16 taxCode;
        int excluded;   // of a total of 2100 in set 1
    } cases[] = {{2, 2000}, {4, 2000}, {3, 2100}, {5, 2100}};
    for (const auto &c : cases) {
        SsConversionContext context;
        context.mvarCostTotals[1][0] = vb::Decimal(2100);
        context.mvarCostTotals[1][6] = vb::Decimal(-210);
        context.mvarCostTotals[0][0] = vb::Decimal(2100);
        ExcludeTaxFromCostTotals(context, 1, c.taxCode);
        // Codes 2 and 4 take the tax out, 2100 × 100 / 105 = 2000, while 3 and 5 leave the total
        // as it is. Set 0 holds the same 2100 to show that only the set named by the argument
        // changes.
        EXPECT_EQ(context.mvarCostTotals[1][0], vb::Decimal(c.excluded)) << c.taxCode;
        EXPECT_EQ(context.mvarCostTotals[1][6], vb::Decimal(c.excluded / -10)) << c.taxCode;
        EXPECT_EQ(context.mvarCostTotals[0][0], vb::Decimal(2100)) << "other sets stay";
        IncludeTaxInCostTotals(context, 1, c.taxCode);
        EXPECT_EQ(context.mvarCostTotals[1][0], vb::Decimal(2100)) << "back with the tax " << c.taxCode;
    }
    SsConversionContext context;
    context.mvarCostTotals[2][3] = vb::Decimal(200);
    IncludeTaxInCostTotals(context, 2, 4);
    EXPECT_EQ(context.mvarCostTotals[2][3], vb::Decimal(210));
    ExcludeTaxFromCostTotals(context, 3, 2);   // no such set: nothing happens
    EXPECT_EQ(context.mvarCostTotals[2][3], vb::Decimal(210));
}
