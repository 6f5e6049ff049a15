#pragma once

// Taking chosen groups of the licence data set into the review data set: the licence
// application, the base-period statements, the staff roster and the basic information.

#include <QtGlobal>

#include <array>

namespace fintrans {

// Entry k non-zero selects group k: 0 licence application, 1 financial statements, 2 staff
// roster, 3 basic information.
using LicenceTransferOptions = std::array<qint16, 4>;

// Copies the selected groups in the order 0, 1, 2, 3. The statements go only when
// ConfirmStatementTransfer agrees. Reports nothing.
void TransferLicenceData(const LicenceTransferOptions &options);

// True when the licence statements hold an amount above 0; else the user is asked whether to
// take the empty statements all the same.
bool ConfirmStatementTransfer();

} // namespace fintrans
