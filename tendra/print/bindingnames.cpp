#include "bindingnames.h"

#include "printedstate.h"

#include <applicationstate.h>
#include <resstrings.h>

namespace {

constexpr int kDataGroupNames = 4500;
constexpr int kCheckGroupNames = 8000;
constexpr int kMainShNoNames = 4050;

constexpr int kLastDataNumbers[] = {79, 277, 463, 26, 57, 15, 15, 960, 960, 163, 6, 169, 169, 169,
                                    169, 169, 169, 169, 169, 169, 21, 75, 20, -1};
constexpr int kLastCheckNumbers[] = {5, 667, 2, 56, 10, 15, 15, 15, 15, 15, 15, 15, 15, 15, 0, 7, 100};

// Where the names of a group's data numbers start in the string table.
int dataNumberBase(int shNo)
{
    static const int kBases[] = {4800, 5100, 13000, 13500, 5400, 5600, 5650, 5700, 6400, 7500, 7900, 7700, 7700,
                                 7700, 7700, 7700, 7700, 7700, 7700, 7700, 14000, 9600, 9700};
    return shNo >= 0 && shNo <= 22 ? kBases[shNo] : -1;
}

int checkNumberBase(int shNo)
{
    // The change-notice group 4 has no names of its own.
    static const int kBases[] = {8100, 8200, 8150, 8900, -1, 9200, 9200, 9200, 9200,
                                 9200, 9200, 9200, 9200, 9200, 14250, 9300, 14700};
    return shNo >= 0 && shNo <= 16 ? kBases[shNo] : -1;
}

} // namespace

int LastDataNumber(int shNo)
{
    return shNo >= 0 && shNo <= 23 ? kLastDataNumbers[shNo] : -1;
}

int LastCheckNumber(int shNo)
{
    return shNo >= 0 && shNo <= 16 ? kLastCheckNumbers[shNo] : -1;
}

QString DataGroupName(int shNo)
{
    return shNo >= 0 && shNo <= 23 ? LoadResString(kDataGroupNames + shNo) : QString();
}

QString CheckGroupName(int shNo)
{
    return shNo >= 0 && shNo <= 16 ? LoadResString(kCheckGroupNames + shNo) : QString();
}

QString MainShNoName(int mainShNo)
{
    return mainShNo >= 0 && mainShNo <= 13 ? LoadResString(kMainShNoNames + mainShNo) : QString();
}

QString DataNumberName(int shNo, int DtNo)
{
    if (DtNo < 0 || DtNo > LastDataNumber(shNo))
        return QString();
    if (shNo == 0 && DtNo >= 67 && DtNo <= 76)
        return printedState().gtApplicationForm.OtherNames[DtNo - 67];  // the form's own captions
    // The trade lists and the certificate date's era were added after the captions' range.
    if (shNo == 0 && DtNo >= 77)
        return LoadResString(4867 + DtNo - 77);
    // The joint-venture groups grew past their first range; the later numbers sit elsewhere.
    if (shNo == 7 && DtNo >= 613)
        return LoadResString(18000 + DtNo - 613);
    if (shNo == 8 && DtNo >= 613)
        return LoadResString(18400 + DtNo - 613);
    return LoadResString(dataNumberBase(shNo) + DtNo);
}

QString CheckNumberName(int shNo, int DtNo)
{
    const int base = checkNumberBase(shNo);
    if (base < 0 || DtNo < 0 || DtNo > LastCheckNumber(shNo))
        return QString();
    if (shNo == 3 && DtNo == 56)
        return QString();  // the office's first free column: a check the designer does not list
    return LoadResString(base + DtNo);
}
