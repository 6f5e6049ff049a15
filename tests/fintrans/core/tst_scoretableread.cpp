// The converter's reading of the score tables file.

#include <scoretableread.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QFile>

#include <gtest/gtest.h>

TEST(FintransScoreTables, ReadsTheQualificationTableOfTheFile)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("fintranstables"));
    const QString path = folder + QStringLiteral("/Sinhyo.dat");
    scores::setScoreTablesFolder(folder);
    msgbox::scriptAnswers({});

    // Missing: nothing said and no file made.
    fintrans::ReadScoreTables();
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    scores::ScoreTables tables;
    for (int i = 0; i < 106; ++i)
        tables.gtQualificationClasses[std::size_t(i)].Code = QString::number(100 + i);
    tables.gtQualificationClasses[5].TradeClass[8] = 5;
    ASSERT_TRUE(testsupport::writeFile(path, *scores::writeScoreTables(tables, scores::ScoreMethod::Method2003)));
    fintrans::ReadScoreTables();
    EXPECT_EQ(fintrans::scoreTables().gtQualificationClasses[5].TradeClass[8], 5.0f);
    EXPECT_EQ(fintrans::scoreTables().gtQualificationClasses[105].Code, QStringLiteral("205"));

    // Damaged: the library's message, and the tables read before stay.
    ASSERT_TRUE(testsupport::writeFile(path, QByteArray(2000, '\0')));
    fintrans::ReadScoreTables();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              QStringLiteral("システムが動作するのに必要なファイルSinhyo.datが壊れています。"));
    EXPECT_EQ(fintrans::scoreTables(), tables);

    msgbox::resetScript();
    scores::setScoreTablesFolder(QString());
}
