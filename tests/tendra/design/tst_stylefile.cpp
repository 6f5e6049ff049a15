/*
 * Checks that design sheets survive the way into the binary style format and back, and that bytes
 * or values that do not fit the format are refused. Expected files are put together field by field
 * with StyleBytes, independently of writeStyle, so the layout itself is tested and not merely that
 * writer and reader agree. The header check yields a version code, and that code selects how
 * readStyle interprets the records. The functions working on files go through the shared sheets
 * and the shared old-format flag, so tests that fill these clear them at the end.
 */
#include "stylebytes.h"

#include <sheets.h>
#include <stylefile.h>

#include <MdlRegistory.h>
#include <applicationstate.h>
#include <msgbox.h>
#include <safesave.h>
#include <testsupport.h>

#include <userdata.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cerrno>
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

using namespace design;

namespace {

// Gives the same bytes on repeated calls, so a test can compare a stored picture with a fresh call
// instead of keeping a copy.
QByteArray pngBytes()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A sheet added this way already has one page, which is why callers use DPages.Item(1) straight
// away and have to clear the pages to get a sheet without any.
CDesignSheet *addSheet(CDesignSheets &sheets, const QString &name)
{
    return sheets.Add(std::nullopt, 0, name, name);
}

// The message of a save that the system refused: the file and its reason under the one text.
QString notSaved(const QString &path, const char *reason)
{
    return QStringLiteral("ファイルを保存できませんでした。元のファイルはそのまま残っています。\r\n\r\nファイル：") + path
           + QStringLiteral("\r\n理由：") + QString::fromUtf8(reason);
}

// Every item kind with values away from the defaults, texts CP932 alone can hold, a picture
// with bytes and one without, several sheets and pages, and a sheet without pages.
CDesignSheets richStyle()
{
    // Later tests rely on this arrangement: sheet 1 has two pages with the items on the first,
    // sheet 2 has one page with a single default line, and sheet 3 has no pages. Changing the
    // order or dropping an item breaks the tests that reach in by number.
    CDesignSheets sheets;
    CDesignSheet *first = addSheet(sheets, QStringLiteral("様式１　㈱テスト①"));
    first->SizeNo = 12;
    first->SIZE = {14572, 20639};
    first->Orientation = 1;
    first->ShType = 0;
    first->MainShNo = 11;
    first->MaxPage = 3;
    first->Margin = {-56.5f, 120.25f};
    first->PrtMode = 1;
    first->setPrtPosiX(567);
    first->setPrtPosiY(-20);
    CDesignPage &page = *first->DPages.Item(1);
    // These counters are stored values of their own and need not match the number of items: lblNum
    // is 3, while two labels are added below.
    page.lblNum = 3;
    page.DtNum = 2;
    page.LinNum = 1;
    page.SquNum = 1;
    page.WakuNum = 1;
    page.ChkNum = 1;
    page.PicFilePath = QStringLiteral("背景\\ｶﾅ髙.bmp");
    page.PicFileZoom = 87.5f;
    page.PicFileOffX = -30;
    page.PicFileOffY = 45;

    CLabelPrintStyle *label = page.Labels.Add();
    label->prt = 2;
    label->Text = QStringLiteral("㈱ ①～Ⅲ 髙橋\r\n次の行");
    label->Equal = true;
    label->Align = 8;
    label->WordWrap = true;
    label->RowHeight = 240;
    label->BorderStyle = 4;
    label->Move(100, 200, 3000, 400);
    label->Font = {QStringLiteral("ＭＳ ゴシック"), 10.5f, true, false, true, 0x0000ff};
    label->BorderColor = 0x123456;
    label->Direct = 1;
    label->Reduce = 1;
    page.Labels.Add();  // a second label with every default

    CDataPrintStyle *data = page.Datas.Add();
    data->prt = 0;
    data->shNo = 21;
    // Near the top of the signed 16-bit field, which ends at 32767; a value of 40000 is refused in
    // a later test.
    data->DtNo = 30000;
    data->CellPosText = QStringLiteral("R1C1");
    data->StartRow = 5;
    data->PageRows = 20;
    data->Text = QStringLiteral("～");
    data->ZeroMode = true;
    data->Align = 4;
    data->Move(1, 2, 3, 4);
    data->Reduce = 2;
    data->Direct = 1;

    CLinePrintStyle *line = page.Lines.Add();
    line->Move(10, 20.5f, 3000.25f, 20.5f);
    line->BorderStyle = 3;
    // The largest width that fits its single byte. 256 is refused in a later test.
    line->BorderWidth = 255;
    line->BorderColor = 0xff;

    CSquarePrintStyle *square = page.Squares.Add();
    square->Shape = 1;
    square->Move(50, 60, 70, 80);
    square->BorderStyle = 2;
    square->BorderWidth = 8;
    square->Pattern = 7;

    CWakuPrintStyle *waku = page.Wakus.Add();
    waku->Move(0, 0, 3000, 300);
    waku->WWidth = 250;
    waku->WNum = 12;
    waku->Align = 1;
    waku->WPrint = false;
    waku->shNo = 23;
    waku->DtNo = 7;
    waku->CellPosText = QStringLiteral("B2");

    CChkPrintStyle *check = page.Checks.Add();
    check->shNo = 16;
    check->DtNo = 3;
    check->bDt = -1;
    check->Text1 = QStringLiteral("○");
    check->Text2 = QStringLiteral("×");
    check->BorderStyle = 1;  // kept though nothing draws it
    check->WordWrap = true;
    check->RowHeight = 9;
    check->StartRow = -1;
    check->PageRows = 0;

    CPicPrintStyle *picture = *page.Pics.Add();
    picture->pic = pngBytes();
    picture->PicZoom = 2;
    picture->BorderStyle = 1;
    picture->Move(500, 500, 1000, 800);
    page.Pics.Add();  // no picture at all

    CCirPrintStyle *circle = *page.Cirs.Add();
    circle->rd = 300;
    circle->Move(0, 0, 600, 600);
    circle->StAn = 0.5f;
    circle->EdAn = 3.14f;
    circle->BorderWidth = 3;

    first->DPages.Add()->PicFilePath = QStringLiteral("/abs/second.png");

    CDesignSheet *second = addSheet(sheets, QStringLiteral("Sheet B"));
    second->DPages.Item(1)->Lines.Add();
    CDesignSheet *third = addSheet(sheets, QStringLiteral("no pages"));
    third->DPages.Clear();
    return sheets;
}

// The smallest style with a page, 122 bytes long: 12 for the header, 15 for the name list and 95
// for the sheet. The last 16 bytes are the eight item counts of two bytes each, so the label count
// sits at offset 106. Other tests cut and patch these bytes at fixed offsets, which must move
// along with any change here.
QByteArray smallestStyle()
{
    return StyleBytes()
        .header(8, 1)
        .nameList({QStringLiteral("A")})
        .sheet(QStringLiteral("A"), 1)
        .pageRecord()
        .i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0).i16(0)
        .bytes();
}

} // namespace

