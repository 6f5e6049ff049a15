// The individual (sole proprietor) import: P&L and balance sheet from the trial balance's fixed
// entries.

#include "jdlcommon_p.h"
#include "mdlConvertJDLToZaimu.h"

#include <furiwakeinputs.h>
#include <reviewdata.h>
#include <zaimudetailssession.h>

namespace fintrans {

using namespace jdlcommon;

namespace {

// Fills the individual P&L and balance sheet in reviewData() from fixed trial-balance entries in
// jdlState(), using name matching with a fallback to each section's other rows. MapKojinPL must
// come first, since MapKojinBS reads the side-business sales it stores. The balance sheet also
// gathers allowances into one row and nets discounted notes against notes receivable. That netting
// writes the reduced amount back into the trial balance, so mapping again needs freshly loaded
// entries.
const QString &plName(int k) { return jdlState().mtJDLPL.Name[std::size_t(k)]; }
const QString &plAmount(int k) { return jdlState().mtJDLPL.Amount[std::size_t(k)]; }
const QString &bsName(int k) { return jdlState().mtJDLBS.Name[std::size_t(k)]; }
const QString &bsAmount(int k) { return jdlState().mtJDLBS.Amount[std::size_t(k)]; }

KojinBSBreakdown &bs()
{
    return reviewData().gtKojinBSBreakdown;
}

// The first line that accepts the entry ends the search. AddKojinPLByName also has fixed targets
// for a few account names, and these may lie outside firstLine to lastLine.
void kojinPLRange(int first, int last, int firstLine, int lastLine, int section)
{
    for (int k = first; k <= last; ++k) {
        if (!nonzero(plAmount(k)))
            continue;
        bool placed = false;
        for (int line = firstLine; line <= lastLine && !placed; ++line)
            placed = AddKojinPLByName(line, plAmount(k), plName(k), false);
        if (!placed)
            PutKojinPLOther(section, plAmount(k), plName(k));
    }
}

// Replaces the cell's content; use addEntry where several entries share one cell.
void copyTo(int k, int line, int row)
{
    if (nonzero(bsAmount(k)))
        bs().Amount(line, row) = bsAmount(k);
}

// Takes the amount and name separately from the index so that MapKojinBS can pass a notes amount
// already reduced by netting.
void placeAmount(const QString &amount, const QString &name, int firstLine, int lastLine, int section)
{
    if (!nonzero(amount))
        return;
    for (int line = firstLine; line <= lastLine; ++line)
        if (AddKojinBSByName(line, amount, name, false))
            return;
    PutKojinBSOther(section, amount, name);
}

void place(int k, int firstLine, int lastLine, int section)
{
    placeAmount(bsAmount(k), bsName(k), firstLine, lastLine, section);
}

void addEntry(int k, int line, int row)
{
    if (nonzero(bsAmount(k)))
        addTo(bs().Amount(line, row), bsAmount(k));
}

// Does not test for zero, so callers must do so first; an unmatched zero entry would otherwise use
// up or rename an other row.
void goods(int k)
{
    if (!AddKojinBSByName(7, bsAmount(k), bsName(k), true))
        PutKojinBSOther(11, bsAmount(k), bsName(k));
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QString::fromUtf8(n))
            return true;
    return false;
}

// Looks for the word anywhere in the name, so both 貸倒引当金 and a bare 引当金 count.
bool isAllowance(const QString &name)
{
    return name.contains(QStringLiteral("引当金"));
}

} // namespace

void MapKojinPL()
{
    ReviewDataSet &data = reviewData();
    KojinPLBreakdown &pl = data.gtKojinPLBreakdown;
    pl.Amount.cells.fill(QStringLiteral("0"));
    data.gtKojinPLLines.Amount.fill(QStringLiteral("0"));

    if (nonzero(plAmount(6))) {
        AskConstructionSales(plAmount(6));
        pl.Amount(1, 0) = TextOrZero(jdlState().mstrKengyoKin);
        pl.Amount(0, 0) = TextOrZero(jdlState().mstrKojiKin);
    }
    const struct { int entry, line; } kCosts[] = {{85, 2}, {92, 3}, {93, 4}, {113, 5}};
    for (const auto &c : kCosts)
        if (nonzero(plAmount(c.entry)))
            pl.Amount(c.line, 0) = plAmount(c.entry);
    // As in the corporation mapper, each range ends on the line that holds its section's free
    // rows, which lets accounts with equal names merge.
    kojinPLRange(16, 45, 7, 22, 15);
    kojinPLRange(48, 51, 23, 24, 16);
    kojinPLRange(53, 56, 25, 26, 17);
    RunStatementWindow(5, false);
}

