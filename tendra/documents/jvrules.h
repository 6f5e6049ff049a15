#pragma once

// Rules of the joint-venture survey (様式5 共同企業体等調書) without widgets. Sheet s: 0 その1
// (members ① to ⑤ and "⑥or計"), 1 その2 (⑦ to ⑪ and 計). Member m 0-5, m 5 the sixth
// column. Categories c 0-4 in the order of their grid columns: １級, 講習受講, 基幹, ２級, その他.
// Figures are held as text and summed in 64 bits; a computed 0 is stored as the empty text.

#include <QString>

#include <array>

struct JointVenture;
struct JointVentureTradeRow;
struct JointVentureTotalRow;

namespace jv {

inline constexpr int kTrades = 28;
inline constexpr int kCategories = 5;

// A stored figure: empty or no number gives 0; a fraction rounds half to even.
qint64 figureOf(const QString &text);
// A computed figure as stored: 0 is the empty text.
QString figureText(qint64 value);

std::array<QString, 6> &category(JointVentureTradeRow &row, int c);
// Business figure f 0-3: 自己資本額, 利益額, 経営状況, その他の評価項目.
std::array<QString, 6> &businessFigure(JointVentureTotalRow &row, int f);

// Staff grid (rows 1-32, columns 1-33 as on the form): the category and member of a column
// 2-31, or false for another column.
bool memberOfColumn(int column, int *c, int *m);
// What a staff cell holds after entry: empty for no number, else the rounded number cut to
// 9999999 in the sixth columns and column 32, to 99999 in the member columns.
QString staffCellValue(int column, const QString &text);

// Whether the sixth column of その1 is the total (the option in TradeRows(0, 0).Spare(0)).
bool useAsKei(const JointVenture &jv);
void setUseAsKei(JointVenture &jv, bool ticked);

// Stores an entered staff cell of sheet s (row 4-32, column 2-32) and recomputes what depends
// on it: the column total, the category and row totals of the trade, the 合計 row.
void storeStaffCell(JointVenture &jv, int sheet, int row, int column, const QString &value);
// Stores a business entry (row 1-4 with column 2-7, or row 7 with column 1) and recomputes the
// 計 of that figure.
void storeBusinessCell(JointVenture &jv, int sheet, int row, int column, const QString &text);

// The recalculation after the option changed (clearFirst: the sixth column of その1, its 合計
// cells and the sixth business figures are emptied first) or after the review-data import.
void recalculate(JointVenture &jv, int staffSheet, bool clearFirst);

} // namespace jv