// Pins the layout against bytes put together by hand. A round trip alone would not notice a
// mistake made in the same way by writer and reader.
TEST(StyleFile, SmallestStyleIsWrittenByteForByte)
{
    CDesignSheets sheets;
    addSheet(sheets, QStringLiteral("A"));
    const Result<QByteArray> written = writeStyle(sheets);
    ASSERT_TRUE(written) << written.error().toStdString();
    ASSERT_EQ(written->size(), 122);
    // The name is preceded by its length as two bytes, low byte first (06 00). The two version
    // numbers follow in the same form, 8 and then 1.
    EXPECT_EQ(testsupport::hex(written->left(12)), QStringLiteral("06 00 4b 6f 72 76 61 6e 08 00 01 00"));
    EXPECT_EQ(testsupport::hex(*written), testsupport::hex(smallestStyle()));

    const Result<CDesignSheets> read = readStyle(*written, Style81);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(*read, sheets);
}

TEST(StyleFile, RoundTripKeepsEveryItemAndByte)
{
    const CDesignSheets style = richStyle();
    const Result<QByteArray> written = writeStyle(style);
    ASSERT_TRUE(written) << written.error().toStdString();
    const Result<CDesignSheets> read = readStyle(*written, Style81);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_TRUE(*read == style);
    EXPECT_EQ(read->Item(1)->DPages.Item(1)->Labels.Item(1)->Text, style.Item(1)->DPages.Item(1)->Labels.Item(1)->Text);
    EXPECT_EQ(read->Item(3)->DPages.Count(), 0);
    EXPECT_EQ(*read->Item(1)->DPages.Item(1)->Pics.Item(1).value()->pic, pngBytes());
    EXPECT_FALSE(read->Item(1)->DPages.Item(1)->Pics.Item(2).value()->pic.has_value());

    // Writing the sheets just read must give the same bytes again, which also covers anything the
    // comparison of sheets might not look at.
    const Result<QByteArray> again = writeStyle(*read);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *written);
}

// The pair of numbers decides as a whole. 8.2 and 9.0 lie above the newest known version and get
// the message about a newer system. 8.-1, 5.1 and 4.3 have a known major number with an unknown
// minor one and get another message. 6.0, 7.3 and 3.0 are refused without any text.
TEST(StyleFile, HeaderDecidesTheReader)
{
    const struct { int major, minor; qint16 code; QString message; } kCases[] = {
        {8, 0, Style80, {}},
        {8, 1, Style81, {}},
        {5, 0, Style50, {}},
        {4, 0, Style40, {}},
        {8, 2, StyleUnreadable, newerVersionMessage()},
        {9, 0, StyleUnreadable, newerVersionMessage()},
        {8, -1, StyleUnreadable, unknownVersionMessage()},
        {5, 1, StyleUnreadable, unknownVersionMessage()},
        {4, 3, StyleUnreadable, unknownVersionMessage()},
        {6, 0, StyleUnreadable, {}},
        {7, 3, StyleUnreadable, {}},
        {3, 0, StyleUnreadable, {}},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(checkStyleHeader(StyleBytes().header(c.major, c.minor).bytes()), (StyleVersionCheck{c.code, c.message}))
            << c.major << "." << c.minor;

    // One differing letter makes this some other kind of file, which is turned down without a
    // message.
    const QByteArray foreign = StyleBytes().text(QStringLiteral("Korvam")).i16(8).i16(1).bytes();
    EXPECT_EQ(checkStyleHeader(foreign), StyleVersionCheck{});
    // Nine bytes hold the whole name but just half of the major number, so this is taken for a
    // damaged style and not for a foreign file.
    EXPECT_EQ(checkStyleHeader(smallestStyle().left(9)), (StyleVersionCheck{StyleUnreadable, damagedStyleMessage()}));
    EXPECT_EQ(newerVersionMessage(),
              QStringLiteral("このファイルは、現在ご使用頂いているシステムより新しいシステムで作成されているので読み込めません。\r\n\r\n"
                             "ご利用いただくためには最新のサービスパックのインストールが必要です。"));
}

// The suffix is checked before the contents: UPPER.STN passes whatever its case, while
// style.stn.bak is refused although its bytes are a valid style. That refusal and the one for a
// missing file are silent. A newer or an empty file brings up a message box.
TEST(StyleFile, VersionCheckOfFiles)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("versions"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/UPPER.STN"), smallestStyle()));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/style.stn.bak"), smallestStyle()));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/newer.stn"), StyleBytes().header(9, 0).bytes()));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/empty.stn"), QByteArray()));
    msgbox::scriptAnswers({});
    EXPECT_EQ(CheckStyleFileVersion(folder + QStringLiteral("/UPPER.STN")), Style81);
    EXPECT_EQ(CheckStyleFileVersion(folder + QStringLiteral("/style.stn.bak")), StyleUnreadable);
    EXPECT_EQ(CheckStyleFileVersion(folder + QStringLiteral("/missing.stn")), StyleUnreadable);
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    EXPECT_EQ(CheckStyleFileVersion(folder + QStringLiteral("/newer.stn")), StyleUnreadable);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first(),
              (msgbox::Shown{newerVersionMessage(), msgbox::vbExclamation, QStringLiteral("Tendra")}));
    EXPECT_EQ(CheckStyleFileVersion(folder + QStringLiteral("/empty.stn")), StyleUnreadable);
    // The script is not restarted in between, so this count includes the message about the newer
    // file.
    ASSERT_EQ(msgbox::shownMessages().size(), 2);
    EXPECT_EQ(msgbox::shownMessages().last().prompt, damagedStyleFileMessage(folder + QStringLiteral("/empty.stn")));
    EXPECT_TRUE(msgbox::shownMessages().last().prompt.contains(folder + QStringLiteral("/empty.stn")));
    msgbox::resetScript();
}

