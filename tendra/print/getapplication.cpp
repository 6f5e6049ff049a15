// Groups 0, 1, 4, 5 and 22: the application form, its completed-works page, the qualified
// staff counts, the desired work and the agent.

#include "bindingformat.h"
#include "datagroups.h"
#include "printedstate.h"

#include <agentinfo.h>
#include <applicationstate.h>
#include <eradates.h>
#include <MdlRegistory.h>
#include <format.h>
#include <sheets.h>
#include <variant.h>

namespace {

using binding::phoneText;
using binding::eraDatePart;
using binding::wholeNumber;

constexpr int kTradeCount = 28;
constexpr int kReceiverListSheet = 12;  // MainShNo of a sheet printed once per receiver

// Only an empty text is replaced, and only while the option is on; otherwise the box stays blank.
QString nashiWhenEmpty(const QString &text)
{
    if (text.isEmpty() && gtOptions.PrtNashiMode)
        return QStringLiteral("なし");
    return text;
}

// An empty count still prints "0" in zero mode; "#" would leave an empty text as it is.
QString countText(const QString &text, bool zeroMode)
{
    if (text.isEmpty())
        return zeroMode ? QStringLiteral("0") : QString();
    return wholeNumber(vb::Variant(text), zeroMode);
}

// The 28 entries of a "#"-joined trade list, one character position each.
QString tradeListText(const QString &list)
{
    // No list at all prints nothing, rather than 28 blanks.
    if (list.isEmpty())
        return QString();
    const QStringList fields = list.split(QLatin1Char('#'));
    QString text;
    for (int i = 0; i < kTradeCount; ++i) {
        // Missing and empty entries become a blank so that later ones keep their place: "1##1"
        // gives "1", a blank, "1" and 25 more blanks. Entries after the 28th are ignored.
        const QString field = i < fields.size() ? fields[i] : QString();
        text += field.isEmpty() ? QStringLiteral(" ") : field;
    }
    return text;
}

// Depends on the current sheet name being set before any text is fetched. A name that finds no
// sheet counts as an ordinary sheet.
bool currentSheetPrintsPerReceiver()
{
    const design::CDesignSheet *sheet = design::gobjDesignSheets().Item(gstrCurrentSheet());
    return sheet && sheet->MainShNo == kReceiverListSheet;
}

} // namespace

// Counts the checked targets other than the office named in the application form. The filter must
// stay the same as in GetReceiverTarget, so that every number from 1 to this count finds a
// receiver.
qint32 CountReceiverTargets()
{
    const ApplicationState &state = printedState();
    qint32 count = 0;
    for (const SubmissionTarget &target : state.gtSubmissionTargets) {
        if (target.Print && target.Organisation != state.gtApplicationForm.Office)
            ++count;
    }
    return count;
}

// Numbers start at 1, and 0 or a number past the end gives null. The result points into the
// printed state's own list, so it must not be kept beyond a change to that list.
const SubmissionTarget *GetReceiverTarget(int n)
{
    const ApplicationState &state = printedState();
    int count = 0;
    for (const SubmissionTarget &target : state.gtSubmissionTargets) {
        // The increment stands last on purpose: it runs only for targets that pass both tests.
        // With A checked, B unchecked and C checked, n = 2 returns C.
        if (target.Print && target.Organisation != state.gtApplicationForm.Office && ++count == n)
            return &target;
    }
    return nullptr;
}

