/*
 * Turns a special-input sheet into line-based text and back, and moves that text to and from disk.
 * spreadFileBytes() and parseSpreadFile() are mirror images: a change of the record order,
 * escaping or closing counts in one needs the same change in the other. The parser builds a local
 * sheet and returns it only after the last line agrees, so callers get a whole sheet or an error
 * message. Reading, writing and copying all go through this pair or through the verified save, and
 * copying parses the working file before the target is touched.
 */
#include "spreadfile.h"

#include <safesave.h>
#include <systemerror.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QByteArray kMark = "TendraSpreadSheet";
// The largest column width or row height the reader accepts.
constexpr qint32 kMaxTwips = 1000000;

// A record is one line, so line breaks inside a cell must not reach the file as they are. The
// backslash is doubled as well, otherwise a cell holding a backslash followed by "n" would come
// back as a line feed.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

bool unescaped(QStringView text, QString &out)
{
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        // Steps from the backslash to the character after it; a backslash at the very end has no
        // partner and makes the text invalid.
        if (++i >= text.size())
            return false;
        switch (text[i].unicode()) {
        case '\\': out += u'\\'; break;
        case 'n': out += u'\n'; break;
        case 'r': out += u'\r'; break;
        case 't': out += u'\t'; break;
        default: return false;
        }
    }
    return true;
}

// A whole decimal number within [low, high] and nothing else.
bool number(QStringView text, qint64 low, qint64 high, qint64 &value)
{
    // Ten digits always fit into 64 bits, so the conversion below cannot overflow. Signs and
    // blanks are refused by the loop, while leading zeros pass.
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    value = text.toLongLong();
    return value >= low && value <= high;
}

QString damaged(const QString &name)
{
    return QStringLiteral("%1 は壊れているため読み込めません。").arg(name);
}

} // namespace

