// Whole review data files: detection, every old version converted up to 7.1 and checked field
// by field, the down conversions, damaged files and the target's safety.

#include "reviewbytes.h"

#include <dataset.h>
#include <errorreport.h>
#include <filecontrol.h>
#include <reviewfile.h>
#include <stringtable.h>

#include <countingsource.h>
#include <filerights.h>
#include <msgbox.h>
#include <renameonopen.h>
#include <safesave.h>
#include <systemerror.h>
#include <savefaults.h>
#include <testsupport.h>
#include <variant.h>
#include <vberror.h>
#include <workfolder.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

using namespace vermove4;
using vb::Variant;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

Variant L(qint32 value)
{
    return Variant(value);
}

struct Outcome
{
    bool ok = false;
    bool targetExists = false;
    QByteArray bytes;
    QStringList messages;
};

// Runs the converter on a source file made of `source`; nVersion 0 means DataConvert.
Outcome convert(const QByteArray &source, int nVersion = 0, const QString &name = QStringLiteral("convert"))
{
    const QString folder = testsupport::freshFolder(name);
    const QString from = folder + QStringLiteral("/source.tdt");
    const QString to = folder + QStringLiteral("/target.tdt");
    EXPECT_TRUE(testsupport::writeFile(from, source));
    FileControl control;
    control.setQuiet(true);
    Outcome outcome;
    outcome.ok = nVersion == 0 ? control.DataConvert(from, to) : control.DataConvertDown(from, to, nVersion);
    outcome.targetExists = QFileInfo::exists(to);
    outcome.bytes = testsupport::readFile(to);
    outcome.messages = control.messages();
    EXPECT_EQ(testsupport::readFile(from), source) << "the source must never change";
    return outcome;
}

std::unique_ptr<DataSet> readBack(const QByteArray &bytes, int code = kVersion71)
{
    auto data = std::make_unique<DataSet>();
    InitReviewDataSet(*data);
    Reporter reporter(true);
    EXPECT_TRUE(readReviewBytes(bytes, code, *data, reporter)) << reporter.messages().join(u" / ").toStdString();
    return data;
}

std::unique_ptr<DataSet> upTo71(const QByteArray &source)
{
    const Outcome outcome = convert(source);
    EXPECT_TRUE(outcome.ok) << outcome.messages.join(u" / ").toStdString();
    EXPECT_EQ(outcome.bytes.mid(0, 2 + 9 + 4), reviewbytes::header(QStringLiteral("KorvanKei"), 7, 1));
    return readBack(outcome.bytes);
}

qint32 periodSeed(int p)
{
    return 10 + p + 1;
}

// What every version brings along unchanged: results, flags, the review application's
// untouched fields, technical-staff lists and the individual balance sheet.
void expectCommonRecords(const DataSet &d, bool v1)
{
    ASSERT_EQ(d.gintKeisinResultCount, 1);
    ASSERT_EQ(d.gtKeisinResultsOld.size(), 2);
    EXPECT_EQ(d.gtKeisinResultsOld[1].Field1, 101);
    EXPECT_EQ(d.gtKeisinResultsOld[1].Field2, u("r1"));
    EXPECT_EQ(d.gtKeisinResultsOld[1].Field4, L(301));
    EXPECT_EQ(d.gtKeisinResultsOld[1].Field7[32], Variant(qint16(32)));
    EXPECT_EQ(d.gtKeisinResultsOld[1].TradeValues.cells[98], 1098);
    EXPECT_EQ(d.gbytCurrentPeriod, 0);
    for (int p = 0; p < 3; ++p) {
        const qint32 s = periodSeed(p);
        EXPECT_EQ(d.gtZaimuFlags[p].Flag[27], 27 + p);
        EXPECT_EQ(d.gtHojinZaimu[p].BS[0], L(s * 10000));
        EXPECT_EQ(d.gtHojinZaimu[p].BSName[5], u("bs5"));
        EXPECT_EQ(d.gtHojinZaimu[p].Cost[40], L(s * 10000 + 3040));
        EXPECT_EQ(d.gtHojinZaimu[p].CostName[40], u("cr40"));
        EXPECT_EQ(d.gtHojinZaimu[p].Extra[20], L(s * 10000 + 5020));
        EXPECT_EQ(d.gtHojinZaimu[p].Appr[16], L(s * 10000 + 4016));
        EXPECT_EQ(d.gtHojinZaimu[p].ApprName[20], u("ap20"));
        EXPECT_EQ(d.gtKojinZaimu[p].BS[60], L(s * 10000 + 6060));
        EXPECT_EQ(d.gtKojinZaimu[p].BSName[60], u("kbs60"));

        const BunsekiApplication &a = d.gtBunsekiApplication[p];
        EXPECT_EQ(a.Field1, u("ba1_0"));
        EXPECT_EQ(a.PreviousApplication(1, 1), u("ba2_3"));
        // The seven Bytes of the file's field 5.
        EXPECT_EQ(a.Field5, (std::array<quint8, 3>{1, 2, 3}));
        EXPECT_EQ(a.CompanyKind, 4);
        EXPECT_EQ(a.Field7, 5);
        EXPECT_EQ(a.Field8, (std::array<quint8, 2>{6, 7}));
        EXPECT_EQ(a.Readings[0], u("カブシキガイシャ"));
        EXPECT_EQ(a.Readings[1], u("ダイヒョウ パート"));
        EXPECT_EQ(a.MunicipalityCode, 11);
        EXPECT_EQ(a.Field18(1, 4), 159);

        const KeisinApplicationOld &k = d.gtKeisinApplicationOld[p];
        EXPECT_EQ(k.TradeFlags.Field3[3], Variant(qint16(4)));
        EXPECT_EQ(k.TradeFlags.Field5, 2);
        EXPECT_EQ(k.TradeFlags.Field9, (EraYMD{15, 4, 1}));
        EXPECT_EQ(k.TradeFlags.Field10, u("kh"));
        EXPECT_EQ(k.Kind.KindSwitch[6], 8);
        EXPECT_EQ(k.Kind.Field3[2], 9);
        EXPECT_EQ(k.Pages[7].Code[3], 73);
        EXPECT_EQ(k.Pages[7].Name[3], u("tp7_3"));
        EXPECT_EQ(k.CompletedWorks(32, 2), L(98));
        EXPECT_EQ(k.TradeTexts(31, 4), u("kt_159"));
        EXPECT_EQ(k.Field7, 1);
        EXPECT_EQ(k.Field8, 77);
        if (v1) {
            EXPECT_EQ(k.Kind.Field2[30], 15.5f);
            EXPECT_EQ(k.Kind.Field2[31], 0.0f);
        } else {
            EXPECT_EQ(k.Kind.Field2[31], 31.5f);
        }
        EXPECT_EQ(d.gintKeisinTradePageCount[p], 2);
        EXPECT_EQ(d.gintTechStaffPageCount[p], 2);

        const TechStaffListOld &t = d.gtTechStaffListOld[p];
        ASSERT_EQ(t.pageCount(), 2);
        EXPECT_EQ(t.entry(1, 19).Texts[3], u("t1_19_3"));
        EXPECT_EQ(t.entry(1, 19).Text5, u("H15/04/01"));
        EXPECT_EQ(t.entry(0, 7).QualificationCodes[4], 5);
        EXPECT_EQ(t.entry(0, 7).LastText, u("tz"));
        EXPECT_EQ(t.TradeCount.cells[83], 83);   // the last of the 84 stored counts
        EXPECT_EQ(t.ClassTotal[2], 92);
    }
}


} // namespace

