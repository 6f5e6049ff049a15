/*
 * Checks how a data file's kind is worked out from its header bytes, which warning appears when
 * the file is refused, and how the kind then picks a reader. The tests build headers by hand,
 * write them into fresh folders and compare the returned kind with the message boxes recorded by
 * the test support. That record is shared between calls, so the tests that inspect it set an empty
 * answer script before a call and reset it after their checks. The last test runs a whole cycle of
 * writing, detecting and reading through the application state.
 */
#include <applicationstate.h>
#include <datafile.h>
#include <datafileversion.h>
#include <recordreset.h>

#include <date.h>

#include <msgbox.h>
#include <testsupport.h>

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A 16-bit length precedes the magic, and three fixed values stand between it and the format. With
// the six letters of "Korvan" the result is 2 + 6 + 5 * 2 + 8 = 26 bytes, the format at offset 14
// and the sub-format at offset 16.
QByteArray header(const QByteArray &magic, qint16 format, qint16 sub)
{
    QByteArray bytes;
    // Writes the low byte first whatever the host's byte order. Masking keeps negative values
    // intact: -1 becomes ff ff, which the "neg10.tns" case depends on.
    const auto put16 = [&bytes](qint16 v) { bytes.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    put16(qint16(magic.size()));
    bytes += magic;
    put16(8);
    put16(0);
    put16(92);
    put16(format);
    put16(sub);
    bytes += QByteArray(8, '\0');
    return bytes;
}

const QString kNewer = QStringLiteral(
    "このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。最新のシステムを入手してください。");
// Doubles as a marker: the loop below compares a case's message with this text to decide whether
// the path must follow it.
const QString kUnknown = QStringLiteral(
    "このファイルの形式が不明です。ファイルが破損しているか、システムでサポートされていないファイルバージョンです。");

struct Case
{
    const char *name;
    QByteArray content;
    // 1 to 10 for a recognised file, 0 for one that is refused, with or without a message.
    int kind;
    QString message;  // "" = none; "WRONG" = the wrong-file message for the path
};

TEST(DataFileVersion, DetectsTheKindByHeader)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("version"));
    // The magic counts as a prefix in either letter case, so "KorvanXYZ" passes and "Korva" does
    // not. A sub-format one above the highest known for formats 8, 9 and 10 means a newer system,
    // while for 4 and 5 it means an unknown file. Formats 6 and 7 give 0 without a message.
    // "short.tns" keeps 20 of its 26 bytes, so format and sub-format are still there, yet the
    // incomplete header is refused.
    const Case cases[] = {
        {"k1.tns", header("Korvan", 1, 7), 1, ""},
        {"k2.tns", header("Korvan", 4, 0), 2, ""},
        {"k3.tns", header("Korvan", 4, 1), 3, ""},
        {"k4.tns", header("Korvan", 5, 0), 4, ""},
        {"k5.tns", header("Korvan", 8, 0), 5, ""},
        {"k6.tns", header("Korvan", 8, 1), 6, ""},
        {"k7.tns", header("Korvan", 9, 0), 7, ""},
        {"k8.tns", header("Korvan", 9, 1), 8, ""},
        {"k9.tns", header("Korvan", 9, 2), 9, ""},
        {"k10.tns", header("Korvan", 10, 0), 10, ""},
        {"upper.TNS", header("KORVAN", 10, 0), 10, ""},
        {"old.tns", header("tnd98", 1, 0), 1, ""},
        {"trailing.tns", header("KorvanXYZ", 10, 0), 10, ""},
        {"korva.tns", header("Korva", 10, 0), 0, "WRONG"},
        {"foreign.tns", header("Pellix", 10, 0), 0, "WRONG"},
        // Not even a header: its first two bytes claim a text longer than the file. A file
        // that does not begin like a data file is not one; one that does is damaged.
        {"zip.tns", QByteArray("PK\x03\x04 a zip file, not ours"), 0, "WRONG"},
        {"random.tns", QByteArray::fromHex("d1f3a7094c2e88b05f61e2"), 0, "WRONG"},
        {"cutmagic.tns", QByteArray::fromHex("2000") + "KORVAN but the text is cut", 0, kUnknown},
        {"cuttnd.tns", QByteArray::fromHex("2000") + "tnd98", 0, kUnknown},
        {"newer10.tns", header("Korvan", 10, 1), 0, kNewer},
        {"newer9.tns", header("Korvan", 9, 3), 0, kNewer},
        {"newer8.tns", header("Korvan", 8, 2), 0, kNewer},
        {"newer11.tns", header("Korvan", 11, 0), 0, kNewer},
        {"neg10.tns", header("Korvan", 10, -1), 0, kUnknown},
        {"sub5.tns", header("Korvan", 5, 1), 0, kUnknown},
        {"sub4.tns", header("Korvan", 4, 2), 0, kUnknown},
        {"f2.tns", header("Korvan", 2, 0), 0, kUnknown},
        {"f0.tns", header("Korvan", 0, 0), 0, kUnknown},
        {"f6.tns", header("Korvan", 6, 0), 0, ""},
        {"f7.tns", header("Korvan", 7, 3), 0, ""},
        {"short.tns", header("Korvan", 10, 0).left(20), 0, kUnknown},
        {"empty.tns", QByteArray(), 0, "WRONG"},
    };
    for (const Case &c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(c.name);
        ASSERT_TRUE(testsupport::writeFile(path, c.content));
        msgbox::scriptAnswers({});
        EXPECT_EQ(GetDataFileVersion(path, false), c.kind) << c.name;
        const QList<msgbox::Shown> shown = msgbox::shownMessages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.name;
        } else {
            // A damaged file is named below the message, so that the clerk knows which it was.
            const QString expected = c.message == QLatin1String("WRONG")
                                         ? path + QStringLiteral("は入札データファイルではありません。")
                                     : c.message == kUnknown ? kUnknown + QStringLiteral("\r\n\r\nファイル：") + path
                                                             : c.message;
            ASSERT_EQ(shown.size(), 1) << c.name;
            EXPECT_EQ(shown[0], (msgbox::Shown{expected, msgbox::vbExclamation, QStringLiteral("Tendra")})) << c.name;
        }
        // Starts a fresh record; otherwise the box from the first call would still be counted when
        // the quiet call is checked for showing none.
        msgbox::scriptAnswers({});
        EXPECT_EQ(GetDataFileVersion(path, true), c.kind) << c.name;
        // The same bytes in memory, as the fuzz target reads them.
        EXPECT_EQ(dataFileKindOfHeader(c.content), c.kind) << c.name;
        EXPECT_TRUE(msgbox::shownMessages().isEmpty()) << c.name;
        msgbox::resetScript();
    }
}

