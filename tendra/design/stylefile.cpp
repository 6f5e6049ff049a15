/*
 * Reads and writes print-style files: a magic text with version numbers, an array of sheet names,
 * then one nested record per sheet; the undo snapshot is one such sheet record with no header. The
 * record templates run through Codec with either a binio reader or writer, so the order of calls
 * in them is the file layout for both directions. Four layouts can be read, while writing uses
 * V81. The shared gobjDesignSheets() is replaced only after a whole file has parsed. Saving
 * encodes everything in memory before it touches the disk, then parses the saved bytes again as a
 * check.
 */
#include "stylefile.h"

#include "remap.h"

#include <safesave.h>
#include <systemerror.h>
#include <MdlRegistory.h>
#include <apptitle.h>
#include <applicationstate.h>
#include <binio.h>
#include <msgbox.h>
#include <sjis.h>
#include <vberror.h>

#include <userdata.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cmath>
#include <limits>

#include <sys/stat.h>


namespace design {

namespace {

// The layouts the readers know; the writer only ever produces V81.
enum class Layout { V40, V50, V80, V81 };

// Fewest bytes a record can take (its fixed bytes and the count of each text): a count that
// the bytes left cannot hold is refused before anything is built.
constexpr int kMinSheet = 50;
// Six 16-bit numbers, an empty text (2), one Single and two Longs: 12 + 2 + 4 + 8 = 26. The counts
// of the item blocks are added in sheet().
constexpr int kMinPageRecord = 26;
// One Long, four Singles, two bytes and one Long: 4 + 16 + 2 + 4 = 26. These sums must follow
// record(): a minimum set too high would refuse valid files.
constexpr int kMinLine = 26;
constexpr int kMinWaku = 61;
constexpr int kMinCheck = 63;
// Counts the picture as its bare 2-byte empty tag, since an item without a picture has neither
// descriptor nor bytes.
constexpr int kMinPicture = 32;
constexpr int kMinCircle = 38;
// Compared with the length from sjis::byteLength, not with the number of characters in the
// QString.
constexpr int kMaxTextBytes = 32767;

// V40 has neither Direct nor Reduce (52), V50 and V80 add Direct (56), and V81 adds Reduce as well
// (60). Keep this in step with the label record.
int minLabel(Layout layout)
{
    return layout == Layout::V81 ? 60 : layout == Layout::V40 ? 52 : 56;
}
// Differs from the label in V80: a data box already carries Reduce there, so V80 and V81 share 71
// = 63 + 4 + 4.
int minData(Layout layout)
{
    return layout == Layout::V40 ? 63 : layout == Layout::V50 ? 67 : 71;
}
// The 4 extra bytes are Pattern, which V40 squares lack.
int minSquare(Layout layout)
{
    return layout == Layout::V40 ? 28 : 32;
}
// V40 pages have no circle block. The number must match the block() calls in page(), because
// sheet() uses it for the smallest possible page.
int blockCount(Layout layout)
{
    return layout == Layout::V40 ? 7 : 8;
}

// The table is indexed by the Kind constants that page() passes to block(), so its order has to
// follow theirs. A number outside 0 to 8 gives an empty name.
QString kindName(int kind)
{
    static const char *const names[] = {"シート", "ラベル", "データ", "直線", "四角形", "枠", "チェック", "図", "円"};
    return (kind >= 0 && kind <= 8) ? QString::fromUtf8(names[kind]) : QString();
}

// Runs one record layout in either direction. Reading: the binio reader stops at the first
// fault. Writing: a value that its narrow file field cannot hold is noted (the first one) so
// that the caller refuses the whole file instead of storing it wrapped.
template<typename Io>
class Codec final
{
public:
    // Being a compile-time constant, it lets if constexpr drop the branch of the other direction,
    // so each branch may use calls that the other Io need not have.
    static constexpr bool reading = Io::reading;

    Codec(Io &io, Layout layout) : m_io(io), m_layout(layout) {}

    Layout layout() const { return m_layout; }
    Io &io() { return m_io; }
    // When writing, this covers only values refused by the Codec itself. The writer's own state is
    // separate, which is why the write functions also ask writer.ok().
    bool ok() const
    {
        if constexpr (reading)
            return m_io.ok();
        else
            return m_problem.isEmpty();
    }
    const QString &problem() const { return m_problem; }
    void setPlace(const QString &place) { m_place = place; }

    // Marks the reader as failed so that later ok() tests stop the loops; when writing it does
    // nothing.
    void damaged()
    {
        if constexpr (reading)
            m_io.fail(damagedStyleMessage());
    }

    void i32(qint32 &value) { m_io.int32(value); }
    void f32(float &value) { m_io.single(value); }
    void flag(bool &value) { m_io.boolean(value); }
    void byte(quint8 &value) { m_io.byte(value); }
    // Taken for fields that are already 16 bits wide in the model. The overload with a field name
    // is for Longs, which need a range check.
    void i16(qint16 &value) { m_io.int16(value); }

    // A Long of the model kept in a byte of the file.
    void u8(qint32 &value, const char *field)
    {
        // Writing 300 narrows it to 44 here. checkRange then notes the problem, but the 44 still
        // goes to the writer, so the bytes may be used only after ok() has been tested.
        quint8 stored = quint8(value);
        if constexpr (!reading)
            checkRange(value, 0, 255, field);
        m_io.byte(stored);
        if constexpr (reading)
            value = stored;
    }

    // A Long of the model kept in 16 bits of the file.
    void i16(qint32 &value, const char *field)
    {
        qint16 stored = qint16(value);
        if constexpr (!reading)
            checkRange(value, -32768, 32767, field);
        m_io.int16(stored);
        if constexpr (reading)
            value = stored;
    }

