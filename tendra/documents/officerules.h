#pragma once

// Rules of the business office list (様式4 営業所一覧表) without widgets: what a cell of the
// office list stores, the office row commands within 1 to 99 offices, and the captions of the
// licensed-trade grid.

#include <QList>
#include <QString>

struct Office;
struct OfficeList;

namespace office {

inline constexpr int kMaxOffices = 99;

// Column 1-12 of the office list: the text a cell stores (and shows) after the cell rule.
// Limits of input and store are the same, counted in CP932 bytes.
QString cellValue(int column, const QString &text);
// The byte limit of a column (0: none).
int columnBytes(int column);
// The office field of a column.
QString *officeField(Office &office, int column);

// Row commands. Each keeps OfficeList::Count equal to the number of offices and returns how
// many offices it added or removed. A block is cut so that the list keeps 1 to 99 offices;
// removing every office leaves one empty office.
int addOffices(OfficeList &list, QList<Office> &offices, int count);
int insertOffices(OfficeList &list, QList<Office> &offices, int first, int count);
int deleteOffices(OfficeList &list, QList<Office> &offices, int first, int count);

// The question before offices first to last (1-based) are deleted.
QString deleteQuestion(int first, int last);

// The caption of trade j (0-27) in the licensed-trade grid: its distinguishing character(s).
QString tradeInitial(int trade);
// The status-bar hint of a cell: office list (page 0, columns 1-12) or licensed trades
// (page 1, rows and columns of that grid).
QString hint(int page, int row, int column);

} // namespace office
