// The corporation import: cost report, side-business cost report, P&L and balance sheet from the
// trial balance's fixed entries.

#include "jdlcommon_p.h"
#include "mdlConvertJDLToZaimu.h"

#include <MdlErrTrap.h>
#include <furiwakeinputs.h>
#include <reviewdata.h>
#include <zaimudetailssession.h>

#include <decimal.h>
#include <variant.h>

namespace fintrans {

using namespace jdlcommon;

namespace {

// Moves the trial balance in jdlState() into the corporation's statement tables in reviewData().
// Entries are found by fixed index, and a nonzero amount is copied to a fixed cell, matched by
// account name over a range of lines, or put into its section's other rows. The matching helpers
// work on the same tables, so a row renamed by one entry can be matched by a later one. MapHojinPL
// has to run before MapHojinBS, because the balance sheet reads the side-business sales that the
// P&L step leaves in jdlState(). Each mapper clears its amounts first but does not reset row
// names.
const QString &plName(int k) { return jdlState().mtJDLPL.Name[std::size_t(k)]; }
const QString &plAmount(int k) { return jdlState().mtJDLPL.Amount[std::size_t(k)]; }
const QString &bsName(int k) { return jdlState().mtJDLBS.Name[std::size_t(k)]; }
const QString &bsAmount(int k) { return jdlState().mtJDLBS.Amount[std::size_t(k)]; }

vb::Variant decimalZero()
{
    return vb::Variant(vb::Decimal(0));
}

// The sum is stored as a double whatever the cell held before, be it the Decimal zero or amount
// text. A sign of -1 subtracts.
void addVariant(vb::Variant &target, const QString &amount, double sign = 1)
{
    target = vb::Variant(VariantToDouble(target) + sign * ParseDouble(amount));
}

// Entries first..last of the PL sheet, each nonzero one matched by name in the cost section,
// else added to the section's other-items line.
void costRange(int first, int last, int section, int otherCode)
{
    for (int k = first; k <= last; ++k) {
        if (!nonzero(plAmount(k)))
            continue;
        // The last argument asks for an exact name match. Unmatched amounts add up in the
        // other-items line, so several of them can share it.
        if (!AddCostByName(section, plAmount(k), plName(k), false))
            AddCostOther(otherCode, plAmount(k));
    }
}

// Lines are tried in ascending order and the first hit wins. In the calls below lastLine is also
// the line holding the section's free rows, so a second account with the same name joins the row
// the first one was given.
void hojinPLRange(int first, int last, int firstLine, int lastLine, int section)
{
    for (int k = first; k <= last; ++k) {
        if (!nonzero(plAmount(k)))
            continue;
        bool placed = false;
        // The !placed test ends the search at the first hit; going on could add the same amount to
        // a second line.
        for (int line = firstLine; line <= lastLine && !placed; ++line)
            placed = AddHojinPLByName(line, plAmount(k), plName(k), false);
        if (!placed)
            PutHojinPLOther(section, plAmount(k), plName(k));
    }
}

HojinBSBreakdown &bs()
{
    return reviewData().gtHojinBSBreakdown;
}

// Overwrites the cell instead of adding, so an entry that shares a cell with another must be
// copied before the other is added. A zero entry leaves the cell as it was.
void copyTo(int k, int line, int row)
{
    if (nonzero(bsAmount(k)))
        bs().Amount(line, row) = bsAmount(k);
}

// Passing the same number as firstLine and lastLine limits the search to one line before falling
// back to the other rows.
void place(int k, int firstLine, int lastLine, int section)
{
    if (!nonzero(bsAmount(k)))
        return;
    for (int line = firstLine; line <= lastLine; ++line)
        if (AddHojinBSByName(line, bsAmount(k), bsName(k), false))
            return;
    PutHojinBSOther(section, bsAmount(k), bsName(k));
}

// Skips name matching altogether; the entry goes straight to the section's other rows.
void putIfNonzero(int k, int section)
{
    if (nonzero(bsAmount(k)))
        PutHojinBSOther(section, bsAmount(k), bsName(k));
}

// Exact comparison. The literals are UTF-8 bytes, hence fromUtf8 before comparing.
bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QString::fromUtf8(n))
            return true;
    return false;
}

} // namespace