// Consecutive box numbers share a field or array, and subtracting the first number of the run
// gives the index or part. A number with no entry yields an empty text, not an error.
QString GetApplicationText(int DtNo, int page, bool ZeroMode)
{
    const ApplicationForm &form = printedState().gtApplicationForm;
    const ApplicationExtra &extra = printedState().gtApplicationExtra;
    switch (DtNo) {
    case 0:
        // The first kind that is set wins and prints as 1 to 3; 0 means none is set.
        for (int i = 0; i < 3; ++i) {
            if (form.Kind[i])
                return QString::number(i + 1);
        }
        return QStringLiteral("0");
    case 1:
        return vb::Format(vb::Variant(form.LicenceNo[0]), u"00");
    case 2:
        return vb::Format(vb::Variant(form.LicenceNo[1]), u"000000");
    case 3: case 4: case 5:
        return eraDatePart(form.CoopDate, DtNo - 3, false, ZeroMode);
    case 6: case 7: case 8:
        // The same three date parts as the run before, but with the two-digit flag on.
        return eraDatePart(form.CoopDate, DtNo - 6, true, ZeroMode);
    case 9:
        // A certificate number is an identifier: its leading zeros are part of it.
        return form.CoopNo;
    case 10: case 11:
        return wholeNumber(vb::Variant(form.Years[DtNo - 10]), ZeroMode);
    case 12:
    case 19:
        // On a per-receiver sheet the page number selects the receiver, so page 1 prints the first
        // one. A page without a receiver leaves the box blank instead of falling back to the
        // form's office.
        if (currentSheetPrintsPerReceiver()) {
            const SubmissionTarget *target = GetReceiverTarget(page);
            if (!target)
                return QString();
            return DtNo == 12 ? target->Organisation : target->Title;
        }
        return DtNo == 12 ? form.Office : form.OfficeTitle;
    case 13: case 14: case 15:
        return eraDatePart(form.ApplyDate, DtNo - 13, false, ZeroMode);
    case 16: case 17: case 18:
        return eraDatePart(form.ApplyDate, DtNo - 16, true, ZeroMode);
    case 20:
        return form.Zip.Upper;
    case 21:
        return form.Zip.Lower;
    case 22: case 23:
        return form.Address[DtNo - 22];
    case 24: case 25:
        return form.CorpName[DtNo - 24];
    case 26:
        return form.RepTitle;
    case 27: case 28:
        return form.RepName[DtNo - 27];
    case 29: case 30:
        return form.ClerkName[DtNo - 29];
    case 31: case 32: case 33: case 34: case 35:
        // The five boxes of a phone number map to parts 0 to 4; box 33, for example, asks for part
        // 2.
        return phoneText(form.ClerkPhone, DtNo - 31);
    case 36:
        return form.Extension;
    case 37: case 38: case 39: case 40: case 41:
        return phoneText(form.HeadPhone, DtNo - 37);
    case 42: case 43: case 44: case 45: case 46:
        return phoneText(form.HeadFax, DtNo - 42);
    case 47:
        return form.Email;
    case 48:
        return nashiWhenEmpty(form.CardNo);
    case 49:
        // right(6) returns the whole text when the number is shorter, and an empty number still
        // goes through the same なし rule.
        return nashiWhenEmpty(form.CardNo.right(6));
    case 50:
        return countText(form.BusinessYears, ZeroMode);
    case 51:
        return countText(form.TotalStaff, ZeroMode);
    case 52:
        return form.AgentZip.Upper;
    case 53:
        return form.AgentZip.Lower;
    case 54: case 55: case 56: case 57: case 58:
        return phoneText(form.AgentPhone, DtNo - 54);
    case 59:
        return form.AgentAddress;
    case 60:
        return form.AgentName;
    default:
        break;
    }
    if (DtNo >= 61 && DtNo <= 66)
        return form.ForeignTexts[DtNo - 61];
    if (DtNo >= 67 && DtNo <= 76)
        return form.OtherValues[DtNo - 67];
    // Box 77 prints the first trade list and 78 the second, each as one 28-position string.
    if (DtNo == 77 || DtNo == 78)
        return tradeListText(extra.Texts[DtNo - 77]);
    // The era of the certificate date's year, which its window reads in the date's own era or
    // today's; without a year there is nothing for it to name.
    if (DtNo == 79)
        return form.CoopDate.Year != 0 ? eraNameOf(form.CoopDate) : QString();
    return QString();
}

QString GetCompletedWorksText(int DtNo, int callerKind, bool ZeroMode)
{
    const ApplicationForm &form = printedState().gtApplicationForm;
    // Digit-box grids take one digit per box, so only data boxes group the thousands.
    const auto amountText = [&](const QString &text) {
        if (text.isEmpty())
            return ZeroMode ? QStringLiteral("0") : QString();
        // Caller kind 2 prints 1234567 as 1,234,567; other kinds get the bare digits.
        return vb::Format(vb::Variant(text), callerKind == 2 ? u"#,##0" : u"0");
    };
    // A zero count stays blank whatever ZeroMode says, unlike the amounts above.
    const auto countOrEmpty = [](qint16 count) { return count == 0 ? QString() : QString::number(count); };

    if (DtNo >= 0 && DtNo <= 19) {
        // Blocks of five: before-base from / to, base from / to. The record keeps the four
        // dates as (period, from-or-to) with the period varying fastest.
        static const int kPeriodIndex[] = {0, 2, 1, 3};
        // Box 7 is in block 1, so it reads record entry 2; its remainder 2 selects part 1, the
        // month. Box 8 has remainder 3 and gives the year again, now in two digits. Remainder 0 is
        // the era.
        const EraDate &date = form.BasePeriods[kPeriodIndex[DtNo / 5]];
        if (DtNo % 5 == 0)
            return date.Era;
        // Year and month, then both in two digits.
        return eraDatePart(date, (DtNo % 5 - 1) % 2, DtNo % 5 >= 3, false);
    }
    if (DtNo >= 20 && DtNo <= 41)
        return form.Bureaus[DtNo - 20];
    if (DtNo >= 42 && DtNo <= 71)
        return form.WorkTypes[DtNo - 42];
    // Continues the work types without a gap: box 71 reads entry 29, box 72 entry 30 and box 100
    // entry 58.
    if (DtNo >= 72 && DtNo <= 100)
        return form.WorkTypes[30 + DtNo - 72];
    if (DtNo >= 101 && DtNo <= 190)
        return amountText(form.Amounts[DtNo - 101]);
    if (DtNo >= 191 && DtNo <= 219) {
        const int row = DtNo - 191;
        QString marks;
        // Bureaus are numbered from 1 in the wish table. Each one contributes exactly one
        // character, mark or blank, so that the 22 positions line up with the sheet's columns.
        for (int bureau = 1; bureau <= 22; ++bureau)
            marks += form.Wishes(row, bureau) != 0 ? QStringLiteral("○") : QStringLiteral(" ");
        return marks;
    }
    // Entry 0 is skipped here: box 220 reads entry 1 and box 241 entry 22. Entry 0 has its own
    // box, 271.
    if (DtNo >= 220 && DtNo <= 241)
        return countOrEmpty(form.BureauCounts[DtNo - 219]);
    if (DtNo >= 242 && DtNo <= 270)
        return countOrEmpty(form.RowCounts[DtNo - 242]);
    if (DtNo == 271)
        return countOrEmpty(form.BureauCounts[0]);
    if (DtNo >= 272 && DtNo <= 277)
        return form.Ratios[DtNo - 272];
    return QString();
}