TEST(DataFileVersion, RefusesOtherExtensionsAndMissingFiles)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("extension"));
    // The two files with a wrong extension get a valid format 10 header, so the refusal can come
    // from the name alone. The missing file has the right extension and must get its own message.
    const struct
    {
        const char *name;
        bool create;
        const char *suffix;
    } cases[] = {
        {"a.tn", true, "は入札データファイルではありません。"},
        {"a.tnsx", true, "は入札データファイルではありません。"},
        {"missing.tns", false, "が見つかりません。"},
    };
    for (const auto &c : cases) {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(c.name);
        if (c.create) {
            ASSERT_TRUE(testsupport::writeFile(path, header("Korvan", 10, 0)));
        }
        msgbox::scriptAnswers({});
        EXPECT_EQ(GetDataFileVersion(path, false), 0) << c.name;
        const QList<msgbox::Shown> shown = msgbox::shownMessages();
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_EQ(shown[0].prompt, path + QString::fromUtf8(c.suffix));
        msgbox::resetScript();
    }
}

// Asking for a name reserves nothing: number 1 is offered again until a file of that name exists.
// Gaps are filled first, so with 2 taken the answer is still 1, and with 1 and 2 taken it is 3.
TEST(DataFileVersion, NewFileNameTakesTheFirstFreeNumber)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("newname")) + QLatin1Char('/');
    EXPECT_EQ(GetNewFileName(folder), folder + QStringLiteral("書類1.tns"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("書類2.tns"), "x"));
    EXPECT_EQ(GetNewFileName(folder), folder + QStringLiteral("書類1.tns"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("書類1.tns"), "x"));
    EXPECT_EQ(GetNewFileName(folder), folder + QStringLiteral("書類3.tns"));
}

TEST(DataFileVersion, KindLabels)
{
    EXPECT_EQ(dataFileKindLabel(1), QStringLiteral("98形式"));
    EXPECT_EQ(dataFileKindLabel(3), QStringLiteral("2000形式"));
    EXPECT_EQ(dataFileKindLabel(4), QStringLiteral("2002形式"));
    EXPECT_EQ(dataFileKindLabel(9), QStringLiteral("2007形式"));
    EXPECT_EQ(dataFileKindLabel(10), QStringLiteral("2008形式"));
    EXPECT_EQ(dataFileKindLabel(0), QString());
}

// Holds the path handed to the fake reader, so that the test can tell that the reader ran and what
// it received.
QString g_readerGot;

bool fakeOlderReader(const QString &path)
{
    g_readerGot = path;
    return true;
}

TEST(DataFileVersion, EachKindGoesToItsReader)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("dispatch"));
    ScopedApplicationState scoped;
    ResetDocumentData(scoped.state(), vb::DateSerial(2026, 12, 14));
    scoped.state().gtCompanyInfo.Names[0] = QStringLiteral("㈱現行");
    const QString current = folder + QStringLiteral("/current.tns");
    ASSERT_TRUE(WriteDataFile(current));
    // Wipes the company name from memory, so that the last check can succeed only if the name
    // comes back from the file.
    scoped.state() = ApplicationState{};

    registerDataFileReader(9, &fakeOlderReader);
    // This path names no real file; kind 9 must reach the registered reader with the path
    // unchanged.
    EXPECT_TRUE(ReadDataFileOfKind(9, QStringLiteral("/older.tns")));
    EXPECT_EQ(g_readerGot, "/older.tns");
    EXPECT_TRUE(ReadDataFileOfKind(GetDataFileVersion(current, true), current));
    EXPECT_EQ(scoped.state().gtCompanyInfo.Names[0], QStringLiteral("㈱現行"));
}

} // namespace