TEST(ReviewFileVersion, Detection)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("detect"));
    const QString unknown = u("このファイルは、ファイルバージョンが不明なため読み込めません。");
    const QString newer = u("このファイルは、現在使用しているシステムより新しいシステムで作成されています。"
                            "読み込むには最新システムにアップデートする必要があります。");
    // `named`: a version that never was a file, which the old program passed over without a word;
    // its message names the file, and a conversion keeps it without showing it.
    const struct { const char *name, *magic; int major, minor, code; QString message; bool named = false; } cases[] = {
        {"a.tdt", "Korvan99", 1, 0, 1, {}},
        {"b.tdt", "KorvanKei", 0, 7, 1, {}},
        {"c.tdt", "KorvanKei", 2, 5, 2, {}},
        {"d.tdt", "KorvanKei", 5, 0, 3, {}},
        {"e.tdt", "KorvanKei", 5, -3, 3, {}},
        {"f.tdt", "KorvanKei", 6, 0, 4, {}},
        {"g.tdt", "KorvanKei", 7, 0, 5, {}},
        {"h.TDT", "KorvanKei", 7, 1, 6, {}},
        {"i.tdt", "korvanXYZ", 7, 1, 6, {}},
        {"j.tdt", "KorvanKei", 5, 1, 0, unknown},
        {"k.tdt", "KorvanKei", 6, 2, 0, unknown},
        {"l.tdt", "KorvanKei", 7, 2, 0, unknown},
        {"m.tdt", "KorvanKei", -1, 0, 0, unknown},
        {"n.tdt", "KorvanKei", 7, -1, 0, unknown, true},
        {"o.tdt", "KorvanKei", 3, 0, 0, unknown, true},
        {"p.tdt", "KorvanKei", 4, 0, 0, unknown, true},
        {"q.tdt", "KorvanKei", 8, 0, 0, newer},
        {"r.tdt", "KorvanKei", 10, 1, 0, newer},
        {"s.tdt", "Korva", 7, 1, 0, u("'%1/s.tdt' はPellixファイルではありません。").arg(folder)},
    };
    for (const auto &c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(c.name);
        ASSERT_TRUE(testsupport::writeFile(path, reviewbytes::header(QString::fromLatin1(c.magic), c.major, c.minor)));
        Reporter loud(true);
        EXPECT_EQ(GetReviewFileVersion(path, false, loud), c.code) << c.name;
        const QString said = c.named ? c.message + u("\r\n\r\nファイル：") + path : c.message;
        EXPECT_EQ(loud.messages(), said.isEmpty() ? QStringList() : QStringList{said}) << c.name;
        Reporter quiet(true);
        EXPECT_EQ(GetReviewFileVersion(path, true, quiet), c.code) << c.name;
        EXPECT_EQ(reviewVersionOfHeader(testsupport::readFile(path)), c.code) << c.name;
        EXPECT_TRUE(quiet.messages().isEmpty()) << c.name;
    }

    Reporter reporter(true);
    const QString suffixed = folder + QStringLiteral("/a.tdt.bak");
    QFile::copy(folder + QStringLiteral("/a.tdt"), suffixed);
    EXPECT_EQ(GetReviewFileVersion(suffixed, false, reporter), 0);
    const QString missing = folder + QStringLiteral("/missing.tdt");
    EXPECT_EQ(GetReviewFileVersion(missing, false, reporter), 0);
    const QString empty = folder + QStringLiteral("/empty.tdt");
    testsupport::writeFile(empty, QByteArray("\x05", 1));
    EXPECT_EQ(GetReviewFileVersion(empty, false, reporter), 0);   // no header: no review file
    EXPECT_EQ(reporter.messages(), (QStringList{u("'") + suffixed + u("' はPellixファイルではありません。"),
                                                missing + u("が見つかりません。"),
                                                u("'") + empty + u("' はPellixファイルではありません。")}));
}