// The box ranges follow the record's groups in the order B, C, I, D, and then the subtotals and
// totals. Inserting an entry in one group would shift the numbers of all later ones.
QString GetQualifiedStaffText(int DtNo, bool ZeroMode)
{
    const QualifiedStaffCounts &counts = printedState().gtQualifiedStaffCounts;
    // All counts take the same formatting path, so ZeroMode treats a single entry and a total
    // alike.
    const auto number = [ZeroMode](float value) { return wholeNumber(vb::Variant(value), ZeroMode); };
    if (DtNo == 0)
        return number(counts.Holders);
    if (DtNo >= 1 && DtNo <= 16)
        return number(counts.GroupB[DtNo - 1].Count);
    if (DtNo >= 17 && DtNo <= 20)
        return number(counts.GroupC[DtNo - 17].Count);
    if (DtNo >= 21 && DtNo <= 33)
        return number(counts.GroupI[DtNo - 21].Count);
    if (DtNo >= 34 && DtNo <= 46)
        return number(counts.GroupD[DtNo - 34].Count);
    if (DtNo >= 47 && DtNo <= 52)
        return number(counts.SubtotalsB[DtNo - 47]);
    switch (DtNo) {
    case 53:
        return number(counts.TotalC);
    case 54:
        return number(counts.TotalD);
    case 55:
        return number(counts.TotalsH[0]);
    case 56:
        return number(counts.TotalsH[1]);
    case 57:
        // This one number comes from the application's extra record, not from the staff counts.
        return wholeNumber(vb::Variant(printedState().gtApplicationExtra.Numbers[1]), ZeroMode);
    default:
        return QString();
    }
}

// Boxes 0 to 9 each print one whole row of codes as a single string; 10 to 15 print ratios.
QString GetDesiredWorkText(int DtNo)
{
    if (DtNo >= 0 && DtNo <= 9) {
        const DesiredWork &row = printedState().gtDesiredWorks[DtNo];
        QString text;
        // An empty code still takes one blank, since the codes are told apart only by their
        // position in the joined text.
        const auto add = [&text](const auto &codes) {
            for (const QString &code : codes)
                text += code.isEmpty() ? QStringLiteral(" ") : code;
        };
        // The order of these calls fixes the position of every code on the sheet, so it must not
        // change.
        add(row.Codes1);
        add(row.Codes2);
        add(row.Codes3);
        add(row.Codes4);
        add(row.Codes5);
        add(row.Codes6);
        add(row.Codes7);
        add(row.Codes8);
        add(row.Codes9);
        add(row.Codes10);
        return text;
    }
    // The same six ratios are also served by boxes 272 to 277 of GetCompletedWorksText.
    if (DtNo >= 10 && DtNo <= 15)
        return printedState().gtApplicationForm.Ratios[DtNo - 10];
    return QString();
}

// Reads the global agent record, not the printed state, which supplies the agent boxes 52 to 60 of
// GetApplicationText.
QString GetAgentText(int DtNo, bool dataBox)
{
    const AgentInfo &agent = gtAgentInfo;
    switch (DtNo) {
    case 0:
        // The hyphen is printed even when both halves are empty. Data boxes get blanks around it,
        // so 100 and 0001 print as "100 - 0001" there and as "100-0001" elsewhere.
        return agent.PostalCode.Upper + (dataBox ? QStringLiteral(" - ") : QStringLiteral("-")) + agent.PostalCode.Lower;
    case 1:
        return agent.PostalCode.Upper;
    case 2:
        return agent.PostalCode.Lower;
    case 3:
        return agent.Address;
    case 4:
        return agent.OfficeName;
    case 5:
        return agent.Affiliation;
    case 6:
        return agent.AgentName;
    case 7:
        // The third extra line comes here, away from the first two, which are boxes 19 and 20.
        return agent.ExtraLines[2];
    case 8: case 9: case 10: case 11: case 12:
        return phoneText(agent.Phone, DtNo - 8);
    case 13: case 14: case 15: case 16: case 17:
        return phoneText(agent.Fax, DtNo - 13);
    case 18:
        return agent.Mail;
    case 19:
        return agent.ExtraLines[0];
    case 20:
        return agent.ExtraLines[1];
    default:
        return QString();
    }
}