// Entry 93 is handled between two ranges because it is matched under a fixed name, not its own.
// Codes 18 to 21 select the fallback slot in AddCostOther and must stay paired with sections 0 to
// 3.
void MapHojinCostReport()
{
    CostReportDetails &cost = reviewData().gtCostReportDetails;
    cost.MaterialAmount.fill(decimalZero());
    cost.LabourAmount.fill(decimalZero());
    cost.SubcontractAmount.fill(decimalZero());
    cost.ExpenseAmount.fill(decimalZero());
    cost.WipAmount.fill(decimalZero());

    costRange(78, 82, 0, 18);
    costRange(84, 91, 1, 19);
    // Subcontract cost sits at one entry whatever the account is called.
    if (nonzero(plAmount(93)) && !AddCostByName(2, plAmount(93), QStringLiteral("外注費"), false))
        AddCostOther(20, plAmount(93));
    costRange(94, 112, 3, 21);
    if (nonzero(plAmount(114)))
        cost.WipAmount[0] = vb::Variant(plAmount(114));
    if (nonzero(plAmount(115)))
        cost.WipAmount[1] = vb::Variant(plAmount(115));
    // Entries 115 and 116 share slot 1: 300 and 50 give 350. This must follow the assignment of
    // 115, which would overwrite the sum.
    if (nonzero(plAmount(116)))
        addVariant(cost.WipAmount[1], plAmount(116));
    // A 16-bit integer 1, not an amount from the sheet. It has to come after the fill above, which
    // sets this slot to zero.
    cost.WipAmount[3] = vb::Variant(qint16(1));
}

// A nonzero flag shifts every entry read here by one, as the individual sheet has these accounts
// one position later; sales likewise sit at entry 5 for corporations and 6 for individuals.
void MapKengyoCost(int individualFlag)
{
    const int k = individualFlag == 0 ? 0 : 1;
    KengyoCostDetails &kengyo = reviewData().gtKengyoCostDetails;
    for (int i = 0; i <= 20; ++i)
        kengyo.Amount(i, 0) = decimalZero();
    if (nonzero(plAmount(6 + k)))
        kengyo.Amount(0, 0) = vb::Variant(plAmount(6 + k));
    if (nonzero(plAmount(7 + k)))
        kengyo.Amount(1, 0) = vb::Variant(plAmount(7 + k));
    // Row 1 is built up from four entries: 500 at 7, 20 at 8, 30 at 9 and 10 at 11 give 500 + 20 -
    // 30 - 10 = 480.
    if (nonzero(plAmount(8 + k)))
        addVariant(kengyo.Amount(1, 0), plAmount(8 + k));
    if (nonzero(plAmount(9 + k)))
        addVariant(kengyo.Amount(1, 0), plAmount(9 + k), -1);
    if (nonzero(plAmount(11 + k)))
        addVariant(kengyo.Amount(1, 0), plAmount(11 + k), -1);
    kengyo.Amount(2, 0) = decimalZero();
    // Rows 3 and 5 are derived, so rows 0, 1 and 4 must be final before they are read. With 100 in
    // row 0, 480 in row 1 and 80 in row 4, row 3 becomes 580 and row 5 becomes 500.
    kengyo.Amount(3, 0) = vb::Variant(VariantToDouble(kengyo.Amount(0, 0)) + VariantToDouble(kengyo.Amount(1, 0)));
    if (nonzero(plAmount(12 + k)))
        kengyo.Amount(4, 0) = vb::Variant(plAmount(12 + k));
    kengyo.Amount(5, 0) = vb::Variant(VariantToDouble(kengyo.Amount(3, 0)) - VariantToDouble(kengyo.Amount(4, 0)));
}