TEST(ReviewFileUp, Version1)
{
    reviewbytes::Shape shape = reviewbytes::richShape();
    shape.staffPages = 1;
    const auto d = upTo71(reviewbytes::buildV1(1, shape));
    expectCommonRecords(*d, true);

    const CompanyInfo &c = d->gtCompanyInfo;
    EXPECT_EQ(c.PeriodNo, u("c3_0"));
    EXPECT_EQ(c.Dates, (Texts<6>{u("平成15年04月01日"), u("平成16年05月02日"), u("平成17年06月03日"), QString(), QString(),
                              u("平成17年06月03日")}));
    EXPECT_EQ(c.HeadName, u("c6_0"));
    EXPECT_EQ(c.Names[1], u("c4_1"));
    EXPECT_EQ(c.Address, (Texts<3>{QString(), u("c5_0"), u("c5_1")}));
    EXPECT_EQ(c.RepTitle[0], u("c7_0"));
    EXPECT_EQ(c.RepName[0], u("c1_0"));
    EXPECT_EQ(c.ClerkDept, u("c8_0"));
    EXPECT_EQ(c.ClerkName, u("c9_0"));
    EXPECT_EQ(c.ClerkPhone.Number, u("c10_2"));
    EXPECT_EQ(c.ClerkFax.Area, u("c11_0"));
    EXPECT_EQ(c.Phone, c.ClerkPhone);
    EXPECT_EQ(c.Fax, c.ClerkFax);

    for (int p = 0; p < 3; ++p) {
        const qint32 s = periodSeed(p) * 10000;
        const HojinZaimu &h = d->gtHojinZaimu[p];
        EXPECT_EQ(h.PL[68], L(s + 2068));
        EXPECT_EQ(h.PL[69], Variant(qint16(0)));
        EXPECT_EQ(h.PL[70], L(s + 2069));
        EXPECT_EQ(h.PLName[72], loadString(272));   // "その他１６" of 2.0, renamed by 7.1
        const KojinZaimu &k = d->gtKojinZaimu[p];
        EXPECT_EQ(k.PL[5], Variant(qint16(0)));
        EXPECT_EQ(k.PL[6], L(s + 7005));
        EXPECT_EQ(k.PLName[8], u("(労務外注費)"));
        EXPECT_EQ(k.PLName[52], u("kpl51"));
        EXPECT_EQ(d->gtKeisinApplicationHeader[p].Head.MainOfficeAddress, QStringLiteral("agency%1").arg(p));
        EXPECT_TRUE(d->gtZaimuNotes[p].Notes1(0, 0).isEmpty());
    }

    ASSERT_EQ(d->glngReviewStaffCount, 20);
    const StaffMember2002 &m = d->gtReviewStaff2002[19];
    EXPECT_EQ(m.No, u("20"));
    EXPECT_EQ(m.Names[3], u("s19f2_3"));
    EXPECT_EQ(m.BirthDate, u("H15/04/01"));
    EXPECT_EQ(m.HireDate, u("H16/05/02"));
    EXPECT_EQ(m.QualCodes, (std::array<qint32, 10>{0, 1, 2, 3, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.CertNo, u("s19f7_0"));
    EXPECT_EQ(m.TradeCodes, (std::array<qint32, 2>{1, 2}));
    EXPECT_EQ(m.Subject, u("s19f11_0"));
    EXPECT_EQ(m.Licences[4], u("s19q4"));
    EXPECT_EQ(m.LicenceDates[4], u("H17/06/03"));
    EXPECT_EQ(m.Career, u("s19f13_0"));
    EXPECT_EQ(m.Experience[3], u("s19f14_3"));
    EXPECT_EQ(m.Note, u("s19f16_0"));
    EXPECT_EQ(m.Marks[7], u("s19f17_5"));
    EXPECT_EQ(m.OtherCols[3], u("s19f18_3"));
    EXPECT_EQ(d->gcolStaffOrder.size(), 20);
    EXPECT_EQ(d->glngReviewStringCount, 1);
    EXPECT_EQ(d->glngFormatSwitch70, 1);
    EXPECT_EQ(d->gtCompanyInfoExtra, CompanyInfoExtra{});
}

TEST(ReviewFileUp, Version20)
{
    const reviewbytes::Shape shape = reviewbytes::richShape();
    const auto d = upTo71(reviewbytes::build20(1, shape));
    expectCommonRecords(*d, false);
    EXPECT_EQ(d->gbytZaimuUnitMode, 1);   // the stored period byte (2) is dropped

    const CompanyInfo &c = d->gtCompanyInfo;
    EXPECT_EQ(c.PeriodNo, u("c1_0"));
    EXPECT_EQ(c.Dates[3], u("c2_3"));
    EXPECT_EQ(c.Dates[5], u("c2_2"));
    EXPECT_EQ(c.Kana[1], u("c5_1"));
    EXPECT_EQ(c.Address, (Texts<3>{QString(), u("c6_0"), u("c6_1")}));
    EXPECT_EQ(c.RepKana[1], u("c9_1"));
    EXPECT_EQ(c.ClerkKana, u("c12_0"));
    EXPECT_EQ(c.ClerkFax.Number, u("c14_2"));

    for (int p = 0; p < 3; ++p) {
        const qint32 s = periodSeed(p) * 10000;
        const HojinZaimu &h = d->gtHojinZaimu[p];
        EXPECT_EQ(h.BS[5], L(s + 6));                                   // 2.0 line 5 moved to 109
        EXPECT_EQ(h.BS[110], L(s + 43 + s + 5));                        // ... merged with line 43
        EXPECT_EQ(h.PL[73], L(s + 2072));
        EXPECT_EQ(h.PL[76], Variant());                                 // never written from 2.0
        EXPECT_EQ(d->gtKojinZaimu[p].PL[60], L(s + 7060));
    }
    ASSERT_EQ(d->glngReviewStaffCount, 40);
    const StaffMember2002 &m = d->gtReviewStaff2002[39];
    EXPECT_EQ(m.No, u("40"));
    EXPECT_EQ(m.BirthDate, u("H15/04/01"));
    EXPECT_EQ(m.QualCodes[9], 9);
    EXPECT_EQ(m.LicenceDates[4], u("H17/06/03"));
    EXPECT_EQ(m.Marks, (Texts<8>{u("s39f18_0"), QString(), u("s39f18_1"), QString(), u("s39f18_2"), u("s39f18_3"),
                               u("s39f18_4"), u("s39f18_5")}));
    EXPECT_EQ(m.OtherCols[0], u("s39f19_0"));
    EXPECT_EQ(d->gcolStaffOrder.last(), 39);
}

TEST(ReviewFileUp, Versions50And60)
{
    for (int version : {5, 6}) {
        const reviewbytes::Shape shape = reviewbytes::richShape();
        const auto d = upTo71(version == 5 ? reviewbytes::build50(1, shape) : reviewbytes::build60(1, shape));
        expectCommonRecords(*d, false);
        const CompanyInfo &c = d->gtCompanyInfo;
        EXPECT_EQ(c.Dates[4], u("c2_4"));
        EXPECT_EQ(c.Dates[5], u("c2_2"));
        EXPECT_EQ(c.Others[10], u("c17_10"));
        EXPECT_EQ(c.LicenceKind, (std::array<quint8, 2>{19, 20}));
        EXPECT_EQ(c.Email, u("c22_0"));
        EXPECT_EQ(c.Fax.Number, u("c15_2"));
        for (int p = 0; p < 3; ++p) {
            const ZaimuNotes &n = d->gtZaimuNotes[p];
            // 5.0 rows 17-23 sit at 6.0 rows 18-24; 6.0 row 20 also fills 7.x T2 row 5.
            EXPECT_EQ(n.Notes1(25, 2), QStringLiteral("t1r%1c2").arg(version == 5 ? 23 : 24));
            EXPECT_EQ(n.Notes2(5, 1), QStringLiteral("t1r%1c1").arg(version == 5 ? 19 : 20));
            EXPECT_EQ(n.Notes2(9, 0), u("t2r8c0"));
            EXPECT_EQ(n.Notes5(3, 2), u("t5r3c2"));
        }
        ASSERT_EQ(d->glngReviewStaffCount, 3);
        EXPECT_EQ(d->gtReviewStaff2002[2].OtherCols[9], u("m2f22_9"));
        EXPECT_EQ(d->gtReviewStaff2002[2].Employment, 19);
        EXPECT_EQ(d->gtReviewStrings, (QList<QString>{u("string0"), u("string1")}));
        EXPECT_EQ(d->glngFormatSwitch70, 1);
    }
}

TEST(ReviewFileUp, Version70GetsTheFixUpAndAnEmptyExtension)
{
    const reviewbytes::Shape shape = reviewbytes::richShape();
    const auto d = upTo71(reviewbytes::build7(0, 1, shape));
    expectCommonRecords(*d, false);
    const qint32 s = periodSeed(1) * 10000;
    EXPECT_EQ(d->gtHojinZaimu[1].BS[54], L(s + 57 + s + 58));
    EXPECT_EQ(d->gtHojinZaimu[1].BS[55], L(s + 54));
    EXPECT_EQ(d->gtHojinZaimu[1].BSName[56], loadString(66));
    EXPECT_EQ(d->gtBunsekiKikan[2].Field6[2], u("bk4_2"));
    EXPECT_EQ(d->gtKeisinApplicationHeader[2].Head.MainOfficeAddress, u("hagency2"));
    EXPECT_EQ(d->gtKeisinApplicationHeader[2].Field5[31], u("h5_31"));
    EXPECT_EQ(d->gtCompanyInfo.Fax.Number, u("c24_2"));
    EXPECT_EQ(d->gtCompanyInfoExtra, CompanyInfoExtra{});

    // A 7.1 file that ends right after the switch is read with an empty extension as well.
    QByteArray short71 = reviewbytes::build7(0, 1, shape);
    short71.replace(2 + 9 + 2, 2, QByteArray("\x01\x00", 2));
    const auto e = upTo71(short71);
    EXPECT_EQ(e->gtCompanyInfoExtra, CompanyInfoExtra{});
    EXPECT_EQ(e->gtHojinZaimu[1].BS[54], L(s + 54));   // no 7.0 fix-up for a 7.1 file
}

TEST(ReviewFileUp, MinimalFilesOfEveryVersion)
{
    // Line 58 is the one every conversion up to 7.1 clears; a 7.1 file keeps its Empty.
    const struct { const char *name; QByteArray bytes; qint32 staff; Variant line58; } cases[] = {
        {"1", reviewbytes::buildV1(0), 20, Variant(qint16(0))},
        {"2.0", reviewbytes::build20(0), 20, Variant(qint16(0))},
        {"5.0", reviewbytes::build50(0), 1, Variant(qint16(0))},
        {"6.0", reviewbytes::build60(0), 1, Variant(qint16(0))},
        {"7.0", reviewbytes::build7(0, 0), 1, Variant(qint16(0))},
        {"7.1", reviewbytes::build7(1, 0), 1, Variant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = upTo71(c.bytes);
        EXPECT_EQ(d->glngReviewStaffCount, c.staff);
        EXPECT_EQ(d->gtTechStaffListOld[2].pageCount(), 1);
        EXPECT_EQ(d->gtHojinZaimu[2].BS[58], c.line58);
    }
}

TEST(ReviewFileRoundTrip, Version71IsKeptByteForByte)
{
    const QByteArray source = reviewbytes::build7(1, 1, reviewbytes::richShape());
    const Outcome outcome = convert(source);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.bytes, source);

    // A stored period byte other than 0 comes back as 0, everything else as it was.
    QByteArray withPeriod = source;
    const qsizetype periodByte = source.indexOf(QByteArray("r1")) + 2 + 2 + 2 + 4 + 4 + 2 + 33 * 4 + 99 * 4;
    ASSERT_EQ(withPeriod[periodByte], 0);
    ASSERT_EQ(withPeriod[periodByte + 1], 1);
    withPeriod[periodByte] = 2;
    EXPECT_EQ(convert(withPeriod).bytes, source);
}

namespace {

// A file written down to `nVersion`, read up to 7.1 and written down again must come out the
// same. Totals that the older layouts recompute from their parts (5.0 equity) only survive
// when the parts add up, so the rich file is used where the layouts carry every line as it
// is, and a reset data set (all amounts 0) for every version.
void expectDownUpDownStable(const QByteArray &source, int nVersion)
{
    SCOPED_TRACE(nVersion);
    const Outcome down = convert(source, nVersion, QStringLiteral("down"));
    ASSERT_TRUE(down.ok) << down.messages.join(u" / ").toStdString();
    const Outcome up = convert(down.bytes, 0, QStringLiteral("up"));
    ASSERT_TRUE(up.ok) << up.messages.join(u" / ").toStdString();
    const Outcome again = convert(up.bytes, nVersion, QStringLiteral("again"));
    ASSERT_TRUE(again.ok);
    qsizetype first = 0;
    while (first < down.bytes.size() && first < again.bytes.size() && again.bytes[first] == down.bytes[first])
        ++first;
    EXPECT_EQ(again.bytes.size(), down.bytes.size());
    EXPECT_EQ(first, down.bytes.size()) << testsupport::hex(down.bytes.mid(first, 40)).toStdString() << "\n"
                                        << testsupport::hex(again.bytes.mid(first, 40)).toStdString();
}

} // namespace

TEST(ReviewFileRoundTrip, DownAndUpAgainKeepsEveryOlderVersion)
{
    const QByteArray rich = reviewbytes::build7(1, 1, reviewbytes::richShape());
    const struct { int nVersion, major; const char *magic; } cases[] = {
        {1, 1, "Korvan99"}, {2, 2, "KorvanKei"}, {3, 5, "KorvanKei"}, {4, 6, "KorvanKei"}};
    for (const auto &c : cases) {
        const Outcome down = convert(rich, c.nVersion, QStringLiteral("down"));
        ASSERT_TRUE(down.ok) << c.nVersion;
        EXPECT_EQ(down.bytes.left(2 + QByteArray(c.magic).size() + 4),
                  reviewbytes::header(QString::fromLatin1(c.magic), c.major, 0));
    }
    expectDownUpDownStable(rich, 3);
    expectDownUpDownStable(rich, 4);

    auto reset = std::make_unique<DataSet>();
    InitReviewDataSet(*reset);
    QByteArray resetFile;
    Reporter reporter(true);
    ASSERT_TRUE(writeReviewBytes(resetFile, kVersion71, *reset, reporter));
    for (int nVersion = 1; nVersion <= 4; ++nVersion)
        expectDownUpDownStable(resetFile, nVersion);
}

TEST(ReviewFileRoundTrip, ResetDataSetWrittenAs71)
{
    auto reset = std::make_unique<DataSet>();
    InitReviewDataSet(*reset);
    QByteArray bytes;
    Reporter reporter(true);
    ASSERT_TRUE(writeReviewBytes(bytes, kVersion71, *reset, reporter));
    const auto back = readBack(bytes);
    EXPECT_EQ(back->glngReviewStaffCount, 50);
    EXPECT_EQ(back->gtReviewStaff2002, QList<StaffMember2002>(50));
    EXPECT_EQ(back->gtKeisinResultsOld, QList<KeisinResultOld>(1));
    EXPECT_EQ(back->gtReviewStrings, QList<QString>(1));
    EXPECT_EQ(back->glngFormatSwitch70, 1);
    EXPECT_EQ(back->gtCompanyInfoExtra, CompanyInfoExtra{});
    // The extension record ends the file: 2 + 3 + 3 + 11 texts, 11 Longs and 11 Empty Variants.
    EXPECT_EQ(bytes.right(19 * 2 + 44 + 22), QByteArray(19 * 2 + 44 + 22, '\0'));
    EXPECT_EQ(bytes.right(19 * 2 + 44 + 22 + 4).left(4), QByteArray::fromHex("01000000"));
}

TEST(ReviewFileDown, WhatTheOlderVersionsKeep)
{
    const QByteArray rich = reviewbytes::build7(1, 1, reviewbytes::richShape());

    // 2.0: 3 staff entries make one page of 20 rows.
    const auto v20 = readBack(convert(rich, 2).bytes, kVersion20);
    EXPECT_EQ(v20->glngReviewStaffCount, 20);
    EXPECT_EQ(v20->gtReviewStaff2002[2].No, u("3"));
    EXPECT_TRUE(v20->gtReviewStaff2002[3].No.isEmpty());

    // 6.0 keeps its readings in half width and its agency in the application.
    const Outcome six = convert(rich, 4);
    ASSERT_TRUE(six.ok);
    EXPECT_TRUE(six.bytes.contains(QByteArray("\xb6\xcc\xde\xbc\xb7\xb6\xde\xb2\xbc\xac")));   // ｶﾌﾞｼｷｶﾞｲｼｬ
    EXPECT_TRUE(six.bytes.contains(QByteArray("hagency1")));

    // 5 and 6 both write 7.1; any other code reads the source and writes nothing.
    for (int nVersion : {5, 6}) {
        const Outcome outcome = convert(rich, nVersion);
        EXPECT_TRUE(outcome.ok) << nVersion;
        EXPECT_EQ(outcome.bytes, rich) << nVersion;
    }
    for (int nVersion : {7, 0 - 1}) {
        const Outcome outcome = convert(rich, nVersion);
        EXPECT_FALSE(outcome.ok) << nVersion;
        EXPECT_FALSE(outcome.targetExists) << nVersion;
    }
}

// Versions 1 and 2.0 keep a member's number in an Integer and the roster's page count in another:
// a roster numbered past 32,767 (every roster of more staff, numbered in turn), or of more staff than
// the pages hold, is refused with the member or the count and the limit, and the previous target
// stays; a number at the limit converts.
TEST(ReviewFileDown, ARosterBeyondWhatVersionsOneAndTwoHoldIsSaidWithItsLimit)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("rosterlimit"));
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    reviewbytes::Shape shape;
    shape.staffCount = 3;
    const QByteArray rich = reviewbytes::build60(1, shape);
    // The third member's number, "3", before its first name.
    const QByteArray third = QByteArray("\x01\x00" "3", 3) + QByteArray("\x06\x00m2f2_0", 8);
    ASSERT_EQ(rich.count(third), 1);
    const struct
    {
        const char *number;
        int nVersion;
        const char *message;   // empty: converts
    } cases[] = {
        {"32767", 2, ""},
        {"-32768", 1, ""},
        {"32768", 2, "職員名簿の3人目の職員は、番号 32768 がバージョン2.0のファイルに保存できる範囲（-32768～32767）にないため、保存できません。"},
        {"32768", 1, "職員名簿の3人目の職員は、番号 32768 がバージョン1のファイルに保存できる範囲（-32768～32767）にないため、保存できません。"},
        {"-32769", 2, "職員名簿の3人目の職員は、番号 -32769 がバージョン2.0のファイルに保存できる範囲（-32768～32767）にないため、保存できません。"},
        {"9999999999", 2, "職員名簿の3人目の職員は、番号 9999999999 がバージョン2.0のファイルに保存できる範囲（-32768～32767）にないため、保存できません。"},
    };
    FileControl control;
    control.setQuiet(true);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.number) + " to " + std::to_string(c.nVersion));
        const QByteArray number(c.number);
        QByteArray bytes = rich;
        bytes.replace(third, QByteArray(QByteArray(1, char(number.size())) + QByteArray(1, '\0') + number + third.mid(3)));
        ASSERT_TRUE(testsupport::writeFile(source, bytes));
        ASSERT_TRUE(testsupport::writeFile(target, "previous"));
        const bool converted = control.DataConvertDown(source, target, c.nVersion);
        if (*c.message == 0) {
            EXPECT_TRUE(converted) << control.messages().join(u" / ").toStdString();
            EXPECT_EQ(readBack(testsupport::readFile(target), c.nVersion)->gtReviewStaff2002[2].No, QString::fromUtf8(c.number));
        } else {
            EXPECT_FALSE(converted);
            EXPECT_EQ(control.messages(), QStringList{u(c.message)});
            EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
        }
    }

    // 32,767 pages of 20 rows: a roster of one member more is refused before any member is taken.
    for (const int version : {kVersion20, kVersion1}) {
        auto data = readBack(reviewbytes::build7(1, 1));
        data->glngReviewStaffCount = 32767 * 20 + 1;
        QByteArray bytes;
        Reporter reporter(true);
        EXPECT_FALSE(writeReviewBytes(bytes, version, *data, reporter));
        EXPECT_EQ(reporter.messages(), QStringList{u("職員名簿の655341人は、バージョン") + (version == kVersion1 ? u("1") : u("2.0"))
                                                   + u("のファイルには保存できません。この版のファイルの職員名簿に入るのは655340人までです。")});
    }
}