namespace {

// Data box and label records of the given major version (8, 5 or 4) with a data reference.
void label(StyleBytes &b, int major, qint32 direct)
{
    b.i32(0).text(QStringLiteral("見出し")).flag(false).u8(1).flag(false).i32(0).u8(1).rect(1, 2, 3, 4)
        .font(QStringLiteral("ＭＳ 明朝"), 12, false, 0).i32(0);
    // Version 4.0 records end before this field. The format has no field marks, so four bytes too
    // many would shift everything that follows.
    if (major != 4)
        b.i32(direct);
}

// Only 8.0 and 8.1 data boxes carry Reduce (given as 1 here).
void dataBox(StyleBytes &b, int major, int group, int number, qint32 direct)
{
    b.i32(0).u8(group).i16(number).text(QString()).i16(0).i16(1).text(QString()).flag(false).flag(false).u8(0)
        .flag(false).i32(0).u8(0).rect(0, 0, 100, 100).font(QStringLiteral("ＭＳ 明朝"), 9, false, 0).i32(0);
    if (major != 4)
        b.i32(direct);
    if (major == 8)
        b.i32(1);
}

// The width is stored as a floating-point number although the item holds a whole one. The default
// of 300.5 therefore also tests the rounding.
void waku(StyleBytes &b, int group, int number, float width = 300.5f)
{
    b.i32(0).u8(group).i16(number).text(QString()).i16(0).i16(0).text(QString()).flag(false).rect(0, 0, 900, 300)
        .u8(3).f32(width).u8(1).flag(true).font(QStringLiteral("ＭＳ 明朝"), 9, false, 0).i32(0x123456);
}

void check(StyleBytes &b, int group, int number)
{
    b.i32(0).u8(group).i16(number).flag(false).i16(0).i16(1).text(QStringLiteral("○")).text(QString()).flag(false)
        .u8(0).rect(0, 0, 10, 10).font(QStringLiteral("ＭＳ 明朝"), 9, false, 0).flag(false).i32(0).u8(0).i32(0);
}

void square(StyleBytes &b, int major)
{
    b.i32(-1).i16(0).rect(0, 0, 50, 50).u8(0).u8(2).i32(0);
    if (major != 4)
        b.i32(0);
}

// One sheet, one page: a label, a data box, a digit grid, a rectangle and a check item;
// versions other than 4.0 close with a circle.
QByteArray oldStyle(int major, const int (&dataRef)[2], const int (&wakuRef)[2], const int (&checkRef)[2])
{
    // Each block of items starts with its count, in a fixed order: labels, data boxes, lines,
    // rectangles, digit grids, check items, pictures, circles. A 4.0 page ends after the pictures,
    // without even a count of zero for the circles.
    StyleBytes b;
    b.header(major, 0).nameList({QStringLiteral("S")}).sheet(QStringLiteral("S"), 1).pageRecord();
    b.i16(1);
    label(b, major, 1);
    b.i16(1);
    dataBox(b, major, dataRef[0], dataRef[1], 1);
    b.i16(1).i32(2).f32(10.5f).f32(20).f32(30).f32(40.25f).u8(3).u8(4).i32(0x00ff00);  // a line
    b.i16(1);
    square(b, major);
    b.i16(1);
    waku(b, wakuRef[0], wakuRef[1]);
    b.i16(1);
    check(b, checkRef[0], checkRef[1]);
    // The first picture gives its length, 3, ahead of the bytes "abc". The second has 0 in place
    // of 8209 and goes on directly with the fields after the picture, with neither length nor
    // bytes.
    b.i16(2)  // pictures: one with bytes, one without
        .i32(1).i16(8209).u16(1).i32(3).i32(0).raw("abc").i32(1).rect(5, 6, 7, 8).u8(0).u8(1).i32(9)
        .i32(0).i16(0).i32(0).rect(0, 0, 0, 0).u8(0).u8(0).i32(0);
    if (major != 4)
        b.i16(1).i32(0).i32(100).rect(0, 0, 200, 200).f32(0).f32(1).u8(0).u8(1).i32(0);
    return b.bytes();
}

// Each pair holds the group first and then the number within it, matching shNo and DtNo of the
// items.
struct Refs
{
    qint32 data[2];
    qint32 waku[2];
    qint32 check[2];
};

// Needs a page with at least one data box, one digit grid and one check item. Items are counted
// from 1.
Refs refsOf(const CDesignSheets &sheets)
{
    const CDesignPage &page = *sheets.Item(1)->DPages.Item(1);
    return {{page.Datas.Item(1)->shNo, page.Datas.Item(1)->DtNo},
            {page.Wakus.Item(1)->shNo, page.Wakus.Item(1)->DtNo},
            {page.Checks.Item(1)->shNo, page.Checks.Item(1)->DtNo}};
}

// Compares value by value, so a failure shows which of the six numbers was mapped wrongly.
void expectRefs(const Refs &refs, const Refs &expected)
{
    EXPECT_EQ(refs.data[0], expected.data[0]);
    EXPECT_EQ(refs.data[1], expected.data[1]);
    EXPECT_EQ(refs.waku[0], expected.waku[0]);
    EXPECT_EQ(refs.waku[1], expected.waku[1]);
    EXPECT_EQ(refs.check[0], expected.check[0]);
    EXPECT_EQ(refs.check[1], expected.check[1]);
}

} // namespace