QByteArray spreadFileBytes(const SpreadSheetFile &sheet)
{
    QString out;
    out += QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kMark)).arg(kSpreadFileVersion);
    out += QStringLiteral("size %1 %2 %3\n").arg(sheet.options.Rows).arg(sheet.options.Cols).arg(sheet.options.EnterMove);
    // QMap iterates in ascending key order, so equal maps give the same lines whatever the order
    // of insertion.
    for (auto it = sheet.columnWidths.cbegin(); it != sheet.columnWidths.cend(); ++it)
        out += QStringLiteral("width %1 %2\n").arg(it.key()).arg(it.value());
    for (auto it = sheet.rowHeights.cbegin(); it != sheet.rowHeights.cend(); ++it)
        out += QStringLiteral("height %1 %2\n").arg(it.key()).arg(it.value());
    // The mask drops the alpha byte, and padding keeps six digits: opaque green, 0xFF00FF00, is
    // written as 00FF00.
    for (const SpreadColorRun &run : sheet.colors)
        out += QStringLiteral("color %1 %2 %3 %4\n")
                   .arg(run.column)
                   .arg(run.firstRow)
                   .arg(run.lastRow)
                   .arg(QStringLiteral("%1").arg(run.color & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
    qint64 cells = 0;
    for (qint32 column = 0; column < sheet.cells.columnCount(); ++column) {
        const QMap<qint32, QString> &filled = sheet.cells.filledCells(column);
        // The cell text is put in by the last arg() call, so a "%1" typed by the user is not taken
        // for a placeholder.
        for (auto it = filled.cbegin(); it != filled.cend(); ++it, ++cells)
            out += QStringLiteral("cell %1 %2 %3\n").arg(column).arg(it.key()).arg(escaped(it.value()));
    }
    // The counts let the reader notice a file that has lost lines in the middle.
    out += QStringLiteral("end %1 %2\n").arg(cells).arg(sheet.colors.size());
    return out.toUtf8();
}

Result<SpreadSheetFile> parseSpreadFile(const QByteArray &bytes, const QString &name)
{
    const QString foreign =
        QStringLiteral("%1 は以前のグリッド部品の形式で保存されたファイルか、都道府県特殊入力データファイルではない"
                       "ため読み込めません。")
            .arg(name);
    // Tested on the raw bytes before decoding, so a binary file gets the message about its format
    // and not the one about damage.
    if (!bytes.startsWith(QByteArray(kMark + ' ')))
        return fail(foreign);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // The writer ends every line with LF, so a text without a final one was cut short.
    if (decoder.hasError() || !text.endsWith(u'\n'))
        return fail(damaged(name));
    // The last LF is left out before splitting, so that the final element is the "end" line and
    // not an empty string.
    const QList<QStringView> lines = QStringView(text).left(text.size() - 1).split(u'\n');

    SpreadSheetFile sheet;
    qint64 value = 0;
    const QList<QStringView> head = lines[0].split(u' ');
    // Versions far above the current one are accepted as numbers here, so that a newer file
    // reaches its own message below instead of being called damaged.
    if (head.size() != 2 || !number(head[1], 1, 1000000, value))
        return fail(damaged(name));
    if (value > kSpreadFileVersion)
        return fail(QStringLiteral("%1 はこのプログラムより新しい版で保存されているため読み込めません。").arg(name));

    // The mark, the size and the end line are the minimum; the fixed indexes used below depend on
    // it.
    if (lines.size() < 3)
        return fail(damaged(name));
    const QList<QStringView> size = lines[1].split(u' ');
    qint64 rows = 0, cols = 0, enter = 0;
    if (size.size() != 4 || size[0] != u"size" || !number(size[1], 1, kSpreadMaxRows, rows)
        || !number(size[2], 1, kSpreadMaxCols, cols) || !number(size[3], 0, 1, enter))
        return fail(damaged(name));
    sheet.options = SpreadOptions{qint32(rows), qint32(cols), qint32(enter)};
    // The matrix gets its size before any cell record is read. The same rows and cols bound each
    // index in the loop.
    sheet.cells.reset(qint32(cols), qint32(rows));

    qint64 cellCount = 0;
    // Records keep their order: widths, heights, colours, cells; each line may only follow its
    // own kind or an earlier one.
    int stage = 0;
    // Starts after the size line and stops before the last one, which is checked separately; of
    // five lines, only indexes 2 and 3 are records.
    for (qsizetype i = 2; i + 1 < lines.size(); ++i) {
        const QStringView line = lines[i];
        const qsizetype space = line.indexOf(u' ');
        if (space < 0)
            return fail(damaged(name));
        const QStringView kind = line.left(space);
        const QStringView rest = line.mid(space + 1);
        qint64 a = 0, b = 0, c = 0;
        if (kind == u"width" || kind == u"height") {
            // Stages are 1 for width, 2 for height, 3 for color and 4 for cell. A width after a
            // height meets stage 2 > 1 and is refused, while kinds that do not occur may be
            // skipped.
            const int own = kind == u"width" ? 1 : 2;
            const QList<QStringView> f = rest.split(u' ');
            const qint64 limit = own == 1 ? cols - 1 : rows - 1;
            if (stage > own || f.size() != 2 || !number(f[0], 0, limit, a) || !number(f[1], 0, kMaxTwips, b))
                return fail(damaged(name));
            QMap<qint32, qint32> &sizes = own == 1 ? sheet.columnWidths : sheet.rowHeights;
            // A second size for the same column or row is refused, not allowed to overwrite the
            // first.
            if (sizes.contains(qint32(a)))
                return fail(damaged(name));
            sizes.insert(qint32(a), qint32(b));
            stage = own;
        } else if (kind == u"color") {
            const QList<QStringView> f = rest.split(u' ');
            bool hex = false;
            // hex stays false unless there are four fields and the last has six characters that
            // convert. The next condition tests it before it touches f[0] to f[2], so a short line
            // cannot be indexed out of range.
            const uint rgb = f.size() == 4 && f[3].size() == 6 ? f[3].toUInt(&hex, 16) : 0;
            // The order of the calls matters: the first row is stored in b and then serves as the
            // lower limit for the last row, so a run cannot end before it starts.
            if (stage > 3 || !hex || !number(f[0], 0, cols - 1, a) || !number(f[1], 0, rows - 1, b)
                || !number(f[2], b, rows - 1, c))
                return fail(damaged(name));
            // The file holds no alpha, and qRgb() makes the colour opaque again.
            sheet.colors.append(SpreadColorRun{qint32(a), qint32(b), qint32(c), qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb))});
            stage = 3;
        } else if (kind == u"cell") {
            // Only the first two blanks separate fields, as the text may contain blanks itself.
            // For "2 5 a b" they are at 1 and 3, which gives column 2, row 5 and the text "a b".
            const qsizetype first = rest.indexOf(u' ');
            const qsizetype second = first < 0 ? -1 : rest.indexOf(u' ', first + 1);
            QString cell;
            // An empty text is refused because only filled cells are recorded. A cell that already
            // has text is refused too, which rules out duplicates.
            if (second < 0 || !number(rest.left(first), 0, cols - 1, a)
                || !number(rest.mid(first + 1, second - first - 1), 0, rows - 1, b)
                || !unescaped(rest.mid(second + 1), cell) || cell.isEmpty()
                || !sheet.cells.text(qint32(a), qint32(b)).isEmpty())
                return fail(damaged(name));
            sheet.cells.setText(qint32(a), qint32(b), cell);
            ++cellCount;
            stage = 4;
        } else {
            return fail(damaged(name));
        }
    }
    const QList<QStringView> end = lines.last().split(u' ');
    qint64 cellsTold = -1, runsTold = -1;
    // The upper limit is the largest value with ten digits, the most number() takes. Both counts
    // must equal what the loop collected.
    if (end.size() != 3 || end[0] != u"end" || !number(end[1], 0, 9999999999, cellsTold)
        || !number(end[2], 0, 9999999999, runsTold) || cellsTold != cellCount || runsTold != sheet.colors.size())
        return fail(damaged(name));
    return sheet;
}