TEST(ReviewFileDamaged, RefusedWithoutTouchingTheTarget)
{
    const QByteArray good = reviewbytes::build7(1, 1, reviewbytes::richShape());
    const qsizetype staffStart = good.indexOf(QByteArray("m0f2_0")) - 2 - 2 - 1;
    QByteArray hugeCount = reviewbytes::build20(0);
    hugeCount[2 + 9 + 4 + 27 * 2] = char(0x30);   // result count 0x7530 in a file far too short
    hugeCount[2 + 9 + 4 + 27 * 2 + 1] = char(0x75);
    QByteArray badVariant = good;
    const qsizetype firstAmount = good.indexOf(QByteArray("\x03\x00\x2c\x01\x00\x00", 6));   // result 0's Long 300
    badVariant[firstAmount] = 99;
    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"cut inside the staff list", good.left(staffStart + 40)},
        {"cut in the first period", good.left(good.size() / 3)},
        {"cut inside the extension", good.left(good.size() - 3)},
        {"one byte too many", good + QByteArray(1, '\0')},
        {"cut 1.0", reviewbytes::buildV1(1).chopped(1)},
        {"cut 2.0", reviewbytes::build20(1).chopped(5)},
        {"5.0 tail read as 6.0", reviewbytes::build50(0).replace(2 + 9, 2, QByteArray("\x06\x00", 2))},
        {"6.0 tail read as 5.0", reviewbytes::build60(0).replace(2 + 9, 2, QByteArray("\x05\x00", 2))},
        {"result count beyond the file", hugeCount},
        {"unknown Variant type", badVariant},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = convert(c.bytes);
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.targetExists);
        // The message names the file that was given.
        const QString source = testsupport::homeFolder() + QStringLiteral("/work/convert/source.tdt");
        EXPECT_EQ(outcome.messages, QStringList{u"'" + QDir::toNativeSeparators(source)
                                                + u("' は壊れているか途中で切れているため、読み込めません。")});
    }
}