// The same stored pair can mean different things by version: for the check item, group 2 number 30
// stays as it is from an 8.0 file but becomes group 3 number 8 from a 5.0 file. The mapping must
// therefore follow the version code and be applied once, on reading.
TEST(OlderStyleFiles, ReadAndRemapped)
{
    const struct {
        int major;
        qint16 code;
        int data[2], waku[2], check[2];
        Refs expected;
        qint32 labelDirect, dataDirect, dataReduce, pattern, circles;
    } kCases[] = {
        {8, Style80, {19, 158}, {16, 149}, {2, 30}, {{16, 149}, {17, 150}, {2, 30}}, 1, 1, 1, 0, 1},
        {5, Style50, {5, 30}, {8, 5}, {2, 30}, {{6, 8}, {23, 0}, {3, 8}}, 1, 1, 0, 0, 1},
        {4, Style40, {10, 13}, {3, 25}, {7, 1}, {{11, 18}, {4, 38}, {8, 1}}, 0, 0, 0, 1, 0},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.major);
        const Result<CDesignSheets> read = readStyle(oldStyle(c.major, c.data, c.waku, c.check), c.code);
        ASSERT_TRUE(read) << read.error().toStdString();
        expectRefs(refsOf(*read), c.expected);
        const CDesignPage &page = *read->Item(1)->DPages.Item(1);
        // The older label record has no such field, and reading gives 2 for all three versions. A
        // data box differs: it gets the stored 1 from 8.0 and 0 from 5.0 and 4.0.
        EXPECT_EQ(page.Labels.Item(1)->Reduce, 2);
        EXPECT_EQ(page.Labels.Item(1)->Direct, c.labelDirect);
        EXPECT_EQ(page.Labels.Item(1)->Text, QStringLiteral("見出し"));
        EXPECT_EQ(page.Datas.Item(1)->Reduce, c.dataReduce);
        EXPECT_EQ(page.Datas.Item(1)->Direct, c.dataDirect);
        // The 8.0 and 5.0 records store 0 here. The 4.0 record ends before this field, and its
        // rectangle gets 1 instead.
        EXPECT_EQ(page.Squares.Item(1)->Pattern, c.pattern);
        EXPECT_EQ(page.Wakus.Item(1)->WWidth, 300);  // 300.5 rounds to the even neighbour
        EXPECT_EQ(page.Cirs.Count(), c.circles);
        const CLinePrintStyle &line = *page.Lines.Item(1);
        EXPECT_EQ(line.prt, 2);
        EXPECT_EQ(line.Pos1, (CPoint{10.5f, 20}));
        EXPECT_EQ(line.Pos2, (CPoint{30, 40.25f}));
        EXPECT_EQ(line.BorderStyle, 3);
        EXPECT_EQ(line.BorderWidth, 4);
        EXPECT_EQ(line.BorderColor, 0x00ff00);
        ASSERT_EQ(page.Pics.Count(), 2);
        const CPicPrintStyle &picture = *page.Pics.Item(1).value();
        EXPECT_EQ(picture.pic, std::optional<QByteArray>("abc"));
        EXPECT_EQ(picture.PicZoom, 1);
        EXPECT_EQ(picture.Right, 7);
        EXPECT_EQ(picture.BorderStyle, 1);
        EXPECT_EQ(picture.BorderColor, 9);
        EXPECT_FALSE(page.Pics.Item(2).value()->pic.has_value());

        // Saved again it is an 8.1 file in the current numbering, read back unchanged.
        const Result<QByteArray> written = writeStyle(*read);
        ASSERT_TRUE(written);
        // Read with the code for 8.1, which must not map the references a second time.
        const Result<CDesignSheets> again = readStyle(*written, Style81);
        ASSERT_TRUE(again);
        EXPECT_TRUE(*again == *read);
    }
}

// The flag is looked at after an old file, a current one and an old one again, so it is seen being
// set, cleared and set once more.
TEST(OlderStyleFiles, FileReadersSetTheOldFormatFlag)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("oldflag"));
    const QString old = folder + QStringLiteral("/old.stn");
    const QString current = folder + QStringLiteral("/current.stn");
    ASSERT_TRUE(testsupport::writeFile(old, oldStyle(5, {0, 1}, {0, 1}, {0, 1})));
    ASSERT_TRUE(testsupport::writeFile(current, smallestStyle()));
    ASSERT_TRUE(ReadStyleFile2002(old));
    EXPECT_TRUE(gbStyleFromOldFormat());
    EXPECT_EQ(gobjDesignSheets().Item(1)->Name, QStringLiteral("S"));
    ASSERT_TRUE(ReadStyleFile(current, true));
    EXPECT_FALSE(gbStyleFromOldFormat());
    EXPECT_EQ(gobjDesignSheets().Item(1)->Name, QStringLiteral("A"));
    // The version found in the file picks the reader, so a caller need not know in advance which
    // one applies.
    ASSERT_TRUE(ReadStyleFileOfVersion(old, CheckStyleFileVersion(old)));
    EXPECT_TRUE(gbStyleFromOldFormat());
    gobjDesignSheets().Clear();
}

namespace {

// One sheet "A" with one page whose eight item blocks `blocks` writes.
QByteArray onePage(int major, int minor, const std::function<void(StyleBytes &)> &blocks)
{
    // The callback has to write all eight blocks, with a count of zero for the empty ones. With
    // one left out, the bytes would end before the page does.
    StyleBytes b;
    b.header(major, minor).nameList({QStringLiteral("A")}).sheet(QStringLiteral("A"), 1).pageRecord();
    blocks(b);
    return b.bytes();
}

} // namespace

// Styles that users have and that must open.
TEST(StyleFile, EightZeroDataBoxIsTheEightOneRecord)
{
    const QByteArray bytes = onePage(8, 0, [](StyleBytes &b) {
        b.i16(0).i16(1);
        // This record ends with a four-byte Reduce of 1. A reader that did not expect it in an 8.0
        // file would take its first two bytes, 01 00, for the number of lines and read the rest
        // out of step.
        dataBox(b, 8, 0, 1, 0);
        b.i16(0).i16(0).i16(0).i16(0).i16(0).i16(0);
    });
    const Result<CDesignSheets> read = readStyle(bytes, Style80);
    ASSERT_TRUE(read) << read.error().toStdString();
    const CDesignPage &page = *read->Item(1)->DPages.Item(1);
    ASSERT_EQ(page.Datas.Count(), 1);
    EXPECT_EQ(page.Datas.Item(1)->Reduce, 1);
    EXPECT_EQ(page.Datas.Item(1)->Right, 100);

    const QString path = testsupport::freshFolder(QStringLiteral("v80")) + QStringLiteral("/data.stn");
    ASSERT_TRUE(testsupport::writeFile(path, bytes));
    // The same bytes again by the route through a file, where the version is taken from the header
    // and not given by the test.
    ASSERT_TRUE(ReadStyleFileOfVersion(path, CheckStyleFileVersion(path)));
    EXPECT_EQ(gobjDesignSheets().Item(1)->DPages.Item(1)->Datas.Count(), 1);
    gobjDesignSheets().Clear();
}

// A stored width counts only if it fits a 32-bit whole number after rounding; otherwise the item
// keeps the 300 it was created with. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
// 4. The lower limit, -2^31, is still valid, whereas 2^31 is already one too many.
TEST(StyleFile, DigitGridWidthThatIsNoLongKeepsTheNewItemWidth)
{
    const struct { float stored; qint32 expected; } kCases[] = {
        {1e10f, 300},
        {std::numeric_limits<float>::quiet_NaN(), 300},
        {std::numeric_limits<float>::infinity(), 300},
        {2147483648.0f, 300},  // 2^31: one past the largest Long
        {-2147483648.0f, -2147483647 - 1},
        {2.5f, 2},
        {3.5f, 4},
    };
    for (const auto &c : kCases) {
        const QByteArray bytes = onePage(8, 1, [&](StyleBytes &b) {
            b.i16(0).i16(0).i16(0).i16(0).i16(2);
            waku(b, 0, 1, c.stored);
            // A second grid with an ordinary width shows that the reader is still at the right
            // place after the odd value.
            waku(b, 0, 2, 120);
            b.i16(0).i16(0).i16(0);
        });
        const Result<CDesignSheets> read = readStyle(bytes, Style81);
        ASSERT_TRUE(read) << c.stored << ": " << read.error().toStdString();
        const CWakuPrintStyles &grids = read->Item(1)->DPages.Item(1)->Wakus;
        ASSERT_EQ(grids.Count(), 2);
        EXPECT_EQ(grids.Item(1)->WWidth, c.expected) << c.stored;
        // The rest of the record still applies, and the next record is read in step.
        EXPECT_EQ(grids.Item(1)->Align, 1) << c.stored;
        EXPECT_EQ(grids.Item(1)->BorderColor, 0x123456) << c.stored;
        EXPECT_EQ(grids.Item(2)->WWidth, 120) << c.stored;
        EXPECT_EQ(grids.Item(2)->DtNo, 2) << c.stored;
    }
}