    void text(QString &value, const char *field)
    {
        // The length is checked only when writing. As elsewhere in the Codec, an earlier problem
        // is kept, so the user sees the first fault in file order.
        if constexpr (!reading) {
            if (m_problem.isEmpty() && sjis::byteLength(value) > kMaxTextBytes)
                m_problem = m_place + QStringLiteral("の「") + QString::fromUtf8(field)
                            + QStringLiteral("」が長すぎるため、書式ファイルに保存できません（")
                            + QString::number(kMaxTextBytes) + QStringLiteral("バイトまで）。");
        }
        m_io.text(value);
    }

    // An item count in 16 bits: refused when writing more than the field holds, and when
    // reading a count that is negative or more than the bytes left can hold.
    bool count(qint16 &value, qint32 actual, int minimumSize, const QString &what)
    {
        if constexpr (reading) {
            m_io.int16(value);
            if (!m_io.ok())
                return false;
            // Ten lines need at least 10 * 26 = 260 bytes, so with 200 left the count is refused
            // before any item is built.
            if (value < 0 || qint64(value) * minimumSize > m_io.remaining()) {
                damaged();
                return false;
            }
            return true;
        } else {
            if (actual > 32767) {
                if (m_problem.isEmpty())
                    m_problem = what + QStringLiteral("が多すぎるため、書式ファイルに保存できません（32767まで）。");
                // A zero count keeps the value in range, and the false result below makes the
                // caller skip the items. The recorded problem already rules the output out.
                value = 0;
            } else {
                value = qint16(actual);
            }
            m_io.int16(value);
            // False also after an earlier, unrelated problem: the rest of that list is then
            // skipped, since the output will be refused anyway.
            return m_problem.isEmpty();
        }
    }

private:
    // Both limits are allowed values. The message starts with m_place, so setPlace() has to be
    // called before the fields of a new item are written.
    void checkRange(qint32 value, qint32 low, qint32 high, const char *field)
    {
        if (m_problem.isEmpty() && (value < low || value > high))
            m_problem = m_place + QStringLiteral("の「") + QString::fromUtf8(field) + QStringLiteral("」の値 ")
                        + QString::number(value) + QStringLiteral(" は書式ファイルに保存できません（")
                        + QString::number(low) + QStringLiteral("～") + QString::number(high)
                        + QStringLiteral("）。");
    }