// Every version dimensions its technical-staff lists from the page count stored before each, and
// its roster and strings from theirs: a source whose count says no page (or no member, no string),
// or other pages than its list's descriptor names, is a damaged file, refused with the file's name,
// and the previous target stays. Each count of each version, for the first and the last period, up
// and down; the files as built convert.
TEST(ReviewFileDamaged, ACountOfNothingOrOtherThanItsListIsRefusedAndTheTargetStays)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("counts"));
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    const QString damaged = u"'" + QDir::toNativeSeparators(source) + u("' は壊れているか途中で切れているため、読み込めません。");
    FileControl control;
    control.setQuiet(true);
    for (const reviewbytes::Version &version : reviewbytes::versions()) {
        QList<reviewbytes::StoredCount> counts;
        const QByteArray good = version.build(1, reviewbytes::richShape(), &counts);
        // Each list holds 2 pages; the count before it says otherwise.
        QList<std::pair<std::string, QByteArray>> sources;
        for (const int period : {0, 2}) {
            const QString count = QStringLiteral("tech pages %1").arg(period);
            for (const qint32 pages : {0, -1, -32768, 1, 3})
                sources.append({count.toStdString() + " " + std::to_string(pages), reviewbytes::withCount(good, counts, count, pages)});
        }
        // Lists of nothing, their count saying so.
        reviewbytes::Shape empty = reviewbytes::richShape();
        empty.staffPages = 0;
        empty.staffCount = 0;
        sources.append({"no staff", version.build(1, empty, nullptr)});
        if (version.countsRoster) {
            empty = reviewbytes::richShape();
            empty.strings = 0;
            sources.append({"no string", version.build(1, empty, nullptr)});
        }
        for (const auto &[what, bytes] : sources) {
            SCOPED_TRACE(std::string(version.name) + ", " + what);
            ASSERT_TRUE(testsupport::writeFile(source, bytes));
            for (const int nVersion : {0, 1}) {
                ASSERT_TRUE(testsupport::writeFile(target, QByteArray("previous")));
                EXPECT_FALSE(nVersion == 0 ? control.DataConvert(source, target)
                                           : control.DataConvertDown(source, target, nVersion));
                EXPECT_EQ(control.messages().join(u'\n').toStdString(), damaged.toStdString());
                EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
            }
        }
        ASSERT_TRUE(testsupport::writeFile(source, good));
        EXPECT_TRUE(control.DataConvert(source, target)) << version.name;
        EXPECT_TRUE(control.DataConvertDown(source, target, 1)) << version.name;
    }
}

TEST(ReviewFileTarget, OldTargetSurvivesAFailedWrite)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("target"));
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    // A staff entry whose qualification code does not fit the Integer of version 2.0.
    auto data = readBack(reviewbytes::build7(1, 1, reviewbytes::richShape()));
    data->gtReviewStaff2002[1].QualCodes[0] = 40000;
    Reporter reporter(true);
    ASSERT_TRUE(WriteReviewFile(source, kVersion71, *data, reporter));
    ASSERT_TRUE(testsupport::writeFile(target, QByteArray("previous")));

    FileControl control;
    control.setQuiet(true);
    EXPECT_FALSE(control.DataConvertDown(source, target, 2));
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
    EXPECT_EQ(control.messages(), QStringList{u("入力データが不正です。計算は正しく行われませんでした。")});

    // A target folder that does not exist: the file and the system's reason.
    const QString nowhere = folder + QStringLiteral("/no/such/folder/t.tdt");
    EXPECT_FALSE(control.DataConvert(source, nowhere));
    EXPECT_EQ(control.messages(), QStringList{u("指定されたパスが存在しません。\r\n\r\nファイル：") + nowhere
                                              + u("\r\n理由：ファイルまたはフォルダーが見つかりません。")});

    // Onto itself: the source is read whole before the new file takes its place.
    const QByteArray old = reviewbytes::build60(1, reviewbytes::richShape());
    ASSERT_TRUE(testsupport::writeFile(source, old));
    EXPECT_TRUE(control.DataConvert(source, source));
    const QByteArray converted = testsupport::readFile(source);
    EXPECT_EQ(converted, convert(old).bytes);
}

// Every writer the system refuses (a read-only file, a read-only folder, a full disk; the last
// two stood in for through the safe save, so that it holds also for root) names the file and the
// reason, and the previous file stays whole.
TEST(ReviewFileTarget, RefusedWritesNameTheFileAndTheReasonAndKeepThePreviousFile)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("refused"));
    const QString target = folder + QStringLiteral("/変換先.tdt");
    const auto &faults = testsupport::kSaveFaults;
    for (const int version : {int(kVersion71), int(kVersion60), int(kVersion50), int(kVersion20), int(kVersion1)}) {
        for (const auto &f : faults) {
            const std::string label = std::to_string(version) + ", " + f.what;
            auto data = readBack(reviewbytes::build7(1, 1, reviewbytes::richShape()));
            ASSERT_TRUE(data) << label;
            QFile::remove(target);
            ASSERT_TRUE(testsupport::writeFile(target, QByteArray("previous")));
            if (f.errnum == 0) {
                ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::ReadGroup));
            }
            Reporter reporter(true);
            util::failSavesAt(f.step, f.errnum);
            const bool written = WriteReviewFile(target, version, *data, reporter);
            util::failSavesAt(f.step, 0);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_FALSE(written) << label;
            EXPECT_EQ(reporter.messages(),
                      QStringList{u("ファイルを保存できませんでした。元のファイルはそのまま残っています。\r\n\r\nファイル：") + target
                                  + u("\r\n理由：") + u(f.reason)})
                << label;
            EXPECT_EQ(testsupport::readFile(target), QByteArray("previous")) << label;
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("変換先.tdt")}) << label;
        }
    }
}

TEST(ReviewFileConverter, NothingLeaksFromOneConversionIntoTheNext)
{
    const QByteArray minimal = reviewbytes::build20(0);
    const QByteArray alone = convert(minimal, 0, QStringLiteral("alone")).bytes;
    ASSERT_FALSE(alone.isEmpty());

    const QString folder = testsupport::freshFolder(QStringLiteral("leak"));
    testsupport::writeFile(folder + QStringLiteral("/rich.tdt"), reviewbytes::build20(3, reviewbytes::richShape()));
    testsupport::writeFile(folder + QStringLiteral("/minimal.tdt"), minimal);
    FileControl control;
    control.setQuiet(true);
    ASSERT_TRUE(control.DataConvert(folder + QStringLiteral("/rich.tdt"), folder + QStringLiteral("/a.tdt")));
    ASSERT_TRUE(control.DataConvertDown(folder + QStringLiteral("/a.tdt"), folder + QStringLiteral("/b.tdt"), 3));
    ASSERT_TRUE(control.DataConvert(folder + QStringLiteral("/minimal.tdt"), folder + QStringLiteral("/c.tdt")));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/c.tdt")), alone);
}

