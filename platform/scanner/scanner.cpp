/*
 * Lists the scanners that SANE finds and scans one page into a QImage, with failures returned as
 * Japanese messages. Listing and scanning each open a SANE session of their own and end it on
 * return, so no handle or SANE pointer outlives a call; what lasts between calls is the name of
 * the selected device. A scan opens the device, starts it, reads the frame's parameters, collects
 * the bytes until the end of the frame, and then turns them into pixels and adds the resolution.
 */
#include "scanner.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cstring>
#include <vector>

namespace scanner {

namespace {

// Kept across calls; while it is empty, acquire() takes the first device found.
QString g_selected;

QString statusText(SANE_Status status)
{
    return QString::fromLocal8Bit(sane_strstatus(status));
}

// sane_init and sane_exit in pairs, whatever way the caller leaves.
class Session final
{
public:
    Session() { m_status = sane_init(nullptr, nullptr); }
    ~Session()
    {
        if (m_status == SANE_STATUS_GOOD)
            sane_exit();
    }
    // A copy would call sane_exit a second time for one sane_init.
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    bool ok() const { return m_status == SANE_STATUS_GOOD; }
    SANE_Status status() const { return m_status; }

private:
    SANE_Status m_status;
};

// Holds one open device. It must end before the Session it was opened in, since sane_exit
// invalidates the handle.
class OpenDevice final
{
public:
    explicit OpenDevice(const QByteArray &name) { m_status = sane_open(name.constData(), &m_handle); }
    ~OpenDevice()
    {
        if (m_status == SANE_STATUS_GOOD) {
            // Ends the scan that sane_start began, both after a complete frame and when acquire()
            // returns early with an error.
            sane_cancel(m_handle);
            sane_close(m_handle);
        }
    }
    OpenDevice(const OpenDevice &) = delete;
    OpenDevice &operator=(const OpenDevice &) = delete;
    SANE_Handle handle() const { return m_handle; }
    SANE_Status status() const { return m_status; }

private:
    SANE_Handle m_handle = nullptr;
    SANE_Status m_status;
};

// Needs a live Session. A failed query gives an empty list, the same as no scanner.
QList<Device> listDevices()
{
    QList<Device> list;
    const SANE_Device **found = nullptr;
    if (sane_get_devices(&found, SANE_TRUE) != SANE_STATUS_GOOD || !found)
        return list;
    // SANE ends the array with a null pointer and keeps ownership of it, so the texts are copied
    // into QStrings before the session ends.
    for (int i = 0; found[i]; ++i) {
        const SANE_Device *d = found[i];
        list.append({QString::fromLocal8Bit(d->name),
                     QString::fromLocal8Bit(d->vendor) + u' ' + QString::fromLocal8Bit(d->model)});
    }
    return list;
}

// One frame's bytes into the picture: grey or colour, 1, 8 or 16 bits a sample.
Result<QImage> toImage(const SANE_Parameters &p, const std::vector<unsigned char> &bytes)
{
    const int width = p.pixels_per_line;
    const int bpl = p.bytes_per_line;
    if (width <= 0 || bpl <= 0)
        return Result<QImage>::failure(QStringLiteral("スキャナーが画像の大きさを返しませんでした。"));
    // The height comes from the bytes received, as SANE may report the line count as unknown. An
    // incomplete last line is dropped: 250 bytes at 100 a line give 2 lines.
    const int lines = int(bytes.size() / size_t(bpl));
    if (lines <= 0)
        return Result<QImage>::failure(QStringLiteral("スキャナーから画像が届きませんでした。"));
    const bool colour = p.format == SANE_FRAME_RGB;
    if (!colour && p.format != SANE_FRAME_GRAY)
        return Result<QImage>::failure(QStringLiteral("この形式の画像には対応していません。"));
    QImage image(width, lines, colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    const int channels = colour ? 3 : 1;
    for (int y = 0; y < lines; ++y) {
        // Rows are stepped by bytes_per_line, not by the width, because a driver may pad its
        // lines.
        const unsigned char *row = bytes.data() + size_t(y) * size_t(bpl);
        for (int x = 0; x < width; ++x) {
            int sample[3] = {0, 0, 0};
            for (int c = 0; c < channels; ++c) {
                // Samples of a colour pixel lie side by side: green of pixel 2 is sample 2 * 3 + 1
                // = 7. In a 1-bit grey line, pixel 10 is in byte 1 under mask 0x20, as the
                // leftmost pixel is the highest bit.
                const int index = x * channels + c;
                if (p.depth == 1)  // 1 means black
                    sample[c] = (row[index / 8] & (0x80 >> (index % 8))) ? 0 : 255;
                else if (p.depth == 16)
                    sample[c] = row[index * 2 + 1];  // the high byte of a little-endian sample
                else
                    sample[c] = row[index];
            }
            if (colour)
                image.setPixel(x, y, qRgb(sample[0], sample[1], sample[2]));
            else
                image.scanLine(y)[x] = uchar(sample[0]);
        }
    }
    return image;
}

// The scan resolution in dots per inch, so the picture keeps its paper size; 0 when the
// device does not say.
double resolutionOf(SANE_Handle handle)
{
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    // Option 0 holds the number of options, itself included, so the search starts at 1.
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *option = sane_get_option_descriptor(handle, i);
        // The size check admits a single word only, since the value is read into one SANE_Word.
        if (!option || !option->name || std::strcmp(option->name, SANE_NAME_SCAN_RESOLUTION) != 0
            || option->size != sizeof(SANE_Word))
            continue;
        SANE_Word value = 0;
        if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
            return 0;
        // SANE_Fixed is a scaled integer, so it must be converted; an integer option already holds
        // the dpi.
        return option->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : double(value);
    }
    return 0;
}

} // namespace

Result<QList<Device>> devices()
{
    Session session;
    if (!session.ok())
        return Result<QList<Device>>::failure(QStringLiteral("スキャナーを使う準備ができません: ") + statusText(session.status()));
    return listDevices();
}

void setSelectedDevice(const QString &name)
{
    g_selected = name;
}

QString selectedDevice()
{
    return g_selected;
}

Result<QImage> acquire()
{
    Session session;
    if (!session.ok())
        return Result<QImage>::failure(QStringLiteral("スキャナーを使う準備ができません: ") + statusText(session.status()));
    QString name = g_selected;
    if (name.isEmpty()) {
        const QList<Device> found = listDevices();
        if (found.isEmpty())
            return Result<QImage>::failure(QStringLiteral("スキャナーが見つかりません"));
        name = found.first().name;
    }
    // Declared after the session, so it is destroyed first: the device is closed before sane_exit
    // on every return.
    OpenDevice device(name.toLocal8Bit());
    if (device.status() != SANE_STATUS_GOOD)
        return Result<QImage>::failure(QStringLiteral("スキャナー %1 を開けません: %2").arg(name, statusText(device.status())));
    const SANE_Status started = sane_start(device.handle());
    if (started != SANE_STATUS_GOOD)
        return Result<QImage>::failure(QStringLiteral("スキャンを始められません: ") + statusText(started));
    SANE_Parameters parameters;
    // Asked after sane_start, when the values are those of the running scan; before it they are
    // only estimates.
    const SANE_Status params = sane_get_parameters(device.handle(), &parameters);
    if (params != SANE_STATUS_GOOD)
        return Result<QImage>::failure(QStringLiteral("スキャナーの設定を読めません: ") + statusText(params));
    // Colour sent as separate red, green and blue frames is refused here, as only one frame is
    // read.
    if (!parameters.last_frame)
        return Result<QImage>::failure(QStringLiteral("この形式の画像には対応していません。"));
    std::vector<unsigned char> bytes;
    // A page of unknown length reads until the end of the frame; a hard cap keeps a faulty
    // driver from filling the memory.
    constexpr size_t kMaxBytes = size_t(512) * 1024 * 1024;
    SANE_Byte buffer[32768];
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status read = sane_read(device.handle(), buffer, sizeof buffer, &length);
        if (read == SANE_STATUS_EOF)
            break;
        if (read != SANE_STATUS_GOOD)
            return Result<QImage>::failure(QStringLiteral("スキャン中にエラーが起きました: ") + statusText(read));
        // A read may fill only part of the buffer, so just `length` bytes are taken.
        bytes.insert(bytes.end(), buffer, buffer + length);
        if (bytes.size() > kMaxBytes)
            return Result<QImage>::failure(QStringLiteral("スキャンした画像が大きすぎます。"));
    }
    Result<QImage> image = toImage(parameters, bytes);
    if (image) {
        // QImage counts dots per metre: 300 dpi becomes 300 / 0.0254, rounded to 11811. With 0 the
        // image keeps its default resolution.
        if (const double dpi = resolutionOf(device.handle()); dpi > 0) {
            image->setDotsPerMeterX(qRound(dpi / 0.0254));
            image->setDotsPerMeterY(qRound(dpi / 0.0254));
        }
    }
    return image;
}

} // namespace scanner
