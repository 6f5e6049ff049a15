// The score tables file: layout in both directions, refusal of damaged files, where it is looked
// for, and the text form a maintainer writes the tables in, with the tool that makes the file.
// Every table here is synthetic: no table values are shipped.

#include <scoretables.h>
#include <scoretabletext.h>
#include <sjis.h>

#include <testsupport.h>

#include <userdata.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace scores;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

ScoreTables sample(ScoreMethod method)
{
    ScoreTables t;
    t.gtX1Bands[0] = {7, 1000000, 2000, 0, 0, 0};
    t.gtX1Bands[44] = {0, -5, 580, 11, 1250, 580};
    t.gtX2Table[90] = {0, 90, 1350};
    t.gtWTable[std::size_t(wTableRows(method) - 1)] = {0, wTableRows(method) - 1, 1030};
    t.gtSafetyTable[3].Column = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3};
    t.gtAccountantTable[2].Column = {2, 1, 0.4f, -1, -1, 0};
    t.gsngWelfareTable[8] = -40;
    t.gtZBands[29] = {0, 0, 510};
    for (int i = 0; i < qualificationRows(method); ++i)
        t.gtQualificationClasses[std::size_t(i)] = {0, QString::number(100 + i), u("資格%1").arg(i), {}};
    t.gtQualificationClasses[3].TradeClass[27] = 5;
    return t;
}

} // namespace

TEST(ScoreTables, WriteAndReadBackBothMethods)
{
    for (ScoreMethod method : {ScoreMethod::Method2003, ScoreMethod::Method2006}) {
        const ScoreTables tables = sample(method);
        const Result<QByteArray> bytes = writeScoreTables(tables, method);
        ASSERT_TRUE(bytes.ok()) << bytes.error().toStdString();
        const Result<ScoreTables> read = readScoreTables(*bytes, method, u("x.dat"));
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        EXPECT_EQ(*read, tables);
        // Table 9 is stored group 0 first: its ninth value is group 1, item 0.
        EXPECT_EQ(read->welfare(1, 0), -40.0f);
    }
}

TEST(ScoreTables, DamagedFilesAreRefusedWhole)
{
    const QByteArray good = *writeScoreTables(sample(ScoreMethod::Method2006), ScoreMethod::Method2006);
    const QString damaged = u("経審の点数表のファイル「Sinhyo2006.dat」が壊れているため、読み込めません。");
    const struct {
        const char *what;
        QByteArray bytes;
        ScoreMethod method;
    } cases[] = {
        {"short by one byte", good.left(good.size() - 1), ScoreMethod::Method2006},
        {"empty", QByteArray(), ScoreMethod::Method2006},
        {"a trailing byte", good + '\0', ScoreMethod::Method2006},
        // A 2006 file read as a 2003 file leaves three W rows and a qualification row over.
        {"the other method's file", good, ScoreMethod::Method2003},
    };
    for (const auto &c : cases) {
        const Result<ScoreTables> read = readScoreTables(c.bytes, c.method, u("Sinhyo2006.dat"));
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_EQ(read.error(), damaged) << c.what;
    }
}

TEST(ScoreTables, FileNamesAndMissingFile)
{
    EXPECT_EQ(scoreTablesFileName(scoreMethodOf(0)), u("Sinhyo.dat"));
    EXPECT_EQ(scoreTablesFileName(scoreMethodOf(1)), u("Sinhyo2006.dat"));
    EXPECT_EQ(scoreTablesFileName(scoreMethodOf(-1)), u("Sinhyo2006.dat"));

    const QString folder = testsupport::freshFolder(u("scoretables"));
    const Result<ScoreTables> missing = readScoreTablesFile(folder + u("/Sinhyo2006.dat"), ScoreMethod::Method2006);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), u("経審の点数表のファイル「Sinhyo2006.dat」が見つかりません。"));
    // Reading never creates the file.
    EXPECT_FALSE(QFile::exists(folder + u("/Sinhyo2006.dat")));
}

