/*
 * Translates group and number pairs through small tables of value ranges. The two Remap functions
 * choose the steps by source version, convert the group first, and let the new group pick the
 * number table of the later steps. One `unmapped` flag runs through the steps of a call; once
 * raised it overrides whatever they returned. Results are gathered in locals and written to the
 * caller's references at the end, so the steps see the file's original values.
 */
#include "remap.h"

#include <climits>
#include <initializer_list>

namespace design {

namespace {

// One row of a translation table: the values from..to are kept, shifted, set to one value or
// have no counterpart. A value no row covers is kept.
struct Rule
{
    enum Op { Same, Shift, Set, Unmapped };
    qint32 from;
    qint32 to;
    Op op;
    // The offset of a Shift or the result of a Set; Same and Unmapped don't read it.
    qint32 value = 0;
};

// Upper bound of open-ended rows.
constexpr qint32 kMax = INT_MAX;

Rule same(qint32 from, qint32 to) { return {from, to, Rule::Same}; }
Rule shift(qint32 from, qint32 to, qint32 by) { return {from, to, Rule::Shift, by}; }
Rule set(qint32 from, qint32 to, qint32 value) { return {from, to, Rule::Set, value}; }
Rule one(qint32 at, qint32 value) { return {at, at, Rule::Set, value}; }
Rule none(qint32 from, qint32 to) { return {from, to, Rule::Unmapped}; }

// Rows are tried in order and the first whose inclusive range holds the value decides. Each row
// tests the original value, so a shifted result never meets a second row. The 0 returned for
// Unmapped is a filler; the flag is what tells it from a real 0.
qint32 apply(std::initializer_list<Rule> rules, qint32 value, bool &unmapped)
{
    for (const Rule &rule : rules) {
        if (value < rule.from || value > rule.to)
            continue;
        switch (rule.op) {
        case Rule::Same:
            return value;
        case Rule::Shift:
            return value + rule.value;
        case Rule::Set:
            return rule.value;
        case Rule::Unmapped:
            unmapped = true;
            return 0;
        }
    }
    return value;
}

// For tables without Unmapped rows, where there is no flag to report.
qint32 apply(std::initializer_list<Rule> rules, qint32 value)
{
    bool ignored = false;
    return apply(rules, value, ignored);
}

} // namespace

// A rotation: 16, 17 and 18 become 17, 18 and 19, and 19 becomes 16.
qint32 ConvDataGroup80(qint32 group)
{
    return apply({shift(16, 18, 1), one(19, 16)}, group);
}

// Expects the group already converted by ConvDataGroup80. Inside groups 12 to 19 the number 158
// moves to 149 and 149 to 157 move up by one, so (19, 158) ends as (16, 149).
qint32 ConvDataNo80(qint32 group, qint32 number)
{
    if (group < 12 || group > 19)
        return number;
    return apply({shift(149, 157, 1), one(158, 149)}, number);
}

// 9 is in no row and stays, so the result is never 3 or 10.
qint32 ConvDataGroup50(qint32 group, bool &unmapped)
{
    return apply({shift(3, 7, 1), none(8, 8), shift(10, 22, 1)}, group, unmapped);
}

// `group` is the result of ConvDataGroup50, not the file's group. A `none` row sends the whole
// reference to the fallback, while a `set` row to 0 keeps the group: from version 2, (3, 100)
// becomes (23, 0) but (3, 200) becomes (4, 0).
qint32 ConvDataNo50(qint32 group, qint32 number, bool &unmapped)
{
    switch (group) {
    case 0:
        // The offsets change wherever numbers were dropped or added: 71 gives 47, but 72 gives 50.
        return apply({none(0, 0), one(1, 0), none(2, 4), one(5, 1), none(6, 7), one(8, 2), none(9, 15),
                      shift(16, 32, -13), none(33, 34), shift(35, 38, -15), none(39, 40), shift(41, 42, -17),
                      none(43, 43), shift(44, 46, -18), none(47, 47), shift(48, 55, -19), none(56, 60),
                      shift(61, 71, -24), shift(72, 73, -22), none(74, 75), shift(76, 81, -15), none(82, 102)},
                     number, unmapped);
    case 3:
    case 10:
        return 0;
    case 4:
        return apply({same(0, 19), one(20, 22), same(21, 21), shift(22, 23, 1), one(24, 26), same(25, 25),
                      one(26, 28), same(27, 27), shift(28, 29, 1), one(30, 33), same(31, 32), one(33, 35),
                      same(34, 34), shift(35, 36, 1), one(37, 39), same(38, 38), one(39, 41), same(40, 40),
                      none(41, 41), same(42, 43), one(44, 46), shift(45, 46, -1), one(47, 0), none(48, 118),
                      shift(119, 126, -72), one(127, 48), none(128, 158), shift(159, 160, -104),
                      set(161, kMax, 0)},
                     number, unmapped);
    case 6:
        return apply({none(0, 21), shift(22, 32, -22), none(33, 33), shift(34, 38, -23), set(39, kMax, 0)},
                     number, unmapped);
    case 21:
        return apply({same(0, 20), one(21, 56), shift(22, 23, -1), shift(24, 33, -3), shift(34, 35, -4),
                      shift(36, 53, -5)},
                     number, unmapped);
    case 22:
        return apply({shift(7, 19, 1)}, number, unmapped);
    default:
        return group >= 24 ? 0 : number;
    }
}

// Here `group` is the file's own group, before ConvDataGroup50. The result is a 5.0 number that
// still has to pass through ConvDataNo50.
qint32 ConvDataNo40(qint32 group, qint32 number)
{
    if (group >= 21)
        return 0;
    switch (group) {
    case 0:
        return apply({same(0, 81), shift(82, 91, 30), set(92, kMax, 0)}, number);
    case 3:
        // The range ends 13 below the maximum so that the addition cannot overflow. With the 5.0
        // step after it, (3, 20) goes to number 33 and then to (4, 35).
        return apply({same(0, 19), shift(20, kMax - 13, 13)}, number);
    case 10: case 11: case 12: case 13: case 14: case 15: case 16:
        return apply({same(0, 12), one(13, 18), one(14, 20), one(15, 22), one(16, 15), one(17, 13),
                      shift(18, 21, 4), one(22, 32), one(23, 34), one(24, 36), one(25, 29), one(26, 27),
                      shift(27, 50, 10), one(51, 66), one(52, 68), one(53, 70), one(54, 63), one(55, 61),
                      shift(56, 60, 15), one(61, 81), one(62, 83), one(63, 85), one(64, 78), one(65, 76),
                      shift(66, 70, 20), one(71, 96), one(72, 98), one(73, 100), one(74, 93), one(75, 91),
                      shift(76, 80, 25), one(81, 111), one(82, 113), one(83, 115), one(84, 108), one(85, 106),
                      shift(86, 90, 30), one(91, 126), one(92, 128), one(93, 130), one(94, 123), one(95, 121),
                      shift(96, 102, 35), one(103, 141), one(104, 143), shift(105, 119, 40), set(120, kMax, 0)},
                     number);
    case 18:
        // Even 0 moves here, to 1; the same holds for group 19.
        return apply({shift(0, 11, 1), one(12, 14), shift(13, 14, 7), one(15, 23), one(16, 22), one(17, 25),
                      one(18, 24), shift(19, 23, 14), one(24, 39), one(25, 38), shift(26, 35, 15),
                      set(36, kMax, 0)},
                     number);
    case 19:
        return apply({shift(0, 15, 1), shift(16, 18, 2), set(19, kMax, 0)}, number);
    default:
        return number;
    }
}

// Groups from 14 up become 0 without being flagged, so their numbers are then read by the group 0
// table.
qint32 ConvCheckGroup40(qint32 group)
{
    return apply({same(0, 6), one(7, 8), shift(8, 13, 2), set(14, kMax, 0)}, group);
}

qint32 ConvCheckGroup50(qint32 group, bool &unmapped)
{
    return apply({one(2, 3), none(3, 3)}, group, unmapped);
}

// `group` is the converted group: case 3 serves the references that came from group 2. For example
// (2, 110) becomes (3, 32).
qint32 ConvCheckNo50(qint32 group, qint32 number, bool &unmapped)
{
    switch (group) {
    case 0:
        return apply({same(0, 2), none(3, 6), shift(7, 9, -4), none(10, 15), set(16, kMax, 0)}, number, unmapped);
    case 3:
        return apply({none(0, 21), shift(22, 49, -22), none(50, 105), shift(106, 133, -78), set(134, kMax, 0)},
                     number, unmapped);
    default:
        return number;
    }
}

// The group step must come before the number step, which takes its result. If the group has no
// counterpart, the number step still runs on group 0, but its result is dropped because the flag
// stays up.
void RemapDataReference(qint32 &group, qint32 &number, int version)
{
    bool unmapped = false;
    qint32 newGroup = 0;
    qint32 newNumber = 0;
    switch (version) {
    case 5:
        return;
    case 4:
        newGroup = ConvDataGroup80(group);
        newNumber = ConvDataNo80(newGroup, number);
        break;
    case 2:
        newGroup = ConvDataGroup50(group, unmapped);
        newNumber = ConvDataNo50(newGroup, number, unmapped);
        break;
    // ConvDataNo40 must get the old group and ConvDataNo50 the new one; swapping them would select
    // the wrong tables.
    case 1: {
        // A 4.0 file numbers its groups as 5.0 does; only the numbers inside them moved.
        const qint32 intermediate = ConvDataNo40(group, number);
        newGroup = ConvDataGroup50(group, unmapped);
        newNumber = ConvDataNo50(newGroup, intermediate, unmapped);
        break;
    }
    default:
        break;
    }
    if (unmapped) {
        group = 23;
        number = 0;
    } else {
        group = newGroup;
        number = newNumber;
    }
}

void RemapCheckReference(qint32 &group, qint32 &number, int version)
{
    bool unmapped = false;
    qint32 newGroup = 0;
    qint32 newNumber = 0;
    switch (version) {
    case 3:
        return;
    case 2:
        newGroup = ConvCheckGroup50(group, unmapped);
        newNumber = ConvCheckNo50(newGroup, number, unmapped);
        break;
    case 1:
        // Only the group needs a 4.0 step; the number goes straight to the 5.0 table.
        newGroup = ConvCheckGroup50(ConvCheckGroup40(group), unmapped);
        newNumber = ConvCheckNo50(newGroup, number, unmapped);
        break;
    default:
        break;
    }
    if (unmapped) {
        group = 0;
        number = 0;
    } else {
        group = newGroup;
        number = newNumber;
    }
}

} // namespace design