    // Held by reference: the reader or writer must outlive the Codec.
    Io &m_io;
    Layout m_layout;
    // Empty means no fault so far. Once set it is never cleared, so a Codec serves for one output
    // only.
    QString m_problem;
    QString m_place;
};

// D is deduced from the ItemBox base of the record passed in, so one template serves each boxed
// item type. The box takes 16 bytes.
template<typename C, typename D>
void box(C &c, ItemBox<D> &b)
{
    c.i32(b.Left);
    c.i32(b.Top);
    c.i32(b.Right);
    c.i32(b.Bottom);
}

// Takes at least 16 bytes: an empty name (2), a Single (4), three Booleans (6) and a Long (4). The
// minimum sizes at the top rely on this sum.
template<typename C>
void font(C &c, CFont &f)
{
    c.text(f.Name, "フォント");
    c.f32(f.SIZE);
    c.flag(f.Bold);
    c.flag(f.Italic);
    c.flag(f.Underline);
    c.i32(f.Color);
}

// Data boxes and digit-box grids of older files name their data in an older numbering.
int dataSource(Layout layout)
{
    switch (layout) {
    case Layout::V40: return 1;
    case Layout::V50: return 2;
    case Layout::V80: return 4;
    case Layout::V81: return 5;
    }
    // Not reached for the four named layouts; it gives the function a return value on every path.
    return 5;
}
// Has its own numbering, apart from dataSource(): V80 and V81 share source 3 here, while data
// boxes tell them apart as 4 and 5. The two are not interchangeable.
int checkSource(Layout layout)
{
    switch (layout) {
    case Layout::V40: return 1;
    case Layout::V50: return 2;
    default: return 3;
    }
}

template<typename C>
void record(C &c, CLabelPrintStyle &r)
{
    c.i32(r.prt);
    c.text(r.Text, "内容");
    c.flag(r.Equal);
    c.u8(r.Align, "文字配置");
    c.flag(r.WordWrap);
    c.i32(r.RowHeight);
    c.u8(r.BorderStyle, "境界線");
    box(c, r);
    font(c, r.Font);
    c.i32(r.BorderColor);
    // Layout tests stand exactly where the field sits in the file. Moving one, or testing the
    // wrong layout, would shift every later field of the record. When V40 is read, Direct keeps
    // the value of a new item.
    if (c.layout() != Layout::V40)
        c.i32(r.Direct);
    if (c.layout() == Layout::V81)
        c.i32(r.Reduce);
    else if constexpr (C::reading)
        r.Reduce = 2;  // older labels were never shrunk
}

template<typename C>
void record(C &c, CDataPrintStyle &r)
{
    c.i32(r.prt);
    c.u8(r.shNo, "データ参照元");
    c.i16(r.DtNo, "データ");
    c.text(r.CellPosText, "セル位置");
    c.i16(r.StartRow, "データ行");
    c.i16(r.PageRows, "1ページの行数");
    c.text(r.Text, "内容");
    c.flag(r.ZeroMode);
    c.flag(r.Equal);
    c.u8(r.Align, "文字配置");
    c.flag(r.WordWrap);
    c.i32(r.RowHeight);
    c.u8(r.BorderStyle, "境界線");
    box(c, r);
    font(c, r.Font);
    c.i32(r.BorderColor);
    if (c.layout() != Layout::V40)
        c.i32(r.Direct);
    // Only the label record of 8.0 lacks Reduce; its data box record is that of 8.1.
    if (c.layout() == Layout::V81 || c.layout() == Layout::V80)
        c.i32(r.Reduce);
    // Needs both shNo and DtNo, so it runs after they are read. Writing stores them as they stand,
    // without any translation back.
    if constexpr (C::reading)
        RemapDataReference(r.shNo, r.DtNo, dataSource(c.layout()));
}

template<typename C>
void record(C &c, CLinePrintStyle &r)
{
    c.i32(r.prt);
    c.f32(r.Pos1.X);
    c.f32(r.Pos1.Y);
    c.f32(r.Pos2.X);
    c.f32(r.Pos2.Y);
    c.u8(r.BorderStyle, "線種");
    c.u8(r.BorderWidth, "線の太さ");
    c.i32(r.BorderColor);
}

// Shape, BorderStyle and BorderWidth have the same width in the model as in the file, so they go
// through the plain calls without a range check or a field name.
template<typename C>
void record(C &c, CSquarePrintStyle &r)
{
    c.i32(r.prt);
    c.i16(r.Shape);
    box(c, r);
    c.byte(r.BorderStyle);
    c.byte(r.BorderWidth);
    c.i32(r.BorderColor);
    if (c.layout() != Layout::V40)
        c.i32(r.Pattern);
}

template<typename C>
void record(C &c, CWakuPrintStyle &r)
{
    c.i32(r.prt);
    c.u8(r.shNo, "データ参照元");
    c.i16(r.DtNo, "データ");
    c.text(r.CellPosText, "セル位置");
    c.i16(r.StartRow, "データ行");
    c.i16(r.PageRows, "1ページの行数");
    c.text(r.Text, "内容");
    c.flag(r.ZeroMode);
    box(c, r);
    // Stored in one byte, so a grid of more than 255 boxes is refused on saving.
    c.u8(r.WNum, "枠の数");
    // The file keeps the box width as a Single; the model holds whole twips.
    float width = float(r.WWidth);
    // A Single holds whole numbers exactly up to 16,777,216; a width beyond that may be rounded on
    // its way through the file.
    c.f32(width);
    if constexpr (C::reading) {
        // A width that is no whole Long (NaN, infinite, 2^31 and beyond) is skipped like any
        // failed assignment: the grid keeps the width of a new item and the rest still applies.
        try {
            r.WWidth = vb::CLng(width);
        } catch (const vb::Error &) {
        }
    }
    c.u8(r.Align, "文字配置");
    c.flag(r.WPrint);
    font(c, r.Font);
    c.i32(r.BorderColor);
    if constexpr (C::reading)
        RemapDataReference(r.shNo, r.DtNo, dataSource(c.layout()));
}

template<typename C>
void record(C &c, CChkPrintStyle &r)
{
    c.i32(r.prt);
    c.u8(r.shNo, "データ参照元");
    c.i16(r.DtNo, "データ");
    // Goes through a bool because the file holds a Boolean. Any non-zero bDt is written as true
    // and comes back as -1, so a 1 in the model does not survive a round trip as 1.
    bool dt = r.bDt != 0;
    c.flag(dt);
    if constexpr (C::reading)
        r.bDt = dt ? -1 : 0;
    c.i16(r.StartRow, "データ行");
    c.i16(r.PageRows, "1ページの行数");
    c.text(r.Text1, "選択時内容");
    c.text(r.Text2, "非選択時内容");
    c.flag(r.Equal);
    c.u8(r.Align, "文字配置");
    box(c, r);
    font(c, r.Font);
    c.flag(r.WordWrap);
    c.i32(r.RowHeight);
    c.u8(r.BorderStyle, "境界線");
    c.i32(r.BorderColor);
    if constexpr (C::reading)
        RemapCheckReference(r.shNo, r.DtNo, checkSource(c.layout()));
}

// A picture is a tagged value: 8209 (an array of bytes) with its descriptor and the bytes,
// or the empty tag 0 alone when the item has none.
template<typename C>
void picture(C &c, std::optional<QByteArray> &pic)
{
    constexpr qint16 kByteArrayTag = 8209;
    constexpr qint16 kEmptyTag = 0;
    constexpr qint16 kNullTag = 1;
    auto &io = c.io();
    qint16 tag = pic ? kByteArrayTag : kEmptyTag;
    io.int16(tag);
    if constexpr (C::reading) {
        if (!io.ok())
            return;
        // The null tag is accepted as "no picture" on reading, though writing produces only the
        // empty tag. Both end here with no descriptor to read.
        if (tag == kEmptyTag || tag == kNullTag) {
            pic.reset();
            return;
        }
        if (tag != kByteArrayTag) {
            c.damaged();
            return;
        }
    } else {
        if (!pic)
            return;
    }
    // The descriptor is a 16-bit number of dimensions, then the element count and the lower bound.
    // The lower bound is written as 0 and is read past without being used.
    quint16 dimensions = 1;
    qint32 count = pic ? qint32(pic->size()) : 0;
    qint32 lowerBound = 0;
    io.uint16(dimensions);
    io.int32(count);
    io.int32(lowerBound);
    if constexpr (C::reading) {
        if (!io.ok())
            return;
        // The count is compared with the bytes left before raw() is asked for them, so a damaged
        // count cannot lead to a huge allocation.
        if (dimensions != 1 || count < 0 || count > io.remaining()) {
            c.damaged();
            return;
        }
        QByteArray bytes;
        io.raw(bytes, count);
        // A count of 0 behind the array tag gives a picture that is present but empty, which
        // differs from having none and is written back with its descriptor.
        if (io.ok())
            pic = std::move(bytes);
    } else {
        io.raw(*pic, count);
    }
}

template<typename C>
void record(C &c, CPicPrintStyle &r)
{
    c.i32(r.prt);
    picture(c, r.pic);
    c.i32(r.PicZoom);
    box(c, r);
    // One byte between the box and the border style that the model does not keep: written as 0 and
    // discarded on reading. It is part of the 32 bytes of kMinPicture.
    quint8 reserved = 0;
    c.byte(reserved);
    c.u8(r.BorderStyle, "境界線");
    c.i32(r.BorderColor);
}

// Has no layout tests because page() skips the whole circle block for V40, and the later layouts
// share this record.
template<typename C>
void record(C &c, CCirPrintStyle &r)
{
    c.i32(r.prt);
    c.i32(r.rd);
    box(c, r);
    c.f32(r.StAn);
    c.f32(r.EdAn);
    c.byte(r.BorderStyle);
    c.byte(r.BorderWidth);
    c.i32(r.BorderColor);
}

// Stores the count, then the items. A fault while reading leaves the items read so far in the
// collection; the callers then discard the whole result, so half a block is never used.
template<typename C, typename T, typename Collection>
void block(C &c, Collection &items, int kind, int minimumSize, const QString &page)
{
    qint16 count = 0;
    if (!c.count(count, items.Count(), minimumSize, page + QStringLiteral("の") + kindName(kind)))
        return;
    if constexpr (C::reading) {
        for (int i = 0; i < count; ++i) {
            T item;
            record(c, item);
            if (!c.ok())
                return;
            items.Append(std::move(item));
        }
    } else {
        int n = 0;
        // record() takes its item by non-const reference in both directions, so the collection
        // must be modifiable even for writing. That is why the write functions work on a copy.
        for (T &item : items) {
            // Items are numbered from 1 for the message. The loop does not stop at a problem, but
            // the Codec keeps only the first one.
            c.setPlace(page + QStringLiteral("の") + kindName(kind) + QString::number(++n));
            record(c, item);
        }
    }
}

template<typename C>
void page(C &c, CDesignPage &p, const QString &place)
{
    c.setPlace(place);
    // These six numbers are plain fields carried through as they are. The loops below go by each
    // block's own count, and the two are not compared.
    c.i16(p.lblNum, "ラベル数");
    c.i16(p.DtNum, "データ数");
    c.i16(p.LinNum, "直線数");
    c.i16(p.SquNum, "四角形数");
    c.i16(p.WakuNum, "枠数");
    c.i16(p.ChkNum, "チェック数");
    c.text(p.PicFilePath, "背景図");
    c.f32(p.PicFileZoom);
    c.i32(p.PicFileOffX);
    c.i32(p.PicFileOffY);
    const Layout layout = c.layout();
    block<C, CLabelPrintStyle>(c, p.Labels, KindLabel, minLabel(layout), place);
    block<C, CDataPrintStyle>(c, p.Datas, KindData, minData(layout), place);
    block<C, CLinePrintStyle>(c, p.Lines, KindLine, kMinLine, place);
    block<C, CSquarePrintStyle>(c, p.Squares, KindSquare, minSquare(layout), place);
    block<C, CWakuPrintStyle>(c, p.Wakus, KindWaku, kMinWaku, place);
    block<C, CChkPrintStyle>(c, p.Checks, KindCheck, kMinCheck, place);
    block<C, CPicPrintStyle>(c, p.Pics, KindPicture, kMinPicture, place);
    // Must stay the last block and agree with blockCount(): 7 blocks in V40, 8 in the others.
    if (layout != Layout::V40)
        block<C, CCirPrintStyle>(c, p.Cirs, KindCircle, kMinCircle, place);
}

// The sheet record, the page count and the pages: what a style file holds per sheet and what
// the undo snapshot holds alone.
template<typename C>
void sheet(C &c, CDesignSheet &s)
{
    // Matters only for messages when writing. When reading, the name is not loaded yet at this
    // point, and the reader's faults do not mention a place.
    const QString place = QStringLiteral("シート「") + s.Name + QStringLiteral("」");
    c.setPlace(place);
    c.text(s.Name, "名前");
    c.i32(s.SizeNo);
    c.i32(s.SIZE.cx);
    c.i32(s.SIZE.cy);
    c.i32(s.ShType);
    c.i32(s.PrtMode);
    // The position is reached through accessors, so locals carry it: filled from the sheet for
    // writing, handed to the setters after reading.
    qint32 posX = s.PrtPosiX();
    qint32 posY = s.PrtPosiY();
    c.i32(posX);
    c.i32(posY);
    if constexpr (C::reading) {
        s.setPrtPosiX(posX);
        s.setPrtPosiY(posY);
    }
    c.i32(s.MainShNo);
    c.i32(s.MaxPage);
    c.f32(s.Margin.X);
    c.f32(s.Margin.Y);
    c.i32(s.Orientation);

    // Each block costs at least its 2-byte count: a V81 page takes 26 + 2 * 8 = 42 bytes, a V40
    // page 26 + 2 * 7 = 40.
    const int minimumPage = kMinPageRecord + 2 * blockCount(c.layout());
    qint16 pageCount = 0;
    if (!c.count(pageCount, s.DPages.Count(), minimumPage, place + QStringLiteral("のページ")))
        return;
    if constexpr (C::reading) {
        s.DPages.Clear();  // a new sheet comes with one page of its own
        for (int i = 0; i < pageCount; ++i) {
            CDesignPage p;
            page(c, p, place + QString::number(i + 1) + QStringLiteral("ページ"));
            if (!c.ok())
                return;
            s.DPages.Append(std::move(p));
        }
    } else {
        int n = 0;
        for (CDesignPage &p : s.DPages)
            page(c, p, place + QString::number(++n) + QStringLiteral("ページ"));
    }
}

// Any other code falls to V81, so callers must reject unknown codes first, as readStyle() does.
Layout layoutOf(qint16 readerCode)
{
    switch (readerCode) {
    case Style40: return Layout::V40;
    case Style50: return Layout::V50;
    case Style80: return Layout::V80;
    default: return Layout::V81;
    }
}

// Makes the requested reader agree with the version in the file. An 8.0 file opened as 8.1 is
// refused here; otherwise its labels would be read with a Reduce they do not have.
bool headerMatches(qint16 readerCode, qint16 major, qint16 minor)
{
    switch (readerCode) {
    case Style40: return major == 4 && minor == 0;
    case Style50: return major == 5 && minor == 0;
    case Style80: return major == 8 && minor == 0;
    case Style81: return major == 8 && minor == 1;
    default: return false;
    }
}

QString &currentStyleFile()
{
    static QString path;
    return path;
}

// The isFile() test turns away folders, and the error is asked again after readAll(), which can
// return only part of the data when a read fails. An empty file counts as a success here and is
// refused later by the header check.
Result<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("ファイル「") + path + QStringLiteral("」を開けません。"));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("ファイル「") + path + QStringLiteral("」を読み込めません。"));
    return bytes;
}