TEST(ScoreTableText, ParsesEachKindAndNamesTheFaultyLine)
{
    QStringList texts;
    const auto lines = [](int count, const QString &line) {
        QString text = u("# 表\n# 出典: 告示\n\n");
        for (int i = 0; i < count; ++i)
            text += line.arg(i) + u("\n");
        return text;
    };
    texts << lines(45, u("%1\t0\t1\t2\t3")) << lines(91, u("%1\t5")) << lines(61, u("%1\t6")) << lines(31, u("%1\t7"))
          << lines(101, u("%1\t8")) << lines(31, u("%1\t9")) << lines(9, u("%1\t0\t0.5\t1\t1.5\t2\t2.5\t3"))
          << lines(7, u("%1\t2\t1\t0.4\t-1\t-1\t0")) << lines(3, u("0\t0\t0\t-10\t15\t10\t10\t%1"))
          << lines(30, u("%1\t510"));
    QString qualifications;
    for (int i = 0; i < 106; ++i)
        qualifications += u("%1\t一級 資格\r\n").arg(100 + i) + QString(u("0\t")).repeated(27) + u("5\n");
    // The name keeps its blank; fields are split by tabs only.
    qualifications.replace(u("\r\n"), u("\t"));
    texts << qualifications;
    QStringList names;
    for (int i = 0; i < 11; ++i)
        names << u("t%1.txt").arg(i);

    const Result<ScoreTables> parsed = scoreTablesFromTexts(texts, names, ScoreMethod::Method2003);
    ASSERT_TRUE(parsed.ok()) << parsed.error().toStdString();
    EXPECT_EQ(parsed->gtX1Bands[44], (X1Band{0, 44, 0, 1, 2, 3}));
    EXPECT_EQ(parsed->gtWTable[100].Key, 100);
    EXPECT_EQ(parsed->gtWTable[101], ScoreBand{});   // not filled under the 2003 method
    EXPECT_EQ(parsed->gtSafetyTable[8].Column[6], 3.0f);
    EXPECT_EQ(parsed->welfare(2, 7), 2.0f);
    EXPECT_EQ(parsed->welfare(0, 3), -10.0f);
    EXPECT_EQ(parsed->gtQualificationClasses[105].Name, u("一級 資格"));
    EXPECT_EQ(parsed->gtQualificationClasses[105].TradeClass[27], 5.0f);

    // The 2006 method needs 104 W rows: the same files are refused with the file named.
    const Result<ScoreTables> wrongCount = scoreTablesFromTexts(texts, names, ScoreMethod::Method2006);
    ASSERT_FALSE(wrongCount.ok());
    EXPECT_EQ(wrongCount.error(), u("t4.txt: 101 records instead of 104"));

    QStringList bad = texts;
    bad[3].replace(u("5\t7\n"), u("5\tx\n"));
    const Result<ScoreTables> notANumber = scoreTablesFromTexts(bad, names, ScoreMethod::Method2003);
    ASSERT_FALSE(notANumber.ok());
    EXPECT_EQ(notANumber.error(), u("t3.txt, line 9: field 2 is no whole number of its width"));

    bad = texts;
    bad[1].replace(u("\n0\t5\n"), u("\n0\t40000\n"));   // beyond an Integer
    EXPECT_FALSE(scoreTablesFromTexts(bad, names, ScoreMethod::Method2003).ok());
}

// The layout of a whole file, on synthetic tables with a code in every qualification row: the
// first Long of each table sits at its offset, and the qualification rows end the file.
TEST(ScoreTables, TableOffsetsOfBothMethods)
{
    const struct {
        ScoreMethod method;
        qint64 yearsOffset, safetyOffset, accountantOffset, welfareOffset, zOffset, qualificationOffset;
    } cases[] = {
        {ScoreMethod::Method2003, 2843, 3060, 3357, 3560, 3656, 3866},
        {ScoreMethod::Method2006, 2864, 3081, 3378, 3581, 3677, 3887},
    };
    for (const auto &c : cases) {
        ScoreTables t = sample(c.method);
        // A distinct first key in every table, so that each offset is told apart.
        t.gtX1Bands[0].LowerBound = 101;
        t.gtX2Table[0].Key = 102;
        t.gtEquityBands[0].Key = 103;
        t.gtStaffBands[0].Key = 104;
        t.gtWTable[0].Key = 105;
        t.gtYearsBands[0].Key = 106;
        t.gtSafetyTable[0].LowerBound = 107;
        t.gtAccountantTable[0].LowerBound = 108;
        t.gsngWelfareTable[0] = 7.5f;
        t.gtZBands[0].Key = 110;
        const QByteArray bytes = *writeScoreTables(t, c.method);
        const auto longAt = [&](qint64 offset) { return qFromLittleEndian<qint32>(bytes.constData() + offset + 1); };
        EXPECT_EQ(longAt(0), 101);
        EXPECT_EQ(longAt(855), 102);
        EXPECT_EQ(longAt(1492), 103);
        EXPECT_EQ(longAt(1919), 104);
        EXPECT_EQ(longAt(2136), 105);
        EXPECT_EQ(longAt(c.yearsOffset), 106);
        EXPECT_EQ(longAt(c.safetyOffset), 107);
        EXPECT_EQ(longAt(c.accountantOffset), 108);
        EXPECT_EQ(qFromLittleEndian<float>(bytes.constData() + c.welfareOffset), 7.5f);
        EXPECT_EQ(longAt(c.zOffset), 110);

        qint64 size = c.qualificationOffset;
        for (int i = 0; i < qualificationRows(c.method); ++i) {
            const QualificationRow &row = t.gtQualificationClasses[std::size_t(i)];
            size += 1 + 2 + sjis::toCp932(row.Code).size() + 2 + sjis::toCp932(row.Name).size() + 112;
        }
        EXPECT_EQ(bytes.size(), size);
    }
}