TEST(ReviewFileConverter, EmptyPathsAndMessages)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("messages"));
    const QString newer = folder + QStringLiteral("/newer.tdt");
    testsupport::writeFile(newer, reviewbytes::header(QStringLiteral("KorvanKei"), 10, 1));
    msgbox::scriptAnswers({});
    FileControl control;
    EXPECT_FALSE(control.DataConvert(QString(), folder + QStringLiteral("/t.tdt")));
    EXPECT_FALSE(control.DataConvert(newer, QString()));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/t.tdt")));

    // Loud: one box with the exclamation icon and the program's own title.
    EXPECT_FALSE(control.DataConvert(newer, folder + QStringLiteral("/t.tdt")));
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages()[0].buttons, msgbox::vbExclamation);
    EXPECT_TRUE(msgbox::shownMessages()[0].title.isEmpty());
    EXPECT_TRUE(msgbox::shownMessages()[0].prompt.startsWith(u("このファイルは、現在使用しているシステムより新しい")));

    // Errors carry the title of the program that loaded the library.
    const QString cut = folder + QStringLiteral("/cut.tdt");
    testsupport::writeFile(cut, reviewbytes::build60(0).chopped(1));
    EXPECT_FALSE(control.DataConvert(cut, folder + QStringLiteral("/t.tdt")));
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[1].title, QCoreApplication::applicationName());

    // Quiet: nothing shown, the text kept for the caller.
    control.setQuiet(true);
    EXPECT_FALSE(control.DataConvert(newer, folder + QStringLiteral("/t.tdt")));
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(control.messages().size(), 1);
    msgbox::resetScript();
}

// What the writing of a file for the caller says (a down-conversion's error) waits until the file is
// kept: it is then passed on to the call's reporter in its order and shown by a loud one as if said
// then; where the file is refused as too large, it is never said.
TEST(ReviewFileConverter, WhatTheWritingSaysWaitsUntilTheFileIsKept)
{
    msgbox::scriptAnswers({});
    const vb::Error overflow = libraryError(vb::Overflow);
    Reporter call(false);
    {
        Reporter writing(false);
        writing.keepBack();
        writing.reportError(overflow);
        writing.note(u("注記"));
        writing.warn(u("警告"));
        EXPECT_EQ(writing.messages(), QStringList());
        EXPECT_TRUE(msgbox::shownMessages().isEmpty());
        call.note(u("先の注記"));
        writing.passOnTo(call);
    }
    EXPECT_EQ(call.messages(), (QStringList{u("先の注記"), errorText(overflow), u("注記"), u("警告")}));
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages()[0].prompt, errorText(overflow));
    EXPECT_EQ(msgbox::shownMessages()[1].prompt, u("警告"));
    {
        Reporter refused(false);
        refused.keepBack();
        refused.reportError(overflow);
    }
    EXPECT_EQ(msgbox::shownMessages().size(), 2);
    msgbox::resetScript();
}

TEST(ReviewFileConverter, ErrorTexts)
{
    const struct { qint32 number; const char *text; } cases[] = {
        {0, ""}, {32755, ""}, {53, "ファイルが見つかりません。"}, {64, "ファイル名が正しくありません。"},
        {7, "メモリが不足しています。\r他のウインドウを閉じてもう一度実行してください。"},
        {20477, "説明\rファイル名、ディレクトリが正しいか確認して下さい。"}, {1234, "説明"}};
    for (const auto &c : cases)
        EXPECT_EQ(errorText(vb::Error(c.number, u("説明"))), u(c.text)) << c.number;
}

TEST(ReviewFileConverter, AnErrorGivesTheNormalCursorBack)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("cursor"));
    const QString cut = folder + QStringLiteral("/cut.tdt");
    testsupport::writeFile(cut, reviewbytes::build50(0).chopped(2));
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    FileControl control;
    control.setQuiet(true);
    EXPECT_FALSE(control.DataConvert(cut, folder + QStringLiteral("/t.tdt")));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The 6.0 format counts its staff in a Long: a roster of more members than an Integer counts
// converts, every member in its place, up to 7.1, and down to 5.0 and up again; taken from the
// source as it is written, and written from a roster held in memory, which the writer takes in
// the staff order (its indexes must reach past an Integer too).
TEST(ReviewFileConverter, ARosterOfMoreMembersThanAnIntegerCountsConverts)
{
    reviewbytes::Shape shape;
    shape.staffCount = 32769;
    const QByteArray sixty = reviewbytes::build60(1, shape);
    // The count stored before the first member, and the members in their order.
    const auto expectRoster = [](const QByteArray &bytes, qint32 count) {
        const qsizetype first = bytes.indexOf("m0f2_0") - 2 - 2 - 1;
        ASSERT_GT(first, 4);
        EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + first - 4), count);
        EXPECT_GT(bytes.indexOf("m32767f2_0"), first);
        EXPECT_GT(bytes.indexOf("m32768f2_0"), bytes.indexOf("m32767f2_0"));
    };
    const Outcome up = convert(sixty, 0, QStringLiteral("beyond"));
    ASSERT_TRUE(up.ok) << up.messages.join(u" / ").toStdString();
    expectRoster(up.bytes, 32769);

    const Outcome down = convert(sixty, 3, QStringLiteral("beyond"));
    ASSERT_TRUE(down.ok) << down.messages.join(u" / ").toStdString();
    expectRoster(down.bytes, 32769);
    const Outcome again = convert(down.bytes, 0, QStringLiteral("beyond"));
    ASSERT_TRUE(again.ok) << again.messages.join(u" / ").toStdString();
    expectRoster(again.bytes, 32769);

    auto held = readBack(sixty, kVersion60);
    ASSERT_EQ(held->gtReviewStaff2002.size(), 32769);
    for (const int code : {kVersion71, kVersion50}) {
        QByteArray written;
        Reporter reporter(true);
        ASSERT_TRUE(writeReviewBytes(written, code, *held, reporter)) << reporter.messages().join(u" / ").toStdString();
        expectRoster(written, 32769);
        EXPECT_EQ(written, code == kVersion71 ? up.bytes : down.bytes);
    }
}

// The converter reads the source it opened through that one open file: a file renamed over the
// source's name right after the open is never read.
TEST(ReviewFileConverter, AFileRenamedOverTheSourceOnceItIsOpenIsNeverRead)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("renamed"));
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString other = folder + QStringLiteral("/other.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } sources[] = {{"1", reviewbytes::buildV1(1, reviewbytes::richShape())}, {"2.0", reviewbytes::build20(1, reviewbytes::richShape())},
                   {"5.0", reviewbytes::build50(1, reviewbytes::richShape())}, {"6.0", reviewbytes::build60(1, reviewbytes::richShape())},
                   {"7.0", reviewbytes::build7(0, 1, reviewbytes::richShape())}, {"7.1", reviewbytes::build7(1, 1, reviewbytes::richShape())}};
    FileControl control;
    control.setQuiet(true);
    for (const auto &s : sources) {
        SCOPED_TRACE(s.name);
        const QByteArray converted = convert(s.bytes, 0, QStringLiteral("renamedexpected")).bytes;
        ASSERT_FALSE(converted.isEmpty());
        ASSERT_TRUE(testsupport::writeFile(source, s.bytes));
        ASSERT_TRUE(testsupport::writeFile(other, reviewbytes::build7(1, 2)));
        bool done = false;
        {
            const testsupport::RenameOnOpen swap(source, other);
            done = control.DataConvert(source, target);
            EXPECT_EQ(swap.opens(), 1);
            EXPECT_TRUE(swap.renamed());
        }
        EXPECT_TRUE(done) << control.messages().join(u" / ").toStdString();
        EXPECT_EQ(testsupport::readFile(target), converted);
        QFile::remove(target);
    }
}

