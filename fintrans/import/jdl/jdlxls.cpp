// The .xls backend over libfreexl, which reads BIFF8 cell values (texts already in UTF-8).
//
// libfreexl trusts the records of the file: a damaged workbook can make it read or free memory
// it does not own, or never finish. It therefore runs in a child process of its own, which
// reads the workbook and hands the cells back over a pipe. A child that crashes, hangs or fails
// leaves the program untouched, and the workbook is reported as damaged.

#include "jdlworkbook.h"
#include "jdlxlscheck.h"

#include <conversion.h>

#include <freexl.h>

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Set by the sanitizer runtimes only (a crash reporter's hook); absent in a plain build.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace fintrans::jdl {

namespace {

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

// How long the child may take over one workbook.
constexpr int kChildSeconds = 120;

// Reads the workbook with libfreexl in this process (the child's part).
Result<Workbook> readWithLibrary(const QString &path)
{
    using R = Result<Workbook>;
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

QByteArray serialised(const Result<Workbook> &read)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << read.ok();
    if (!read.ok()) {
        out << read.error();
        return bytes;
    }
    out << read.value().sheetNames << qint32(read.value().sheets.size());
    for (const WorkbookSheet &sheet : read.value().sheets)
        out << sheet.cells();
    return bytes;
}

Result<Workbook> deserialised(const QByteArray &bytes, const QString &path)
{
    using R = Result<Workbook>;
    QDataStream in(bytes);
    bool ok = false;
    in >> ok;
    if (!ok) {
        QString error;
        in >> error;
        return R::failure(in.status() == QDataStream::Ok ? error
                                                         : QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    }
    Workbook workbook;
    qint32 count = 0;
    in >> workbook.sheetNames >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QHash<quint64, QString> cells;
        in >> cells;
        WorkbookSheet sheet;
        sheet.setCells(cells);
        workbook.sheets.append(sheet);
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || workbook.sheets.size() != workbook.sheetNames.size())
        return R::failure(QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    return workbook;
}

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += n;
    }
}

} // namespace

Result<Workbook> readXlsWorkbook(const QString &path)
{
    using R = Result<Workbook>;
    const R damaged = R::failure(QStringLiteral("%1 is a damaged .xls workbook").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !isSafeForXlsLibrary(file.readAll()))
        return damaged;
    file.close();

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return R::failure(QStringLiteral("%1 cannot be read: no pipe to the reader").arg(path));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return R::failure(QStringLiteral("%1 cannot be read: no reader process").arg(path));
    }
    if (child == 0) {
        // The reader dies of its own faults: no handler or hook of the parent's (a crash
        // reporter's, say) runs here and takes the fault for one of the parent's.
        for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
            ::signal(signal, SIG_DFL);
        if (__sanitizer_set_death_callback)
            __sanitizer_set_death_callback(nullptr);
        ::close(fds[0]);
        writeAll(fds[1], serialised(readWithLibrary(path)));
        ::close(fds[1]);
        ::_exit(0);   // no exit handlers: they belong to the parent
    }
    ::close(fds[1]);

    QByteArray bytes;
    bool timedOut = false;
    const QDeadlineTimer deadline{std::chrono::seconds{kChildSeconds}};
    for (;;) {
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[65536];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, qsizetype(n));
    }
    ::close(fds[0]);
    if (timedOut)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return damaged;
    return deserialised(bytes, path);
}

} // namespace fintrans::jdl