// Sheet names are compared without regard to case, so "AB" counts as a repeat of "ab" and the
// earlier sheet stays. The offsets 11, 22 and 33 tell the three records apart.
TEST(StyleFile, LaterSheetOfTheSameNameIsLeftOutAndNamed)
{
    StyleBytes b;
    b.header(8, 1).nameList({QStringLiteral("ab"), QStringLiteral("AB"), QStringLiteral("c")});
    b.sheet(QStringLiteral("ab"), 0, 11, 0).sheet(QStringLiteral("AB"), 1, 22, 0).pageRecord();
    // The page of the sheet to be dropped holds a line. Its bytes still have to be read through,
    // or the record of "c" would not be found behind them.
    b.i16(0).i16(0).i16(1).i32(0).f32(1).f32(2).f32(3).f32(4).u8(0).u8(1).i32(0).i16(0).i16(0).i16(0).i16(0).i16(0);
    b.sheet(QStringLiteral("c"), 0, 33, 0);
    QList<DroppedSheet> dropped;
    const Result<CDesignSheets> read = readStyle(b.bytes(), Style81, &dropped);
    ASSERT_TRUE(read) << read.error().toStdString();
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->Item(1)->Name, QStringLiteral("ab"));
    EXPECT_EQ(read->Item(1)->PrtPosiX(), 11);
    EXPECT_EQ(read->Item(1)->DPages.Count(), 0);
    EXPECT_EQ(read->Item(2)->Name, QStringLiteral("c"));
    EXPECT_EQ(read->Item(2)->PrtPosiX(), 33);
    // Each entry names the sheet left out first and then the kept sheet it clashed with.
    EXPECT_EQ(dropped, (QList<DroppedSheet>{{QStringLiteral("AB"), QStringLiteral("ab")}}));

    // Read from a file the style opens, and the user is told which sheet is missing.
    const QString path = testsupport::freshFolder(QStringLiteral("dropped")) + QStringLiteral("/two.stn");
    ASSERT_TRUE(testsupport::writeFile(path, b.bytes()));
    msgbox::scriptAnswers({msgbox::vbOK});
    ASSERT_TRUE(ReadStyleFile(path, true));
    // Reading from the file gives the same sheets as reading from memory; a dropped sheet does not
    // make the file count as unreadable.
    EXPECT_EQ(gobjDesignSheets(), *read);
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_EQ(msgbox::shownMessages().first().prompt, droppedSheetsMessage(dropped));
    EXPECT_TRUE(msgbox::shownMessages().first().prompt.contains(QStringLiteral("シート「AB」")));
    msgbox::resetScript();
    gobjDesignSheets().Clear();
}

