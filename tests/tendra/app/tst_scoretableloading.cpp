// The start-up step that loads the review calculation's limits and score tables.

#include <tdtimportinstall.h>
#include <shellservices.h>

#include <MdlRegistory.h>
#include <mdlCalcP.h>
#include <mdlDataFileIOBasic.h>
#include <msgbox.h>
#include <testsupport.h>

#include <gtest/gtest.h>

TEST(ScoreTableLoading, StartUpReadsTheTablesOfTheReviewMethod)
{
    const qint32 calcWay = glngReviewCalcWay;
    const QString folder = testsupport::freshFolder(QStringLiteral("startuptables"));
    scores::ScoreTables tables;
    tables.gtX1Bands[44].FixedScore = 580;
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/Sinhyo.dat"),
                                       *scores::writeScoreTables(tables, scores::ScoreMethod::Method2003)));
    scores::setScoreTablesFolder(folder);
    glngReviewCalcWay = 0;
    msgbox::scriptAnswers({});

    InstallScoreTableLoading();
    runService(shellServices().loadScoreTables);
    EXPECT_EQ(gsngIndicatorUpper[12], 1430.6f);
    EXPECT_EQ(gsngIndicatorLower[1], -9.5f);
    EXPECT_EQ(scoreTables(), tables);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());

    // The 2006 method's file is missing: its message, once, and the program goes on.
    glngReviewCalcWay = 1;
    runService(shellServices().loadScoreTables);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              QStringLiteral("システムが動作するのに必要なファイルSinhyo2006.datが見つかりません。"));

    msgbox::resetScript();
    shellServices().loadScoreTables = nullptr;
    scores::setScoreTablesFolder(QString());
    glngReviewCalcWay = calcWay;
}