QString comparablePath(const QString &path)
{
    // The upper-cased resolved path stands in for the Windows short path: two spellings of
    // one file (letter case, a link) compare equal.
    const QFileInfo info(path);
    QString resolved = info.canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist yet. Its folder is then resolved
    // instead and the name appended; if the folder is missing too, the cleaned absolute path has
    // to do.
    if (resolved.isEmpty()) {
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        resolved = folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : folder + QLatin1Char('/') + info.fileName();
    }
    return resolved.toUpper();
}

void showWarning(const QString &text, const QString &title = gstrTitle)
{
    msgbox::MsgBox(text, msgbox::vbExclamation, title);
}

} // namespace

// Written at the start of each style file and compared exactly, letter case included. Changing it
// would make existing files unrecognisable.
QString styleMagic()
{
    return QStringLiteral("Korvan");
}

QString unknownVersionMessage()
{
    return QStringLiteral("このファイルは、ファイルバージョンが不明なため読み込めません。");
}

QString newerVersionMessage()
{
    return QStringLiteral("このファイルは、現在ご使用頂いているシステムより新しいシステムで作成されているので読み込めません。")
           + QStringLiteral("\r\n\r\n")
           + QStringLiteral("ご利用いただくためには最新のサービスパックのインストールが必要です。");
}