Result<SpreadSheetFile> readSpreadFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 を開けませんでした。(%2)").arg(path, file.errorString()));
    return parseSpreadFile(file.readAll(), name);
}

namespace {

// The program's one safe save: the bytes are read back from the disk before they replace the
// previous file, which stays on every failure; the message names the file and the reason.
Result<> writeVerified(const QString &path, const QByteArray &bytes)
{
    if (const Result<void> saved = util::saveVerified(path, bytes); !saved)
        return fail(util::FileNotSavedMessage(path, saved.error()));
    return {};
}

} // namespace

Result<> writeSpreadFile(const QString &path, const SpreadSheetFile &sheet)
{
    return writeVerified(path, spreadFileBytes(sheet));
}

Result<QString> copySpreadFile(const QString &workFile, const QString &target)
{
    QFile in(workFile);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 を開けませんでした。(%2)").arg(workFile, in.errorString()));
    const QByteArray bytes = in.readAll();
    // The parsed sheet serves only as a check; the bytes written below are those read, so the
    // target matches the working file exactly.
    const Result<SpreadSheetFile> check = parseSpreadFile(bytes, QFileInfo(workFile).fileName());
    if (!check)
        return fail(check.error());
    const bool old = target.endsWith(QStringLiteral(".tpn"), Qt::CaseInsensitive);
    // The extension is four characters long and matched without regard to case, so "a.TPN" is
    // written as "a.spr".
    const QString written = old ? target.left(target.size() - 4) + QStringLiteral(".spr") : target;
    const Result<> saved = writeVerified(written, bytes);
    if (!saved)
        return fail(saved.error());
    // The old file goes only after the new one is saved. If the removal fails, the caller gets an
    // error although the ".spr" exists, and the message names both files.
    if (old && QFile::exists(target) && !QFile::remove(target))
        return fail(QStringLiteral("%1 に保存しましたが、%2 を削除できませんでした。").arg(written, target));
    return written;
}