TEST(ScoreTables, FoldersSearchedInOrder)
{
    // The user's data folder first (tests run with a home folder of their own), then the
    // program's. The user's is the program's own, ~/.local/share/Tendra, though this process
    // has another name.
    const QString user = util::UserDataFolder();
    EXPECT_EQ(user, QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + u("/Tendra"));
    EXPECT_NE(QCoreApplication::applicationName(), u("Tendra"));
    EXPECT_EQ(userScoreTablesFolder(), user);
    EXPECT_EQ(programScoreTablesFolder(), QCoreApplication::applicationDirPath() + u("/data"));
    EXPECT_EQ(scoreTablesFolders(), (QStringList{user, programScoreTablesFolder()}));
    EXPECT_EQ(scoreTablesFoldersText(),
              QDir::toNativeSeparators(user) + u("\n") + QDir::toNativeSeparators(programScoreTablesFolder()));

    // The method's file in the first folder that holds it; held nowhere, where it goes in
    // the first folder.
    const QString first = testsupport::freshFolder(u("tablesfirst"));
    const QString second = testsupport::freshFolder(u("tablessecond"));
    setScoreTablesFolders({first, second});
    EXPECT_EQ(scoreTablesFolders(), (QStringList{first, second}));
    EXPECT_EQ(scoreTablesPath(ScoreMethod::Method2006), first + u("/Sinhyo2006.dat"));
    ASSERT_TRUE(testsupport::writeFile(second + u("/Sinhyo2006.dat"), QByteArray("2")));
    EXPECT_EQ(scoreTablesPath(ScoreMethod::Method2006), second + u("/Sinhyo2006.dat"));
    EXPECT_EQ(scoreTablesPath(ScoreMethod::Method2003), first + u("/Sinhyo.dat"));
    ASSERT_TRUE(testsupport::writeFile(first + u("/Sinhyo2006.dat"), QByteArray("1")));
    EXPECT_EQ(scoreTablesPath(ScoreMethod::Method2006), first + u("/Sinhyo2006.dat"));
    setScoreTablesFolder(QString());
    EXPECT_EQ(scoreTablesFolders().size(), 2);
}

// The build tool turns the eleven text files of a method into the file the reader takes.
TEST(ScoreTableGenerator, WritesTheFileOfTheTexts)
{
    const QString folder = testsupport::freshFolder(u("scoretablegen"));
    const auto table = [&](const QString &name, int count, const QString &line) -> QString {
        QString text = u("# 合成の表\n");
        for (int i = 0; i < count; ++i)
            text += line.arg(count - i) + u("\n");
        EXPECT_TRUE(testsupport::writeFile(folder + u("/") + name, text.toUtf8()));
        return folder + u("/") + name;
    };
    QStringList files;
    files << table(u("x1.txt"), 45, u("%1\t580\t11\t1250\t580")) << table(u("x2.txt"), 91, u("%1\t900"))
          << table(u("equity.txt"), 61, u("%1\t6")) << table(u("staff.txt"), 31, u("%1\t3"))
          << table(u("w.txt"), 104, u("%1\t700")) << table(u("years.txt"), 31, u("%1\t1"))
          << table(u("safety.txt"), 9, u("%1\t0\t0\t0.5\t1\t1.5\t2\t3"))
          << table(u("accountants.txt"), 7, u("%1\t3\t2\t1\t0.4\t-1\t0"))
          << table(u("welfare.txt"), 3, u("0\t0\t0\t0\t7.5\t7.5\t7.5\t%1"))
          << table(u("z.txt"), 30, u("%1\t510"))
          << table(u("qualifications.txt"), 107, u("%1\t資格\t") + QString(u("0\t")).repeated(27) + u("5"));
    const QString output = folder + u("/Sinhyo2006.dat");
    QProcess generator;
    generator.start(QCoreApplication::applicationDirPath() + u("/scoretablegen"),
                    QStringList{u("2006"), output} + files);
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const Result<ScoreTables> read = readScoreTablesFile(output, ScoreMethod::Method2006);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(read->gtX1Bands[44], (X1Band{0, 1, 580, 11, 1250, 580}));
    EXPECT_EQ(read->gtWTable[103], (ScoreBand{0, 1, 700}));
    EXPECT_EQ(read->welfare(0, 4), 7.5f);
    EXPECT_EQ(read->gtQualificationClasses[106].Code, u("1"));
    EXPECT_EQ(read->gtQualificationClasses[106].TradeClass[27], 5.0f);

    // The 2003 method wants 101 W rows: refused with the file named, and no file written.
    generator.start(QCoreApplication::applicationDirPath() + u("/scoretablegen"),
                    QStringList{u("2003"), folder + u("/Sinhyo.dat")} + files);
    ASSERT_TRUE(generator.waitForFinished(30000));
    EXPECT_EQ(generator.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(generator.readAllStandardError()).trimmed(), u("w.txt: 104 records instead of 101"));
    EXPECT_FALSE(QFile::exists(folder + u("/Sinhyo.dat")));
}
