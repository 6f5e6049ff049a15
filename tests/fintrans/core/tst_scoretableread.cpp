// The converter's reading of the score tables file.

#include <scoretableread.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QDir>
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
              QStringLiteral("経審の点数表のファイル「Sinhyo.dat」が壊れているため、読み込めません。"));
    EXPECT_EQ(fintrans::scoreTables(), tables);

    // Missing: empty tables, no file made, and nothing said until a lookup needs the table;
    // then the file, what the counts leave out and where the file goes, once a read.
    ASSERT_TRUE(QFile::remove(path));
    fintrans::ReadScoreTables();
    EXPECT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(fintrans::scoreTables(), scores::ScoreTables());
    EXPECT_TRUE(fintrans::gtQualificationTable().empty());
    fintrans::ReportMissingScoreTables();
    fintrans::ReportMissingScoreTables();
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[1].prompt,
              QString::fromUtf8("経審の点数表のファイル「Sinhyo.dat」が見つかりません。\n\n"
                                "資格の業種別の区分は、経審の計算方法（平成15年10月1日施行）の点数表にあります。"
                                "点数表はこのプログラムには含まれていません。公式の点数表から作ったファイルを別に用意して下さい。\n\n"
                                "点数表がないため、資格コード（001〜004、064、099を除く）で区分する技術職員は、"
                                "業種別の技術職員数に数えていません。\n\n"
                                "用意したファイル「Sinhyo.dat」は、次のいずれかのフォルダに置いて下さい（上から順に探します）。\n")
                  + QDir::toNativeSeparators(folder));
    EXPECT_EQ(msgbox::shownMessages()[1].buttons, msgbox::vbExclamation);
    fintrans::ReadScoreTables();
    fintrans::ReportMissingScoreTables();
    EXPECT_EQ(msgbox::shownMessages().size(), 3);

    // Quiet: the host is not shown the box.
    {
        msgbox::QuietScope quiet;
        fintrans::ReadScoreTables();
        fintrans::ReportMissingScoreTables();
    }
    EXPECT_EQ(msgbox::shownMessages().size(), 3);

    // Found again: nothing to say.
    ASSERT_TRUE(testsupport::writeFile(path, *scores::writeScoreTables(tables, scores::ScoreMethod::Method2003)));
    fintrans::ReadScoreTables();
    fintrans::ReportMissingScoreTables();
    EXPECT_EQ(msgbox::shownMessages().size(), 3);
    EXPECT_EQ(fintrans::scoreTables(), tables);

    msgbox::resetScript();
    scores::setScoreTablesFolder(QString());
}
