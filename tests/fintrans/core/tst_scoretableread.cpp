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

    scores::ScoreTables tables;
    for (int i = 0; i < 106; ++i)
        tables.gtQualificationClasses[std::size_t(i)].Code = QString::number(100 + i);
    tables.gtQualificationClasses[5].TradeClass[8] = 5;
    ASSERT_TRUE(testsupport::writeFile(path, *scores::writeScoreTables(tables, scores::ScoreMethod::Method2003)));
    fintrans::ReadScoreTables();
    EXPECT_EQ(fintrans::scoreTables().gtQualificationClasses[5].TradeClass[8], 5.0f);
    EXPECT_EQ(fintrans::gtQualificationTable()[105].Code, QStringLiteral("205"));

    // Damaged: the library's message, and the tables read before stay.
    ASSERT_TRUE(testsupport::writeFile(path, QByteArray(2000, '\0')));
    fintrans::ReadScoreTables();
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt,
              QStringLiteral("システムが動作するのに必要なファイルSinhyo.datが壊れています。"));
    EXPECT_EQ(fintrans::scoreTables(), tables);

    // Missing: error 53, empty tables, and no file made in the read-only data folder.
    ASSERT_TRUE(QFile::remove(path));
    fintrans::ReadScoreTables();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[1].prompt, QStringLiteral("ファイルが見つかりません。"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(fintrans::scoreTables(), scores::ScoreTables());
    EXPECT_EQ(fintrans::gtQualificationTable().size(), 106u);
    EXPECT_TRUE(fintrans::gtQualificationTable()[105].Code.isEmpty());

    // Quiet: the host is not shown the box.
    {
        msgbox::QuietScope quiet;
        fintrans::ReadScoreTables();
    }
    EXPECT_EQ(msgbox::shownMessages().size(), 2);

    msgbox::resetScript();
    scores::setScoreTablesFolder(QString());
}
