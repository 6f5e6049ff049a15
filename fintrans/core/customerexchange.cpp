/*
 * Moves company data, licensed trades and the staff roster between a review data set and a
 * customer file, and tells whether each of these three holds anything in a review. The copy
 * functions do not test for emptiness themselves, so a caller that wants to keep existing data has
 * to ask the matching check first. Towards the customer the three parts are copied separately; on
 * the way back company data and trades travel together and only the roster is separate. The staff
 * functions share one field copy and differ in how they treat trade codes.
 */
#include "customerexchange.h"

#include "customerfile.h"
#include "reviewdata.h"
#include "zaimulayout.h"

#include <checkedlist.h>

#include <algorithm>

namespace fintrans {

namespace {

// With `count` only the first entries are examined, for arrays whose later entries should not
// decide the answer. It must not exceed N.
template<std::size_t N>
bool allEmpty(const std::array<QString, N> &texts, std::size_t count = N)
{
    return std::all_of(texts.begin(), texts.begin() + std::ptrdiff_t(count), [](const QString &t) { return t.isEmpty(); });
}

bool phoneEmpty(const PhoneNumber &phone)
{
    return phone.Area.isEmpty() && phone.Exchange.isEmpty() && phone.Number.isEmpty();
}

// The order area, exchange, number is shared with phoneOf below; the two have to stay in step or
// the parts would change places on a round trip.
std::array<QString, 3> phoneTexts(const PhoneNumber &phone)
{
    return {phone.Area, phone.Exchange, phone.Number};
}

PhoneNumber phoneOf(const std::array<QString, 3> &texts)
{
    return {texts[0], texts[1], texts[2]};
}

template<typename T, std::size_t N>
bool anyNonZero(const std::array<T, N> &values)
{
    return std::any_of(values.begin(), values.end(), [](T v) { return v != 0; });
}

} // namespace

// One filled field is enough. TradeCodeSlots, Field26 and Field28 are not looked at, so a row that
// has only those still counts as empty.
bool StaffMemberHoldsData(const ReviewStaffMember &s)
{
    const QString *texts[] = {&s.No, &s.BirthDate, &s.HireDate, &s.CertificateNo, &s.Sex, &s.Position, &s.School,
                              &s.Major, &s.Career, &s.JobType, &s.Remarks, &s.Office, &s.Address};
    if (std::any_of(std::begin(texts), std::end(texts), [](const QString *t) { return !t->isEmpty(); }))
        return true;
    if (!allEmpty(s.Names) || !allEmpty(s.LicenceNames) || !allEmpty(s.LicenceDates) || !allEmpty(s.Experience)
        || !allEmpty(s.Marks) || !allEmpty(s.Others))
        return true;
    // Only the first ten codes count, the same ten that copySharedStaffFields carries over. Zero
    // and negative codes mean no entry.
    if (std::any_of(s.QualificationCodes.begin(), s.QualificationCodes.begin() + 10, [](qint32 c) { return c > 0; }))
        return true;
    if (s.TradeCodes[0] >= 1 || s.TradeCodes[1] >= 1 || s.EmploymentKind >= 1)
        return true;
    // For these arrays any value other than 0 counts, negative ones included.
    return anyNonZero(s.TradeFlags1) || anyNonZero(s.TradeFlags2) || anyNonZero(s.ClassCodes);
}

namespace {

// The fields both roster forms share by name.
template<typename From, typename To>
void copySharedStaffFields(const From &from, To &to)
{
    to.No = from.No;
    to.Names = from.Names;
    to.BirthDate = from.BirthDate;
    to.HireDate = from.HireDate;
    std::copy_n(from.QualificationCodes.begin(), 10, to.QualificationCodes.begin());
    to.CertificateNo = from.CertificateNo;
    to.Sex = from.Sex;
    to.Position = from.Position;
    to.School = from.School;
    to.Major = from.Major;
    to.LicenceNames = from.LicenceNames;
    to.LicenceDates = from.LicenceDates;
    to.Career = from.Career;
    to.Experience = from.Experience;
    to.JobType = from.JobType;
    to.Remarks = from.Remarks;
    to.Marks = from.Marks;
    to.EmploymentKind = from.EmploymentKind;
    to.Office = from.Office;
    to.Address = from.Address;
    to.Others = from.Others;
    to.TradeFlags1 = from.TradeFlags1;
    to.TradeFlags2 = from.TradeFlags2;
    to.ClassCodes = from.ClassCodes;
}

} // namespace

// This text and the two after it are only handed out here; showing them and skipping the
// replacement is up to the caller.
QString companyEmptyText()
{
    return QStringLiteral("このファイルは基本情報にデータが入力されていません。基本情報の置き換えは実行しません。");
}

QString tradesEmptyText()
{
    return QStringLiteral("このファイルは許可を受けている業種にデータが入力されていません。許可を受けている業種の置き換えは実行しません。");
}

QString staffEmptyText()
{
    return QStringLiteral("このファイルは職員名簿にデータが入力されていません。職員名簿の置き換えは実行しません。");
}

// Returns false at the first filled field. Besides the company record it also covers the period
// data of the permit and the registered address.
bool IsCompanyInfoEmpty(const ReviewDataSet &review)
{
    const CompanyInfo &c = review.gtCompanyInfo;
    const QString *texts[] = {&c.PeriodNo, &c.Addressee, &c.HeadName, &c.Zip.Upper, &c.Zip.Lower, &c.ClerkDept,
                              &c.ClerkName, &c.ClerkKana, &c.Email, &c.LicenceNumber, &c.LicenceDate};
    if (std::any_of(std::begin(texts), std::end(texts), [](const QString *t) { return !t->isEmpty(); }))
        return false;
    // Only the first ten of Others are examined; text in a later one does not make the company
    // count as filled.
    if (!allEmpty(c.Dates) || !allEmpty(c.Names) || !allEmpty(c.Kana) || !allEmpty(c.Address) || !allEmpty(c.RepTitle)
        || !allEmpty(c.RepName) || !allEmpty(c.RepKana) || !allEmpty(c.Others, 10) || !allEmpty(c.LicenceNo))
        return false;
    if (!phoneEmpty(c.Phone) || !phoneEmpty(c.Fax) || !phoneEmpty(c.ClerkPhone) || !phoneEmpty(c.ClerkFax))
        return false;
    if (c.LicenceKind[0] != 0 || c.LicenceKind[1] != 0)
        return false;
    const KyokaBasicInfo &k = review.gtKyokaBasicInfo;
    if (!allEmpty(k.PeriodNumbers) || !allEmpty(k.FirstPeriodDates) || !allEmpty(k.SecondPeriodDates))
        return false;
    const RegisteredAddress &r = review.gtRegisteredAddress;
    return r.Zip.Upper.isEmpty() && r.Zip.Lower.isEmpty() && allEmpty(r.Address);
}

bool IsLicensedTradesEmpty(const ReviewDataSet &review)
{
    const LicensedTrades &t = review.gtLicensedTrades;
    // Both halves must be blank: a date without a trade kind already counts as data.
    return !anyNonZero(t.Kinds) && allEmpty(t.Dates);
}

bool IsStaffListEmpty(const ReviewDataSet &review)
{
    if (review.glngReviewStaffCount < 1)
        return true;
    // The smaller of count and list length keeps the end iterator inside the list. Rows beyond the
    // count are ignored even if they are filled.
    const qsizetype count = std::min<qsizetype>(review.glngReviewStaffCount, review.gtReviewStaff.size());
    return std::none_of(review.gtReviewStaff.begin(), review.gtReviewStaff.begin() + count, StaffMemberHoldsData);
}

void CopyCompanyToCustomer(const ReviewDataSet &review, CustomerData &customer)
{
    CustomerPeriods &periods = customer.gtCustomerPeriods;
    const FiscalPeriods &fiscal = review.gtFiscalPeriods;
    // The layout type travels with the period dates, so that CopyCustomerToReview can later see
    // whether the statements have to change layout.
    for (std::size_t i = 0; i < 5; ++i) {
        periods.PeriodNo[i] = fiscal.PeriodNo[i];
        periods.StartDate[i] = fiscal.StartDate[i];
        periods.EndDate[i] = fiscal.EndDate[i];
        periods.ProfitDate[i] = fiscal.ProfitDate[i];
        periods.LayoutType[i] = review.glngZaimuLayoutType[i];
    }
    const CompanyInfo &c = review.gtCompanyInfo;
    // The customer side has single fields where the review keeps an array: Dates 2 and 5 go to the
    // periods here and Dates 4 to the record below. CopyCustomerToReview uses the same three
    // indexes.
    periods.Date2 = c.Dates[2];
    periods.ApplicationDate = c.Dates[5];

    CustomerRecord &r = customer.gtCustomer;
    r.NameAddress = c.Names;
    r.NameReading = c.Kana;
    r.RepTitle = c.RepTitle;
    r.RepName = c.RepName;
    r.RepReading = c.RepKana;
    r.PostalCode = {c.Zip.Upper, c.Zip.Lower};
    r.Address = c.Address;
    r.Phone = phoneTexts(c.Phone);
    r.Fax = phoneTexts(c.Fax);
    r.ClerkSection = c.ClerkDept;
    r.ClerkName = c.ClerkName;
    r.ClerkReading = c.ClerkKana;
    r.ClerkPhone = phoneTexts(c.ClerkPhone);
    r.ClerkFax = phoneTexts(c.ClerkFax);
    r.EMail = c.Email;
    // Just these five entries are exchanged; the others in the customer record keep what they had.
    // The list must match the one in CopyCustomerToReview.
    for (std::size_t i : {0, 1, 2, 6, 9})
        r.Others[i] = c.Others[i];
    r.Addressee = c.Addressee;
    r.AuthorityHead = c.HeadName;
    r.LicenceNo0 = c.LicenceNo[0];
    r.LicenceKind = {c.LicenceKind[0], c.LicenceKind[1]};
    r.LicenceNo1 = c.LicenceNo[1];
    r.LicenceNumber = c.LicenceNumber;
    r.Date4 = c.Dates[4];
    // Only the first licence date is replaced; the remaining ones of the customer stay.
    r.LicenceDates[0] = c.LicenceDate;

    const RegisteredAddress &a = review.gtRegisteredAddress;
    r.RegisteredPostalCode = {a.Zip.Upper, a.Zip.Lower};
    r.RegisteredAddress = a.Address;
    // The two readings share KyokaTexts with other texts, so only entries 0 and 1 are written and
    // the rest is left alone.
    r.KyokaTexts[0] = a.Kana1;
    r.KyokaTexts[1] = a.Kana2;
    std::copy_n(review.gtCompanyExtra.Texts.begin(), 7, r.ExtraTexts.begin());
}

void CopyTradesToCustomer(const ReviewDataSet &review, CustomerData &customer)
{
    // Both arrays are replaced whole, so trades the customer had before and the review lacks
    // disappear.
    customer.gtCustomer.TradeKinds = review.gtLicensedTrades.Kinds;
    customer.gtCustomer.TradeDates = review.gtLicensedTrades.Dates;
}

void CopyStaffToCustomer(const ReviewDataSet &review, CustomerData &customer)
{
    // A count larger than the list is cut to what is really there, so the loop below cannot run
    // past the end.
    const qint32 count = std::min<qint32>(review.glngReviewStaffCount, qint32(review.gtReviewStaff.size()));
    // An empty roster is stored as count 0 with one blank entry in the list, so the list itself is
    // not empty. The way back differs: there the count becomes 1.
    if (count <= 0) {
        customer.glngCustomerStaffCount = 0;
        customer.gtCustomerStaff = util::sizedList<CustomerStaffMember>(1);
        return;
    }
    customer.glngCustomerStaffCount = count;
    customer.gtCustomerStaff = util::sizedList<CustomerStaffMember>(count);
    for (qint32 i = 0; i < count; ++i)
        customer.gtCustomerStaff[i] = CustomerStaffMemberOf(review.gtReviewStaff[i]);
}

CustomerStaffMember CustomerStaffMemberOf(const ReviewStaffMember &from)
{
    CustomerStaffMember to;
    copySharedStaffFields(from, to);
    // The customer form has no separate slots, so the 16-bit codes are widened into its
    // TradeCodes. A review code that exists only in the full TradeCodes arrives as 0.
    to.TradeCodes = {from.TradeCodeSlots[0], from.TradeCodeSlots[1]};
    return to;
}

// Overwrites the company part of the review in place. The fiscal periods come first, because a
// changed layout type also makes the statements of that period change.
void CopyCustomerToReview(const CustomerData &customer, ReviewDataSet &review)
{
    const CustomerPeriods &periods = customer.gtCustomerPeriods;
    FiscalPeriods &fiscal = review.gtFiscalPeriods;
    for (std::size_t i = 0; i < 5; ++i) {
        fiscal.PeriodNo[i] = periods.PeriodNo[i];
        fiscal.StartDate[i] = periods.StartDate[i];
        fiscal.EndDate[i] = periods.EndDate[i];
        fiscal.ProfitDate[i] = periods.ProfitDate[i];
        // Acts only on a real change. With 0 in the review and 1 in the customer, the names are
        // applied and the amounts moved; with 1 on both sides nothing happens, so amounts already
        // in the new layout are not moved a second time.
        if (review.glngZaimuLayoutType[i] != periods.LayoutType[i]) {
            review.glngZaimuLayoutType[i] = periods.LayoutType[i];
            if (periods.LayoutType[i] == 0) {
                // Going back to type 0 changes the names only; no amounts are moved.
                ApplyZaimuLayoutNames(review, int(i), false);
            } else {
                ApplyZaimuLayoutNames(review, int(i), true);
                MoveZaimuToNewLayout(review, int(i));
            }
        }
    }
    CompanyInfo &c = review.gtCompanyInfo;
    c.Dates[2] = periods.Date2;
    c.Dates[5] = periods.ApplicationDate;
    // The period number, Dates 0, 1 and 3 and the permit's period data get no value from the
    // customer. They are cleared so that those of the company held before do not remain beside the
    // new one.
    c.PeriodNo.clear();
    for (std::size_t i : {0, 1, 3})
        c.Dates[i].clear();
    KyokaBasicInfo &k = review.gtKyokaBasicInfo;
    k.PeriodNumbers = {};
    k.FirstPeriodDates = {};
    k.SecondPeriodDates = {};

    const CustomerRecord &r = customer.gtCustomer;
    // Trades are part of this copy, unlike the opposite direction, where CopyTradesToCustomer has
    // to be called for them.
    review.gtLicensedTrades.Kinds = r.TradeKinds;
    review.gtLicensedTrades.Dates = r.TradeDates;

    c.Names = r.NameAddress;
    c.Kana = r.NameReading;
    c.RepTitle = r.RepTitle;
    c.RepName = r.RepName;
    c.RepKana = r.RepReading;
    c.Zip = {r.PostalCode[0], r.PostalCode[1]};
    c.Address = r.Address;
    c.Phone = phoneOf(r.Phone);
    c.Fax = phoneOf(r.Fax);
    c.ClerkDept = r.ClerkSection;
    c.ClerkName = r.ClerkName;
    c.ClerkKana = r.ClerkReading;
    c.ClerkPhone = phoneOf(r.ClerkPhone);
    c.ClerkFax = phoneOf(r.ClerkFax);
    c.Email = r.EMail;
    for (std::size_t i : {0, 1, 2, 6, 9})
        c.Others[i] = r.Others[i];
    c.Addressee = r.Addressee;
    c.HeadName = r.AuthorityHead;
    c.LicenceNo[0] = r.LicenceNo0;
    c.LicenceNo[1] = r.LicenceNo1;
    for (std::size_t i = 0; i < 2; ++i) {
        // The review holds a kind in one byte. A value outside 0 to 255 leaves the present kind as
        // it was; without the test, 300 would be stored as 44.
        if (r.LicenceKind[i] >= 0 && r.LicenceKind[i] <= 255)
            c.LicenceKind[i] = quint8(r.LicenceKind[i]);
    }
    c.LicenceNumber = r.LicenceNumber;
    c.Dates[4] = r.Date4;
    c.LicenceDate = r.LicenceDates[0];

    // These three are taken over whole, while CopyCompanyToCustomer writes only the first two
    // texts back.
    k.Texts = r.KyokaTexts;
    k.Numbers = r.KyokaNumbers;
    k.Values = r.KyokaValues;

    RegisteredAddress &a = review.gtRegisteredAddress;
    a.Zip = {r.RegisteredPostalCode[0], r.RegisteredPostalCode[1]};
    a.Address = r.RegisteredAddress;
    // The same two texts also went into k.Texts above, so both places hold the readings after this
    // copy.
    a.Kana1 = r.KyokaTexts[0];
    a.Kana2 = r.KyokaTexts[1];
    std::copy_n(r.ExtraTexts.begin(), 7, review.gtCompanyExtra.Texts.begin());
}

void CopyCustomerStaffToReview(const CustomerData &customer, ReviewDataSet &review)
{
    const qint32 count = std::min<qint32>(customer.glngCustomerStaffCount, qint32(customer.gtCustomerStaff.size()));
    // A customer without staff gives the review one blank row with a count of 1, not a roster of
    // none. IsStaffListEmpty still reports such a roster as empty.
    if (count <= 0) {
        review.glngReviewStaffCount = 1;
        review.gtReviewStaff = util::sizedList<ReviewStaffMember>(1);
    } else {
        // Kept before the list is replaced, because the search below needs the previous rows.
        const QList<ReviewStaffMember> old = review.gtReviewStaff;
        review.glngReviewStaffCount = count;
        review.gtReviewStaff = util::sizedList<ReviewStaffMember>(count);
        for (qint32 i = 0; i < count; ++i) {
            const CustomerStaffMember &from = customer.gtCustomerStaff[i];
            ReviewStaffMember &to = review.gtReviewStaff[i];
            copySharedStaffFields(from, to);
            // The full codes are kept even where they do not fit the slots: 40000 stays here while
            // its slot remains 0.
            to.TradeCodes = from.TradeCodes;
            for (std::size_t slot = 0; slot < 2; ++slot) {
                // A code beyond an Integer leaves its slot 0, as a failed assignment did.
                if (from.TradeCodes[slot] >= -32768 && from.TradeCodes[slot] <= 32767)
                    to.TradeCodeSlots[slot] = qint16(from.TradeCodes[slot]);
            }
            // A person is recognised by all names together with the birth date, compared as text,
            // so a different spelling of either counts as someone else. If several old rows match,
            // the first one is used.
            const auto same = std::find_if(old.begin(), old.end(), [&](const ReviewStaffMember &person) {
                return person.Names == to.Names && person.BirthDate == to.BirthDate;
            });
            // These two fields are not part of the shared copy, so they are saved from the old row
            // of the same person. For someone new they keep their initial value.
            if (same != old.end()) {
                to.Field26 = same->Field26;
                to.Field28 = same->Field28;
            }
        }
    }
    // Runs for both branches. The old order refers to rows of the replaced list, so it starts
    // again as 0, 1, 2 and so on, and any arrangement made before is dropped.
    review.gcolStaffOrder.clear();
    for (qint32 i = 0; i < review.glngReviewStaffCount; ++i)
        review.gcolStaffOrder.append(i);
}

} // namespace fintrans
