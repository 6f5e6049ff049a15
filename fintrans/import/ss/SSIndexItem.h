#pragma once

// One entry of an SS catalogue (ACEWINLS.IDX): a ledger keyword with a company code, and the
// number of the table that holds that company's ledger.

#include <QString>

namespace fintrans {

struct SSIndexItem final
{
    QString Key;        // Keyword & CorpCode
    QString Keyword;    // "商号台帳", ...
    QString CorpCode;   // six digits, or empty
    qint32 Value = 0;   // table number of TL<nnnnnn>.IDX / .DAT
    bool operator==(const SSIndexItem &) const = default;
};

} // namespace fintrans
