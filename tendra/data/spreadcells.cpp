#include "spreadcells.h"

SpreadOptions &gtSpreadOptions()
{
    static SpreadOptions options;
    return options;
}

QList<QStringList> &gstrSpreadCells()
{
    static QList<QStringList> cells;
    return cells;
}

void ResetSpreadCells()
{
    const SpreadOptions &options = gtSpreadOptions();
    QStringList column;
    column.resize(qMax(options.Rows, 0));
    gstrSpreadCells() = QList<QStringList>(qMax(options.Cols, 0), column);
}