void MapHojinPL()
{
    ReviewDataSet &data = reviewData();
    HojinPLBreakdown &pl = data.gtHojinPLBreakdown;
    pl.Amount.cells.fill(QStringLiteral("0"));
    data.gtHojinPLLines.Amount.fill(QStringLiteral("0"));

    if (nonzero(plAmount(5))) {
        AskConstructionSales(plAmount(5));
        pl.Amount(1, 0) = TextOrZero(jdlState().mstrKengyoKin);
        pl.Amount(0, 0) = TextOrZero(jdlState().mstrKojiKin);
    }
    hojinPLRange(15, 45, 4, 24, 6);
    hojinPLRange(48, 51, 25, 26, 7);
    hojinPLRange(53, 56, 27, 30, 8);
    hojinPLRange(59, 63, 31, 32, 9);
    hojinPLRange(65, 69, 33, 34, 10);
    if (nonzero(plAmount(72)))
        pl.Amount(35, 0) = plAmount(72);
    if (nonzero(plAmount(73))) {
        pl.Amount(35, 3) = plAmount(73);
        pl.Name(35, 3) = plName(73);
    }
    if (nonzero(plAmount(74)))
        pl.Amount(36, 0) = plAmount(74);
    // Called once the breakdown is filled. The first argument differs by statement: 1 here, 0 for
    // the corporation balance sheet, 5 and 4 for the individual P&L and balance sheet.
    RunStatementWindow(1, false);
}