// A sheet is known by the name in its own record, not by the one in the list at the start. The
// list is used when the record has no name, as with "Z". In the first case the list names differ,
// but the records are "01DUP" and "01dup", so the second is dropped.
TEST(StyleFile, RecordNameIsTheKeyAndTheSavedFileOpens)
{
    const struct {
        const char *name;
        QStringList listNames, recordNames, expected;
        QList<DroppedSheet> dropped;
    } kCases[] = {
        {"list differs beside a sheet of that name", {QStringLiteral("01xyz"), QStringLiteral("01dup")}, {QStringLiteral("01DUP"), QStringLiteral("01dup")}, {QStringLiteral("01DUP")},
         {{QStringLiteral("01dup"), QStringLiteral("01DUP")}}},
        {"list differs", {QStringLiteral("X")}, {QStringLiteral("Y")}, {QStringLiteral("Y")}, {}},
        {"record without a name", {QStringLiteral("Z")}, {QString()}, {QStringLiteral("Z")}, {}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        StyleBytes b;
        b.header(4, 0).nameList(c.listNames);
        for (const QString &name : c.recordNames)
            b.sheet(name, 0);
        QList<DroppedSheet> dropped;
        const Result<CDesignSheets> read = readStyle(b.bytes(), Style40, &dropped);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(dropped, c.dropped);
        ASSERT_EQ(read->Count(), c.expected.size());
        for (int i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(read->Item(i + 1)->Name, c.expected[i]);
            // Looking a sheet up by name and by position must lead to the same object.
            EXPECT_EQ(read->Item(c.expected[i]), read->Item(i + 1));
        }

        // Saved, the file opens again with the same sheets.
        const Result<QByteArray> written = writeStyle(*read);
        ASSERT_TRUE(written) << written.error().toStdString();
        QList<DroppedSheet> again;
        const Result<CDesignSheets> reread = readStyle(*written, Style81, &again);
        ASSERT_TRUE(reread) << reread.error().toStdString();
        // Clashes are settled on the first reading, so the saved file has none left to report.
        EXPECT_TRUE(again.isEmpty());
        EXPECT_EQ(*reread, *read);
    }
}

// A Single cannot hold 2147483647 exactly; the nearest value is 2147483648, one above the limit.
// Reading the property must bring it back to 2147483647, or the saved bytes would differ from
// those read.
TEST(StyleFile, OffsetsNearTheLongLimitReadAndSave)
{
    const qint32 lowest = std::numeric_limits<qint32>::min();
    const qint32 highest = std::numeric_limits<qint32>::max();
    StyleBytes b;
    b.header(8, 1).nameList({QStringLiteral("A")}).sheet(QStringLiteral("A"), 0, highest, lowest);
    const Result<CDesignSheets> read = readStyle(b.bytes(), Style81);
    ASSERT_TRUE(read) << read.error().toStdString();
    EXPECT_EQ(read->Item(1)->PrtPosiX(), highest);  // held as 2^31 in a Single
    EXPECT_EQ(read->Item(1)->PrtPosiY(), lowest);
    const Result<QByteArray> written = writeStyle(*read);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(*written, b.bytes());

    CDesignSheet sheet;
    // Values out of range stop at the nearest limit and one that is not a number gives 0, unlike
    // the width of a digit grid, which falls back to its initial value. -2.5 rounds to the even
    // -2.
    const struct { double stored; qint32 expected; } kCases[] = {
        {1e20, highest}, {-1e20, lowest}, {std::nan(""), 0}, {2147483520.0, 2147483520}, {-2.5, -2},
    };
    for (const auto &c : kCases) {
        sheet.setPrtPosiX(c.stored);
        EXPECT_EQ(sheet.PrtPosiX(), c.expected) << c.stored;
    }
}

TEST(StyleFile, BadInputIsRefusedAndChangesNothing)
{
    const QByteArray good = *writeStyle(richStyle());
    // The patched bytes are the label count, low byte first: ff 7f is 32767, and 00 80 is -32768
    // as a signed number. Just 14 bytes follow the count, far too few for so many labels.
    QByteArray hugeItems = smallestStyle();
    hugeItems[106] = char(0xff);  // the label count of the page: 32767 labels
    hugeItems[107] = char(0x7f);
    QByteArray negativeItems = smallestStyle();
    negativeItems[107] = char(0x80);
    // Announces a picture of 2147483647 bytes with 40 bytes behind it, so the length has to be
    // held against what is left of the file.
    QByteArray hugePicture = StyleBytes()
                                 .header(8, 1).nameList({QStringLiteral("A")}).sheet(QStringLiteral("A"), 1).pageRecord()
                                 .i16(0).i16(0).i16(0).i16(0).i16(0).i16(0)
                                 .i16(1).i32(0).i16(8209).u16(1).i32(0x7fffffff).i32(0)
                                 .raw(QByteArray(40, '\0'))
                                 .bytes();
    // The table changes one thing at a time. The wrong name replaces the first 8 bytes, the other
    // version the first 12, and the rest stays valid. A single byte after the last item is refused
    // too, because a style must end exactly where its records do.
    const struct { const char *name; QByteArray bytes; qint16 code; QString message; } kCases[] = {
        {"huge sheet count", StyleBytes().header(8, 1).i16(32767).u16(1).i32(32767).i32(0).bytes(), Style81, damagedStyleMessage()},
        {"huge item count", hugeItems, Style81, damagedStyleMessage()},
        {"negative item count", negativeItems, Style81, damagedStyleMessage()},
        {"huge picture", hugePicture, Style81, damagedStyleMessage()},
        {"wrong magic", StyleBytes().text(QStringLiteral("Korvam")).raw(smallestStyle().mid(8)).bytes(), Style81, damagedStyleMessage()},
        {"8.0 file read as 8.1", StyleBytes().header(8, 0).raw(smallestStyle().mid(12)).bytes(), Style81, damagedStyleMessage()},
        {"unknown reader", smallestStyle(), 1, unknownVersionMessage()},
        {"trailing bytes", smallestStyle() + QByteArray(1, '\0'), Style81, damagedStyleMessage()},
        {"empty file", QByteArray(), Style81, damagedStyleMessage()},
    };
    for (const auto &c : kCases) {
        const Result<CDesignSheets> read = readStyle(c.bytes, c.code);
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error(), c.message) << c.name;
    }
    // Cuts a complete style at each length from 0 up to one byte short. No shorter part may pass
    // for a whole style, wherever the cut falls.
    for (qsizetype size = 0; size < good.size(); ++size) {
        const Result<CDesignSheets> read = readStyle(good.left(size), Style81);
        ASSERT_FALSE(read) << "cut at " << size;
        EXPECT_EQ(read.error(), damagedStyleMessage()) << "cut at " << size;
    }

    // The program's sheets stay as they were.
    const QString folder = testsupport::freshFolder(QStringLiteral("bad"));
    const QString path = folder + QStringLiteral("/cut.stn");
    ASSERT_TRUE(testsupport::writeFile(path, good.left(good.size() / 2)));
    CreateDefaultStyle();
    // Set to true on purpose: a successful read of a current file would clear it, so the flag
    // still being set afterwards shows that the failed read left it alone.
    gbStyleFromOldFormat() = true;
    const CDesignSheets before = gobjDesignSheets();
    const Result<> read = ReadStyleFile(path, true);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), damagedStyleMessage());
    EXPECT_TRUE(gobjDesignSheets() == before);
    EXPECT_TRUE(gbStyleFromOldFormat());
    EXPECT_FALSE(ReadStyleFile(folder + QStringLiteral("/missing.stn"), true));
    EXPECT_TRUE(gobjDesignSheets() == before);
    gobjDesignSheets().Clear();
    gbStyleFromOldFormat() = false;
}

