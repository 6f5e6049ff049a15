// The check groups' tests, but the licence checks, which live with the company group.

#include "datagroups.h"
#include "printedstate.h"

#include <applicationstate.h>
#include <vbstrings.h>

// Numbers 0-2 pick a Kind mark and 3-5 a Foreign mark, so 4 reads Foreign[1]. As in the other
// checks here, a number without a mark answers false.
bool GetApplicationCheck(int DtNo)
{
    const ApplicationForm &form = printedState().gtApplicationForm;
    if (DtNo >= 0 && DtNo <= 2)
        return form.Kind[DtNo];
    if (DtNo >= 3 && DtNo <= 5)
        return form.Foreign[DtNo - 3];
    return false;
}

bool GetCompletedWorksCheck(int DtNo)
{
    // The marks as one sequence, 29 categories per column: column 0 the category's own mark,
    // 1-22 the bureaus. Number 29 names the total row, which has no mark; 30 on read the
    // sequence one place back.
    int element = -1;
    if (DtNo >= 0 && DtNo <= 28)
        element = DtNo;
    else if (DtNo >= 30 && DtNo <= 667)
        element = DtNo - 1;
    if (element < 0)
        return false;
    // The sequence runs down a column before it moves to the next: 59 becomes element 58, category
    // 0 of column 2, and the last number, 667, becomes 666, category 28 of column 22.
    return printedState().gtApplicationForm.Wishes(element % 29, element / 29) != 0;
}

bool GetParentSubsidiaryCheck(int DtNo)
{
    const ApplicationState &state = printedState();
    switch (DtNo) {
    case 0: case 1:
        return state.gtParentSubsidiary.Marks[DtNo] == 1;
    case 2:
        return state.glngSurveyApplicable[0] == 1;
    default:
        return false;
    }
}

bool GetOfficeCheck(int DtNo, int StartRow, int PageRows, int page)
{
    const ApplicationState &state = printedState();
    const int index = StartRow + PageRows * (page - 1) - 1;
    // The list's Count and the size of the stored array are both tested, since the index must lie
    // inside both. Row 2 of page 3 with 10 rows a page is index 21.
    if (index < 0 || index > state.gtOfficeList.Count - 1 || index >= state.gtOffices.size())
        return false;
    const Office &office = state.gtOffices[index];
    if (DtNo >= 0 && DtNo <= 27) {
        const QString &mark = office.Trades(DtNo, 0);
        return !mark.isEmpty() && mark != QStringLiteral(" ");
    }
    if (DtNo >= 28 && DtNo <= 55)
        return !office.Trades(DtNo - 28, 1).isEmpty();
    if (DtNo == 56)
        return !office.Others[0].isEmpty();
    return false;
}

bool GetStaffCheck(int DtNo, int list, int StartRow, int PageRows, int page)
{
    const StaffMember *member = StaffOfListRow(list, StartRow, PageRows, page);
    if (!member)
        return false;
    static const char16_t kEraLetters[] = u"MTSH";
    // The marks are not stored in the order they print: number 10 takes kMarks[4] and so reads
    // Marks[7], while 11 goes back to Marks[4].
    static const int kMarks[] = {0, 1, 2, 3, 7, 4, 5, 6};
    if (DtNo >= 0 && DtNo <= 3)
        return member->BirthDate.startsWith(QChar(kEraLetters[DtNo]));
    // Any text other than blanks counts as a mark here, while StaffOfListRow admits a member to a
    // filtered list only by the exact circle.
    if (DtNo >= 6 && DtNo <= 13)
        return !vb::Trim(member->Marks[kMarks[DtNo - 6]]).isEmpty();
    switch (DtNo) {
    case 4:
        return member->Sex == QStringLiteral("男");
    case 5:
        return member->Sex == QStringLiteral("女");
    case 14:
        return member->Employment == 1;
    case 15:
        return member->Employment == 2;
    default:
        return false;
    }
}

bool GetTransitionalCheck(int DtNo)
{
    const TransitionalMeasures &measures = printedState().gtTransitionalMeasures;
    if (DtNo == 0)
        return measures.Wanted == 0;
    if (DtNo == 1)
        return measures.Wanted != 0;
    if (DtNo < 2 || DtNo > 100)
        return false;
    const std::array<qint32, 10> *const bureaus[] = {
        &measures.Checks1, &measures.Checks2, &measures.Checks3, &measures.Checks4,  &measures.Checks5,  &measures.Checks6,
        &measures.Checks7, &measures.Checks8, &measures.Checks9, &measures.Checks10, &measures.Checks11};
    // Nine numbers per bureau: 20 gives 18, so array 2 and entry 0, which is Checks3[0]. The limit
    // of 100 ends at Checks11[8]; the tenth entry of an array is not reached.
    return (*bureaus[(DtNo - 2) / 9])[(DtNo - 2) % 9] != 0;
}
