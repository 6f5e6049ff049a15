// The .xls backend over libfreexl, which reads BIFF8 cell values (texts already in UTF-8).

#include "jdlworkbook.h"

#include <conversion.h>

#include <freexl.h>

#include <QFile>
#include <QList>
#include <QtEndian>

namespace fintrans::jdl {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kDirectoryEntrySize = 128;
constexpr int kNameLengthOffset = 64;
constexpr int kLongestName = 64;   // 32 UTF-16 units, the terminating NUL included

quint32 u32At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Whether every entry name of the compound file's directory, as far as its chain of sectors
// can be followed, is within the 64 bytes a name has. libfreexl converts an entry's name by its
// stored length and reads past its own buffer when that length is larger, so such a file is
// refused as damaged before it gets there. A header that names no directory inside the file is
// refused too (libfreexl refuses it as well); a chain that runs in a circle or out of the file
// after its first sector only ends the walk, as libfreexl reads such a file.
bool hasSoundDirectory(const QByteArray &file)
{
    constexpr qint64 kHeaderSize = 512;
    if (file.size() < kHeaderSize)
        return false;
    const int shift = qFromLittleEndian<quint16>(file.constData() + 0x1E);
    if (shift != 9 && shift != 12)
        return false;
    const qint64 sectorSize = qint64(1) << shift;
    const auto offsetOf = [&](quint32 sector) { return (qint64(sector) + 1) * sectorSize; };
    const auto whole = [&](quint32 sector) { return offsetOf(sector) + sectorSize <= file.size(); };
    const qint64 sectorCount = file.size() / sectorSize;
    const qint64 perSector = sectorSize / 4;

    // The sectors of the allocation table: the first 109 are listed in the header, the rest in
    // a chain of sectors of the same kind.
    QList<quint32> fatSectors;
    const quint32 fatCount = u32At(file, 0x2C);
    for (int i = 0; i < 109 && quint32(i) < fatCount; ++i)
        fatSectors.append(u32At(file, 0x4C + 4 * i));
    quint32 extra = u32At(file, 0x44);
    for (qint64 hops = 0; quint32(fatSectors.size()) < fatCount && whole(extra) && hops <= sectorCount; ++hops) {
        for (qint64 i = 0; i < perSector - 1 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors.append(u32At(file, offsetOf(extra) + 4 * i));
        extra = u32At(file, offsetOf(extra) + 4 * (perSector - 1));
    }
    const auto next = [&](quint32 sector) -> quint32 {
        const qint64 index = qint64(sector) / perSector;
        if (index >= fatSectors.size() || !whole(fatSectors.at(index)))
            return kEndOfChain;
        return u32At(file, offsetOf(fatSectors.at(index)) + 4 * (qint64(sector) % perSector));
    };

    quint32 sector = u32At(file, 0x30);
    if (!whole(sector))
        return false;
    for (qint64 hops = 0; sector != kEndOfChain && whole(sector) && hops <= sectorCount; ++hops) {
        for (qint64 entry = offsetOf(sector); entry < offsetOf(sector) + sectorSize; entry += kDirectoryEntrySize) {
            if (qFromLittleEndian<quint16>(file.constData() + entry + kNameLengthOffset) > kLongestName)
                return false;
        }
        sector = next(sector);
    }
    return true;
}

class XlsHandle final
{
public:
    ~XlsHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void *m_handle = nullptr;
};

} // namespace

Result<Workbook> readXlsWorkbook(const QString &path)
{
    using R = Result<Workbook>;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !hasSoundDirectory(file.readAll()))
        return R::failure(QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    file.close();
    XlsHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.m_handle) != FREEXL_OK)
        return R::failure(QStringLiteral("%1 is no readable .xls workbook").arg(path));
    unsigned int count = 0;
    if (freexl_get_info(xls.m_handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return R::failure(QStringLiteral("%1 lists no sheets").arg(path));

    Workbook workbook;
    for (unsigned int index = 0; index < count && index <= 0xFFFF; ++index) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(xls.m_handle, (unsigned short)index, &name) != FREEXL_OK
            || freexl_select_active_worksheet(xls.m_handle, (unsigned short)index) != FREEXL_OK)
            return R::failure(QStringLiteral("sheet %1 of %2 cannot be read").arg(index).arg(path));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xls.m_handle, &rows, &columns) != FREEXL_OK)
            return R::failure(QStringLiteral("sheet %1 of %2 has no size").arg(index).arg(path));
        WorkbookSheet sheet;
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.m_handle, row, column, &value) != FREEXL_OK)
                    return R::failure(QStringLiteral("a cell of %1 cannot be read").arg(path));
                QString text;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    text = vb::CStr(double(value.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = vb::CStr(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(value.value.text_value);
                    break;
                default:
                    break;
                }
                sheet.setCell(int(row) + 1, int(column) + 1, text);
            }
        }
        workbook.sheetNames.append(QString::fromUtf8(name));
        workbook.sheets.append(sheet);
    }
    return workbook;
}

} // namespace fintrans::jdl