QString damagedStyleMessage()
{
    return QStringLiteral("この書式ファイルは壊れているか、書式ファイルではないため読み込めません。");
}

QString damagedStyleFileMessage(const QString &path)
{
    return QStringLiteral("書式ファイル「") + path
           + QStringLiteral("」は空か壊れているか、書式ファイルではないため読み込めません。");
}

QString droppedSheetsMessage(const QList<DroppedSheet> &dropped)
{
    QString text = QStringLiteral("この書式ファイルには名前が同じシート（英字の大文字と小文字は区別しません）が"
                                  "複数あるため、後にある次のシートは読み込みませんでした。\r\n");
    for (const DroppedSheet &sheet : dropped)
        text += QStringLiteral("\r\n・シート「") + sheet.name + QStringLiteral("」（先にあるシート「") + sheet.keptName
                + QStringLiteral("」を読み込みました）");
    return text;
}

QString readOnlyStyleTitle()
{
    return QStringLiteral("上書き保存できません");
}

QString readOnlyStyleMessage()
{
    return QStringLiteral("このファイルは読み取り専用ファイルか、書き込み禁止メディアに保存されているため、上書き保存はできません。 ")
           + QStringLiteral("\r\n\r\n") + QStringLiteral("名前をつけて保存を行って下さい。");
}

QString undoReadFailedTitle()
{
    return QStringLiteral("元に戻せません");
}

QString undoReadFailedMessage()
{
    return QStringLiteral("復元ファイルが読み込めませんでした。 ");
}

// Ends in one of three ways: a version code that can be read, StyleUnreadable with a message, or
// the default result for another magic text or an unlisted version below 9. So 8.2 and 9.0 are
// reported as newer, 5.1 as unknown, and 6.0 gives the default result without a message.
StyleVersionCheck checkStyleHeader(const QByteArray &bytes)
{
    binio::Reader reader(bytes);
    QString magic;
    qint16 major = 0;
    qint16 minor = 0;
    reader.text(magic);
    reader.int16(major);
    reader.int16(minor);
    if (!reader.ok())
        return {StyleUnreadable, damagedStyleMessage()};
    if (magic != styleMagic())
        return {};
    if (major >= 9)
        return {StyleUnreadable, newerVersionMessage()};
    switch (major) {
    case 8:
        if (minor == 0)
            return {Style80, {}};
        if (minor == 1)
            return {Style81, {}};
        return {StyleUnreadable, minor > 1 ? newerVersionMessage() : unknownVersionMessage()};
    case 5:
        return minor == 0 ? StyleVersionCheck{Style50, {}} : StyleVersionCheck{StyleUnreadable, unknownVersionMessage()};
    case 4:
        return minor == 0 ? StyleVersionCheck{Style40, {}} : StyleVersionCheck{StyleUnreadable, unknownVersionMessage()};
    default:
        return {};
    }
}

