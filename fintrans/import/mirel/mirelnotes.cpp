// The statement notes of one net-assets-layout year of the customer-management (Mirel) import.

#include "mirelstatements.h"

#include <conversion.h>
#include <reviewdata.h>

#include <vector>

namespace fintrans {

namespace {

// A slot filled from one or more notes: the first replaces the slot's text, the others are
// appended to it; an empty or missing note changes nothing.
struct Move
{
    // Index into the Text array of ZaimuNotesTable. Slots 2, 9, 10 and 11 have no Move in the
    // lists below; the two mapping functions fill them by separate calls.
    int slot;
    // The order is the order of the joined text, and the first place is special: it is the one
    // position that replaces what the slot held.
    std::vector<qint32> notes;
};

// MapMirelNotesGen3_N takes entries 0 and 1 by index and loops from 2, so the list must keep at
// least two entries.
const std::vector<Move> &gen3Moves()
{
    static const std::vector<Move> moves = [] {
        std::vector<Move> m = {{0, {2, 3}},   {1, {6, 7}},   {3, {12, 13}}, {4, {15, 16}}, {5, {21}},
                               {6, {25, 26}}, {7, {30, 31}}, {8, {33, 34}}};
        return m;
    }();
    return moves;
}

// Slot 23 has no entry here, so the Gen3 mapping leaves whatever text it already holds.
const std::vector<Move> &gen3LaterMoves()
{
    static const std::vector<Move> moves = [] {
        std::vector<Move> m = {{12, {40, 41}}, {13, {43, 44}}, {14, {47, 48}}, {15, {50, 51}}, {16, {54, 55}},
                               {17, {57, 58}}, {18, {60, 61}}, {19, {63, 64}}, {48, {66, 67}}, {20, {70, 71}},
                               {21, {73, 74}}, {22, {76, 77}}, {24, {79, 80}}, {25, {82, 83}}, {26, {85, 86}}};
        // One note per slot: i = 0 fills slot 27 from note 89 and i = 13 fills slot 40 from note
        // 102.
        for (int i = 0; i < 14; ++i)
            m.push_back({27 + i, {89 + i}});
        const std::vector<Move> tail = {{41, {106, 107}}, {42, {109, 110}}, {43, {113, 114}}, {44, {116, 117}},
                                        {45, {119, 120}}, {46, {122, 123}}, {47, {125, 126, 127}}};
        m.insert(m.end(), tail.begin(), tail.end());
        return m;
    }();
    return moves;
}

// Slots 12 and 48 have no entry, unlike in the Gen3 list, and keep their earlier text. Each slot
// here takes a single note, so nothing is joined.
const std::vector<Move> &gen2LaterMoves()
{
    static const std::vector<Move> moves = [] {
        std::vector<Move> m;
        // Paired with slots by position: 26 goes to slot 13, 55 to slot 26. The loop count of 14
        // must match the number of codes.
        const int from13[] = {26, 29, 31, 34, 36, 38, 40, 43, 45, 47, 49, 51, 53, 55};
        for (int i = 0; i < 14; ++i)
            m.push_back({13 + i, {from13[i]}});
        for (int i = 0; i < 14; ++i)
            m.push_back({27 + i, {58 + i}});
        const int from41[] = {75, 77, 80, 82, 84, 86, 88};
        for (int i = 0; i < 7; ++i)
            m.push_back({41 + i, {from41[i]}});
        return m;
    }();
    return moves;
}

// A missing note comes back as a null string, which isEmpty() treats like an empty note. Callers
// that must tell the two apart look the row up themselves, as amountSlot does.
QString note(qint32 code)
{
    const MirelTyusyaku *n = mirelStatements().gcolKsTyusyaku.rows.ofCode(code);
    return n ? n->Tyusyaku : QString();
}

void apply(ZaimuNotesTable &table, const Move &move)
{
    QString &slot = table.Text[size_t(move.slot)];
    for (size_t i = 0; i < move.notes.size(); ++i) {
        const QString text = note(move.notes[i]);
        if (text.isEmpty())
            continue;
        // The test is on the position, not on whether something was written. For {2, 3} with note
        // 2 empty, the text of note 3 is added after the slot's existing text.
        slot = i == 0 ? text : slot + text;
    }
}

// Works on its own copy and strips U+0020 alone; full-width spaces stay.
QString trimHalfWidthSpaces(QString text)
{
    while (text.startsWith(u' '))
        text.remove(0, 1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// Slot 2: the valuation method, the text after "方法" of the first note followed by the
// further notes on lines of their own; without "方法" the further notes as they stand.
void methodRule(ZaimuNotesTable &table, qint32 first, const std::vector<qint32> &further)
{
    const QString text = note(first);
    // A missing first note also ends here with -1, since its text is empty.
    const qsizetype at = text.indexOf(QStringLiteral("方法"));
    if (at < 0) {
        Move move{2, further};
        apply(table, move);
        return;
    }
    // The 2 is the length of "方法": "評価方法 原価法" gives "原価法". The slot is overwritten at the end even
    // when nothing follows the word.
    QString slot = trimHalfWidthSpaces(text.mid(at + 2));
    for (qint32 code : further) {
        const QString more = note(code);
        if (!more.isEmpty())
            slot += QStringLiteral("\r\n") + more;
    }
    table.Text[2] = slot;
}

// Looks the row up directly rather than through note(), because a missing row and an empty text
// have different results here.
void amountSlot(ZaimuNotesTable &table, int slot, qint32 code, const QString &marker)
{
    const MirelTyusyaku *n = mirelStatements().gcolKsTyusyaku.rows.ofCode(code);
    // A missing note leaves the default; a present one always writes, also "0".
    if (n)
        table.Text[size_t(slot)] = ExtractNoteAmount(marker, n->Tyusyaku, QStringLiteral("千円"));
}

} // namespace

QString ExtractNoteAmount(const QString &marker, const QString &text, const QString &unit)
{
    const QString zero = QStringLiteral("0");
    if (marker.isEmpty() || unit.isEmpty())
        return zero;
    // The first marker and the last unit bound the amount. With marker "高：", "残高：1200千円" gives p =
    // 1, s = 3, q = 7 and so "1200". Two amounts in one text leave words between the bounds, which
    // is not numeric, and the result is "0".
    const qsizetype p = text.indexOf(marker);
    const qsizetype q = text.lastIndexOf(unit);
    if (p < 0 || q < 0)
        return zero;
    const qsizetype s = p + marker.size();
    // At least one character between marker and unit (a one-digit amount is an amount).
    if (s >= q)
        return zero;
    const QString amount = trimHalfWidthSpaces(text.mid(s, q - s));
    return !amount.isEmpty() && vb::IsNumeric(amount) ? amount : zero;
}

bool MapMirelNotesGen3_N(int year)
{
    // Checked before the table is touched, so a False result leaves all slots of the year
    // unchanged.
    if (year < 0 || year > 4 || mirelStatements().gcolKsTyusyaku.rows.Count() == 0)
        return false;
    ZaimuNotesTable &table = reviewData().gtZaimuNotesTable[size_t(year)];
    apply(table, gen3Moves()[0]);
    apply(table, gen3Moves()[1]);
    methodRule(table, 8, {9, 10});
    for (size_t i = 2; i < gen3Moves().size(); ++i)
        apply(table, gen3Moves()[i]);
    // No note supplies slot 9; it is set to "0" on each successful run.
    table.Text[9] = QStringLiteral("0");
    amountSlot(table, 10, 38, QStringLiteral("高："));
    amountSlot(table, 11, 39, QStringLiteral("高："));
    for (const Move &move : gen3LaterMoves())
        apply(table, move);
    return true;
}

bool MapMirelNotesGen2_N(int year)
{
    if (year < 0 || year > 4 || mirelStatements().gcolKsTyusyaku.rows.Count() == 0)
        return false;
    ZaimuNotesTable &table = reviewData().gtZaimuNotesTable[size_t(year)];
    apply(table, {0, {2}});
    apply(table, {1, {5}});
    methodRule(table, 6, {7});
    // Slots 3 to 8 in order: note 9 goes to slot 3, note 21 to slot 8.
    const int from3[] = {9, 11, 13, 15, 19, 21};
    for (int i = 0; i < 6; ++i)
        apply(table, {3 + i, {from3[i]}});
    table.Text[9] = QStringLiteral("0");
    // The marker has no colon here, so the number must follow "高" directly, apart from half-width
    // spaces; "高：5千円" would leave "：5" and give "0".
    amountSlot(table, 10, 23, QStringLiteral("高"));
    amountSlot(table, 11, 24, QStringLiteral("高"));
    for (const Move &move : gen2LaterMoves())
        apply(table, move);
    return true;
}

} // namespace fintrans
