#pragma once

// A printer or display setting record in the layout of the Windows DEVMODEA structure up to
// its display frequency (124 bytes), with one property per field. The two texts are always
// 32 characters, left-aligned and blank-padded or cut.

#include <QByteArray>
#include <QString>

namespace print {

class dwDevMode final
{
public:
    static constexpr int kRecordSize = 124;

    QString dmDeviceName = QString(32, QChar(0));
    qint16 dmSpecVersion = 0;
    qint16 dmDriverVersion = 0;
    qint16 dmSize = 0;
    qint16 dmDriverExtra = 0;
    qint32 dmFields = 0;
    qint16 dmOrientation = 0;
    qint16 dmPaperSize = 0;
    qint16 dmPaperLength = 0;
    qint16 dmPaperWidth = 0;
    qint16 dmScale = 0;
    qint16 dmCopies = 0;
    qint16 dmDefaultSource = 0;
    qint16 dmPrintQuality = 0;
    qint16 dmColor = 0;
    qint16 dmDuplex = 0;
    qint16 dmYResolution = 0;
    qint16 dmTTOption = 0;
    qint16 dmCollate = 0;
    QString dmFormName = QString(32, QChar(0));
    qint16 dmUnusedPadding = 0;  // where the logical-pixels field lies
    qint32 dmBitsPerPel = 0;
    qint32 dmPelsWidth = 0;
    qint32 dmPelsHeight = 0;
    qint32 dmDisplayFlags = 0;
    qint32 dmDisplayFrequency = 0;

    void setDeviceName(const QString &name) { dmDeviceName = fixed32(name); }
    void setFormName(const QString &name) { dmFormName = fixed32(name); }

    void SetDevMode(const QString &name, qint16 specVersion, qint16 driverVersion, qint16 size, qint16 driverExtra,
                    qint32 fields, qint16 orientation, qint16 paperSize, qint16 paperLength, qint16 paperWidth,
                    qint16 scale, qint16 copies, qint16 defaultSource, qint16 printQuality, qint16 colour,
                    qint16 duplex, qint16 yResolution, qint16 ttOption);

    QByteArray toRecord() const;
    // Takes the fields of a 124-byte record; false (nothing changed) for any other length.
    bool fromRecord(const QByteArray &record);

    // A null address raises error 5 (source "dwDevMode") and copies nothing.
    void CopyToDEVMODE(void *address) const;
    void CopyFromDEVMODE(const void *address);

    bool operator==(const dwDevMode &) const = default;

private:
    static QString fixed32(const QString &text);
};

} // namespace print
