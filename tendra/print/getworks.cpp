// Groups 2, 3, 6, 7, 8, 9 and 10: the divided-works breakdown, parent and subsidiary
// companies, the office list, the joint-venture survey, the change notice and its annex.

#include "bindingformat.h"
#include "datagroups.h"
#include "linebreak.h"
#include "printedstate.h"

#include <applicationstate.h>
#include <MdlRegistory.h>
#include <format.h>
#include <variant.h>

#include <QtEndian>

#include <cstring>
#include <optional>

namespace {


constexpr int kTradeRows = 29;   // 28 trades and the column total
constexpr int kWorkTypes = 14;
constexpr int kTailValues = 15;

// The works window stores an entered zero as a small fraction, so that it can tell an entered
// zero from an empty cell: such a value prints "0" whatever the zero mode.
bool isEnteredZero(double value)
{
    // Both ends are left out: 0 is an empty cell and 1 is already an amount, so a value such as
    // 0.001 counts.
    return value > 0 && value < 1;
}

QString worksAmount(double value, bool zeroMode)
{
    if (isEnteredZero(value))
        return QStringLiteral("0");
    return binding::amount(vb::Variant(value), zeroMode);
}

// The tails are a list of their own, one block of raw doubles per page. Only the page and the
// block's size are tested, so the caller must keep index within 0-14.
std::optional<double> tailValue(int page, int index)
{
    const QList<QByteArray> &tails = printedState().gbytWorksPageTails;
    if (page < 1 || page > tails.size())
        return std::nullopt;
    // A block of another size is damaged; none of its values can be trusted.
    const QByteArray &block = tails[page - 1];
    if (block.size() != kWorksPageTailSize)
        return std::nullopt;
    // The value is stored with its low byte first. Reading it as an integer puts the bytes in
    // order on any host, and memcpy then carries the bits into a double.
    const quint64 bits = qFromLittleEndian<quint64>(block.constData() + index * sizeof(double));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString nashi(const QString &text, bool condition)
{
    // With the option off the text comes back as it is, so callers state their condition without
    // asking about the option.
    return condition && gtOptions.PrtNashiMode ? QStringLiteral("なし") : text;
}

} // namespace

// Answers one cell of one breakdown page. Names, amounts and column totals print on every stored
// page; the trade totals 406-433 and the grand total 448 are held back until the last.
QString GetWorksPageText(int DtNo, bool ZeroMode, int page)
{
    // Tail values are answered before the page test because they do not depend on gtWorksPages.
    // One that cannot be read prints 0 in either zero mode.
    if (DtNo >= 449 && DtNo <= 463) {
        const std::optional<double> value = tailValue(page, DtNo - 449);
        return value ? worksAmount(*value, ZeroMode) : QStringLiteral("0");
    }
    const ApplicationState &state = printedState();
    if (page < 1 || page > state.gtWorksPages.size())
        return QString();
    const WorksBreakdownPage &works = state.gtWorksPages[page - 1];
    const auto &cells = works.Amounts.cells;  // column-major, 29 per column
    const bool lastPage = page == state.glngWorksPageCount();

    if (DtNo >= 0 && DtNo <= 13)
        return works.Names[DtNo];
    if (DtNo >= 14 && DtNo <= 405) {
        // The numbers run along a trade's 14 columns, but the cells run down a column. 30 gives
        // trade 1 and column 2, so cells[29 * 2 + 1] = cells[59].
        const int trade = (DtNo - 14) / kWorkTypes;
        const int column = (DtNo - 14) % kWorkTypes;
        return worksAmount(cells[kTradeRows * column + trade], ZeroMode);
    }
    if (DtNo >= 406 && DtNo <= 433) {
        if (!lastPage)
            return QString();
        const int trade = DtNo - 406;
        // DtNo is itself the cell index here: column 14, the trade totals, starts at 29 * 14 =
        // 406, the first number of this range.
        QString text = worksAmount(cells[DtNo], ZeroMode);
        if (text.isEmpty()) {
            // A total without text still prints 0 when one of the trade's cells on this page holds
            // an entered zero, which itself prints as 0. The column totals below follow the same
            // rule down their 28 trades.
            for (int column = 0; column < kWorkTypes; ++column) {
                if (isEnteredZero(cells[kTradeRows * column + trade]))
                    return QStringLiteral("0");
            }
        }
        return text;
    }
    if (DtNo >= 434 && DtNo <= 447) {
        const int column = DtNo - 434;
        // Row 28 of a column is its total: 436 reads column 2, cells[29 * 2 + 28] = cells[86].
        QString text = binding::amount(vb::Variant(cells[kTradeRows * column + 28]), ZeroMode);
        if (text.isEmpty()) {
            for (int trade = 0; trade < 28; ++trade) {
                if (isEnteredZero(cells[kTradeRows * column + trade]))
                    return QStringLiteral("0");
            }
        }
        return text;
    }
    // 29 * 15 - 1 = 434 is row 28 of column 14, the cell where the total row and the total column
    // meet.
    if (DtNo == 448)
        return lastPage ? binding::amount(vb::Variant(cells[kTradeRows * kTailValues - 1]), ZeroMode) : QString();
    return QString();
}

bool HasSubsidiaries()
{
    const ParentSubsidiaryReport &report = printedState().gtParentSubsidiary;
    // A row counts as soon as one of its three columns has text, so a half-filled entry already
    // keeps なし from printing. HasOfficers tests its ten rows of six columns alike.
    for (int i = 0; i < 20; ++i) {
        if (!report.SubNames[i].isEmpty() || !report.SubCol2[i].isEmpty() || !report.SubCol3[i].isEmpty())
            return true;
    }
    return false;
}

bool HasOfficers()
{
    const ParentSubsidiaryReport &report = printedState().gtParentSubsidiary;
    for (int i = 0; i < 10; ++i) {
        if (!report.Officers1[i].isEmpty() || !report.Officers2[i].isEmpty() || !report.Officers3[i].isEmpty()
            || !report.Officers4[i].isEmpty() || !report.Officers5[i].isEmpty() || !report.Officers6[i].isEmpty())
            return true;
    }
    return false;
}

QString GetParentSubsidiaryText(int DtNo, bool /*ZeroMode*/, int StartRow)
{
    // The record keeps the subsidiary columns in the grid's order: licence code, licence
    // number, name (SubNames, SubCol2, SubCol3).
    const ParentSubsidiaryReport &report = printedState().gtParentSubsidiary;
    if (DtNo >= 0 && DtNo <= 17) {
        // Nine numbers for each of two companies: 12 gives company 1 and case 3, the area code.
        const int p = DtNo / 9;
        const PhoneNumber &phone = report.Phone[p];
        switch (DtNo % 9) {
        case 0:
            // A company without a name gets its なし at case 7, so the licence shows one only when
            // the name is there and both licence parts are empty.
            return nashi(report.LicenceA[p], report.LicenceA[p].isEmpty() && report.LicenceB[p].isEmpty()
                                                 && !report.Name[p].isEmpty());
        case 1:
            return report.LicenceB[p];
        case 2:
            if (phone.Area.isEmpty() && phone.Exchange.isEmpty() && phone.Number.isEmpty())
                return QString();
            return phone.Area + QLatin1Char('-') + phone.Exchange + QLatin1Char('-') + phone.Number;
        case 3:
            return phone.Area;
        case 4:
            return phone.Exchange;
        case 5:
            return phone.Number;
        case 6:
            return report.Marks[p] == 1 ? QStringLiteral("○") : QString();
        case 7:
            return nashi(report.Name[p], report.Name[p].isEmpty());
        default:
            return report.Address[p];
        }
    }
    const int row = StartRow - 1;
    // The lists have 20 and 10 entries, so rows of a longer form print blank instead of reading
    // past them.
    const bool subsidiaryRow = row >= 0 && row < 20;
    const bool officerRow = row >= 0 && row < 10;
    switch (DtNo) {
    case 18:
        return subsidiaryRow ? report.SubNames[row] : QString();
    case 19:
        return subsidiaryRow ? report.SubCol2[row] : QString();
    case 20:
        if (!subsidiaryRow)
            return QString();
        // Only the first row may print なし, and SubCol3[0] is then known to be empty, so no entry
        // is covered. Testing StartRow first spares the other rows the scan.
        return nashi(report.SubCol3[row], StartRow == 1 && !HasSubsidiaries());
    case 21:
        return officerRow ? report.Officers1[row] : QString();
    case 22:
        if (!officerRow)
            return QString();
        return nashi(report.Officers2[row], StartRow == 1 && !HasOfficers());
    case 23:
        return officerRow ? report.Officers3[row] : QString();
    case 24:
        return officerRow ? report.Officers4[row] : QString();
    case 25:
        return officerRow ? report.Officers5[row] : QString();
    case 26:
        return officerRow ? report.Officers6[row] : QString();
    default:
        return QString();
    }
}

QString GetOfficeText(int DtNo, int StartRow, int PageRows, int page)
{
    const ApplicationState &state = printedState();
    const int index = StartRow + PageRows * (page - 1) - 1;
    if (index < 0 || index > state.gtOfficeList.Count - 1 || index >= state.gtOffices.size())
        return QString();
    const Office &office = state.gtOffices[index];
    switch (DtNo) {
    case 0:
        return office.No;
    case 1:
        return office.Name;
    case 2:
        // The city code is split after two characters: 13101 prints as 13 here and 101 in the next
        // number.
        return office.CityCode.left(2);
    case 3:
        return office.CityCode.mid(2, 3);
    case 4:
        return office.Zip.Upper;
    case 5:
        return office.Zip.Lower;
    case 6:
        // The address over two lines of about 16 characters, parted where a line may break.
        return print::splitAddress(office.Address[0]).first;
    case 7:
        return print::splitAddress(office.Address[0]).second;
    case 8:
        return office.PhoneFax[0];
    case 9:
        return office.PhoneFax[1];
    case 10:
        return office.RepName;
    case 11: {
        QString marks;
        for (int trade = 0; trade < 28; ++trade) {
            const QString &mark = office.Trades(trade, 0);
            if (mark.isEmpty())
                marks += QStringLiteral("\u3000");
            else if (mark != QStringLiteral("\u3000"))
                marks += mark;
        }
        return marks;
    }
    case 12: {
        QString areas;
        for (int trade = 0; trade < 28; ++trade) {
            const QString &area = office.Trades(trade, 1);
            // Each trade takes at least two places, an empty one included, so the areas keep their
            // positions in the line: 5 becomes a blank and 5. A longer text is not cut.
            areas += area.isEmpty() ? QStringLiteral("  ") : area.rightJustified(2, QLatin1Char(' '));
        }
        return areas;
    }
    case 13: case 14: case 15:
        return office.Others[DtNo - 13];
    default:
        return QString();
    }
}

// The sheet index is used here without a test, so the caller must pass a valid one. An empty value
// prints 0 in zero mode and nothing otherwise; numbers in the gaps, such as 579 or 587, stay blank
// in both modes.
QString GetJointVentureText(int DtNo, int sheet, int callerKind, bool ZeroMode)
{
    const JointVenture &jv = printedState().gtJointVenture;
    const QString emptyValue = ZeroMode ? QStringLiteral("0") : QString();
    const auto stored = [&](const QString &text) { return text.isEmpty() ? emptyValue : text; };
    // Caller kind 2 groups thousands: 1234567 prints as 1,234,567 there and as 1234567 for the
    // others. A 0 in the pattern lets a zero print, where # leaves it blank.
    const char16_t *numberFormat = callerKind == 2 ? (ZeroMode ? u"#,##0" : u"#,###") : (ZeroMode ? u"0" : u"#");
    const auto formatted = [&](const QString &text) {
        return text.isEmpty() ? emptyValue : vb::Format(vb::Variant(text), numberFormat);
    };
    // Row t of a slot: the 28 trades, then the sheet's total row.
    const auto row = [&](int t) -> const JointVentureTradeRow & {
        return t < 28 ? jv.Rows(sheet, t) : jv.ExtraRows[sheet];
    };
    const JointVentureTotalRow &totals = jv.Totals[sheet];

    if (DtNo >= 0 && DtNo <= 521) {
        // Eighteen columns of 29 rows, six for each staff array: 200 gives slot 6 and row 26, so
        // Grade2[0] of trade 26.
        const int slot = DtNo / 29;
        const JointVentureTradeRow &r = row(DtNo % 29);
        if (slot < 6)
            return stored(r.Grade1[slot]);
        if (slot < 12)
            return stored(r.Grade2[slot - 6]);
        return stored(r.OtherStaff[slot - 12]);
    }
    if (DtNo >= 522 && DtNo <= 550)
        return stored(row(DtNo - 522).Total);
    if (DtNo >= 551 && DtNo <= 578)
        return emptyValue;
    if (DtNo == 580)
        return vb::Format(vb::Variant(jv.AnnualAverage), numberFormat);
    // Equity and profit are amounts printed side by side: both take the form's amount format.
    if (DtNo >= 581 && DtNo <= 586)
        return formatted(totals.Equity[DtNo - 581]);
    if (DtNo >= 589 && DtNo <= 594)
        return formatted(totals.Profit[DtNo - 589]);
    if (DtNo == 597 || DtNo == 598 || DtNo == 605 || DtNo == 612)
        return emptyValue;
    if (DtNo >= 599 && DtNo <= 604)
        return stored(totals.Business[DtNo - 599]);
    if (DtNo >= 606 && DtNo <= 611)
        return stored(totals.OtherItems[DtNo - 606]);
    if (DtNo >= 613 && DtNo <= 960) {
        // The record keeps the course-completed and registered-core columns as Col4 and Col5.
        const int slot = (DtNo - 613) / 29;
        const JointVentureTradeRow &r = row((DtNo - 613) % 29);
        // Twelve columns of 29 rows: the last number, 960, gives slot 11 and row 28, so Col5[5] of
        // the total row.
        return stored(slot < 6 ? r.Col4[slot] : r.Col5[slot - 6]);
    }
    return QString();
}

QString GetChangeNoticeText(int DtNo, bool ZeroMode)
{
    const ChangeNotice &notice = printedState().gtChangeNotice;
    const auto part = [ZeroMode](const EraDate &date, int which, bool twoDigit) {
        return binding::eraDatePart(date, which, twoDigit, ZeroMode);
    };
    // 0-2 are the plain parts of the date and 3-5 the same parts with two digits; 9-14 repeat this
    // for the certificate date.
    if (DtNo >= 0 && DtNo <= 5)
        return part(notice.NoticeDate, DtNo % 3, DtNo >= 3);
    if (DtNo >= 9 && DtNo <= 14)
        return part(notice.CertDate, (DtNo - 9) % 3, DtNo >= 12);
    switch (DtNo) {
    case 6:
        // The title is read from the application form, not from the notice, so a change there
        // shows here too.
        return printedState().gtApplicationForm.OfficeTitle;
    case 7:
        return notice.Bureau;
    case 8:
        return notice.WorkKind;
    case 15:
        // A contractor code is an identifier, not a number: it prints as it was typed.
        return notice.ContractorCode;
    case 16:
        return notice.Zip.Upper;
    case 17:
        return notice.Zip.Lower;
    case 18: case 19:
        return notice.Address[DtNo - 18];
    case 20:
        return notice.CorpName;
    case 21:
        return notice.RepTitle;
    case 22:
        return notice.RepName;
    case 163:
        return notice.Attachment;
    default:
        break;
    }
    // The switch has already answered 163. This test must come before the remainder is taken,
    // since a negative number would give a negative row.
    if (DtNo < 23 || DtNo > 162)
        return QString();
    // Fourteen columns of ten rows: 57 gives 34, so block 3 and Rows[4]. Blocks 3-11 are all forms
    // of the row's one date.
    const int block = (DtNo - 23) / 10;
    const ChangeRow &row = notice.Rows[(DtNo - 23) % 10];
    switch (block) {
    case 0:
        return row.Item;
    case 1:
        return row.Before;
    case 2:
        return row.After;
    case 3:
        return binding::dateText(row.Date, "gg");
    case 4:
        return binding::dateText(row.Date, "ggg");
    case 5:
        return binding::eraLetter(row.Date);
    case 6:
        return binding::eraLetterDotted(row.Date);
    case 7:
        return binding::dateText(row.Date, "e");
    case 8:
        return binding::dateText(row.Date, "m");
    case 9:
        return binding::dateText(row.Date, "d");
    case 10:
        return binding::dottedDate(row.Date, true);
    case 11:
        return binding::kanjiDate(row.Date, true, binding::kPersonDateFillers);
    case 12:
        return row.Others[0];
    default:
        return row.Others[1];
    }
}

QString GetAttachedTableText(int DtNo, int StartRow)
{
    const AttachedTable &table = printedState().gtAttachedTable;
    // The applicant belongs to the whole table, so it is answered before StartRow is tested.
    if (DtNo == 0)
        return table.Applicant;
    const int row = StartRow - 1;
    if (row < 0 || row >= 10)
        return QString();
    switch (DtNo) {
    case 1:
        return table.Bureaus[row];
    case 2:
        return table.WorkKinds[row];
    case 3:
        return binding::dateText(table.CertDates[row], "ggge年m月d日");
    case 4:
        return binding::dateText(table.CertDates[row], "ge年m月d日");
    case 5:
        return binding::dateText(table.CertDates[row], "ge/m/d");
    case 6:
        return table.ContractorCodes[row];
    default:
        return QString();
    }
}