StyleVersionCheck checkStyleFile(const QString &path)
{
    const QFileInfo info(path);
    // A missing file or another extension gives the default result with no message, so nothing is
    // reported for it. The extension may be in either letter case.
    if (!info.exists() || !path.right(4).endsWith(QStringLiteral(".stn"), Qt::CaseInsensitive))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {StyleUnreadable, QStringLiteral("ファイル「") + path + QStringLiteral("」を開けません。")};
    // The header is a short text and two numbers; a magic text longer than this is foreign.
    StyleVersionCheck check = checkStyleHeader(file.read(256));
    // The damaged case is recognised by its message text, because the code alone also covers
    // unknown and newer versions. Only that message is replaced by the one naming the file.
    if (check.code == StyleUnreadable && check.message == damagedStyleMessage())
        check.message = damagedStyleFileMessage(path);
    return check;
}

// Shows the reason itself and returns only the code, so a caller need not report StyleUnreadable a
// second time.
qint16 CheckStyleFileVersion(const QString &path)
{
    const StyleVersionCheck check = checkStyleFile(path);
    if (check.code == StyleUnreadable && !check.message.isEmpty())
        showWarning(check.message);
    return check.code;
}

// Builds the sheets in a local collection and touches no shared state, so it can also check a file
// just saved. dropped may be null and is filled only on success; sheets left out for a repeated
// name do not make the read fail.
Result<CDesignSheets> readStyle(const QByteArray &bytes, qint16 readerCode, QList<DroppedSheet> *dropped)
{
    if (readerCode != Style40 && readerCode != Style50 && readerCode != Style80 && readerCode != Style81)
        return fail(unknownVersionMessage());
    binio::Reader reader(bytes);
    Codec<binio::Reader> c(reader, layoutOf(readerCode));

    QString magic;
    qint16 major = 0;
    qint16 minor = 0;
    reader.text(magic);
    reader.int16(major);
    reader.int16(minor);
    if (!reader.ok() || magic != styleMagic() || !headerMatches(readerCode, major, minor))
        return fail(damagedStyleMessage());

    qint16 count = 0;
    quint16 dimensions = 0;
    qint32 elements = 0;
    qint32 lowerBound = 0;
    // The name array follows the sheet count with the same kind of descriptor as a picture. The
    // test below needs room for the smallest content: 3 names and 3 sheets take at least 3 * 2 + 3
    // * 50 = 156 bytes.
    reader.int16(count);
    reader.uint16(dimensions);
    reader.int32(elements);
    reader.int32(lowerBound);
    // Each name takes at least its count, each sheet at least its record.
    if (!reader.ok() || dimensions != 1 || elements < 0 || count < 0
        || qint64(elements) * 2 + qint64(count) * kMinSheet > reader.remaining())
        return fail(damagedStyleMessage());
    QStringList names;
    for (qint32 i = 0; i < elements && reader.ok(); ++i) {
        QString name;
        reader.text(name);
        names.append(name);
    }
    if (!reader.ok())
        return fail(damagedStyleMessage());

    CDesignSheets sheets;
    QList<DroppedSheet> left;
    for (int i = 0; i < count; ++i) {
        // Sheet i is Names(i - 1) of an array whose lower bound the file gives.
        const qint64 index = qint64(i) - lowerBound;
        // With lower bound 0, sheet i takes names[i]; with lower bound 1, the first sheet would
        // get index -1 and the file is refused. The subtraction is done in 64 bits so that an
        // extreme lower bound cannot overflow. More names than sheets are accepted.
        if (index < 0 || index >= names.size())
            return fail(damagedStyleMessage());
        CDesignSheet read;
        sheet(c, read);
        if (!reader.ok())
            return fail(damagedStyleMessage());
        // The record's name is the sheet's key too: a key taken from the name list while the
        // sheet kept another name would be written back as two sheets of one name, a file
        // that could never be read again.
        if (read.Name.isEmpty())
            read.Name = names[qsizetype(index)];
        // The first sheet of a name wins. The later one still had to be parsed in full, because
        // the next record starts right after it. A sheet with no name in either place skips this
        // test.
        if (const CDesignSheet *first = read.Name.isEmpty() ? nullptr : sheets.Item(read.Name)) {
            left.append({read.Name, first->Name});
            continue;
        }
        // Copied before the move, which may leave read.Name empty by the time the key is used.
        const QString key = read.Name;
        sheets.Add(std::move(read), 0, key);
    }
    // Bytes left over mean that the content did not fit the layout, even if each field could be
    // read.
    if (!reader.atEnd())
        return fail(damagedStyleMessage());
    if (dropped)
        *dropped = std::move(left);
    return sheets;
}

