#include "gridclipboard.h"

namespace widgets {

QString blockText(const QList<QStringList> &rows, const QString &rowEnd)
{
    QString text;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (QString cell : row) {
            cell.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
            cell.replace(QLatin1Char('\n'), QLatin1Char('\r'));
            cells << cell.replace(QLatin1Char('\r'), QChar(8));
        }
        text += cells.join(QLatin1Char('\t')) + rowEnd;
    }
    return text;
}

QList<QStringList> parseBlockText(const QString &text)
{
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    body.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    QStringList lines = body.split(QLatin1Char('\r'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString &line : std::as_const(lines)) {
        QStringList cells = line.split(QLatin1Char('\t'));
        for (QString &cell : cells)
            cell.replace(QChar(8), QLatin1Char('\r'));
        rows << cells;
    }
    return rows;
}

PasteFit pasteFit(int rows, int columns, int targetRows, int targetColumns)
{
    if (targetRows <= 1 && targetColumns <= 1)
        return PasteFit::Single;
    if (rows > 0 && columns > 0 && targetRows % rows == 0 && targetColumns % columns == 0)
        return PasteFit::Tiled;
    return PasteFit::Mismatch;
}

} // namespace widgets