// Most entries are placed directly, but those that need a construction and side-business split
// only raise a flag on the way. flagA feeds flagB, which feeds flagC, and the block under flagC
// then places all of them together.
void MapHojinBS()
{
    ReviewDataSet &data = reviewData();
    HojinBSBreakdown &b = data.gtHojinBSBreakdown;
    b.Amount.cells.fill(QStringLiteral("0"));

    // Current assets.
    copyTo(0, 0, 0);
    if (nonzero(bsAmount(1))) {
        b.Amount(0, 5) = bsAmount(1);
        b.Name(0, 5) = bsName(1);
    }
    copyTo(3, 1, 0);
    putIfNonzero(4, 1);
    putIfNonzero(6, 1);
    // Entry 5 is not placed here; its amount is read again through kRows when the split is made.
    bool flagA = nonzero(bsAmount(5));
    copyTo(7, 12, 0);
    copyTo(9, 4, 0);
    if (nonzero(bsAmount(10))) {
        b.Amount(4, 1) = bsAmount(10);
        b.Name(4, 1) = bsName(10);
    }
    for (int k = 12; k <= 17; ++k) {
        if (!nonzero(bsAmount(k)))
            continue;
        // Work in progress (entry 16) is split in the allocation dialog, whatever the account
        // is called; placing it here as well would count it twice.
        if (k == 16) {
            flagA = true;
        } else if (isOneOf(bsName(k), {"商品", "製品"})) {
            // Partial matching accepts a row whose label contains the account name, so a row
            // labelled 商品・製品 takes either account.
            if (!AddHojinBSByName(11, bsAmount(k), bsName(k), true))
                PutHojinBSOther(1, bsAmount(k), bsName(k));
        } else {
            place(k, 0, 11, 1);
        }
    }
    // Entry 19 is left out of the placements that follow, because the split below divides it
    // between construction and other advances.
    bool flagB = nonzero(bsAmount(19)) || flagA;
    place(20, 11, 11, 1);
    place(21, 8, 8, 1);
    place(22, 11, 11, 1);
    place(23, 11, 11, 1);
    place(24, 9, 9, 1);
    place(26, 11, 11, 1);
    if (nonzero(bsAmount(25))) {
        if (bsName(25) == QStringLiteral("前払年金費用")) {
            b.Amount(9, 2) = bsAmount(25);
            b.Name(9, 2) = bsName(25);
        } else {
            PutHojinBSOther(1, bsAmount(25), bsName(25));
        }
    }
    putIfNonzero(27, 1);

    // Tangible fixed assets go to the register's book values.
    FixedAssetRegister &reg = data.gtFixedAssetRegister;
    reg.Column1.fill(QStringLiteral("0"));
    reg.Column2.fill(QStringLiteral("0"));
    reg.Column3.fill(QStringLiteral("0"));
    // Register row for each of entries 30 to 38, in order: entry 33 is i = 3 and goes to row 5.
    // The array length and the loop bound must change together.
    const int kRegisterRows[] = {0, 2, 3, 5, 6, 10, 13, 14, 15};
    for (int i = 0; i < 9; ++i)
        if (nonzero(bsAmount(30 + i)))
            reg.Column2[std::size_t(kRegisterRows[i])] = bsAmount(30 + i);

    // Intangible assets: only the three named rights are taken.
    for (int k = 41; k <= 42; ++k) {
        if (!nonzero(bsAmount(k)))
            continue;
        if (bsName(k) == QStringLiteral("特許権"))
            b.Amount(13, 0) = bsAmount(k);
        else if (bsName(k) == QStringLiteral("借地権"))
            b.Amount(14, 0) = bsAmount(k);
        else if (bsName(k) == QStringLiteral("のれん"))
            b.Amount(15, 0) = bsAmount(k);
    }
    putIfNonzero(43, 2);
    for (int k = 45; k <= 51; ++k)
        place(k, 17, 23, 3);
    putIfNonzero(52, 3);

    // Current liabilities.
    for (int k = 59; k <= 72; ++k) {
        const QString &name = bsName(k);
        // Trade and other payables and advances received (entries 60, 63, 70) go through the
        // allocation dialog only.
        if (k == 60 || k == 63 || k == 70) {
            flagB = flagB || nonzero(bsAmount(k));
        } else if (name == QStringLiteral("未払役員賞与")) {
            if (nonzero(bsAmount(k)))
                addTo(b.Amount(35, 0), bsAmount(k));
        } else if (name == QStringLiteral("未払費用")) {
            if (nonzero(bsAmount(k)))
                addTo(b.Amount(36, 2), bsAmount(k));
            // A row still called その他 takes this name outright; a row already renamed gets it
            // appended after ・.
            joinName(b.Name(36, 2), QStringLiteral("その他"), name);
        } else {
            place(k, 32, 43, 4);
        }
    }
    putIfNonzero(73, 4);
    for (int k = 75; k <= 81; ++k)
        place(k, 44, 49, 5);
    putIfNonzero(82, 5);

    // Net assets.
    copyTo(85, 50, 0);
    if (nonzero(bsAmount(86))) {
        // Added after entry 85 was copied to the same cell: 1000 and 50 give 1050. In the reverse
        // order the copy would wipe out this amount.
        addTo(b.Amount(50, 0), bsAmount(86));
        libraryMessage(QStringLiteral("本支店勘定に金額が残っています。資本金に加算処理を行いますので取込み後に修正するか、"
                                      "適当な科目に振替後に再度取り込みを行ってください。  "),
                       msgbox::vbExclamation + msgbox::vbOKOnly, QStringLiteral("本支店勘定が残っています"));
    }
    copyTo(87, 52, 0);
    copyTo(88, 53, 0);
    copyTo(90, 54, 0);
    // Entry 91 is not copied anywhere here; the flag sends it to the reserve rows at the end of
    // the split.
    const bool flagC = nonzero(bsAmount(91)) || flagB;
    copyTo(92, 55, 2);
    copyTo(96, 60, 0);
    copyTo(98, 58, 0);
    copyTo(99, 61, 0);

    if (flagC) {
        // Sheet entries behind dialog rows 0 to 4. Rows 5 and 6 are entries 19 and 91, which are
        // offered only when the dialog is to be shown.
        const int kRows[] = {5, 16, 60, 63, 70};
        const bool sideBusiness = ParseDouble(jdlState().mstrKengyoKin) > 0;
        // Without side-business sales, advances paid or retained earnings there is nothing to ask,
        // and the amounts offered are used directly as answers.
        const bool shown = sideBusiness || nonzero(bsAmount(19)) || nonzero(bsAmount(91));
        // What the dialog offers: with side-business sales every row starts wholly on the
        // side-business side; without, rows 0-4 are fixed as construction.
        const auto offer = [&](KengyoFuriwakeInput &dialog) {
            for (int i = 0; i < 5; ++i) {
                if (sideBusiness)
                    dialog.setLoadKin(i, bsAmount(kRows[i]));
                else
                    dialog.setKojiKin(i, bsAmount(kRows[i]));
            }
            if (shown) {
                dialog.setLoadKin(5, bsAmount(19));
                dialog.setLoadKin(6, bsAmount(91));
            }
        };
        KengyoFuriwakeInput answers;
        offer(answers);
        bool closed = false;
        // With no handler installed, the offered split stands as the answer.
        if (shown && jdlDialogs().kengyo) {
            jdlDialogs().kengyo(answers);
            // Closed without OK: the split stays as offered, so no amount is lost.
            closed = answers.Canceled;
            if (closed) {
                // Starts from a new object so that nothing typed before closing survives, then
                // offers the same amounts again.
                answers = KengyoFuriwakeInput();
                offer(answers);
            }
        }
        addTo(b.Amount(2, 1), answers.KojiKin(0));
        addTo(b.Amount(11, 0), answers.KengyoKin(0));
        addTo(b.Amount(6, 0), answers.KojiKin(1));
        if (nonzero(answers.KengyoKin(1)))
            PutHojinBSOther(1, answers.KengyoKin(1), QStringLiteral("兼業事業支出金"));
        addTo(b.Amount(33, 1), answers.KojiKin(2));
        addTo(b.Amount(43, 0), answers.KengyoKin(2));
        addTo(b.Amount(33, 0), answers.KojiKin(3));
        addTo(b.Amount(35, 0), answers.KengyoKin(3));
        addTo(b.Amount(39, 1), answers.KojiKin(4));
        if (nonzero(answers.KengyoKin(4)))
            PutHojinBSOther(4, answers.KengyoKin(4), QStringLiteral("前受金"));
        addTo(b.Amount(6, 2), answers.KojiKin(5));
        // The remainder is taken from the sheet, not from the dialog's other column: 500 paid with
        // 200 for construction leaves 300 for the other rows.
        const double advancesLeft = ParseDouble(bsAmount(19)) - ParseDouble(answers.KojiKin(5));
        if (advancesLeft != 0)
            PutHojinBSOther(1, doubleText(advancesLeft), QStringLiteral("前渡金"));
        // The reserve rows change only when the retained earnings were offered for splitting;
        // otherwise they keep their default names and "0".
        if (shown && nonzero(bsAmount(91)) && closed) {
            // Not split: the retained earnings stay in the row that adds to 繰越利益剰余金.
            addTo(b.Amount(55, 3), bsAmount(91));
        } else if (shown && nonzero(bsAmount(91))) {
            // The user supplies the first part of each reserve name, and the fixed ending is added
            // here.
            b.Amount(55, 0) = TextOrZero(answers.JyunbiKin());
            b.Name(55, 0) = answers.JyunbiName() + QStringLiteral("準備金");
            b.Amount(55, 1) = TextOrZero(answers.TumitateKin());
            b.Name(55, 1) = answers.TumitateName() + QStringLiteral("積立金");
        }
    }

    // Deferred assets that match no line: the user picks the line.
    for (int k = 55; k <= 56; ++k) {
        if (!nonzero(bsAmount(k)))
            continue;
        bool placed = false;
        for (int line = 25; line <= 30 && !placed; ++line)
            placed = AddHojinBSByName(line, bsAmount(k), bsName(k), false);
        if (placed)
            continue;
        KurinobeFuriwakeInput dialog;
        dialog.setFuriwakeKin(bsAmount(k));
        if (jdlDialogs().kurinobe)
            jdlDialogs().kurinobe(dialog);
        // Closed without OK: the preselected line, so the amount is not lost.
        const long destination = dialog.Canceled ? KurinobeFuriwakeInput().Destination() : dialog.Destination();
        const int kLines[] = {25, 26, 28, 29, 30, 27};
        if (destination >= 0 && destination <= 5)
            addTo(b.Amount(kLines[destination], 0), bsAmount(k));
        else if (destination == 6)
            PutHojinBSOther(2, bsAmount(k), bsName(k));
        else if (destination == 7)
            PutHojinBSOther(3, bsAmount(k), bsName(k));
    }
    RunStatementWindow(0, false);
}

} // namespace fintrans
