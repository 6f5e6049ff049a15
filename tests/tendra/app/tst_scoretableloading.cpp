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

    // The 2006 method's file is missing, or damaged: nothing is said at start (the import says
    // it where the scores are asked for), and the tables read before stay.
    glngReviewCalcWay = 1;
    runService(shellServices().loadScoreTables);
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/Sinhyo2006.dat"), QByteArray(10, '\0')));
    runService(shellServices().loadScoreTables);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(scoreTables(), tables);

    msgbox::resetScript();
    shellServices().loadScoreTables = nullptr;
    scores::setScoreTablesFolder(QString());
    glngReviewCalcWay = calcWay;
}