namespace {

// Files of every version whose lists all run over several pages: 7 pages of technical staff a
// period, 9 results, 5 review strings, 3 staff pages or 45 staff.
struct LongListsSource
{
    const char *name;
    int code;
    QByteArray bytes;
};

QList<LongListsSource> longListsSources()
{
    reviewbytes::Shape shape;
    shape.techPages = 7;
    shape.results = 9;
    shape.strings = 5;
    shape.staffPages = 3;
    shape.staffCount = 45;
    return {{"1", kVersion1, reviewbytes::buildV1(1, shape)},       {"2.0", kVersion20, reviewbytes::build20(1, shape)},
            {"5.0", kVersion50, reviewbytes::build50(1, shape)},    {"6.0", kVersion60, reviewbytes::build60(1, shape)},
            {"7.0", kVersion70, reviewbytes::build7(0, 1, shape)}, {"7.1", kVersion71, reviewbytes::build7(1, 1, shape)}};
}

} // namespace

// A conversion leaves the long lists of the file it reads in the file and converts each row as it
// writes it; it must write what converting the lists held in memory writes, for every version read
// and every version written (rows of version 1 take their dates apart or together on the way), so
// that a row taken from the wrong place, page or list shows.
TEST(ReviewFileConverter, ListsTakenFromTheSourceWriteWhatTheHeldListsWrite)
{
    for (const LongListsSource &source : longListsSources()) {
        for (const int nVersion : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(source.name) + " to " + std::to_string(nVersion));
            auto data = readBack(source.bytes, source.code);
            QByteArray held;
            Reporter reporter(true);
            ASSERT_TRUE(writeReviewBytes(held, nVersion == 0 ? kVersion71 : nVersion, *data, reporter))
                << reporter.messages().join(u" / ").toStdString();
            const Outcome streamed = convert(source.bytes, nVersion, QStringLiteral("longlists"));
            ASSERT_TRUE(streamed.ok) << streamed.messages.join(u" / ").toStdString();
            EXPECT_EQ(streamed.bytes, held);
        }
    }
}

// A source that no longer gives the rows it gave when it was read (cut or grown meanwhile) is
// refused as damaged once the writer finds it out, and the previous target stays as it was.
TEST(ReviewFileConverter, ASourceChangedBeforeItsListsAreTakenIsRefusedAndTheTargetStays)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("changedsource"));
    const QString path = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    const QByteArray previous = reviewbytes::build7(1, 2);
    for (const LongListsSource &source : longListsSources()) {
        const qsizetype techRow = source.bytes.lastIndexOf(QByteArray("t6_19_3"));
        ASSERT_GT(techRow, 0);
        for (const QByteArray &changed : QList<QByteArray>{source.bytes.left(techRow), source.bytes + QByteArray(1, '\0')}) {
            SCOPED_TRACE(std::string(source.name) + (changed.size() < source.bytes.size() ? " cut" : " grown"));
            ASSERT_TRUE(testsupport::writeFile(path, source.bytes));
            ASSERT_TRUE(testsupport::writeFile(target, previous));
            binio::OpenedFile file(path);
            auto data = std::make_unique<DataSet>();
            InitReviewDataSet(*data);
            Reporter reporter(true);
            ListsInSource lists;
            ASSERT_TRUE(ReadReviewFile(file, source.code, *data, reporter, &lists));
            // Written in place, through the file the conversion holds open.
            QFile inPlace(path);
            ASSERT_TRUE(inPlace.open(QIODevice::ReadWrite));
            ASSERT_TRUE(inPlace.resize(changed.size()));
            ASSERT_EQ(inPlace.write(changed), changed.size());
            inPlace.close();

            EXPECT_FALSE(WriteReviewFile(target, kVersion71, *data, reporter, &lists));
            EXPECT_EQ(reporter.messages(), QStringList{u"'" + QDir::toNativeSeparators(path)
                                                       + u("' は壊れているか途中で切れているため、読み込めません。")});
            EXPECT_EQ(testsupport::readFile(target), previous);
        }
    }
}

// A sound 7.1 file of more than 256 MiB: a roster of 1,820,000 staff whose entries are all empty,
// each 148 zero bytes, which the test leaves as a hole in the file (a sparse file, of a few blocks
// on the disk). The converter reads it entry by entry as any other file; a file above the one limit
// both converter libraries share is refused before it is read, as too large, with its size and the
// limit, never as damaged.
TEST(ReviewFileConverter, ASoundFileOfAnySizeUpToTheSharedLimitIsReadAndALargerOneIsSaidAsTooLarge)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("large"));
    const QString path = folder + QStringLiteral("/large.tdt");
    const auto writeSparse = [&](qint64 members) { return reviewbytes::writeSparseRoster71(path, members); };

    constexpr qint64 kMembers = 1820000;
    ASSERT_TRUE(writeSparse(kMembers));
    {
        binio::OpenedFile file(path);
        ASSERT_GT(file.size(), qint64(256) << 20);
        auto data = std::make_unique<DataSet>();
        InitReviewDataSet(*data);
        Reporter reporter(true);
        ListsInSource lists;
        EXPECT_TRUE(ReadReviewFile(file, kVersion71, *data, reporter, &lists)) << reporter.messages().join(u" / ").toStdString();
        EXPECT_EQ(reporter.messages(), QStringList());
        EXPECT_EQ(lists.staff.count, kMembers);
        EXPECT_EQ(data->glngReviewStaffCount, kMembers);
        EXPECT_EQ(lists.staff.end - lists.staff.start, kMembers * reviewbytes::kStaffEntry7);
    }

    // 512 MiB and one entry more.
    ASSERT_TRUE(writeSparse((qint64(512) << 20) / reviewbytes::kStaffEntry7 + 1));
    ASSERT_GT(QFileInfo(path).size(), qint64(512) << 20);
    const QString target = folder + QStringLiteral("/target.tdt");
    ASSERT_TRUE(testsupport::writeFile(target, "previous"));
    FileControl control;
    control.setQuiet(true);
    EXPECT_FALSE(control.DataConvert(path, target));
    EXPECT_EQ(control.messages(), QStringList{u("ファイルを読み込めません。\r\n\r\nファイル：") + path
                                              + u("\r\n理由：ファイルの大きさ（513 MB）が、読み込めるファイルの上限（512 MB）を超えています。")});
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
    QFile::remove(path);
}

// What the converter writes for its caller, every member of either library reads again: a file
// that exceeds the limit is refused before it takes the target's place, with the file, its size and
// the limit, and nothing of it is left. The roster here is 3,700,000 empty entries that the writer is
// handed without a file (a 7.1 file of them is 523 MB).
TEST(ReviewFileConverter, AFileThatWouldExceedTheSharedLimitIsNeverWritten)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("writtenlimit"));
    const QString source = folder + QStringLiteral("/source.tdt");
    const QString target = folder + QStringLiteral("/target.tdt");
    ASSERT_TRUE(testsupport::writeFile(source, reviewbytes::build7(1, 0)));
    ASSERT_TRUE(testsupport::writeFile(target, "previous"));
    binio::OpenedFile file(source);
    auto data = std::make_unique<DataSet>();
    InitReviewDataSet(*data);
    Reporter reporter(true);
    ListsInSource lists;
    ASSERT_TRUE(ReadReviewFile(file, kVersion71, *data, reporter, &lists));
    constexpr qint64 kMembers = 3700000;
    lists.staff = binio::ListInSource{nullptr, 0, 0, kMembers};
    data->glngReviewStaffCount = qint32(kMembers);

    EXPECT_FALSE(WriteReviewFile(target, kVersion71, *data, reporter, &lists));
    EXPECT_EQ(reporter.messages(), QStringList{u("ファイルが読み込める大きさを超えるため、書き出せません。\r\n\r\nファイル：") + target
                                               + u("\r\n理由：書き出すファイルの大きさ（523 MB）が、読み込めるファイルの上限（512 MB）を超えます。")});
    EXPECT_EQ(testsupport::readFile(target), QByteArray("previous"));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("source.tdt"), QStringLiteral("target.tdt")}));
}

