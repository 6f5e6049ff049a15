/*
 * Converts and limits what the options dialog shows and stores, and moves the item names between
 * the program state and the dialog's four lists. itemNamesOf and applyItemNames are mirror images:
 * they share the roster index tables, so a name goes back to the slot it came from as long as the
 * lists keep their order.
 */
#include "optionvalues.h"

#include "applicationstate.h"

#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <algorithm>

double marginMillimetres(const QString &text)
{
    return std::clamp(vb::Val(text), -90.0, 90.0);
}

double moveStepMillimetres(const QString &text)
{
    // Text without a number reads as 0 and is raised to 0.1, so a step is never zero.
    return std::clamp(vb::Val(text), 0.1, 99.9);
}

QString millimetreText(double twips, const char *pattern)
{
    // 567 twips are 10 mm, shown as "10.00" with the pattern "0.00".
    return vb::Format(vb::Variant(twips / kTwipsPerMillimetre), pattern);
}

TwoUpOffsets twoUpPreset(qint32 orientation, qint32 paperWidth, qint32 paperHeight)
{
    // Any orientation other than 0 counts as landscape. The offset keeps the unit of the paper
    // size passed in.
    if (orientation != 0)
        return {0, double(paperHeight)};
    return {double(paperWidth), 0};
}

namespace {

// Positions in the roster list of the class names 3, 0, 1, 2 and the free columns 9, 0 ... 8.
constexpr int kRosterClass[] = {3, 0, 1, 2};
constexpr int kRosterOther[] = {9, 0, 1, 2, 3, 4, 5, 6, 7, 8};

} // namespace

ItemNameLists itemNamesOf(const ApplicationState &state)
{
    ItemNameLists lists;
    for (int i = 0; i <= 9; ++i)
        lists[0].append(state.gtApplicationForm.OtherNames[i]);
    for (const QString &name : state.gtOfficeList.OtherNames)
        lists[1].append(name);
    for (const QString &name : state.gtChangeNotice.OtherNames)
        lists[2].append(name);
    for (const int index : kRosterClass)
        lists[3].append(state.gstrRosterClassNames[index]);
    for (const int index : kRosterOther)
        lists[3].append(state.gstrRosterOtherNames[index]);
    return lists;
}

void applyItemNames(ApplicationState &state, const ItemNameLists &names)
{
    // A list that is too short leaves the remaining names in the state as they were; extra entries
    // are ignored.
    for (int i = 0; i <= 9 && i < names[0].size(); ++i)
        state.gtApplicationForm.OtherNames[i] = names[0][i];
    for (int i = 0; i < 3 && i < names[1].size(); ++i)
        state.gtOfficeList.OtherNames[i] = names[1][i];
    for (int i = 0; i < 2 && i < names[2].size(); ++i)
        state.gtChangeNotice.OtherNames[i] = names[2][i];
    // The position runs on through both roster loops: entry 0 goes to class name 3, entry 4 to
    // free column 9 and entry 5 to free column 0.
    int position = 0;
    for (const int index : kRosterClass) {
        if (position < names[3].size())
            state.gstrRosterClassNames[index] = names[3][position];
        ++position;
    }
    for (const int index : kRosterOther) {
        if (position < names[3].size())
            state.gstrRosterOtherNames[index] = names[3][position];
        ++position;
    }
}

QString cutItemName(const QString &text)
{
    // Counts UTF-16 units; a shorter text comes back unchanged.
    return text.left(kItemNameCharacters);
}
