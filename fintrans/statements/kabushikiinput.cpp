/*
 * Works out capital and dividend per share for the current period and writes the share count back
 * to the shared review data. setFromKessan loads the amounts in yen and must come first; each
 * change of the count then recalculates the labels, and HaitouYen and HaitouSen read their numbers
 * from those labels. The count itself is stored only by cmdClose_Click.
 */
#include "kabushikiinput.h"

#include <amounttext.h>
#include <reviewdata.h>

#include <conversion.h>
#include <decimal.h>
#include <format.h>
#include <variant.h>
#include <vberror.h>

#include <limits>

namespace fintrans {

namespace {

const QString kNone = QStringLiteral("---");

// Zero is treated like missing text, so callers never divide by it.
std::optional<double> shareCount(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    const double n = ParseDouble(text);
    if (n == 0)
        return std::nullopt;
    return n;
}

// The "---" placeholder and the empty yen text of a zero dividend both come back as 0.
long numberIn(const QString &text)
{
    if (!vb::IsNumeric(text))
        return 0;
    return long(ParseDouble(text));
}

} // namespace

PerShareAmount DividendPerShare(double dividends, double shares)
{
    try {
        // 1,000,000 over 300,000 shares is 3.333..., rounded to 3.33 and split into "3" and "33".
        // The yen part carries the sign, so the sen are taken as an absolute value.
        const vb::Decimal x = (vb::Decimal::fromDouble(dividends) / vb::Decimal::fromDouble(shares)).roundHalfUp(2);
        const vb::Decimal yen = vb::Fix(x);
        const QString sen = (x - yen).abs().toFixed(2).right(2);
        return {vb::Format(vb::Variant(yen.toDouble()), "#,###"), sen};
    } catch (const vb::Error &) {
        return {kNone, kNone};
    }
}

void KabushikiInput::setFromKessan(bool fromKessan)
{
    m_fromKessan = fromKessan;
    const ReviewDataSet &d = reviewData();
    const std::size_t p = d.gbytCurrentPeriod;
    txtKabusuu = vb::Format(vb::Variant(qint32(d.glngIssuedShares[p])), "####");
    // Statement figures are multiplied by 1000 to get yen, whereas the appropriation lines below
    // are used as they are.
    mdblShihon = 1000.0 * VariantToDouble(d.gtHojinZaimu[p].BS[92]);
    lblShihon[0] = AmountText(mdblShihon);
    // Any layout type but 0 hides the dividends and sets them to 0, so no figure from an earlier
    // load remains in the calculation.
    if (d.glngZaimuLayoutType[p] != 0) {
        dividendsVisible = false;
        mdblHaitou = 0;
    } else {
        mdblHaitou = fromKessan ? VariantToDouble(d.gtAppropriationLines.Amount[7])
                                : 1000.0 * VariantToDouble(d.gtHojinZaimu[p].Appr[7]);
        lblHaitou[0] = AmountText(mdblHaitou);
    }
    UpdatePerShare();
}

void KabushikiInput::setKabusuu(const QString &text)
{
    txtKabusuu = text;
    UpdatePerShare();
}

void KabushikiInput::UpdatePerShare()
{
    const std::optional<double> n = shareCount(txtKabusuu);
    if (!n) {
        lblShihon[1] = lblHaitou[1] = lblHaitou[2] = kNone;
        return;
    }
    lblShihon[1] = vb::Format(vb::Variant(vb::Round(mdblShihon / *n, 1)), "#,###");
    const PerShareAmount perShare = DividendPerShare(mdblHaitou, *n);
    lblHaitou[1] = perShare.yen;
    lblHaitou[2] = perShare.sen;
}

long KabushikiInput::HaitouYen() const
{
    return numberIn(lblHaitou[1]);
}

long KabushikiInput::HaitouSen() const
{
    return numberIn(lblHaitou[2]);
}

void KabushikiInput::cmdClose_Click()
{
    ReviewDataSet &d = reviewData();
    qint32 &shares = d.glngIssuedShares[d.gbytCurrentPeriod];
    if (!vb::IsNumeric(txtKabusuu)) {
        shares = 0;
        return;
    }
    // The range is tested before the cast, since converting a double that does not fit is
    // undefined. A count out of range leaves the stored one unchanged, while text that is no
    // number stores 0.
    const double n = vb::Round(ParseDouble(txtKabusuu));
    if (n >= double(std::numeric_limits<qint32>::min()) && n <= double(std::numeric_limits<qint32>::max()))
        shares = qint32(n);
}

} // namespace fintrans
