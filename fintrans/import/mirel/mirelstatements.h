#pragma once

// The statement source of the customer-management (Mirel) conversion: one business year's rows
// of the statement tables in keyed collections, the amount rules (statement option, thousand
// yen, the source's rounding rule) and the changes in net assets the reader fills itself.

#include <variant.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace fintrans {

struct MirelZaihyo final
{
    QString Key;
    qint32 Code = 0;
    QString Name;
    double Value = 0;
    bool Minus = false;
    bool NoUse = false;
};

struct MirelTyusyaku final
{
    QString Key;
    qint32 Code = 0;
    QString Tyusyaku;
};

// "CD" followed by the code in decimal digits.
QString mirelKey(qint32 code);

// Insertion-ordered rows with unique, exact keys. `Add` of a key present already adds nothing
// and answers nullptr; `Item` by key answers nullptr for an unknown key, by 1-based position
// nullptr outside 1..Count. Pointers stay valid until the row is removed.
template<typename Row>
class MirelRows final
{
public:
    Row *Add(Row row)
    {
        if (Item(row.Key))
            return nullptr;
        m_rows.push_back(std::move(row));
        return &m_rows.back();
    }
    Row *Item(const QString &key)
    {
        for (Row &row : m_rows) {
            if (row.Key == key)
                return &row;
        }
        return nullptr;
    }
    Row *Item(int position)
    {
        if (position < 1 || position > Count())
            return nullptr;
        return &m_rows[size_t(position - 1)];
    }
    // The row of a code, by its key.
    Row *ofCode(qint32 code) { return Item(mirelKey(code)); }
    int Count() const { return int(m_rows.size()); }
    bool Remove(const QString &key)
    {
        for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
            if (it->Key == key) {
                m_rows.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { m_rows.clear(); }
    auto begin() { return m_rows.begin(); }
    auto end() { return m_rows.end(); }

private:
    std::deque<Row> m_rows;
};

class MirelZaihyos final
{
public:
    MirelZaihyo *Add(qint32 code, const QString &name, double value);
    MirelRows<MirelZaihyo> rows;
};

class MirelTyusyakus final
{
public:
    MirelTyusyaku *Add(qint32 code, const QString &tyusyaku);
    MirelRows<MirelTyusyaku> rows;
};

// The state of one year's statement conversion.
struct MirelStatementState final
{
    MirelZaihyos gcolIpZaihyo;
    MirelZaihyos gcolKsZaihyo;
    MirelTyusyakus gcolKsTyusyaku;
    qint32 glngMirelYear = 0;
    qint32 glngMirelRoundMode = 0;
    // What the reader left out of the year: rows past the caps and dropped duplicates.
    QStringList messages;
};
MirelStatementState &mirelStatements();

// Amount / 1000, half away from zero at the third decimal, decimal arithmetic; Empty when the
// amount is no number.
vb::Variant MirelToThousandYen(const vb::Variant &amount);

// Loads the year's rows into the collections of `mirelStatements()` (expected empty).
// False when Ip_Zaihyo or Ks_Zaihyo cannot be queried, or, for a review-only conversion,
// Sh_Hen cannot be queried.
bool ReadMirelStatements(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, qint32 periodNumber, int year);

} // namespace fintrans

namespace fintrans {

// Fresh collections for one year's conversion, emptied on every way out.
class MirelYearScope final
{
public:
    explicit MirelYearScope(int year);
    ~MirelYearScope();
    MirelYearScope(const MirelYearScope &) = delete;
    MirelYearScope &operator=(const MirelYearScope &) = delete;
};

enum class MirelYearRead { NoPeriod, Failed, Read };
// The year's period number and the reader; rows the reader left out are reported in the
// member's messages. NoPeriod when the period number is no number (nothing read).
MirelYearRead ReadMirelYear(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year);

// One net-assets-layout year (0-4): the reader, the statement steps of the corporation or the
// individual path, cost amounts, review equity and the notes of the year's rule generation.
// True also when the period has no numeric period number (nothing read); False only when the
// reader fails. Rows the reader left out are reported in the member's messages.
bool ConvertMirelYear_N(qint32 officeCode, qint32 zaihyoOption, qint32 corpType, int year);

// The statement steps of one net-assets-layout year; each reads the rows of `mirelStatements()`.
// Balance sheet: `individual` false for a corporation, true for any other corporation type.
// False when there is no construction-account row (after the resets).
bool MapMirelBalanceSheet_N(int year, bool individual);
// Corporation profit and loss; False when there is no row (after the reset).
bool MapMirelIncomeStatement_N(int year);
// Individual liabilities and net assets, individual profit and loss; False when there is no row
// (after the resets).
bool MapMirelKojinLiabilities_N(int year);
bool MapMirelKojinIncomeStatement_N(int year);
// The notes table by the year's rule generation; False (table untouched) without notes.
bool MapMirelNotesGen3_N(int year);
bool MapMirelNotesGen2_N(int year);
// The number between the first `marker` and the last `unit` of `text`, or "0".
QString ExtractNoteAmount(const QString &marker, const QString &text, const QString &unit);
// Cost report and side-business cost amounts; False when there is no row (after the reset).
bool MapMirelCostReport(int year);
bool MapMirelKengyoCost(int year);
// The review application's equity (years 0-2) from the year's finished statements.
void SetMirelReviewEquity(int year);

} // namespace fintrans
