// Groups 20 and 21: the tax certificate request and the company information, with the
// permit-date entries of the Fukuoka application sheet.

#include "bindingformat.h"
#include "datagroups.h"
#include "permitdates.h"
#include "printedstate.h"

#include <applicationstate.h>
#include <date.h>
#include <format.h>
#include <resstrings.h>
#include <variant.h>

#include <optional>

namespace {

constexpr int kPermitDateSheet = 13;     // MainShNo of the Fukuoka application sheet
constexpr int kMinisterTextId = 2200;    // 2201-2247: the prefectures by their codes 1-47

// Year (era year), month or day of a date text; nothing when it is no date.
QString datePart(const QString &text, int which)
{
    // Text that is not a date is turned away here, so the switch can rely on a value. For 1 May
    // 2020, in the second year of Reiwa, the parts are 2, 5 and 1, without leading zeros.
    const std::optional<vb::Date> date = binding::dateOfText(text);
    if (!date)
        return QString();
    switch (which) {
    case 0:
        return vb::Format(vb::Variant(*date), u"e");
    case 1:
        return QString::number(vb::Month(*date));
    default:
        return QString::number(vb::Day(*date));
    }
}

// The permit-date slot of a row of the Fukuoka sheet: slot StartRow - 1 of entry page - 1.
struct PermitSlot final
{
    const PermitDatePage *page = nullptr;
    int slot = 0;
    bool exists() const { return page != nullptr; }
    // The page is tested first because slot means nothing without it. One of the two trade texts
    // is enough for the row to count as listed.
    bool listsTrades() const { return page && (!page->General[slot].isEmpty() || !page->Special[slot].isEmpty()); }
};

PermitSlot permitSlot(int StartRow, int page)
{
    // Only rows 1 and 2 map to a slot. Any other row gets a PermitSlot without a page, for which
    // exists() and listsTrades() are both false.
    if (StartRow < 1 || StartRow > 2)
        return {};
    return {permitDatePage(page - 1), StartRow - 1};
}

QString licenceAuthorityName(int code)
{
    // Code 13 loads string 2213. A code outside both ranges, 0 among them, gives an empty name.
    if (code >= 1 && code <= 47)
        return LoadResString(kMinisterTextId + code);
    // 51-64 are the branch offices of Hokkaido, which license in the prefecture's name.
    if (code >= 51 && code <= 64)
        return QStringLiteral("北海道");
    return QString();
}

} // namespace

QString GetTaxCertificateText(int DtNo)
{
    const DocumentInfo &info = printedState().gtDocumentInfo;
    // The request is completed by hand: what is not set prints nothing, not 0 or 00, so that
    // its box stays free for the pen.
    if (DtNo >= 0 && DtNo <= 5)
        return binding::eraDatePart(info.Date1, DtNo % 3, DtNo >= 3, false);
    // Each date has six numbers, three plain parts and then the same three with two digits. For
    // 19, (19 - 15) % 3 picks part 1, and 19 >= 18 asks for two digits.
    if (DtNo >= 15 && DtNo <= 20)
        return binding::eraDatePart(info.Date2, (DtNo - 15) % 3, DtNo >= 18, false);
    if (DtNo >= 10 && DtNo <= 13)
        return info.Texts[DtNo - 10];
    switch (DtNo) {
    case 6:
        return info.Text1;
    case 7:
        return info.Text2;
    case 8:
        return info.Text3;
    case 9:
        return binding::wholeNumber(vb::Variant(info.Number1), false);
    case 14:
        return binding::wholeNumber(vb::Variant(info.Number2), false);
    case 21:
        return info.Text4;
    default:
        return QString();
    }
}

QString GetLicensedTradeInitials()
{
    // The order must match the index of Kinds. The entries are strings and not single characters
    // because しゅ takes two.
    static const char16_t *const kInitials[] = {u"土", u"建", u"大", u"左", u"と", u"石", u"屋", u"電", u"管", u"タ",
                                                u"鋼", u"筋", u"舗", u"しゅ", u"板", u"ガ", u"塗", u"防", u"内", u"機",
                                                u"絶", u"通", u"園", u"井", u"具", u"水", u"消", u"清"};
    const LicensedTrades &trades = printedState().gtLicensedTrades;
    QString text;
    for (int k = 0; k < 28; ++k) {
        if (trades.Kinds[k] <= 0)
            continue;
        // The comma goes in front of an entry once some text is there, so none leads or trails:
        // with only kinds 0 and 7 held the text is 土,電.
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::fromUtf16(kInitials[k]);
    }
    return text;
}

