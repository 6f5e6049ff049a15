// The statement notes of one old-layout year of the customer-management (Mirel) import.

#include "mirelold.h"
#include "mirelstatements.h"

#include <format.h>
#include <reviewdata.h>
#include <sjis.h>

namespace fintrans {

namespace {

// One cell filled from a note: table (1-5), row, column, note code.
struct Move
{
    // Selects the table in cell(), where any value outside 1 to 4 ends up in table 5.
    int table;
    int row;
    int column;
    qint32 note;
};

// Row r of table t from two notes, column 0 before column 1.
constexpr Move m0(int t, int r, qint32 note) { return {t, r, 0, note}; }
constexpr Move m1(int t, int r, qint32 note) { return {t, r, 1, note}; }

// Rows 0 to 10 of table 1, whose note codes are the same in both numberings; this is why they can
// be applied before note 35 is examined.
const Move kCommon[] = {
    m0(1, 0, 3),   m1(1, 0, 4),   m0(1, 1, 6),   m1(1, 1, 7),   m0(1, 2, 9),   m1(1, 2, 10),
    m0(1, 3, 12),  m1(1, 3, 13),  m0(1, 4, 15),  m1(1, 4, 16),  m0(1, 5, 18),  m1(1, 5, 19),
    m0(1, 6, 21),  m1(1, 6, 22),  m0(1, 7, 24),  m1(1, 7, 25),  m0(1, 8, 27),  m1(1, 8, 28),
    m0(1, 9, 30),  m1(1, 9, 31),  m0(1, 10, 33), m1(1, 10, 34),
};
// Rows 15 to 17 of table 1 and row 6 of table 2 have no note here, so they keep their defaults,
// apart from the amount of account 102 in row 15.
const Move kNumberingA[] = {
    m0(1, 11, 36),  m1(1, 11, 37),  m0(1, 12, 39),  m1(1, 12, 40),  m0(1, 13, 42),  m1(1, 13, 43),
    m0(1, 14, 45),  m1(1, 14, 46),  m0(1, 23, 48),  m1(1, 23, 49),  m0(1, 19, 52),  m1(1, 19, 53),
    m0(1, 20, 55),  m1(1, 20, 56),  m0(1, 21, 58),  m1(1, 21, 59),  m0(1, 22, 61),  m1(1, 22, 62),
    m0(1, 18, 65),  m1(1, 18, 66),  m0(2, 0, 102),  m1(2, 0, 103),  m0(2, 1, 105),  m1(2, 1, 106),
    m0(2, 2, 108),  m1(2, 2, 109),  m0(2, 3, 111),  m1(2, 3, 112),  m0(2, 4, 114),  m1(2, 4, 115),
    m0(2, 5, 117),  m1(2, 5, 118),  m0(3, 0, 202),  m1(3, 0, 203),
};
// Codes for rows 11 to 14 and 23 are one higher than in the other list, for example 37 instead of
// 36 for row 11. Rows 19 to 22 have no note and keep their defaults.
const Move kNumberingB[] = {
    m0(1, 11, 37),  m1(1, 11, 38),  m0(1, 12, 40),  m1(1, 12, 41),  m0(1, 13, 43),  m1(1, 13, 44),
    m0(1, 14, 46),  m1(1, 14, 47),  m0(1, 23, 49),  m1(1, 23, 50),  m0(1, 16, 53),  m1(1, 16, 54),
    m0(1, 17, 56),  m1(1, 17, 57),  m0(1, 18, 60),  m0(2, 0, 102),  m1(2, 0, 103),  m0(2, 1, 105),
    m1(2, 1, 106),  m0(2, 2, 108),  m1(2, 2, 109),  m0(2, 3, 111),  m1(2, 3, 112),  m0(2, 4, 114),
    m1(2, 4, 115),  m0(2, 5, 117),  m1(2, 5, 118),  m0(2, 6, 120),  m1(2, 6, 121),  m0(3, 0, 202),
    m1(3, 0, 203),
};

QString &cell(ZaimuNotes &n, int table, int row, int column)
{
    switch (table) {
    case 1:
        return n.Notes1(row, column);
    case 2:
        return n.Notes2(row, column);
    case 3:
        return n.Notes3(row, column);
    case 4:
        return n.Notes4(row, column);
    default:
        return n.Notes5(row, column);
    }
}

ZaimuNotes defaults()
{
    const QString none = QStringLiteral("該当なし");
    const QString omitted = QStringLiteral("記載省略");
    ZaimuNotes n;
    n.Notes1(0, 0) = QStringLiteral("消費税抜処理");
    // Column 0 of rows 1 to 22; row 23 gets no default text here and is filled from its note, if
    // there is one.
    for (int r = 1; r <= 22; ++r)
        n.Notes1(r, 0) = (r == 10 || r == 14) ? omitted : none;
    // Must follow the loop above, which has just put "該当なし" into column 0 of row 15.
    for (int c = 0; c < 3; ++c)
        n.Notes1(15, c) = QStringLiteral("0");
    for (int r = 0; r <= 6; ++r)
        n.Notes2(r, 0) = r == 5 ? omitted : none;
    n.Notes3(0, 0) = none;
    n.Notes4(0, 0) = QStringLiteral("消費税抜処理");
    n.Notes5(0, 0) = none;
    return n;
}

// The system's text comparison: width and letter case do not count.
QString folded(const QString &text)
{
    // Both sides of a comparison have to pass through here, or a full-width digit would differ
    // from its half-width form.
    return sjis::toNarrow(text).toCaseFolded();
}

} // namespace

bool MapMirelNotesOld(int year)
{
    // An invalid year touches nothing, while an empty source further down also returns False but
    // has already replaced the year's notes with the defaults.
    if (year < 0 || year > 4)
        return false;
    ZaimuNotes &notes = reviewData().gtZaimuNotes[size_t(year)];
    notes = defaults();
    MirelTyusyakus &source = mirelStatements().gcolKsTyusyaku;
    if (source.rows.Count() == 0)
        return false;

    // A missing note leaves its cell as it was; an empty one empties it.
    const auto apply = [&](const Move &m) {
        // Assigns the text without testing it, so an empty note also wipes out a default such as
        // "該当なし".
        if (const MirelTyusyaku *t = source.rows.ofCode(m.note))
            cell(notes, m.table, m.row, m.column) = t->Tyusyaku;
    };
    for (const Move &m : kCommon)
        apply(m);

    // A missing note 35 counts as the older numbering.
    static const QString kNumberingAText =
        folded(QStringLiteral("12．商法第290条第1項第4号に規定する超過額及び同項第6号に規定する合計額。"));
    const MirelTyusyaku *n35 = source.rows.ofCode(35);
    // The whole text must match after folding. Any other text in note 35, even an empty one,
    // selects the second numbering.
    const bool numberingA = !n35 || folded(n35->Tyusyaku) == kNumberingAText;
    if (numberingA) {
        for (const Move &m : kNumberingA)
            apply(m);
    } else {
        for (const Move &m : kNumberingB)
            apply(m);
        // This numbering has just note 60 for row 18, which goes to column 0, so column 1 is
        // emptied.
        notes.Notes1(18, 1) = QString();
    }

    // Runs after the notes and replaces the default "0" in column 1 of row 15; a value of 1234567
    // is written as "1,234,567". Without account 102 the "0" stays.
    if (const MirelZaihyo *r = mirelStatements().gcolKsZaihyo.rows.ofCode(102))
        notes.Notes1(15, 1) = vb::Format(vb::Variant(r->Value), "#,###");
    // Has to come after the common notes, since notes 3 and 4 fill these two cells; copied
    // earlier, table 4 would get the default text.
    notes.Notes4(0, 0) = notes.Notes1(0, 0);
    notes.Notes4(0, 1) = notes.Notes1(0, 1);
    return true;
}

} // namespace fintrans