// A file for the caller is held to the size limit in the one pass that writes it: the long lists the
// reader left in the source are read as often as for the 7.1 work file the other library has this
// one make in its call's work folder, which the limit does not apply to, and the files are the same.
TEST(ReviewFileConverter, AFileForTheCallerIsCountedInThePassThatWritesIt)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("countedinthepass"));
    const QString source = folder + QStringLiteral("/source.tdt");
    reviewbytes::Shape shape;
    shape.staffCount = 4000;
    shape.strings = 3000;
    shape.results = 2000;
    shape.techPages = 40;
    shape.techContinuationEvery = 4;
    ASSERT_TRUE(testsupport::writeFile(source, reviewbytes::build7(1, 1, shape)));
    util::WorkFolder work(QDir::tempPath());
    ASSERT_TRUE(work.made());
    const QString targets[] = {work.newFileName(QStringLiteral(".tdt")), folder + QStringLiteral("/target.tdt")};
    qint64 read[2] = {};
    for (int t = 0; t < 2; ++t) {
        binio::OpenedFile file(source);
        auto data = std::make_unique<DataSet>();
        InitReviewDataSet(*data);
        Reporter reporter(true);
        ListsInSource lists;
        ASSERT_TRUE(ReadReviewFile(file, kVersion71, *data, reporter, &lists));
        testsupport::CountingSource counted(file);
        const auto throughCount = [&](binio::ListInSource &list) {
            if (list.source == &file)
                list.source = &counted;
        };
        throughCount(lists.staff);
        for (binio::ListInSource &rows : lists.techStaff)
            throughCount(rows);
        for (auto *list : {&lists.results, &lists.strings}) {
            if (*list)
                throughCount(**list);
        }
        ASSERT_TRUE(WriteReviewFile(targets[t], kVersion71, *data, reporter, &lists)) << reporter.messages().join(u'\n').toStdString();
        EXPECT_EQ(reporter.messages(), QStringList());
        read[t] = counted.bytesRead();
    }
    EXPECT_GT(read[0], QFileInfo(source).size() / 2) << "the long lists come from the source";
    EXPECT_EQ(read[1], read[0]) << "the source was read again to count the file";
    EXPECT_TRUE(testsupport::readFile(targets[1]) == testsupport::readFile(targets[0]));
}

// Every False of the version converter comes with a message that names the file and says the reason
// that is true, in the form the converter library uses: a source it may not read, a folder, a
// missing file, a target it may not write. A loud object shows what is wrong with a file it was
// given (an empty or one-byte file is no review file, as foreign bytes are); what is about the call
// (an empty path, a version code no writer has) and the headers of versions that never were files
// are only kept for messages(). Quiet, nothing is shown; nothing is written where a call fails.
TEST(ReviewFileConverter, EveryFalseSaysWhyWithTheFile)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("everyfalse"));
    const auto file = [&folder](const char *name, const QByteArray &bytes) {
        const QString path = folder + u'/' + QString::fromLatin1(name);
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    };
    const QString target = folder + QStringLiteral("/target.tdt");
    const QString empty = file("empty.tdt", QByteArray());
    const QString oneByte = file("one.tdt", QByteArray(1, '\x09'));
    const QString major3 = file("major3.tdt", reviewbytes::header(QStringLiteral("KorvanKei"), 3, 0));
    const QString major4 = file("major4.tdt", reviewbytes::header(QStringLiteral("KorvanKei"), 4, 0));
    const QString minorBelow = file("minor.tdt", reviewbytes::header(QStringLiteral("KorvanKei"), 7, -1));
    const QString sound = file("sound.tdt", reviewbytes::build60(0));
    const QString locked = file("locked.tdt", reviewbytes::build60(0));
    ASSERT_TRUE(testsupport::setMode(locked, 0));
    const QString aFolder = folder + QStringLiteral("/folder.tdt");
    ASSERT_TRUE(QDir().mkpath(aFolder));
    const QString missing = folder + QStringLiteral("/missing.tdt");
    const QString readOnly = folder + QStringLiteral("/readonly");
    ASSERT_TRUE(QDir().mkpath(readOnly) && testsupport::setMode(readOnly, 0555));
    const QString lockedTarget = readOnly + QStringLiteral("/target.tdt");
    const auto notPellix = [](const QString &path) -> QString { return u"'" + path + u("' はPellixファイルではありません。"); };
    const auto unknown = [](const QString &path) -> QString {
        return u("このファイルは、ファイルバージョンが不明なため読み込めません。\r\n\r\nファイル：") + path;
    };
    const auto noVersion = [&target](int code) -> QString {
        return u("バージョンコード %1 のファイルは書き出せないため、変換できません。書き出せるのはバージョンコード1～6です。\r\n\r\nファイル：")
                   .arg(code)
               + target;
    };
    const auto cannotRead = [](const QString &path, const char *reason) -> QString {
        return u("ファイルを読み込めません。\r\n\r\nファイル：") + path + u("\r\n理由：") + u(reason);
    };
    const auto notSaved = [](const QString &path, const char *reason) -> QString {
        return util::FileNotSavedMessage(path, u(reason));
    };
    const struct
    {
        QString source;
        QString target;
        int nVersion;   // 0: DataConvert
        QString message;
        bool shown = false;
    } cases[] = {
        {QString(), target, 0, u("ファイル名が指定されていないため、変換できません（引数 KorvanFile が空です）。\r\n\r\nファイル：") + target},
        {sound, QString(), 2, u("ファイル名が指定されていないため、変換できません（引数 sNewFile が空です）。\r\n\r\nファイル：") + sound},
        {QString(), QString(), 0, u("ファイル名が指定されていないため、変換できません（引数 KorvanFile が空です）。")},
        {QString(), target, 2, u("ファイル名が指定されていないため、変換できません（引数 KorvanFile が空です）。\r\n\r\nファイル：") + target},
        {empty, target, 0, notPellix(empty), true},
        {empty, target, 3, notPellix(empty), true},
        {oneByte, target, 0, notPellix(oneByte), true},
        {oneByte, target, 1, notPellix(oneByte), true},
        {major3, target, 0, unknown(major3)},
        {major4, target, 4, unknown(major4)},
        {minorBelow, target, 0, unknown(minorBelow)},
        {sound, target, 7, noVersion(7)},
        {sound, target, -1, noVersion(-1)},
        {sound, target, 100, noVersion(100)},
        {locked, target, 0, cannotRead(locked, "読み取りが許可されていません。"), true},
        {locked, target, 2, cannotRead(locked, "読み取りが許可されていません。"), true},
        {aFolder, target, 0, cannotRead(aFolder, "ファイルではなくフォルダーです。"), true},
        {aFolder, target, 1, cannotRead(aFolder, "ファイルではなくフォルダーです。"), true},
        {missing, target, 0, missing + u("が見つかりません。"), true},
        {missing, target, 5, missing + u("が見つかりません。"), true},
        {sound, lockedTarget, 0, notSaved(lockedTarget, "書き込みが禁止されています。"), true},
        {sound, lockedTarget, 2, notSaved(lockedTarget, "書き込みが禁止されています。"), true},
        {sound, aFolder, 0, notSaved(aFolder, "同じ名前のフォルダーがあります。"), true},
    };
    const QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const bool quiet : {false, true}) {
        FileControl control;
        control.setQuiet(quiet);
        for (const auto &c : cases) {
            SCOPED_TRACE(c.message.toStdString() + ", version " + std::to_string(c.nVersion) + (quiet ? ", quiet" : ", loud"));
            msgbox::scriptAnswers({});
            bool converted = false;
            {
                const testsupport::WithoutFileRights asAUser;
                converted = c.nVersion == 0 ? control.DataConvert(c.source, c.target)
                                            : control.DataConvertDown(c.source, c.target, c.nVersion);
            }
            EXPECT_FALSE(converted);
            EXPECT_EQ(control.messages(), QStringList{c.message});
            QStringList shown;
            for (const msgbox::Shown &box : msgbox::shownMessages())
                shown.append(box.prompt);
            EXPECT_EQ(shown, c.shown && !quiet ? QStringList{c.message} : QStringList());
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), files);
            EXPECT_TRUE(QDir(readOnly).isEmpty());
            EXPECT_TRUE(QDir(aFolder).isEmpty());
            msgbox::resetScript();
        }
    }
    ASSERT_TRUE(testsupport::setMode(readOnly, 0755));
}
