#ifndef FINTRANS_STATEMENTS_ZAIMUCELLENTRY_H
#define FINTRANS_STATEMENTS_ZAIMUCELLENTRY_H

// Cell entry of the statement entry window: the check of a committed cell, the store
// procedures that write the typed text into the statement records (and keep the totals
// following), and the display of the category afterwards. Headless: the window feeds it the
// committed text and shows what it answers.

#include <QString>

namespace fintrans {

class SheetGrid;
class ZaimuDetailsSession;
class ZaimuSheets;

// What became of a committed cell.
struct CellEntryResult final
{
    // The editor stays open (nothing stored): an empty name, or a refused number.
    bool cancel = false;
    // The message shown for a refused number (empty otherwise).
    QString message;
    // The text the cell shows after the commit (before the display runs).
    QString cellText;
};

class ZaimuCellEntry final
{
public:
    ZaimuCellEntry(ZaimuDetailsSession &session, SheetGrid &grid, ZaimuSheets &sheets);

    // Checks the text committed into (row, column) of the current sheet; unless refused,
    // stores it through the category's store procedure and runs the category's display.
    // A refusal changes nothing and answers what is said of it, which the window says at the cell.
    CellEntryResult ValidateEdit(int row, int column, const QString &editText);
    // What is said of a number the cell refuses (a rate over 100, a share over its amount, sen of
    // three digits); empty when the text is taken.
    QString refusal(int row, int column, const QString &editText) const;

    // After a destination of KanGen6 was committed on `row`: a destination that the row does
    // not take by its first character becomes 経費, on screen and in the allocation record.
    // True when it was corrected.
    bool correctDestination(int row);

    // The store procedures, by statement family; a sheet of another family is handed on.
    void SetTaiCell(const QString &text, int row, int column);
    void SetKTaiCell(const QString &text, int row, int column);
    void SetSonCell(const QString &text, int row, int column);
    void SetKSonCell(const QString &text, int row, int column);
    void SetKanGenCell(const QString &text, int row, int column);
    void SetKengyoCell(const QString &text, int row, int column);
    void SetRiekiCell(const QString &text, int row, int column);

private:
    enum class Stored { NoTable, Nothing, Line, Name, Entry, Summed };
    void storeByCategory(const QString &text, int row, int column);
    Stored storeTable(const QString &key, const QString &text, int row, int column);
    bool storeKoShisan1(const QString &text, int row, int column);
    void storeKanGen6(const QString &text, int row, int column);
    QString toYen(const QString &text) const;
    bool autoTotals() const;

    ZaimuDetailsSession &m_session;
    SheetGrid &m_grid;
    ZaimuSheets &m_sheets;
};

} // namespace fintrans

#endif
