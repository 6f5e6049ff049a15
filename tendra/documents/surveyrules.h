#pragma once

// Rules of the business-survey windows without widgets: number fields, the desired-work codes
// with their checks, and the qualified staff counts with their groups.

#include <QString>
#include <QStringList>

#include <optional>

struct ApplicationState;
struct DesiredWork;
struct QualificationCountRow;
struct QualifiedStaffCounts;

namespace survey {

// A number given as text, zero-padded to `width` digits; anything else becomes empty.
QString paddedNumber(const QString &text, int width);
// Whether a trimmed text reads as a number.
bool isNumber(const QString &text);
// A number in its shortest form (" 050 " → "50", "1e2" → "100"); anything else empty.
QString shortestNumber(const QString &text);

// The desired-work table: ten work types over grid columns 1-40.
struct WorkType final
{
    int firstColumn;
    int entries;
    const char16_t *letters;
    const char16_t *label;  // for the code warning
};
const WorkType &workType(int index);
// The work type of a grid column (1-40); -1 outside.
int workTypeOfColumn(int column);
// The cell of bureau `bureau` (0-9) in grid column `column` (1-40); nullptr outside.
QString *desiredCode(DesiredWork &row, int column);
const QString *desiredCode(const DesiredWork &row, int column);
// The warnings of a stored code: a code outside the type's letters, and a code repeated in
// the type's cells of this row (each at most once); empty texts for none.
struct CodeWarnings final
{
    QString notAllowed;  // the whole message, or empty
    bool repeated = false;
};
CodeWarnings checkDesiredCode(const DesiredWork &row, int column);
QString notAllowedMessage(int workType);
QString repeatedMessage();

// The qualified staff counts by grid row (1-46 qualifications, 47 total, 48 actual persons,
// 49 supervising engineers, 50 core-engineer course holders).
QualificationCountRow *qualificationRow(QualifiedStaffCounts &counts, int row);
const QualificationCountRow *qualificationRow(const QualifiedStaffCounts &counts, int row);
// The row of column 5 where the subtotal of `row`'s group stands, and that subtotal after
// recomputing it from the counts; no value for rows without a group.
std::optional<std::pair<int, float>> updateSubtotal(QualifiedStaffCounts &counts, int row);
// The subtotal stored for a group whose last row is `row`; no value for other rows.
std::optional<float> storedSubtotal(const QualifiedStaffCounts &counts, int row);
// The count of a row as the grid shows it (rows 47-50 included).
float countOf(const ApplicationState &state, int row);
// Stores a count (rows 1-46, 48-50); false when nothing changed.
bool storeCount(ApplicationState &state, int row, float value);
// TotalCount from the counts of every row marked for the total.
float updateTotal(QualifiedStaffCounts &counts);
// The code and the caption of a row 1-46.
QString qualificationCode(int row);
QString qualificationCaption(int row);

} // namespace survey
