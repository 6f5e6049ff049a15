/*
 * Walks the records of a licence data file in their stored order, with the level deciding which
 * are present and in what shape. Used records are decoded into the data set, while the others are
 * measured by shape and kept as raw bytes. The count table near the start drives the numbered
 * lists that follow, so it has to be read first. The walk does not stop at a failure or test for
 * the end of the file; the caller checks both afterwards and drops the set if either is wrong.
 */
#include "licencefilelayout.h"

#include <checkedlist.h>
#include <staffrecordconversion.h>

#include <QtEndian>

namespace fintrans {

using namespace licencelayout;

namespace {

// One entry of list 5 keeps its two texts apart from the bytes around them.
void readList5(Reader &r, LicenceDataSet &d, bool newer)
{
    // Sixty bytes is a lower bound for one entry, so a count of 100 is refused unless 6000 bytes
    // are left. This comes before the list is sized, so a damaged count cannot cause a huge
    // allocation.
    const qint16 count = d.gintLicListCounts[5];
    if (!r.ok())
        return;
    if (count < 0 || qint64(count) * 60 > r.remaining()) {
        r.fail(QStringLiteral("a list count beyond the end of the file"));
        return;
    }
    QList<LicenceList5Entry> read = util::sizedList<LicenceList5Entry>(count);
    for (LicenceList5Entry &entry : read) {
        // Head, texts and tail must be read in file order. The raw parts on either side are kept
        // so that only the two texts are decoded.
        entry.lead = keep(r, layoutA5Head).bytes;
        r.text(entry.Texts[0]);
        r.text(entry.Texts[1]);
        // From 8.0 the elements of the array in the tail hold three pairs of texts instead of two.
        entry.tail = keep(r, [newer](Reader &io) { layoutA5Tail(io, newer); }).bytes;
        if (!r.ok())
            return;
        // The product kept a second text here in its older versions; it is one field now.
        if (!entry.Texts[1].isEmpty()) {
            // Texts "a" and "b" become "a", tab, "b", tab, tab in the first field; an entry with
            // an empty second text is left alone.
            entry.Texts[0] += QLatin1Char('\t') + entry.Texts[1] + QLatin1Char('\t') + QLatin1Char('\t');
            entry.Texts[1].clear();
        }
    }
    d.gtLicList5 = std::move(read);
}

// List and count are stored together and only after a complete read, so they agree with each
// other.
template<typename Member>
void readStaff(Reader &r, QList<Member> &into, qint32 &count, int smallest)
{
    QList<Member> read;
    r.countedList(read, [](Reader &io, Member &member) { io.record(member); }, smallest);
    if (!r.ok())
        return;
    count = qint32(read.size());
    into = std::move(read);
}

} // namespace

// The level turns into cumulative switches: 84 sets v80 to v84, 92 sets them all. Since nothing
// marks a record in the file, one wrong switch shifts everything read after it.
void readLicenceRecords(Reader &r, LicenceDataSet &d, int level)
{
    const bool v80 = level >= 80, v81 = level >= 81, v82 = level >= 82, v83 = level >= 83, v84 = level >= 84,
               v85 = level >= 85, v90 = level >= 90, v91 = level >= 91;
    auto block = [&](int row, auto &&shape) { d.gtLicBlocks[row] = keep(r, shape); };
    // This shape and the notes below have two places in the file, an early one from 8.5 and a
    // later one before that. Sharing the shape keeps both places alike.
    auto block1 = [](Reader &io) { B(io, 4); S(io, 2); B(io, 4); };
    auto notes = [&] { r.record(d.gtLicZaimuNotes); };

    r.record(d.gtLicCompanyInfo);
    if (v80)
        r.record(d.gtLicRegisteredAddress);
    if (v85) {
        block(4, block1);
        r.record(d.gtLicFiscalPeriods);
        r.record(d.gtLicLicensedTrades);
    }
    r.fixedArray(d.gintLicListCounts);
    r.fixedArray(d.gintLicListDims);
    r.record(d.gtLicApplication);

    auto &lists = d.gtLicLists;
    const auto &counts = d.gintLicListCounts;
    // The byte figure, 316 here, only serves to refuse impossible counts. It must not exceed the
    // smallest real entry, or good files would be turned away.
    list(r, lists[0], counts[0], 2 * 6 + 38 * 5 + 2 + 8 * 14, layoutA0);
    list(r, lists[1], counts[1], 2, [](Reader &io) { dyn(io, 10, [](Reader &e) { S(e, 5); }); });
    block(12, [](Reader &io) { S(io, 4); });
    block(13, [](Reader &io) { B(io, 6); });
    list(r, lists[2], counts[2], 100, layoutA2);
    list(r, lists[3], counts[3], 100, layoutA3);
    list(r, lists[4], counts[4], 4, [](Reader &io) { B(io, 2); dyn(io, 12, [](Reader &e) { S(e, 6); }); });
    // This list goes to gtLicList5, so lists[5] is not filled here.
    readList5(r, d, v80);
    list(r, lists[6], counts[6], 60, [v80](Reader &io) { layoutA6(io, v80); });
    list(r, lists[7], counts[7], 2, [](Reader &io) { dyn(io, 8, [](Reader &e) { S(e, 4); }); });
    list(r, lists[8], counts[8], 100, layoutA8);
    list(r, lists[9], counts[9], 30, [v84](Reader &io) { layoutA9(io, v84); });
    list(r, lists[10], counts[10], 30, [v84](Reader &io) { layoutA10(io, v84); });
    list(r, lists[11], counts[11], 2, [](Reader &io) { dyn(io, 24, [](Reader &e) { S(e, 2); B(e, 16); S(e, 2); }); });

    r.record(d.gtLicHojinZaimu);
    r.record(d.gtLicKojinZaimu);
    if (v85)
        notes();
    list(r, lists[12], counts[12], 30, [v84](Reader &io) { layoutA12(io, v84); });
    list(r, lists[13], counts[13], 2, [](Reader &io) { dyn(io, 4, [](Reader &e) { S(e, 2); }); });
    list(r, lists[14], counts[14], 2, [](Reader &io) { dyn(io, 8, [](Reader &e) { S(e, 4); }); });
    list(r, lists[15], counts[15], 40, [v85](Reader &io) { layoutA15(io, v85); });
    list(r, lists[16], counts[16], 60, layoutA16);
    block(32, [](Reader &io) { SB(io, 4, 3); S(io, 4); B(io, 62); });
    block(33, [](Reader &io) { SB(io, 4); S(io, 4); B(io, 21); });

    // Only 9.2 stores the current staff record; 8.5 to 9.1 store the 2007 form and older files the
    // 2002 form.
    if (level == 92)
        readStaff(r, d.gtLicStaff, d.glngLicStaffCount, kStaffBytes);
    else if (v85)
        readStaff(r, d.gtLicStaff2007, d.glngLicStaffCount, kStaff2007Bytes);
    else
        readStaff(r, d.gtLicStaff2002, d.glngLicStaffCount, kStaff2002Bytes);
    // The conversions form a chain and must run in this order. A 7.0 file passes through both, a
    // 9.1 file only the second, and gtLicStaff ends up filled either way.
    if (r.ok() && !v85)
        ConvertStaff2002To2007(d.gtLicStaff2002, d.gtLicStaff2007);
    if (r.ok() && level < 92)
        ConvertStaff2007ToCurrent(d.gtLicStaff2007, d.gtLicStaff);

    {
        QList<QString> texts;
        r.countedList(texts, [](Reader &io, QString &text) { io.text(text); }, 2);
        if (r.ok())
            d.gtLicTexts = std::move(texts);
    }
    block(36, [](Reader &io) {
        B(io, 4); S(io, 4); S(io, 3);
        S(io, 7); B(io, 256);
        S(io, 6); B(io, 240);
        S(io); B(io, 12); SB(io, 4); B(io, 60); SB(io, 4); S(io); SB(io, 4); S(io, 3); S(io);
    });
    // The smallest size is the entry with its text empty: 2 length bytes plus 24 raw bytes make
    // 26.
    block(37, [](Reader &io) { counted(io, 26, [](Reader &e) { S(e); B(e, 24); }); });
    block(38, [](Reader &io) { counted(io, 22, [](Reader &e) { S(e); B(e, 20); }); });
    block(39, [](Reader &io) { counted(io, 24, [](Reader &e) { S(e); B(e, 12); S(e); B(e, 8); }); });
    block(40, [](Reader &io) { counted(io, 24, [](Reader &e) { S(e); B(e, 12); S(e); B(e, 8); }); });
    block(41, [](Reader &io) { counted(io, 4, [](Reader &e) { S(e, 2); }); });
    block(42, [](Reader &io) { counted(io, 6, [](Reader &e) { S(e, 3); }); });
    if (!v85)
        notes();
    // List W stores its count once; its raw part after block 6 has as many blocks.
    qint32 entriesW = 0;
    block(43, [&](Reader &io) {
        // The list helper does not hand back its count, so it is taken from the first four bytes
        // the list consumed. After a failure those bytes might not be there, hence the check.
        const qsizetype start = io.position();
        counted(io, 726, [](Reader &e) { B(e, 2); S(e, 3); S(e, 6); B(e, 272); S(e, 24); B(e, 386); });
        if (io.ok())
            entriesW = qFromLittleEndian<qint32>(io.consumedSince(start).constData());
    });
    block(44, [](Reader &io) { B(io, 9); });
    block(45, [&](Reader &io) {
        // Three entries need 3 * 192 = 576 bytes. The product is formed in 64 bits so that it
        // cannot wrap before the comparison.
        if (qint64(entriesW) * 192 > io.remaining()) {
            io.fail(QStringLiteral("a list count beyond the end of the file"));
            return;
        }
        B(io, entriesW * 192);
    });
    block(46, [](Reader &io) { S(io); B(io, 6); });
    if (!v85)
        block(47, block1);

    if (v81) {
        r.record(d.gtLicHojinBSBreakdown);
        if (v85) {
            r.record(d.gtLicFixedAssetRegister);
        } else {
            // These three columns reach the single register only through the completion that runs
            // after the read.
            for (auto &column : d.gtLicFixedAssetRegister3)
                r.fixedArray(column);
        }
        r.record(d.gtLicHojinPLBreakdown);
        r.record(d.gtLicKojinBSBreakdown);
        r.record(d.gtLicKojinPLBreakdown);
    }
    if (v82)
        r.record(d.gtLicCostReportDetails);
    // The tests follow file order, not version order: these five records stand between the cost
    // report of 8.2 and the tax setting of 8.3.
    if (v85) {
        r.record(d.gtLicSgaAllocation);
        r.record(d.gtLicAppropriationDetails);
        r.record(d.gtLicKengyoCostDetails);
        r.record(d.gtLicHojinSeparateItems[0]);
        r.record(d.gtLicKojinSeparateItems[0]);
    }
    if (v83)
        r.record(d.gtLicTaxSetting);
    if (v84)
        r.fixedArray(d.glngLicOptions);
    if (v85) {
        block(61, [](Reader &io) { B(io, 44); });
        block(62, [](Reader &io) { S(io, 3); B(io, 12); });
        block(63, [](Reader &io) { B(io, 41 * 4); });
    }
    if (v90) {
        block(64, [](Reader &io) { B(io, 7); S(io); B(io, 4); S(io); B(io, 4); S(io, 2); B(io, 8); });
        block(65, [](Reader &io) { B(io, 116); S(io, 11); });
        r.int32(d.glngLicZaimuLayoutType[0]);
        r.record(d.gtLicZaimuNotesTable[0]);
        r.record(d.gtLicEquityChanges[0]);
    }
    // 9.2 adds no record of its own; it differs from 9.1 only in the staff entries.
    if (v91) {
        r.record(d.gtLicCompanyExtra);
        r.record(d.gtLicApplicationExtra);
    }
}

} // namespace fintrans