// Returns the finished bytes without touching the disk, so a refused value leaves an existing file
// as it was.
Result<QByteArray> writeStyle(const CDesignSheets &sheets)
{
    if (sheets.Count() == 0)
        return fail(QStringLiteral("シートがひとつもないため、書式ファイルに保存できません。"));
    binio::Writer writer;
    Codec<binio::Writer> c(writer, Layout::V81);
    QString magic = styleMagic();
    qint16 major = 8;
    qint16 minor = 1;
    writer.text(magic);
    writer.int16(major);
    writer.int16(minor);

    qint16 count = 0;
    // The minimum size is 0 because it is used only for reading.
    if (!c.count(count, sheets.Count(), 0, QStringLiteral("シート")))
        return fail(c.problem());
    quint16 dimensions = 1;
    // One name per sheet with lower bound 0, so the index that readStyle() works out equals the
    // sheet's position.
    qint32 elements = count;
    qint32 lowerBound = 0;
    writer.uint16(dimensions);
    writer.int32(elements);
    writer.int32(lowerBound);
    // Names are compared as the file will hold them: a later sheet of a name already stored
    // would be left out when the file is read.
    QHash<QString, int> stored;   // folded stored name -> position of its first sheet
    int position = 0;
    for (const CDesignSheet &s : sheets) {
        ++position;
        // Goes to CP932 and back because characters it lacks become "?": two names that differ
        // only in such characters look distinct in the program but would be one name in the file.
        const QString name = sjis::fromCp932(sjis::toCp932(s.Name));
        if (name.isEmpty())
            continue;
        const QString folded = foldedKey(name);
        // Positions count from 1, as Item() is asked for them here to name the earlier sheet in
        // the message.
        if (const auto it = stored.constFind(folded); it != stored.cend())
            return fail(QStringLiteral("シート「") + s.Name + QStringLiteral("」とシート「") + sheets.Item(*it)->Name
                        + QStringLiteral("」は書式ファイルの中で同じ名前になるため、保存できません（英字の大文字と小文字は"
                                         "区別されず、使えない文字は「?」になります）。シート名を変更して下さい。"));
        stored.insert(folded, position);
    }
    CDesignSheets copy = sheets;
    for (CDesignSheet &s : copy) {
        c.setPlace(QStringLiteral("シート「") + s.Name + QStringLiteral("」"));
        c.text(s.Name, "名前");
    }
    // Comes after the loop that stores all names, because the file holds the whole name array
    // before the first sheet record.
    for (CDesignSheet &s : copy)
        sheet(c, s);
    // Asked before writer.ok() so that a message naming the sheet and field comes ahead of a
    // general writer error.
    if (!c.ok())
        return fail(c.problem());
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

// The open sheets and the old-format flag change only once the file has been read in full; after a
// failure the previous style stays in place. The warning about left-out sheets comes last and does
// not turn the load into a failure.
Result<> ReadStyleFileOfVersion(const QString &path, qint16 readerCode)
{
    if (readerCode == StyleUnreadable)
        return fail(QString());
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return fail(bytes.error());
    QList<DroppedSheet> dropped;
    Result<CDesignSheets> sheets = readStyle(*bytes, readerCode, &dropped);
    if (!sheets)
        return fail(sheets.error());
    gobjDesignSheets() = std::move(*sheets);
    gbStyleFromOldFormat() = readerCode != Style81;
    if (!dropped.isEmpty())
        showWarning(droppedSheetsMessage(dropped));
    return {};
}

Result<> ReadStyleFile(const QString &path, bool version81)
{
    return ReadStyleFileOfVersion(path, version81 ? Style81 : Style80);
}

Result<> ReadStyleFile2002(const QString &path)
{
    return ReadStyleFileOfVersion(path, Style50);
}

Result<> ReadStyleFile2000(const QString &path)
{
    return ReadStyleFileOfVersion(path, Style40);
}

// The sheets are encoded before the read-only mark is touched, so a style that cannot be stored
// leaves both the file and its permissions alone.
Result<> WriteStyleFile(const QString &path)
{
    const Result<QByteArray> bytes = writeStyle(gobjDesignSheets());
    if (!bytes)
        return fail(bytes.error());
    const QFileInfo info(path);
    // isWritable() answers for the running user, and for an administrator it can be true even on a
    // read-only file. The owner bit is tested as well so that the mark is noticed then too.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))) {
        // The read-only mark is taken away as the user may; where the system refuses, its
        // reason goes under the message with the file.
        const QByteArray encoded = QFile::encodeName(path);
        struct stat status;
        // stat() comes first so that chmod() can add the owner's write bit and keep the other mode
        // bits. If stat() fails, chmod() is not called and errno still holds the reason.
        if (::stat(encoded.constData(), &status) != 0 || ::chmod(encoded.constData(), status.st_mode | S_IWUSR) != 0) {
            showWarning(util::MessageWithFileReason(readOnlyStyleMessage(), path, util::SystemErrorText(errno)),
                        readOnlyStyleTitle());
            // Empty text: the warning has already been shown.
            return fail(QString());
        }
    }
    const qint32 sheetCount = gobjDesignSheets().Count();
    // Comparing bytes proves the disk holds what the writer made, not that the program can
    // open it: the saved file must read back whole before it may replace the old one.
    return saveFileVerified(path, *bytes, [sheetCount](const QByteArray &written) -> Result<> {
        QList<DroppedSheet> dropped;
        const Result<CDesignSheets> read = readStyle(written, Style81, &dropped);
        // A dropped sheet counts as a failure here although readStyle() accepts it, since it would
        // mean that the saved file loses a sheet on the next load.
        if (!read || !dropped.isEmpty() || read->Count() != sheetCount)
            return fail(QStringLiteral("保存した内容を書式ファイルとして読み込めませんでした。"));
        return {};
    });
}

// Set by each successful ReadStyleFileOfVersion(), with true for anything but 8.1.
// WriteStyleFile() does not change it, even though it writes the 8.1 layout.
bool &gbStyleFromOldFormat()
{
    static bool fromOldFormat = false;
    return fromOldFormat;
}

QString GetCurrentStyleFile()
{
    return currentStyleFile();
}

// An empty path matches nothing, not even another empty one.
bool sameStyleFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    return comparablePath(a) == comparablePath(b);
}

// The default style is recorded as an empty string, so the data holds no path for it; any other
// style keeps its path as given.
QString styleFileForData(const QString &path, const QString &defStyleFile)
{
    return sameStyleFile(path, defStyleFile) ? QString() : path;
}

void SetCurrentStyleFile(const QString &path)
{
    currentStyleFile() = path;
    // Worked out from DefStyleFile at this moment. If that option changes later, the entry stays
    // as it is until this function runs again.
    appState().gtCompanyInfo.Others[10] = styleFileForData(path, gtOptions.DefStyleFile);
}

