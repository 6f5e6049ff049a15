/*
 * Converts a dwDevMode between its separate fields and one flat 124-byte record. A single field
 * list, run with either a writer or a reader, defines the record for both directions, so the two
 * cannot drift apart. The raw-address methods go through the same record functions and add the
 * null check that raises error 5.
 */
#include "dwdevmode.h"

#include "dwerrors.h"

#include <binio.h>

#include <cstring>

namespace print {

namespace {

// The order and widths of these calls are the binary format. They add up to 32 + 8 + 4 + 26 + 32 +
// 2 + 20 = 124 bytes, which must stay equal to kRecordSize.
template<typename Io>
void layout(Io &io, dwDevMode &m)
{
    io.fixedText(m.dmDeviceName, 32);
    io.int16(m.dmSpecVersion);
    io.int16(m.dmDriverVersion);
    io.int16(m.dmSize);
    io.int16(m.dmDriverExtra);
    io.int32(m.dmFields);
    io.int16(m.dmOrientation);
    io.int16(m.dmPaperSize);
    io.int16(m.dmPaperLength);
    io.int16(m.dmPaperWidth);
    io.int16(m.dmScale);
    io.int16(m.dmCopies);
    io.int16(m.dmDefaultSource);
    io.int16(m.dmPrintQuality);
    io.int16(m.dmColor);
    io.int16(m.dmDuplex);
    io.int16(m.dmYResolution);
    io.int16(m.dmTTOption);
    io.int16(m.dmCollate);
    io.fixedText(m.dmFormName, 32);
    io.int16(m.dmUnusedPadding);
    io.int32(m.dmBitsPerPel);
    io.int32(m.dmPelsWidth);
    io.int32(m.dmPelsHeight);
    io.int32(m.dmDisplayFlags);
    io.int32(m.dmDisplayFrequency);
}

} // namespace

QString dwDevMode::fixed32(const QString &text)
{
    // The final true makes longer text get cut as well as shorter text padded.
    return text.leftJustified(32, QLatin1Char(' '), true);
}

void dwDevMode::SetDevMode(const QString &name, qint16 specVersion, qint16 driverVersion, qint16 size,
                           qint16 driverExtra, qint32 fields, qint16 orientation, qint16 paperSize,
                           qint16 paperLength, qint16 paperWidth, qint16 scale, qint16 copies, qint16 defaultSource,
                           qint16 printQuality, qint16 colour, qint16 duplex, qint16 yResolution, qint16 ttOption)
{
    setDeviceName(name);
    dmSpecVersion = specVersion;
    dmDriverVersion = driverVersion;
    dmSize = size;
    dmDriverExtra = driverExtra;
    dmFields = fields;
    dmOrientation = orientation;
    dmPaperSize = paperSize;
    dmPaperLength = paperLength;
    dmPaperWidth = paperWidth;
    dmScale = scale;
    dmCopies = copies;
    dmDefaultSource = defaultSource;
    dmPrintQuality = printQuality;
    dmColor = colour;
    dmDuplex = duplex;
    dmYResolution = yResolution;
    dmTTOption = ttOption;
}

QByteArray dwDevMode::toRecord() const
{
    binio::Writer writer;
    // layout takes a non-const reference because the reader fills the fields, so a const method
    // has to pass a copy.
    dwDevMode copy = *this;
    layout(writer, copy);
    return writer.take();
}

bool dwDevMode::fromRecord(const QByteArray &record)
{
    if (record.size() != kRecordSize)
        return false;
    binio::Reader reader(record);
    // Reading goes into a separate object, so a failed read leaves the current fields as they
    // were.
    dwDevMode fresh;
    layout(reader, fresh);
    if (!reader.ok())
        return false;
    *this = fresh;
    return true;
}

void dwDevMode::CopyToDEVMODE(void *address) const
{
    if (!address)
        RaiseDwError(5, QStringLiteral("dwDevMode"));
    const QByteArray record = toRecord();
    // The caller must own enough writable memory for the whole record; no length is passed.
    std::memcpy(address, record.constData(), size_t(record.size()));
}

void dwDevMode::CopyFromDEVMODE(const void *address)
{
    if (!address)
        RaiseDwError(5, QStringLiteral("dwDevMode"));
    fromRecord(QByteArray(static_cast<const char *>(address), kRecordSize));
}

} // namespace print