// Numbers that come in runs are answered by range, the single ones by the switch. StartRow and
// page matter only to 24-26 and 70-75, MainShNo only to 24-26, and dataBox only to 27-29.
QString GetCompanyText(int DtNo, bool dataBox, int StartRow, int page, int MainShNo)
{
    const ApplicationState &state = printedState();
    const CompanyInfo &info = state.gtCompanyInfo;
    const RegisteredAddress &registered = state.gtRegisteredAddress;

    // The licence heading prints only on the rows of the permit-date pages that list trades.
    const auto permitRule = [&](const QString &text) {
        // On other sheets the text passes unchanged, whatever StartRow and page hold.
        if (MainShNo == kPermitDateSheet && !permitSlot(StartRow, page).listsTrades())
            return QString();
        return text;
    };

    if (DtNo >= 1 && DtNo <= 12) {
        // Three numbers per date, and the dates do not print in their stored order: 8 gives (8 -
        // 1) / 3 = 2, so Dates[5], and part 1, its month.
        static const int kDates[] = {0, 1, 5, 3};
        return datePart(info.Dates[kDates[(DtNo - 1) / 3]], (DtNo - 1) % 3);
    }
    if (DtNo >= 27 && DtNo <= 29) {
        const QString part = datePart(info.LicenceDate, DtNo - 27);
        // A data box takes the bare part; elsewhere it is padded to two digits, so May is 5 in the
        // one and 05 in the other.
        return dataBox ? part : vb::Format(vb::Variant(part), u"00;;");
    }
    if (DtNo >= 36 && DtNo <= 40)
        return binding::phoneText(info.Phone, DtNo - 36);
    if (DtNo >= 41 && DtNo <= 45)
        return binding::phoneText(info.Fax, DtNo - 41);
    if (DtNo >= 46 && DtNo <= 48)
        return info.Others[DtNo - 46];
    if (DtNo >= 60 && DtNo <= 66)
        return state.gtCompanyExtra.Texts[DtNo - 60];
    if (DtNo >= 70 && DtNo <= 75) {
        const PermitSlot slot = permitSlot(StartRow, page);
        // The page is dereferenced below without another test, so a row that has no slot must
        // leave here.
        if (!slot.exists())
            return QString();
        static const char *const kPatterns[] = {"ggg", "e", "m", "d"};
        // 70-73 print the slot's one date by four patterns; 74 and 75 are its two trade texts.
        if (DtNo <= 73)
            return binding::dateText(slot.page->Dates[slot.slot], kPatterns[DtNo - 70]);
        return DtNo == 74 ? slot.page->General[slot.slot] : slot.page->Special[slot.slot];
    }
    switch (DtNo) {
    case 0:
        return state.gtFiscalPeriods.PeriodNo[0];
    case 13:
        return info.Addressee;
    case 14:
        return info.HeadName;
    case 15:
        return binding::joinedPostalCode(info.Zip);
    case 16:
        return info.Zip.Upper;
    case 17:
        return info.Zip.Lower;
    case 18:
        return info.Address[0];
    case 19:
        return info.Address[1];
    case 20:
        return info.Address[0] + info.Address[1];
    case 21:
        return info.Kana[0];
    case 22:
        return info.Names[0];
    case 23:
        return vb::Format(vb::Variant(info.LicenceNo[0]), u"00");
    case 24:
        return permitRule(licenceAuthorityName(binding::numberOf(info.LicenceNo[0])));
    case 25:
        return permitRule(vb::Format(vb::Variant(info.LicenceNo[1]), u"00"));
    case 26:
        return permitRule(info.LicenceNumber);
    case 30:
        return info.RepTitle[0];
    case 31:
        return info.RepName[0];
    case 32:
        return info.ClerkDept;
    case 33:
        return info.ClerkKana;
    case 34:
        return info.ClerkName;
    case 35:
        return info.Email;
    case 49:
        return binding::joinedPostalCode(registered.Zip);
    case 50:
        return registered.Zip.Upper;
    case 51:
        return registered.Zip.Lower;
    case 52:
        return registered.Address[0];
    case 53:
        return registered.Address[1];
    case 54:
        return registered.Address[0] + registered.Address[1];
    case 55:
        return registered.Address[2];
    case 56:
        return info.Address[2];
    case 57:
        return info.Kana[1];
    case 58:
        return info.Names[1];
    case 59:
        return info.RepKana[0];
    case 67:
        return registered.Kana1;
    case 68:
        return registered.Kana2;
    case 69:
        return GetLicensedTradeInitials();
    default:
        return QString();
    }
}

bool GetLicenceCheck(int DtNo, int StartRow, int page, int MainShNo)
{
    const CompanyInfo &info = printedState().gtCompanyInfo;
    // Whether a code was entered and what number it gives are separate questions. Since 0 is a
    // real code here, the isEmpty tests below keep a missing code from passing for the minister's.
    const QString &code = info.LicenceNo[0];
    const int authority = binding::numberOf(code);
    const PermitSlot slot = permitSlot(StartRow, page);
    // On an empty row of the permit-date pages both authority marks hold, so that a mark
    // striking out an option strikes out both.
    const bool emptyPermitRow = MainShNo == kPermitDateSheet && !slot.listsTrades();
    const bool kindTicked = info.LicenceKind[0] != 0 || info.LicenceKind[1] != 0;
    switch (DtNo) {
    case 0:
        // Marks 0 and 1 differ from 2 and 3 only on an empty permit row, where the first two both
        // hold and the others still follow the code.
        return (!code.isEmpty() && authority == 0) || emptyPermitRow;
    case 1:
        return (!code.isEmpty() && authority > 0) || emptyPermitRow;
    case 2:
        // The minister-licence mark beside the governor-licence mark of number 3.
        return !code.isEmpty() && authority == 0;
    case 3:
        return !code.isEmpty() && authority > 0;
    case 4:
        return kindTicked && info.LicenceKind[0] == 1;
    case 5:
        return kindTicked && info.LicenceKind[1] == 1;
    case 6:
        // Without a slot the mark holds, so a StartRow other than 1 or 2 leaves it on; with one it
        // depends on the trade text being filled. Number 7 works alike.
        return !slot.exists() || !slot.page->General[slot.slot].isEmpty();
    case 7:
        return !slot.exists() || !slot.page->Special[slot.slot].isEmpty();
    default:
        return false;
    }
}