// Order matters in three places: notes receivable are copied before the liabilities are netted
// against them, allowances are joined in the order they are met, and the split comes after direct
// placement because it adds to cells filled earlier.
void MapKojinBS()
{
    KojinBSBreakdown &b = bs();
    b.Amount.cells.fill(QStringLiteral("0"));

    // Current assets.
    copyTo(0, 0, 0);
    if (nonzero(bsAmount(1))) {
        b.Amount(0, 5) = bsAmount(1);
        b.Name(0, 5) = bsName(1);
    }
    copyTo(3, 1, 0);
    for (int k : {4, 6})
        if (nonzero(bsAmount(k)))
            PutKojinBSOther(11, bsAmount(k), bsName(k));
    // Only noted here; the amount of entry 5 is placed by the split at the end.
    bool dialogFlag = nonzero(bsAmount(5));
    copyTo(7, 8, 0);
    copyTo(9, 4, 0);
    if (nonzero(bsAmount(10))) {
        b.Amount(4, 1) = bsAmount(10);
        b.Name(4, 1) = bsName(10);
    }
    // The first two inventory rows are goods accounts, taken once.
    for (int k : {12, 13})
        if (nonzero(bsAmount(k)))
            goods(k);
    for (int k = 14; k <= 25; ++k) {
        if (k == 18 || !nonzero(bsAmount(k)))
            continue;
        // Work in progress (16) and advances paid (19) are split in the allocation dialog,
        // whatever the accounts are called; placing them here as well would count them twice.
        if (k == 16 || k == 19)
            dialogFlag = true;
        else if (isOneOf(bsName(k), {"商品", "製品"}))
            goods(k);
        else
            place(k, 0, 7, 11);
    }

    // Tangible fixed assets.
    const struct { int entry, line, row; } kFixed[] = {
        {28, 9, 0}, {29, 9, 1}, {30, 9, 2}, {31, 10, 0}, {32, 10, 1}, {33, 11, 0}, {35, 12, 0}, {36, 13, 0}};
    for (const auto &f : kFixed)
        copyTo(f.entry, f.line, f.row);

    // Other fixed assets.
    for (int k = 37; k <= 47; ++k)
        if (k != 38 && k != 42)
            place(k, 14, 15, 12);
    for (int k : {50, 51})
        if (nonzero(bsAmount(k)))
            PutKojinBSOther(12, bsAmount(k), bsName(k));

    // Owner's drawings.
    for (int k = 53; k <= 56; ++k)
        addEntry(k, 29, 0);

    // Current liabilities.
    for (int k = 59; k <= 74; ++k) {
        const QString &name = bsName(k);
        // A copy, because netting may shrink or clear it before it is placed. The name stays a
        // reference, as it is not changed.
        QString amount = bsAmount(k);
        // Trade and other payables and advances received (60, 62, 65): the dialog only.
        if (k == 60 || k == 62 || k == 65) {
            dialogFlag = dialogFlag || nonzero(amount);
            continue;
        }
        // Tested before placement so that an allowance among the current liabilities joins the
        // shared allowance row instead of a liability line.
        if (isAllowance(name)) {
            if (nonzero(amount))
                AddKojinAllowance(amount, name);
            continue;
        }
        // Discounted and endorsed notes are netted against the notes receivable first; what is
        // left over is a liability.
        if (isOneOf(name, {"割引手形", "裏書手形"}) && nonzero(amount) && ParseDouble(b.Amount(1, 0)) > 0) {
            const double notes = ParseDouble(b.Amount(1, 0));
            const double discounted = ParseDouble(amount);
            // With notes of 1000, a discounted amount of 300 leaves notes of 700 and no liability,
            // while 1200 leaves notes of 0 and a liability of 200. A second such account is netted
            // against whatever the first one left.
            if (discounted < notes) {
                b.Amount(1, 0) = doubleText(notes - discounted);
                amount.clear();
            } else if (discounted == notes) {
                b.Amount(1, 0) = QStringLiteral("0");
                amount.clear();
            } else {
                amount = doubleText(discounted - notes);
                b.Amount(1, 0) = QStringLiteral("0");
            }
            // Keeps the trial balance in step with the statement, so that a later read of this
            // entry sees only the part not netted.
            jdlState().mtJDLBS.Amount[std::size_t(k)] = amount;
        }
        placeAmount(amount, name, 16, 24, 13);
    }

    // Allowances and fixed liabilities.
    for (int k = 82; k <= 84; ++k)
        if (nonzero(bsAmount(k)))
            AddKojinAllowance(bsAmount(k), bsName(k));
    // These follow entries 82 to 84, so their allowance names appear after those in the joined row
    // name.
    for (int k = 76; k <= 80; ++k) {
        if (isAllowance(bsName(k))) {
            if (nonzero(bsAmount(k)))
                AddKojinAllowance(bsAmount(k), bsName(k));
        } else {
            place(k, 25, 26, 14);
        }
    }

    // Capital.
    addEntry(92, 27, 0);
    // Entry 92 has its own line above; the other entries from 87 to 95 are summed into one cell,
    // which is why addEntry is used.
    for (int k = 87; k <= 95; ++k)
        if (k != 92)
            addEntry(k, 28, 0);
    copyTo(97, 30, 0);

    if (dialogFlag) {
        // Entries behind dialog rows 0 to 4. The last three differ from the corporation sheet,
        // which uses 60, 63 and 70.
        const int kRows[] = {5, 16, 60, 62, 65};
        const bool sideBusiness = ParseDouble(jdlState().mstrKengyoKin) > 0;
        // Only side-business sales or advances paid call for the dialog; retained earnings play no
        // part here, so dialog row 6 is left unset.
        const bool shown = sideBusiness || nonzero(bsAmount(19));
        // What the dialog offers: with side-business sales every row starts wholly on the
        // side-business side; without, rows 0-4 are fixed as construction.
        const auto offer = [&](KengyoFuriwakeInput &dialog) {
            for (int i = 0; i < 5; ++i) {
                if (sideBusiness)
                    dialog.setLoadKin(i, bsAmount(kRows[i]));
                else
                    dialog.setKojiKin(i, bsAmount(kRows[i]));
            }
            if (shown)
                dialog.setLoadKin(5, bsAmount(19));
        };
        KengyoFuriwakeInput answers;
        offer(answers);
        if (shown && jdlDialogs().kengyo) {
            jdlDialogs().kengyo(answers);
            // Closed without OK: the split stays as offered, so no amount is lost.
            if (answers.Canceled) {
                // The closed dialog may hold partial answers, so a new one is filled with the
                // original offer.
                answers = KengyoFuriwakeInput();
                offer(answers);
            }
        }
        addTo(b.Amount(2, 1), answers.KojiKin(0));
        addTo(b.Amount(7, 0), answers.KengyoKin(0));
        addTo(b.Amount(5, 0), answers.KojiKin(1));
        if (nonzero(answers.KengyoKin(1)))
            PutKojinBSOther(11, answers.KengyoKin(1), QStringLiteral("兼業事業支出金"));
        addTo(b.Amount(17, 1), answers.KojiKin(2));
        addTo(b.Amount(24, 0), answers.KengyoKin(2));
        addTo(b.Amount(17, 0), answers.KojiKin(3));
        addTo(b.Amount(20, 0), answers.KengyoKin(3));
        addTo(b.Amount(21, 1), answers.KojiKin(4));
        // A row still named その他 becomes 工事前受金; one already called X becomes X・工事前受金.
        joinName(b.Name(21, 1), QStringLiteral("その他"), QStringLiteral("工事前受金"));
        if (nonzero(answers.KengyoKin(4)))
            PutKojinBSOther(13, answers.KengyoKin(4), QStringLiteral("前受金"));
        addTo(b.Amount(5, 1), answers.KojiKin(5));
        joinName(b.Name(5, 1), QStringLiteral("その他"), QStringLiteral("前渡金"));
        // What was not assigned to construction: 800 paid with 500 for construction leaves 300,
        // placed as ordinary advances.
        const double advancesLeft = ParseDouble(bsAmount(19)) - ParseDouble(answers.KojiKin(5));
        if (advancesLeft != 0)
            PutKojinBSOther(11, doubleText(advancesLeft), QStringLiteral("前渡金"));
    }
    RunStatementWindow(4, false);
}

} // namespace fintrans