// Each case puts one value outside what its field can hold and expects a message saying which one.
// 256 does not fit in a byte, 40000 lies beyond the signed 16-bit limit, and 32768 items are one
// more than the count can express. Sheet names must also stay distinct in the file: "SHEET b" and
// "Sheet B" differ in case alone, and the two Korean names have no form in CP932 that would tell
// them apart.
TEST(StyleFile, ValuesTheFileCannotHoldAreRefusedBeforeWriting)
{
    const struct { const char *name; std::function<void(CDesignSheets &)> change; QString needle; } kCases[] = {
        {"align", [](CDesignSheets &s) { s.Item(1)->DPages.Item(1)->Labels.Item(1)->Align = 256; }, QStringLiteral("「文字配置」の値 256")},
        {"data number", [](CDesignSheets &s) { s.Item(1)->DPages.Item(1)->Datas.Item(1)->DtNo = 40000; }, QStringLiteral("「データ」の値 40000")},
        {"data group", [](CDesignSheets &s) { s.Item(1)->DPages.Item(1)->Datas.Item(1)->shNo = -1; }, QStringLiteral("「データ参照元」の値 -1")},
        {"boxes", [](CDesignSheets &s) { s.Item(1)->DPages.Item(1)->Wakus.Item(1)->WNum = 300; }, QStringLiteral("「枠の数」の値 300")},
        {"line width", [](CDesignSheets &s) { s.Item(1)->DPages.Item(1)->Lines.Item(1)->BorderWidth = 256; }, QStringLiteral("「線の太さ」の値 256")},
        {"counter", [](CDesignSheets &s) { s.Item(2)->DPages.Item(1)->lblNum = 70000; }, QStringLiteral("シート「Sheet B」1ページの「ラベル数」")},
        {"long text", [](CDesignSheets &s) { s.Item(1)->DPages.Item(1)->Labels.Item(1)->Text = QString(40000, u'a'); }, QStringLiteral("「内容」が長すぎる")},
        {"many items", [](CDesignSheets &s) { for (int i = 0; i < 32768; ++i) s.Item(2)->DPages.Item(1)->Squares.Add(); }, QStringLiteral("四角形が多すぎる")},
        {"no sheet", [](CDesignSheets &s) { s.Clear(); }, QStringLiteral("シートがひとつもない")},
        {"names differing in case", [](CDesignSheets &s) { s.Item(3)->Name = QStringLiteral("SHEET b"); },
         QStringLiteral("シート「SHEET b」とシート「Sheet B」は書式ファイルの中で同じ名前になる")},
        {"names CP932 lacks", [](CDesignSheets &s) { s.Item(2)->Name = QStringLiteral("한"); s.Item(3)->Name = QStringLiteral("글"); },
         QStringLiteral("シート「글」とシート「한」は書式ファイルの中で同じ名前になる")},
    };
    const QString folder = testsupport::freshFolder(QStringLiteral("refuse"));
    const QString path = folder + QStringLiteral("/style.stn");
    ASSERT_TRUE(testsupport::writeFile(path, smallestStyle()));
    for (const auto &c : kCases) {
        // Built anew for this case, so that one change cannot cover up another.
        CDesignSheets style = richStyle();
        c.change(style);
        const Result<QByteArray> written = writeStyle(style);
        ASSERT_FALSE(written) << c.name;
        EXPECT_TRUE(written.error().contains(c.needle)) << c.name << ": " << written.error().toStdString();

        // The same sheets by way of the file: writing takes them from the shared collection, and
        // the file already there has to keep its bytes.
        gobjDesignSheets() = style;
        EXPECT_FALSE(WriteStyleFile(path)) << c.name;
        EXPECT_EQ(testsupport::readFile(path), smallestStyle()) << c.name;
    }
    // Hidden files are included, so a temporary file left over from a refused save would show up.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("style.stn")});
    gobjDesignSheets().Clear();
}

TEST(StyleFile, WriteReplacesTheFileThroughAVerifiedCopy)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("write"));
    const QString path = folder + QStringLiteral("/style.stn");
    ASSERT_TRUE(testsupport::writeFile(path, "old"));
    gobjDesignSheets() = richStyle();
    ASSERT_TRUE(WriteStyleFile(path));
    EXPECT_EQ(testsupport::readFile(path), *writeStyle(richStyle()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("style.stn")});

    // What the check of the written bytes refuses never replaces the file.
    const Result<> refused = saveFileVerified(path, "new", [](const QByteArray &written) -> Result<> {
        return written == "new" ? fail(QStringLiteral("読めません")) : Result<>();
    });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), notSaved(path, "読めません"));
    EXPECT_EQ(testsupport::readFile(path), *writeStyle(richStyle()));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("style.stn")});

    // A folder standing where the file should go is not replaced.
    const QString blocked = folder + QStringLiteral("/blocked.stn");
    QDir().mkpath(blocked);
    EXPECT_FALSE(WriteStyleFile(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());

    // A folder that is gone: the system's reason stands under the message.
    const Result<> missing = saveFileVerified(folder + QStringLiteral("/gone/style.stn"), "bytes");
    // No check is passed here; the save fails because the folder does not exist, and the message
    // still begins with the same text as for other refused saves.
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), notSaved(folder + QStringLiteral("/gone/style.stn"), "ファイルまたはフォルダーが見つかりません。"));
    gobjDesignSheets().Clear();
}

// A style file the system refuses (a read-only folder, a full disk; stood in for through the
// safe save) names the file and the reason in the words of every other save, and the previous
// file stays whole. A file marked read-only has its mark taken away, as the user may, and is
// written.
TEST(StyleFile, RefusedSavesNameTheFileAndTheReasonAndKeepThePreviousFile)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("refused"));
    const QString path = folder + QStringLiteral("/書式.stn");
    gobjDesignSheets() = richStyle();
    // The steps cover creating the new file, writing to it and renaming it over the old one. The
    // same error number gives the same reason at different steps: EACCES reads alike for creating
    // and renaming.
    const struct
    {
        const char *what;
        util::SaveStep step;
        int errnum;
        const char *reason;
    } faults[] = {
        {"a read-only folder", util::SaveStep::Create, EACCES, "書き込みが禁止されています。"},
        {"a read-only medium", util::SaveStep::Create, EROFS, "読み取り専用の場所のため書き込めません。"},
        {"a full disk", util::SaveStep::Write, ENOSPC, "ディスクの空き領域が不足しています。"},
        {"a rename the folder refuses", util::SaveStep::Rename, EACCES, "書き込みが禁止されています。"},
    };
    for (const auto &f : faults) {
        // Written anew for this case, so that the later comparison proves this refusal kept it
        // whole.
        ASSERT_TRUE(testsupport::writeFile(path, "previous"));
        util::failSavesAt(f.step, f.errnum);
        const Result<> saved = WriteStyleFile(path);
        // Switched off before the first assertion. A failed ASSERT leaves the test at once, and
        // the simulated refusal would then hit later saves as well.
        util::failSavesAt(f.step, 0);
        ASSERT_FALSE(saved) << f.what;
        EXPECT_EQ(saved.error(), notSaved(path, f.reason)) << f.what;
        EXPECT_EQ(testsupport::readFile(path), QByteArray("previous")) << f.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("書式.stn")}) << f.what;
    }
    // Takes the write permission away from the owner. The save must succeed nevertheless and leave
    // the file writable.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(WriteStyleFile(path));
    EXPECT_EQ(testsupport::readFile(path), *writeStyle(richStyle()));
    EXPECT_TRUE(QFileInfo(path).permissions() & QFile::WriteOwner);
    gobjDesignSheets().Clear();
}