// Carries no magic text or version, so a snapshot can be read only with this same V81 layout.
Result<QByteArray> writeSheetSnapshot(const CDesignSheet &s)
{
    binio::Writer writer;
    Codec<binio::Writer> c(writer, Layout::V81);
    CDesignSheet copy = s;
    sheet(c, copy);
    if (!c.ok())
        return fail(c.problem());
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

Result<CDesignSheet> readSheetSnapshot(const QByteArray &bytes)
{
    binio::Reader reader(bytes);
    Codec<binio::Reader> c(reader, Layout::V81);
    CDesignSheet read;
    sheet(c, read);
    // atEnd() is required as well, so a longer file that merely begins with a sheet record is
    // refused.
    if (!reader.ok() || !reader.atEnd())
        return fail(undoReadFailedMessage());
    return read;
}

// A fixed name: there is one undo file per user data folder, and saving a new snapshot there
// replaces the last.
QString undoFilePath()
{
    return util::UserDataFolder() + QStringLiteral("/UndoDesignFile.und");
}

Result<> WriteUndoSnapshot(const QString &path, const QString &sheetName)
{
    const CDesignSheet *s = gobjDesignSheets().Item(sheetName);
    if (!s)
        return fail(QStringLiteral("シート「") + sheetName + QStringLiteral("」がありません。"));
    const Result<QByteArray> bytes = writeSheetSnapshot(*s);
    if (!bytes)
        return fail(bytes.error());
    return writeUndoSnapshot(path, *bytes);
}

Result<> writeUndoSnapshot(const QString &path, const QByteArray &snapshot)
{
    // The result is not looked at: if the folder cannot be made, the save below fails and reports
    // it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return saveFileVerified(path, snapshot, [](const QByteArray &written) -> Result<> {
        if (!readSheetSnapshot(written))
            return fail(QStringLiteral("保存した内容を読み込めませんでした。"));
        return {};
    });
}

// The sheet is replaced as a whole, and only after the snapshot has been read and its name
// matched; until then the target is untouched. Names match without regard to letter case, and the
// snapshot's spelling is the one kept.
Result<> ReadUndoSnapshot(const QString &path, const QString &sheetName)
{
    CDesignSheet *target = gobjDesignSheets().Item(sheetName);
    if (!target)
        return fail(undoReadFailedMessage());
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes)
        return fail(undoReadFailedMessage());
    Result<CDesignSheet> read = readSheetSnapshot(*bytes);
    if (!read)
        return fail(read.error());
    // The snapshot names its sheet: one sheet's items never land on another.
    if (read->Name.compare(target->Name, Qt::CaseInsensitive) != 0)
        return fail(undoReadFailedMessage());
    *target = std::move(*read);
    return {};
}

// The environment variable wins and is taken without checking that the folder exists. Next comes a
// resources folder beside the program, and last the shared folder of an installed layout, also
// unchecked.
QString shippedResourceFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TENDRA_RESOURCE_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/resources");
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tendra/resources");
}

// A Default.stn in the user's data folder takes precedence over the shipped one. If neither
// exists, the shipped path is still returned, so the caller has to expect that opening it may
// fail.
QString defaultStyleFilePath()
{
    const QString name = QStringLiteral("Default.stn");
    const QString own = util::UserDataFolder() + QLatin1Char('/') + name;
    if (QFileInfo(own).isFile())
        return own;
    return QDir::cleanPath(shippedResourceFolder() + QLatin1Char('/') + name);
}

// For a style at /data/form.stn and the picture C:\img\Logo.PNG, the slashes are turned, the last
// part Logo.PNG is looked for in /data, and an existing logo.png there is found by the search
// without letter case. An empty string means that no file was found.
QString resolvePicturePath(const QString &styleFilePath, const QString &picFilePath)
{
    if (picFilePath.isEmpty())
        return QString();
    QString path = picFilePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir styleFolder = QFileInfo(styleFilePath).absoluteDir();
    const bool windowsAbsolute = path.size() >= 2 && path[1] == QLatin1Char(':');
    QString candidate;
    // Tested before isAbsolutePath(), because a share such as //server/img/a.png begins with a
    // slash and would otherwise be taken for a local absolute path.
    if (windowsAbsolute || path.startsWith(QStringLiteral("//"))) {
        // A Windows drive or share means nothing here: look for the file beside the style.
        candidate = styleFolder.filePath(path.section(QLatin1Char('/'), -1));
    } else if (QDir::isAbsolutePath(path)) {
        candidate = path;
    } else {
        candidate = styleFolder.filePath(path);
    }
    candidate = QDir::cleanPath(candidate);
    if (QFileInfo(candidate).isFile())
        return candidate;
    // Windows names ignore letter case: match the file name within its folder.
    const QFileInfo wanted(candidate);
    const QDir folder = wanted.absoluteDir();
    // Only the file name is matched loosely; the folders in the path must be spelled exactly. If
    // several names differ only in case, the first in the list is used.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0) {
            const QString found = folder.filePath(entry);
            if (QFileInfo(found).isFile())
                return found;
        }
    }
    return QString();
}

// The common way to disk for style files and undo snapshots. verify carries the caller's own test
// of the saved bytes, and its error text ends up under the same message as a system error.
Result<> saveFileVerified(const QString &path, const QByteArray &bytes, const SavedBytesCheck &verify)
{
    // The file and the system's reason (a read-only folder, a full disk) go under the message.
    if (const Result<void> saved = util::saveVerified(path, bytes, verify); !saved)
        return fail(util::FileNotSavedMessage(path, saved.error()));
    return {};
}

} // namespace design
