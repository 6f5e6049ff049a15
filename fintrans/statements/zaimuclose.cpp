// Closing the statement entry: the question, the notice, the transfer of the category into the
// base-period statements and the consumption-tax note.
//
// The transfer runs on the live data set but only after a snapshot of it: when the user
// cancels the tax-difference split, the snapshot comes back whole, so a cancelled close leaves
// every statement and line record as it was and a later Yes starts from the same state.

#include "zaimudetailssession.h"

#include "mdlMoveOverPercentage.h"
#include "zaimutax.h"
#include "zeifuriwake.h"

#include <MdlErrTrap.h>
#include <amounttext.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <calcequity.h>

#include <conversion.h>
#include <format.h>
#include <variant.h>

#include <cmath>
#include <memory>
#include <vector>
#include <optional>

namespace fintrans {

namespace {

QString closeQuestion()
{
    return QStringLiteral("現在の決算書より財務諸表を上書き更新します。よろしいですか？　") + QStringLiteral("\n\n")
           + QStringLiteral("※財務諸表を変更したくない場合は [ いいえ ] を選択して下さい。") + QStringLiteral("\n\n")
           + QStringLiteral("[ はい ]:更新して閉じる / [ いいえ ]:更新しないで閉じる / [ キャンセル ]:画面を閉じない  ");
}

// Capital text of the review items: "#,###" of the truncated amount (empty for 0).
QString capitalText(const vb::Variant &amount)
{
    // Truncated before formatting, since Format rounds to the last shown digit: 1234.9 has to give
    // 1,234 and not 1,235.
    return vb::Format(vb::Variant(std::trunc(VariantToDouble(amount))), "#,###");
}

// Cuts toward zero before the conversion to text, so 1234.9 is handed on as 1234 and -12.7 as -12.
QString plainDigits(const vb::Variant &amount)
{
    return AmountText(std::trunc(VariantToDouble(amount)));
}

// The review items that the closing fills: the capital text and the operating profit of the
// EBITDA pair.
QString &reviewCapitalText(OtherReviewItems &items)
{
    return items.Field3;
}

QString &reviewOperatingProfitText(OtherReviewItems &items)
{
    return items.Field5[0];
}

// The line changes of each split amount k on the corporation and individual working copies.
struct Booking final
{
    int line;
    int sign;
};
// The row index k is the one passed to FuriwakeKin, so the order of the rows must match the
// dialog's six amounts. The first lines of a row take the amount itself, the later ones carry it
// down the subtotals to 58, the line bookTaxDifference compares. Even rows raise that line and odd
// rows lower it. The subtotals are listed by hand because nothing sums the working copy again
// after the booking.
const std::vector<Booking> kHojinBookings[6] = {
    {{33, 1}, {34, 1}, {40, 1}, {47, 1}, {51, 1}, {58, 1}},
    {{38, 1}, {39, 1}, {40, -1}, {47, -1}, {51, -1}, {58, -1}},
    {{42, 1}, {43, 1}, {47, 1}, {51, 1}, {58, 1}},
    {{45, 1}, {46, 1}, {47, -1}, {51, -1}, {58, -1}},
    {{27, -1}, {30, -1}, {31, 1}, {40, 1}, {47, 1}, {51, 1}, {58, 1}},
    {{27, 1}, {30, 1}, {31, -1}, {40, -1}, {47, -1}, {51, -1}, {58, -1}},
};
const std::vector<Booking> kKojinBookings[6] = {
    {{33, 1}, {34, 1}, {38, 1}},
    {{36, 1}, {37, 1}, {38, -1}},
    {},
    {},
    {{27, -1}, {30, -1}, {31, 1}, {38, 1}},
    {{27, 1}, {30, 1}, {31, -1}, {38, -1}},
};

} // namespace

// Yes transfers and hides the window, No hides it without a transfer, and Cancel, here or in the
// tax split, leaves it open. An import skips the question and goes straight to the transfer.
void ZaimuDetailsSession::CloseForm()
{
    // Runs before the question and before the snapshot, so neither No nor a cancelled split takes
    // it back.
    SaveKengyoBun();
    // With no amounts for the category there is nothing to transfer: the window closes without a
    // question and the statements stay untouched.
    if (!HasDetailAmounts(mlngCategory)) {
        m_windowHidden = true;
        return;
    }
    if (!CallFromDLL_JDL) {
        const msgbox::Answer answer =
            libraryMessage(closeQuestion(), msgbox::vbExclamation + msgbox::vbYesNoCancel);
        if (answer == msgbox::vbNo) {
            m_windowHidden = true;
            return;
        }
        // Cancel ends here with m_windowHidden unchanged, which keeps the window open.
        if (answer != msgbox::vbYes)
            return;
    }

    // The JDL import runs hidden: nothing it triggers may show a message.
    std::optional<msgbox::QuietScope> quiet;
    // The optional is declared outside this block so that the quiet scope lasts until the method
    // returns, covering the transfer as well.
    if (CallFromDLL_JDL)
        quiet.emplace();
    // On the heap: the data set is far too large for the stack.
    const auto snapshot = std::make_unique<ReviewDataSet>(reviewData());

    // From here on the data set changes, so this has to stay behind the snapshot for a cancel to
    // be complete.
    ClearWorkStatements();
    BookKengyoReceivables();

    QString notice;
    // Categories 0 and 4 are the two that transfer a balance sheet.
    if (mlngCategory == 0 || mlngCategory == 4)
        notice = QStringLiteral("売掛金(兼業)・買掛金(兼業)に入力された金額は財務諸表の科目に計上されます。") + QLatin1Char('\n');
    // The category text already ends in a line break, so joining with another one leaves a blank
    // line between the two parts.
    const QString onePercent = BuildOnePercentNotice();
    if (!onePercent.isEmpty())
        notice = notice.isEmpty() ? onePercent : notice + QLatin1Char('\n') + onePercent;
    if (!notice.isEmpty() && !CallFromDLL_JDL) {
        notice += QLatin1Char('\n')
                  + QStringLiteral("※注意：これらの科目は財務諸表(標準書式)では印刷されますが、書式印刷ではデータ参照を設定しないと印刷されませんのでご注意下さい。");
        libraryMessage(notice, msgbox::vbExclamation + msgbox::vbOKOnly, QStringLiteral("決算書入力"));
    }

    // Cleared before the transfer so that sums left by an earlier close do not carry over into
    // this one.
    reviewData().gdblMovedItemSums.fill(0);

    if (!transferCategory()) {
        // Cancelled in the tax-difference split: everything goes back as it was.
        reviewData() = *snapshot;
        // Returns before the tax note is written and before the window is hidden, so the user is
        // back in the open entry.
        return;
    }
    writeTaxNote();
    if (!CallFromDLL_JDL)
        m_windowHidden = true;
}

// Answers false only when the user cancels the tax split, which can happen in the profit and loss
// categories alone. A category without a case transfers nothing and still counts as done.
bool ZaimuDetailsSession::transferCategory()
{
    ReviewDataSet &d = reviewData();
    // Falls back to period 0 when the stored period is out of range, because cur indexes the
    // per-period arrays below.
    const int cur = d.gbytCurrentPeriod < kPeriods ? d.gbytCurrentPeriod : 0;
    const int inputMode = d.gtTaxSetting.InputMode;
    // The store step comes first in each group, as it fills the amounts the report lines are taken
    // from. The same sequence runs before and after the profit and loss transfer.
    const auto costReports = [this, inputMode] {
        StoreKanGenTaxExcluded(inputMode);
        CopyCostReportLines();
        PostWorkSection(4);
        StoreKengyoTaxExcluded(inputMode);
        CopyKengyoReportLines();
        PostWorkSection(6);
    };
    const auto kengyoReport = [this, inputMode] {
        StoreKengyoTaxExcluded(inputMode);
        CopyKengyoReportLines();
        PostWorkSection(6);
    };

    switch (mlngCategory) {
    case 0:
        for (int section = 0; section <= 5; ++section)
            MoveOverPercentHojinEx(section, 0, 0);
        TransferHojinBS();
        PostWorkSection(0);
        CalcEquity();
        reviewCapitalText(d.gtOtherReviewItems[std::size_t(cur)]) = capitalText(d.gtHojinZaimu[std::size_t(cur)].BS[92]);
        return true;
    case 1:
    case 2:
    case 6:
        costReports();
        // Mode 0 converts nothing, so there is no difference to split and the transfer follows
        // directly.
        if (inputMode != 0 && !bookTaxDifference(false))
            return false;
        TransferHojinPL();
        PostWorkSection(1);
        costReports();
        // When the count is not 1 the review text keeps its former value.
        if (CountPeriodsForMonths(12, cur) == 1)
            reviewOperatingProfitText(d.gtOtherReviewItems[std::size_t(cur)]) = plainDigits(d.gtHojinZaimu[std::size_t(cur)].PL[38]);
        return true;
    case 3:
        CopyAppropriationLines();
        PostWorkSection(5);
        CalcEquity();
        return true;
    case 4:
        for (int section = 0; section <= 3; ++section)
            MoveOverPercentKojinEx(section, 0);
        if (d.glngPrefCode == 1) {
            for (int section = 1; section <= 3; ++section)
                MoveOverPercentHojinEx(section, 0, 4);
        }
        TransferKojinBS();
        PostWorkSection(2);
        if (d.glngPrefCode == 1) {
            for (std::size_t i = 0; i <= 51; ++i)
                d.gtHojinZaimu[std::size_t(cur)].BS[i] = VariantToDouble(d.gtHojinZaimuYen.BS[i]) / 1000.0;
        }
        CalcEquity();
        reviewCapitalText(d.gtOtherReviewItems[std::size_t(cur)]) = capitalText(d.gtKojinZaimu[std::size_t(cur)].BS[42]);
        return true;
    case 5:
    case 7:
        kengyoReport();
        if (inputMode != 0 && !bookTaxDifference(true))
            return false;
        TransferKojinPL();
        PostWorkSection(3);
        kengyoReport();
        if (CountPeriodsForMonths(12, cur) == 1)
            reviewOperatingProfitText(d.gtOtherReviewItems[std::size_t(cur)]) = plainDigits(d.gtKojinZaimu[std::size_t(cur)].PL[37]);
        return true;
    default:
        return true;
    }
}

// Builds the profit and loss twice, without and with tax conversion, and compares the bottom
// lines. If they differ, the split amounts are booked onto the working copy. False means the user
// cancelled, and the caller must then stop the transfer.
bool ZaimuDetailsSession::bookTaxDifference(bool individual)
{
    ReviewDataSet &d = reviewData();
    const auto result = [&d, individual]() -> double {
        const QList<QString> &lines = individual ? d.gtKojinPLTaxExcluded.Lines : d.gtHojinPLTaxExcluded.Lines;
        const int line = individual ? 38 : 58;
        // A missing line or a text that is no number counts as 0.
        if (line >= lines.size() || !vb::IsNumeric(lines[line]))
            return 0;
        return std::trunc(ParseDouble(lines[line]));
    };
    const auto build = [this, individual](bool convert) {
        if (individual) {
            BuildKojinPLWork(convert);
            SumKojinPLWork();
        } else {
            BuildHojinPLWork(convert);
            SumHojinPLWork();
        }
    };
    // The converted build must come second: both write the same working copy, and the bookings
    // below go onto the one that is left.
    build(false);
    const double before = result();
    build(true);
    const double after = result();
    // Both results are truncated to whole yen, so comparing the doubles directly is exact enough.
    if (before == after)
        return true;

    ZeiFuriwake dialog;
    const QString what = individual ? QStringLiteral("事業主利益") : QStringLiteral("当期純利益");
    dialog.setTLabelCaption(QStringLiteral("税抜き前の") + what + QStringLiteral(" = ")
                            + vb::Format(vb::Variant(before), "#,##0(円)"));
    dialog.setSLabelCaption(QStringLiteral("税抜き後の") + what + QStringLiteral(" = ")
                            + vb::Format(vb::Variant(after), "#,##0(円)"));
    dialog.setFormType(individual ? 1 : 0);
    // The difference is signed: 1,000,000 before and 950,000 after give 50,000, the reverse gives
    // -50,000.
    dialog.setSagaku(before - after);
    if (!CallFromDLL_JDL) {
        if (m_zeiFuriwakePrompt)
            m_zeiFuriwakePrompt(dialog);
        else
            dialog.closeBox();   // nobody to ask: nothing is booked
        if (dialog.Cancel())
            return false;
    }

    PLTaxExcluded &work = individual ? d.gtKojinPLTaxExcluded : d.gtHojinPLTaxExcluded;
    const std::vector<Booking> *bookings = individual ? kKojinBookings : kHojinBookings;
    for (int k = 0; k < 6; ++k) {
        // Zero and negative amounts are skipped; the direction of a booking comes from the table's
        // sign alone.
        const double amount = dialog.FuriwakeKin(k);
        if (amount <= 0)
            continue;
        for (const Booking &b : bookings[k])
            work.Lines[b.line] = AmountText(ParseDouble(work.Lines[b.line]) + b.sign * amount);
    }
    return true;
}

void ZaimuDetailsSession::writeTaxNote()
{
    ReviewDataSet &d = reviewData();
    const vb::Variant &method = d.gtTaxSetting.Value;
    const double code = VariantToDouble(method);
    QString note;
    // The numeric test comes first, so an empty or unreadable setting ends in the last branch, the
    // tax-exclusive wording.
    if (vb::IsNumeric(method) && code == 2)
        note = QStringLiteral("税込方式によっている。");
    else if (vb::IsNumeric(method) && code == 3)
        note = QStringLiteral("消費税免税事業者につき税込み。");
    else
        note = QStringLiteral("税抜方式によっている。");
    // The same wording goes to both note records, always at index 0 whatever the current period
    // is.
    d.gtZaimuNotesTable[0].Text[5] = note;
    d.gtZaimuNotes[0].Notes4(0, 0) = note;
}

} // namespace fintrans