TEST(StyleFile, CurrentStyleFileAndDefaultStyle)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("current"));
    const QString defaultStyle = folder + QStringLiteral("/Default.stn");
    ASSERT_TRUE(testsupport::writeFile(defaultStyle, smallestStyle()));
    ASSERT_TRUE(QFile::link(defaultStyle, folder + QStringLiteral("/link.stn")));

    // The default style is stored as an empty text. It is recognised when the name differs in case
    // and also through a link, while another path comes back unchanged.
    EXPECT_EQ(styleFileForData(folder + QStringLiteral("/DEFAULT.STN"), defaultStyle), QString());
    EXPECT_EQ(styleFileForData(folder + QStringLiteral("/link.stn"), defaultStyle), QString());
    EXPECT_EQ(styleFileForData(folder + QStringLiteral("/other.stn"), defaultStyle), folder + QStringLiteral("/other.stn"));

    ScopedApplicationState state;
    gtOptions.DefStyleFile = defaultStyle;
    SetCurrentStyleFile(folder + QStringLiteral("/other.stn"));
    EXPECT_EQ(GetCurrentStyleFile(), folder + QStringLiteral("/other.stn"));
    EXPECT_EQ(appState().gtCompanyInfo.Others[10], folder + QStringLiteral("/other.stn"));
    SetCurrentStyleFile(folder + QStringLiteral("/default.STN"));
    // The path is kept as it was given, even for the default style. What goes into the company
    // data is the empty text, and storing it does not mark the data as changed.
    EXPECT_EQ(GetCurrentStyleFile(), folder + QStringLiteral("/default.STN"));
    EXPECT_EQ(appState().gtCompanyInfo.Others[10], QString());
    EXPECT_FALSE(appState().gbDataChanged);
    SetCurrentStyleFile(QString());
    EXPECT_EQ(GetCurrentStyleFile(), QString());
    // The options are shared, and the file named here belongs to this test alone.
    gtOptions.DefStyleFile.clear();

    // The user's own default style wins over the shipped one.
    const QString own = util::UserDataFolder() + QStringLiteral("/Default.stn");
    // A file left here earlier would hide the shipped style and spoil the first expectation. For
    // the same reason it is removed again at the end.
    QFile::remove(own);
    EXPECT_EQ(defaultStyleFilePath(), QDir::cleanPath(shippedResourceFolder() + QStringLiteral("/Default.stn")));
    ASSERT_TRUE(testsupport::writeFile(own, smallestStyle()));
    EXPECT_EQ(defaultStyleFilePath(), own);
    QFile::remove(own);
}

// A stored path may come from another system, so backslashes count as separators and case is
// ignored. "C:\Program Files\Tendra\BACK.bmp" leads to Back.BMP beside the style, found by its
// file name alone, and the result has the spelling on disk. A folder, a missing file or an empty
// path gives an empty text.
TEST(StyleFile, PicturePathsResolveBesideTheStyle)
{
    const QString folder = testsupport::freshFolder(QStringLiteral("pictures"));
    const QString style = folder + QStringLiteral("/style.stn");
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/Back.BMP"), "x"));
    ASSERT_TRUE(testsupport::writeFile(folder + QStringLiteral("/sub/form.png"), "x"));
    QDir().mkpath(folder + QStringLiteral("/dir.png"));
    const struct { QString stored; QString expected; } kCases[] = {
        {QStringLiteral("Back.BMP"), folder + QStringLiteral("/Back.BMP")},
        {QStringLiteral("back.bmp"), folder + QStringLiteral("/Back.BMP")},
        {QStringLiteral("C:\\Program Files\\Tendra\\BACK.bmp"), folder + QStringLiteral("/Back.BMP")},
        {QStringLiteral("sub\\form.png"), folder + QStringLiteral("/sub/form.png")},
        {folder + QStringLiteral("/sub/form.png"), folder + QStringLiteral("/sub/form.png")},
        {QStringLiteral("dir.png"), QString()},
        {QStringLiteral("missing.png"), QString()},
        {QString(), QString()},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(resolvePicturePath(style, c.stored), c.expected) << c.stored.toStdString();
}

// A snapshot holds a single sheet record without the header and the name list around it. For the
// smallest style that is everything after the first 27 bytes (12 + 15), which leaves 95 of 122.
TEST(UndoSnapshot, RestoresOnlyItsOwnSheet)
{
    CDesignSheets single;
    addSheet(single, QStringLiteral("A"));
    const Result<QByteArray> smallest = writeSheetSnapshot(*single.Item(1));
    ASSERT_TRUE(smallest);
    EXPECT_EQ(smallest->size(), 95);
    EXPECT_EQ(*smallest, smallestStyle().mid(27));

    gobjDesignSheets() = richStyle();
    const CDesignSheets before = gobjDesignSheets();
    const QString path = undoFilePath();
    EXPECT_TRUE(path.startsWith(util::UserDataFolder()));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/UndoDesignFile.und")));
    const QString first = before.Item(1)->Name;
    ASSERT_TRUE(WriteUndoSnapshot(path, first));

    // Sheets 1 and 2 are both changed after the snapshot. Restoring sheet 1 must bring back its
    // pages while the 7 set on sheet 2 stays, since that was not part of the snapshot.
    gobjDesignSheets().Item(1)->DPages.Clear();
    gobjDesignSheets().Item(1)->MaxPage = 9;
    gobjDesignSheets().Item(2)->MaxPage = 7;
    // The snapshot belongs to the first sheet, so asking for another one must fail and leave that
    // sheet as it is.
    const Result<> wrongSheet = ReadUndoSnapshot(path, QStringLiteral("Sheet B"));
    ASSERT_FALSE(wrongSheet);
    EXPECT_EQ(wrongSheet.error(), undoReadFailedMessage());
    EXPECT_EQ(gobjDesignSheets().Item(2)->MaxPage, 7);

    ASSERT_TRUE(ReadUndoSnapshot(path, first));
    EXPECT_TRUE(*gobjDesignSheets().Item(1) == *before.Item(1));
    EXPECT_EQ(gobjDesignSheets().Item(2)->MaxPage, 7);
    EXPECT_TRUE(*gobjDesignSheets().Item(3) == *before.Item(3));

    // A sheet without pages, a damaged snapshot, a missing file and a missing sheet.
    ASSERT_TRUE(WriteUndoSnapshot(path, QStringLiteral("no pages")));
    ASSERT_TRUE(ReadUndoSnapshot(path, QStringLiteral("no pages")));
    EXPECT_EQ(gobjDesignSheets().Item(3)->DPages.Count(), 0);
    // Sixty of the 95 bytes end inside the record. Neither the name the snapshot was made for nor
    // that of an existing sheet may lead to a restore.
    ASSERT_TRUE(testsupport::writeFile(path, smallest->left(60)));
    const CDesignSheets kept = gobjDesignSheets();
    EXPECT_FALSE(ReadUndoSnapshot(path, QStringLiteral("A")));
    EXPECT_FALSE(ReadUndoSnapshot(path, first));
    EXPECT_TRUE(gobjDesignSheets() == kept);
    QFile::remove(path);
    EXPECT_FALSE(ReadUndoSnapshot(path, first));
    // A sheet that is not in the collection cannot be written either, so a failed result is
    // expected and not an empty snapshot.
    EXPECT_FALSE(WriteUndoSnapshot(path, QStringLiteral("missing")));
    gobjDesignSheets().Clear();
}
