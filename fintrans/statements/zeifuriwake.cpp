/*
 * Splits a profit difference over six amount fields and tracks what is still left to split.
 * setSagaku picks the active side by the sign of the difference and fills the fields, either with
 * the whole amount in one of them or with the last confirmed split. Later edits go through
 * setAmountText, which lets remainderRule refuse a split that overshoots. cmdOK_Click stores the
 * split and its difference in the shared review data, where the next setSagaku compares against
 * them.
 */
#include "zeifuriwake.h"

#include "mdlZaimuDetails.h"

#include <MdlErrTrap.h>
#include <amounttext.h>
#include <mdlRegControl.h>
#include <reviewdata.h>

#include <conversion.h>
#include <format.h>
#include <variant.h>

namespace fintrans {

namespace {

const QString kApp = QStringLiteral("Pellix");
const QString kSection = QStringLiteral("Options");
const QString kAutoValue = QStringLiteral("TaxAutoFuriwake");

QString formatAmount(double value, const char *pattern)
{
    return vb::Format(vb::Variant(value), pattern);
}

} // namespace

ZeiFuriwake::ZeiFuriwake()
{
    const QString stored = ReadRegString(kApp, kSection, kAutoValue, QStringLiteral("1"));
    // No difference is known yet, so this only sets the flags and leaves the fields empty. It also
    // writes the setting back, as "1" for any non-zero number.
    setAuto(ParseDouble(stored) != 0);
    const ReviewDataSet &d = reviewData();
    const int cur = d.gbytCurrentPeriod;
    lblTitleSub = d.glngZaimuLayoutType[std::size_t(cur)] == 1
                      ? QStringLiteral("消費税の税抜き処理に伴う当期純利益の補正処理を行います。")
                      : QStringLiteral("消費税の税抜き処理に伴う当期未処分利益の補正処理を行います。");
}

void ZeiFuriwake::setFormType(int formType)
{
    const ReviewDataSet &d = reviewData();
    if (formType != 0) {
        extraordinaryVisible = false;
        lblSozei = formatAmount(ParseDouble(d.gtKojinPLLines.Amount[27]), "#,##0");
    } else {
        extraordinaryVisible = true;
        lblSozei = formatAmount(ParseDouble(d.gtHojinPLLines.Amount[27]) - GetSgaItemAllocated(15), "#,##0");
    }
}

void ZeiFuriwake::setSagaku(double difference)
{
    m_sagaku = difference;
    // Zero counts as the minus side, so side() gives 0 for it.
    m_minus = difference <= 0;
    const double shown = difference > 0 ? difference : -difference;
    const int s = side();
    txtSagaku[std::size_t(s)] = formatAmount(shown, "#,###");
    const ReviewDataSet &d = reviewData();
    // The comparison is signed: a confirmed split for 500 is not offered again for -500.
    if (difference != d.gdblLastSagaku) {
        txtNokori[std::size_t(s)] = QStringLiteral("0");
        setAmountText(s == 1 ? 0 : 1, AmountText(shown));
    } else {
        for (int k = 0; k < 6; ++k)
            setAmountText(k, formatAmount(d.gdblLastFuriwakeKin[std::size_t(k)], "#,###"));
        double remainder = ParseDouble(txtSagaku[std::size_t(s)]);
        const double raising = ParseDouble(txtN[0]) + ParseDouble(txtN[2]) + ParseDouble(txtN[4]);
        const double lowering = ParseDouble(txtN[1]) + ParseDouble(txtN[3]) + ParseDouble(txtN[5]);
        remainder += s == 1 ? lowering - raising : raising - lowering;
        txtNokori[std::size_t(s)] = formatAmount(remainder, "#,###");
    }
}

double ZeiFuriwake::FuriwakeKin(long index) const
{
    if (index < 0 || index > 5)
        return 0;
    const QString &text = txtN[std::size_t(index)];
    return vb::IsNumeric(text) ? ParseDouble(text) : 0;
}

void ZeiFuriwake::setAmountText(int index, const QString &text)
{
    if (index < 0 || index > 5)
        return;
    // The rule reads the fields themselves, so the new text must be in place before it runs; the
    // old one is kept to undo a refusal.
    const QString before = txtN[std::size_t(index)];
    txtN[std::size_t(index)] = text;
    if (!remainderRule(index))
        txtN[std::size_t(index)] = before;
}

bool ZeiFuriwake::remainderRule(int index)
{
    const int s = side();
    const QString &difference = txtSagaku[std::size_t(s)];
    // A lone "-" passes so that a negative amount can be typed at all; the remainder is left as it
    // was.
    if (!vb::IsNumeric(difference) || txtN[std::size_t(index)] == QLatin1String("-"))
        return true;
    const double raising = FuriwakeKin(0) + FuriwakeKin(2) + FuriwakeKin(4);
    const double lowering = FuriwakeKin(1) + FuriwakeKin(3) + FuriwakeKin(5);
    // On the right side, a difference of 1,000 with 700 in field 0 and 200 in field 2 leaves 100;
    // 50 in field 1 works against them and makes it 150. The left side mirrors the signs.
    const double remainder = ParseDouble(difference) + (s == 1 ? lowering - raising : raising - lowering);
    if (remainder < 0) {
        const QString message = QStringLiteral("振分金額が多すぎます。　");
        if (sayRefusal)
            sayRefusal(index, message);
        else
            libraryMessage(message, msgbox::vbExclamation, QStringLiteral("入力エラー"));
        return false;
    }
    txtNokori[std::size_t(s)] = formatAmount(remainder, "#,##0");
    cmdOKEnabled = true;
    return true;
}

void ZeiFuriwake::txtN_LostFocus(int index)
{
    if (index < 0 || index > 5)
        return;
    QString &text = txtN[std::size_t(index)];
    if (vb::IsNumeric(text))
        text = formatAmount(ParseDouble(text), "#,###");
}

void ZeiFuriwake::setAuto(bool ticked)
{
    chkAuto = ticked;
    WriteRegString(kApp, kSection, kAutoValue, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    amountsLocked = ticked;
    // Unticking only unlocks the fields; the amounts in them stay as a starting point.
    if (!ticked)
        return;
    for (QString &text : txtN)
        text.clear();
    const int s = side();
    txtN[s == 1 ? 0 : 1] = txtSagaku[std::size_t(s)];
    txtNokori[std::size_t(s)] = QStringLiteral("0");
    cmdOKEnabled = true;
}

void ZeiFuriwake::cmdOK_Click()
{
    ReviewDataSet &d = reviewData();
    for (int k = 0; k < 6; ++k)
        d.gdblLastFuriwakeKin[std::size_t(k)] = ParseDouble(txtN[std::size_t(k)]);
    // Kept with its sign and together with the six amounts, because setSagaku offers them again
    // only on an exact match.
    d.gdblLastSagaku = m_sagaku;
    m_cancel = false;
    hidden = true;
}

void ZeiFuriwake::cmdCancel_Click()
{
    m_cancel = true;
    hidden = true;
}

bool ZeiFuriwake::acceptsKey(QChar c)
{
    // Character 8 is the backspace, which has to pass for the field to stay editable.
    return c == QChar(8) || c == QLatin1Char('-') || c == QLatin1Char('.') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace fintrans
