#pragma once

// Copying a company's basic data, licensed trades and staff roster between the review data
// set and the customer records (the customer-exchange members and the source converters use
// the same procedures).

#include <QString>

namespace review {
struct ReviewStaffMember;
}

namespace fintrans {

struct ReviewDataSet;
struct CustomerData;
struct CustomerStaffMember;

bool IsCompanyInfoEmpty(const ReviewDataSet &review);
bool IsLicensedTradesEmpty(const ReviewDataSet &review);
bool IsStaffListEmpty(const ReviewDataSet &review);
// Whether a member of a roster holds anything: a roster none of whose members does is empty.
bool StaffMemberHoldsData(const review::ReviewStaffMember &member);

// Review data set into the customer records. The customer fields that a review file of
// version 10 cannot carry (the older files' period texts, numbers and values behind fields 39
// to 41) keep what the customer file held; only the two address readings go into field 39.
void CopyCompanyToCustomer(const ReviewDataSet &review, CustomerData &customer);
void CopyTradesToCustomer(const ReviewDataSet &review, CustomerData &customer);
void CopyStaffToCustomer(const ReviewDataSet &review, CustomerData &customer);
// One member as CopyStaffToCustomer copies it.
CustomerStaffMember CustomerStaffMemberOf(const review::ReviewStaffMember &member);

// Customer records into the review data set; a period whose layout the customer file gives
// otherwise is switched, renamed and (for the new layout) has its amounts moved.
void CopyCustomerToReview(const CustomerData &customer, ReviewDataSet &review);
// The roster from the customer's; a person already on the roster (same four names and birth
// date) keeps the two per-trade tables that the customer file has no room for.
void CopyCustomerStaffToReview(const CustomerData &customer, ReviewDataSet &review);

// The messages the checking import shows for a part it does not copy.
QString companyEmptyText();
QString tradesEmptyText();
QString staffEmptyText();

} // namespace fintrans
