/*
 * Keeps the sheet's size record (SpreadOptions) and its cell matrix in step through every row and
 * column command. Inserts are first cut down to what the limit allows, and deletes expect a range
 * that deletionRange has already corrected. The size settings are read within bounds at the start.
 * The file name helpers work on plain strings and the file system and touch neither the record nor
 * the matrix.
 */
#include "basSpread.h"

#include <apptitle.h>
#include <mdlRegControl.h>
#include <numbertext.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace basSpread {

namespace {

const QString kOptions = QStringLiteral("Options");

// A stored number outside low to high is pulled to the nearer bound, so a damaged setting cannot
// give a size of 0 or one above the maximum.
qint32 settingNumber(const QString &name, const QString &fallback, qint32 low, qint32 high)
{
    const qint32 value = util::ParseLong(ReadRegString(gstrTitle, kOptions, name, fallback));
    return std::clamp(value, low, high);
}

} // namespace

// Handed out by reference: callers read and set the one shared name through it.
QString &gstrSpreadFileName()
{
    static QString name;
    return name;
}

void InitSpreadData()
{
    // The shared record is filled before ResetSpreadCells, which gets no size passed to it.
    SpreadOptions &options = gtSpreadOptions();
    options.Rows = settingNumber(QStringLiteral("SpreadRows"), QStringLiteral("500"), 1, kSpreadMaxRows);
    options.Cols = settingNumber(QStringLiteral("SpreadCols"), QStringLiteral("30"), 1, kSpreadMaxCols);
    options.EnterMove = settingNumber(QStringLiteral("SprEntMove"), QStringLiteral("0"), 0, 1);
    ResetSpreadCells();
}

void SaveSpreadFormat(const SpreadOptions &options)
{
    WriteRegString(gstrTitle, kOptions, QStringLiteral("SpreadRows"), QString::number(options.Rows));
    WriteRegString(gstrTitle, kOptions, QStringLiteral("SpreadCols"), QString::number(options.Cols));
    WriteRegString(gstrTitle, kOptions, QStringLiteral("SprEntMove"), QString::number(options.EnterMove));
}

qint32 fittingCount(qint32 current, qint32 limit, qint32 wanted)
{
    // With 495 rows, a limit of 500 and 10 wanted, 5 fit. The inner max keeps the upper bound from
    // going below 0, which std::clamp does not allow.
    return std::clamp(wanted, 0, std::max(limit - current, 0));
}

Range insertRows(SpreadOptions &options, SpreadCellMatrix &cells, Range range)
{
    range.count = fittingCount(options.Rows, kSpreadMaxRows, range.count);
    // At the limit neither matrix nor record is touched, and the returned count of 0 tells the
    // caller so.
    if (range.count > 0) {
        cells.insertRows(range.first, range.count);
        options.Rows += range.count;
    }
    return range;
}

Range addRows(SpreadOptions &options, SpreadCellMatrix &cells, qint32 count)
{
    // The current row count is the index just past the last row, so the returned `first` is the
    // first new row.
    return insertRows(options, cells, Range{options.Rows, count});
}

Range insertColumns(SpreadOptions &options, SpreadCellMatrix &cells, Range range)
{
    range.count = fittingCount(options.Cols, kSpreadMaxCols, range.count);
    if (range.count > 0) {
        cells.insertColumns(range.first, range.count);
        options.Cols += range.count;
    }
    return range;
}

Range addColumns(SpreadOptions &options, SpreadCellMatrix &cells, qint32 count)
{
    return insertColumns(options, cells, Range{options.Cols, count});
}

std::optional<Range> deletionRange(qint32 current, Range range)
{
    if (current <= 1)
        return std::nullopt;
    // `first` is corrected before `count`, whose upper bound depends on it: of 5 rows, first 3 and
    // count 4 become first 3 and count 2. A full range, first 0 and count 5, is then cut to 4, and
    // the last row stays.
    range.first = std::clamp(range.first, 0, current - 1);
    range.count = std::clamp(range.count, 1, current - range.first);
    // Deleting every row (column) keeps the last one of the range.
    if (range.count >= current)
        range.count = current - 1;
    return range;
}

// The range is not checked again here and must come from deletionRange for the current size.
void deleteRows(SpreadOptions &options, SpreadCellMatrix &cells, Range range)
{
    cells.removeRows(range.first, range.count);
    options.Rows -= range.count;
}

void deleteColumns(SpreadOptions &options, SpreadCellMatrix &cells, Range range)
{
    cells.removeColumns(range.first, range.count);
    options.Cols -= range.count;
}

QString deleteQuestion(bool rows, Range range)
{
    const QString unit = rows ? QStringLiteral("行目") : QStringLiteral("列目");
    if (range.count == 1)
        return QStringLiteral("%1%2を削除します。よろしいですか？").arg(range.first + 1).arg(unit);
    // The last number needs no extra 1: first 2 and count 3 are the grid's rows 3 to 5.
    return QStringLiteral("%1%2から%3%2を削除します。よろしいですか？")
        .arg(range.first + 1)
        .arg(unit)
        .arg(range.first + range.count);
}

void applyFormat(SpreadOptions &options, SpreadCellMatrix &cells, qint32 rows, qint32 cols, qint32 enterMove)
{
    options.Rows = std::clamp(rows, 1, kSpreadMaxRows);
    options.Cols = std::clamp(cols, 1, kSpreadMaxCols);
    options.EnterMove = enterMove == 0 ? 0 : 1;
    // resize takes the columns first, unlike this function's own parameters.
    cells.resize(options.Cols, options.Rows);
}

Result<QString> checkSheetFileName(const QString &name)
{
    static const QString kRefused = QStringLiteral("*?;:/\\|<>");
    for (const QChar c : name)
        if (kRefused.contains(c))
            return fail(QStringLiteral("' %1 'はファイル名で使用することはできません。").arg(c));
    // The ending is compared without regard to case, so "A.SPR" stays as typed.
    if (name.right(4).toLower() != QStringLiteral(".spr"))
        return QString(name + QStringLiteral(".spr"));
    return name;
}

Result<> checkOpenPath(const QString &path)
{
    const QString end = path.right(4).toLower();
    if (end != QStringLiteral(".spr") && end != QStringLiteral(".tpn"))
        return fail(path + QStringLiteral("はKorvanの都道府県特殊入力データファイルではありません。"));
    return {};
}

QString backupName(const QString &folder, const QString &fileName)
{
    // Just the last extension is replaced: "a.b.spr" gives "a.b.bak".
    const QString base = folder + QFileInfo(fileName).completeBaseName() + QStringLiteral(".bak");
    if (!QFileInfo::exists(base))
        return base;
    for (int n = 1; n <= 100; ++n) {
        const QString name = base + QString::number(n);
        if (!QFileInfo::exists(name))
            return name;
    }
    return QString();
}

} // namespace basSpread
