/*
 * Assembles the bytes of a licence data file in memory for the version and shape given in the
 * options. build() runs once through the record sequence and every step appends to the one writer
 * inside Out, so the order of the statements is the file format. The version is folded into a
 * single level, whose thresholds decide which records exist, where they stand and how they are
 * laid out. The rich flag switches list entries, array elements and sentinel values on together.
 * The small text functions return sentinels that build() writes, so a test can compare against the
 * same source.
 */
#include "licencefilebuilder.h"

#include <binio.h>
#include <companyrecords.h>
#include <extrarecords.h>
#include <reviewstatements.h>
#include <staffrecords.h>
#include <variant.h>

#include <functional>

namespace licencefixture {

namespace {

using namespace review;

// A writer of the file's notation: S (texts), B (bytes), dyn (descriptor + elements).
struct Out
{
    // Every helper appends here, and build() takes the finished bytes out at the end.
    binio::Writer w;
    // Read by dyn, counted and list when they run, so it has to be set before the first of them.
    // It must also agree with the list counts, which build() writes straight from the options.
    bool rich = false;

    // Writes the same text n times, by default an empty one. The writer is handed a local copy
    // each time, not the caller's const text.
    void S(int n = 1, const QString &text = QString())
    {
        for (int i = 0; i < n; ++i) {
            QString copy = text;
            w.text(copy);
        }
    }
    // Writes n zero bytes as one block, which leaves a run of fixed-size fields at zero without
    // naming them.
    void B(int n)
    {
        QByteArray zeros(n, '\0');
        w.raw(zeros, n);
    }
    // Alternates text and bytes: SB(4, 3) is text, 4 bytes, text, 4 bytes, text, 4 bytes, not
    // three texts followed by 12 bytes.
    void SB(int bytes, int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            S();
            B(bytes);
        }
    }
    void I16(qint16 value) { w.int16(value); }
    void I32(qint32 value) { w.int32(value); }
    // A one-dimensional descriptor of `count` elements (rich files) or of none at all.
    void dyn(const std::function<void()> &element)
    {
        if (!rich) {
            // Never sized: a descriptor of no dimension.
            quint16 none = 0;
            w.uint16(none);
            return;
        }
        // One dimension, then its element count 1 and lower bound 0. The callback therefore has to
        // write exactly one element, or everything behind it shifts.
        quint16 one = 1;
        w.uint16(one);
        I32(1);
        I32(0);
        element();
    }
    // Puts a 32-bit count directly in front of the entry: 0 and nothing more, or 1 and one entry.
    // Compare list(), whose counts lie elsewhere.
    void counted(const std::function<void()> &element)
    {
        I32(rich ? 1 : 0);
        if (rich)
            element();
    }
    // Takes the record by value, so that temporaries such as an empty breakdown can be passed as
    // well as named records.
    template<typename T>
    void record(T value) { w.record(value); }
    // Writes no count of its own. The counts of these lists went out together near the front of
    // the file, so an empty list leaves no byte at its place.
    void list(const std::function<void()> &entry)
    {
        if (rich)
            entry();
    }
};

// The group of texts that list 0 uses as an array element once and then repeats inline five times.
void office(Out &o) { o.S(19); }

} // namespace

QString tradeName() { return QStringLiteral("株式会社許可テスト"); }
QString companyPeriod() { return QStringLiteral("27"); }
QString staffReading() { return QStringLiteral("ｷｮｶ"); }
QString list5First() { return QStringLiteral("A"); }
QString list5Second() { return QStringLiteral("B"); }

QByteArray build(const Options &opt)
{
    // Every 8.x from 8.5 on becomes 85, so 8.7 gives 85 while 8.4 gives 84 and 9.2 gives 92.
    // Without this case 8.10 would come to 80 + 10 = 90 and gain the records of 9.0.
    const int level = opt.major == 8 && opt.minor >= 5 ? 85 : opt.major * 10 + opt.minor;
    // The flags are cumulative: v85 also means v80 to v84. A layout that was replaced is therefore
    // chosen by the else branch of the newer flag.
    const bool v80 = level >= 80, v81 = level >= 81, v82 = level >= 82, v83 = level >= 83, v84 = level >= 84,
               v85 = level >= 85, v90 = level >= 90, v91 = level >= 91;
    Out o;
    o.rich = opt.rich;

    // 1 header
    o.S(1, opt.magic);
    // The version goes out as given and not as the level, so a file built for 8.7 says 8.7
    // although its layout is that of level 85.
    o.I16(qint16(opt.major));
    o.I16(qint16(opt.minor));

    // 2 company information
    CompanyInfo company;
    if (opt.rich) {
        company.PeriodNo = companyPeriod();
        company.Dates[0] = QStringLiteral("2023/04/01");
        company.Dates[1] = QStringLiteral("2024/03/31");
        company.Dates[3] = QStringLiteral("2024/06/28");
        company.Names[0] = tradeName();
    }
    o.record(company);
    if (v80) {
        // The version alone decides whether a record is present; rich decides only what it
        // contains. A minimal file still carries this address, with empty fields.
        RegisteredAddress address;
        if (opt.rich)
            address.Kana1 = QStringLiteral("ﾄｳｷ");
        o.record(address);
    }
    if (v85) {
        // This block appears once in every file: here from level 85 on, and after block 7 in older
        // files.
        o.B(4); o.S(2); o.B(4);               // 4 block 1
        FiscalPeriods periods;
        if (opt.rich) {
            periods.PeriodNo[0] = QStringLiteral("28");
            // The second period repeats the number in the company record, 27, with 28 in the slot
            // before it.
            periods.PeriodNo[1] = QStringLiteral("27");
        }
        o.record(periods);                      // 5
        LicensedTrades trades;
        if (opt.rich) {
            trades.Kinds[3] = 2;
            trades.Dates[3] = QStringLiteral("2020/01/01");
        }
        o.record(trades);                       // 6
    }
    // 7, 8 list counts and dims
    for (int k = 0; k < 21; ++k)
        o.I16(opt.rich ? 1 : 0);
    // Counts and dimensions are two separate runs of 21 values, not pairs. Both follow opt.rich,
    // the switch that also governs list(), so the entries of lists 0 to 16 agree with them.
    for (int k = 0; k < 21; ++k)
        o.I16(opt.rich ? 1 : 0);

    // 9 licence application: S[4], B2, S[2], {S, B4}[3], B61, S[2], S, S[2], B4, S, S[2], {S×3}, B8, S
    o.S(1); o.S(1, opt.rich ? QStringLiteral("13") : QString()); o.S(1);
    o.S(1, opt.rich ? QStringLiteral("R02") : QString());
    // The two bytes of B2 are written apart because the second one carries a value in a rich file.
    o.B(1); { quint8 special = opt.rich ? 2 : 0; o.w.byte(special); }
    o.S(1); o.S(1, opt.rich ? QStringLiteral("012345") : QString());
    o.SB(4, 3);
    {
        // A minimal file gets this block all zero, so the company kind from the options reaches
        // the file only when rich is set.
        QByteArray block61(61, '\0');
        if (opt.rich) {
            block61[2] = char(opt.companyKind);
            // The flags start at offset 5 and have two rows per column, with the row running
            // fastest: offset = 5 + row + 2 * column. Row 1, column 5 is byte 16, and row 0,
            // column 6 is byte 17, right beside it.
            block61[5 + 1 + 2 * 5] = 1;    // TradeFlags(1, 5)
            block61[5 + 0 + 2 * 6] = 1;    // TradeFlags(0, 6): row 0 is not transferred
        }
        o.w.raw(block61, 61);
    }
    o.S(1, opt.rich ? QStringLiteral("ｶﾌﾞｼｷｶﾞｲｼｬ") : QString());
    o.S(1, opt.rich ? QStringLiteral("ｷｮｶﾃｽﾄ") : QString());
    o.S(1, opt.rich ? tradeName() : QString());
    o.S(1, opt.rich ? QStringLiteral("代表") : QString()); o.S(1);
    // The B4 of the sequence above, written as one 32-bit number; it takes four bytes whether it
    // holds 13101 or 0.
    o.I32(opt.rich ? 13101 : 0);
    o.S(1, opt.rich ? QStringLiteral("千代田区一番町1") : QString());
    o.S(1, opt.rich ? QStringLiteral("100") : QString()); o.S(1, opt.rich ? QStringLiteral("0001") : QString());
    o.S(1, opt.rich ? QStringLiteral("03") : QString()); o.S(1, opt.rich ? QStringLiteral("1234") : QString());
    o.S(1, opt.rich ? QStringLiteral("5678") : QString());
    o.B(8);
    o.S(1);

    // 10 list 0 (A0)
    o.list([&] {
        // list() runs this callback only for a rich file, so the arrays inside an entry come out
        // in their one-element form.
        o.dyn([&] { o.S(3); o.B(2); o.S(); });
        o.dyn([&] { office(o); });
        for (int i = 0; i < 5; ++i)
            office(o);
        o.B(2);
        for (int i = 0; i < 8; ++i) {
            o.S(); o.B(2); o.S(3); o.SB(4);
        }
    });
    o.list([&] { o.dyn([&] { o.S(5); }); });          // 11 list 1
    o.S(4);                                            // 12 block 2
    o.B(6);                                            // 13
    o.list([&] {                                       // 14 list 2 (A2)
        // Neighbouring S calls give the same bytes as one call with their sum: S(2) twice equals
        // S(4).
        o.S(2); o.S(2); o.B(4); o.S(2); o.S(); o.S(11); o.S(); o.B(4); o.S(2); o.SB(4, 2);
        o.S(4); o.B(7); o.SB(4); o.S(); o.S(2); o.S(); o.S(2); o.SB(4, 2);
    });
    o.list([&] {                                       // 15 list 3 (A3)
        o.B(8); o.SB(4, 2); o.S(4); o.B(1); o.S(); o.B(4); o.S(2); o.S();
        for (int i = 0; i < 3; ++i) {
            o.S(4); o.SB(4); o.B(72); o.SB(4); o.S(); o.S(2);
        }
    });
    o.list([&] { o.B(2); o.dyn([&] { o.S(6); }); });  // 16 list 4
    // Sets the length of the array elements in lists 5 and 6: 2 + 2 * 3 = 8 texts from level 80
    // on, 2 + 2 * 2 = 6 before.
    const int pairs = v80 ? 3 : 2;
    o.list([&] {                                       // 17 list 5 (A5a / A5b)
        o.S(2); o.B(2); o.S(2); o.SB(4, 2);
        // Two different letters side by side, so a reader that is one text off returns the wrong
        // one.
        o.S(1, list5First()); o.S(1, list5Second());
        o.S(6); o.SB(4); o.S(); o.S(2); o.SB(4, 2);
        o.dyn([&] { o.S(2 + 2 * pairs); });
        o.SB(4); o.S(2); o.S();
    });
    o.list([&] {                                       // 18 list 6 (A6a / A6b)
        // The same sequence as list 5, with empty texts where that has its letters. The array
        // element differs: a text and 8 bytes come ahead of its texts.
        o.S(2); o.B(2); o.S(2); o.SB(4, 2); o.S(2); o.S(6); o.SB(4); o.S(); o.S(2); o.SB(4, 2);
        o.dyn([&] { o.S(); o.B(8); o.S(2 + 2 * pairs); });
        o.SB(4); o.S(2); o.S();
    });
    o.list([&] { o.dyn([&] { o.S(4); }); });          // 19 list 7
    o.list([&] {                                       // 20 list 8 (A8)
        o.B(8); o.SB(4); o.S(4); o.B(1);
        for (int i = 0; i < 4; ++i) {
            o.S(4); o.SB(4); o.B(72);
        }
        o.S();
    });
    // Lists 9 and 10 end alike, so both call this last in their entry. At level 84 the element of
    // the first array changes from text, 4 bytes, text, 4 bytes, text to nine texts.
    auto a9a10Tail = [&] {
        if (v84)
            o.dyn([&] { o.S(9); });
        else
            o.dyn([&] { o.SB(4, 2); o.S(); });
        o.dyn([&] { o.SB(4); o.S(); });
        o.SB(4);
    };
    o.list([&] { o.B(6); o.S(3); o.S(2); o.S(); o.SB(4); o.B(2); a9a10Tail(); });   // 21 list 9
    o.list([&] { o.S(4); o.S(2); o.S(); o.SB(4); a9a10Tail(); });                   // 22 list 10
    o.list([&] { o.dyn([&] { o.S(2); o.B(16); o.S(2); }); });                      // 23 list 11

    HojinZaimu hojin;
    KojinZaimu kojin;
    // With amounts both statements hold values above zero. Without them a rich file still has
    // filled lines, but these are 0, -5 and -1, so a test for amounts above zero finds none. A
    // minimal file leaves every line unset.
    if (opt.rich && opt.amounts) {
        hojin.BS[92] = vb::Variant(10000.0);
        hojin.BS[110] = vb::Variant(qint32(500));
        hojin.BS[11] = vb::Variant(qint32(7));
        hojin.BSName[12] = QStringLiteral("その他の流動資産");
        kojin.BS[42] = vb::Variant(qint32(3000));
    } else if (opt.rich) {
        hojin.BS[0] = vb::Variant(qint32(0));
        hojin.PL[3] = vb::Variant(qint32(-5));
        kojin.BS[0] = vb::Variant(qint32(-1));
    }
    o.record(hojin);                                   // 24
    o.record(kojin);                                   // 25
    // One object serves two places: directly after the statements from level 85 on, after list U
    // before that. Each file carries it once.
    ZaimuNotes notes;
    if (opt.rich)
        notes.Notes2(1, 0) = QStringLiteral("注記テスト");
    if (v85)
        o.record(notes);                               // 26
    o.list([&] {                                       // 27 list 12 (A12a / A12b)
        o.S(); o.SB(4); o.S(2); o.S(2); o.S(2); o.S(4); o.SB(4, 4);
        if (v84)
            o.S(8);
        o.B(2);
        if (v84)
            o.dyn([&] { o.S(5); });
        else
            o.dyn([&] { o.S(); o.SB(4); });
    });
    o.list([&] { o.dyn([&] { o.S(2); }); });          // 28 list 13
    o.list([&] { o.dyn([&] { o.S(4); }); });          // 29 list 14
    o.list([&] {                                       // 30 list 15 (A15a / A15b)
        // From level 85 on the entry ends with one more text and 4 bytes; the part before that is
        // the same in all versions.
        o.B(10); o.SB(4); o.S(4); o.dyn([&] { o.S(5); });
        o.S(2); o.S(2); o.B(4); o.S(); o.S(2); o.S(3); o.B(8);
        if (v85)
            o.SB(4);
    });
    o.list([&] {                                       // 31 list 16 (A16)
        o.B(5); o.SB(4); o.S(6); o.SB(4); o.S(6); o.SB(4, 3); o.S(6); o.S(4);
    });
    // Blocks 3 and 4 stand outside any list and are written for minimal and rich files alike.
    o.SB(4, 3); o.S(4); o.B(62);                       // 32 block 3
    o.SB(4); o.S(4); o.B(21);                          // 33 block 4

    // 34 staff
    o.I32(opt.rich ? 1 : 0);
    if (opt.rich) {
        // The member is filled once in the newest form and then copied into the form of the level:
        // level 92 writes it as it is, 85 to 91 the 2007 form, lower levels the 2002 form. The
        // comparison is with exactly 92, so 9.0 and 9.1 take the middle form.
        StaffMember member;
        member.No = QStringLiteral("1");
        member.Names = {QStringLiteral("許可"), QStringLiteral("太郎"), staffReading(), staffReading()};
        member.Marks[0] = QStringLiteral("○");
        if (level == 92) {
            o.record(member);
        } else {
            StaffMember2007 m;
            m.No = member.No;
            m.Names = member.Names;
            m.Marks[0] = member.Marks[0];
            if (v85) {
                o.record(m);
            } else {
                StaffMember2002 old;
                old.No = m.No;
                old.Names = m.Names;
                old.Marks[0] = m.Marks[0];
                o.record(old);
            }
        }
    }
    o.counted([&] { o.S(); });                          // 35 text list
    o.B(4); o.S(4); o.S(3); o.S(7); o.B(256); o.S(6); o.B(240);   // 36 block 5
    o.S(); o.B(12); o.SB(4); o.B(60); o.SB(4); o.S(); o.SB(4); o.S(3); o.S();
    o.counted([&] { o.S(); o.B(24); });                // 37 P
    o.counted([&] { o.S(); o.B(20); });                // 38 Q
    o.counted([&] { o.S(); o.B(12); o.S(); o.B(8); }); // 39 R
    o.counted([&] { o.S(); o.B(12); o.S(); o.B(8); }); // 40 R2
    o.counted([&] { o.S(2); });                        // 41 T
    o.counted([&] { o.S(3); });                        // 42 U
    if (!v85)
        o.record(notes);                               // 42a
    o.counted([&] { o.B(2); o.S(3); o.S(6); o.B(272); o.S(24); o.B(386); });   // 43 W
    o.B(3); o.B(2); o.B(4);                            // 44 block 6
    // This part of W lies apart from its entry, behind block 6, and has no count in front. Its
    // length follows from the count at 43: 192 bytes for one entry, none for zero.
    if (opt.rich)
        o.B(192);                                      // 45 W raw part
    o.S(); o.B(6);                                     // 46 block 7
    if (!v85) {
        o.B(4); o.S(2); o.B(4);                        // 47 block 1
    }
    if (v81) {
        HojinBSBreakdown bs;
        if (opt.rich)
            bs.Name(0, 0) = QStringLiteral("内訳テスト");
        o.record(bs);                                  // 48
        if (v85) {
            FixedAssetRegister assets;
            if (opt.rich)
                assets.Column4[0] = QStringLiteral("列テスト");
            o.record(assets);                          // 49
        } else {
            // Below level 85 three columns of 31 texts take the place of the asset record.
            std::array<QString, 31> column;
            if (opt.rich)
                column[0] = QStringLiteral("1000");
            o.w.fixedArray(column);
            // Cleared after the first column, so the sentinel stands in that one alone and
            // mixed-up columns show.
            column[0].clear();
            o.w.fixedArray(column);
            o.w.fixedArray(column);
        }
        o.record(HojinPLBreakdown());                  // 50
        o.record(KojinBSBreakdown());                  // 51
        o.record(KojinPLBreakdown());                  // 52
    }
    if (v82) {
        CostReportDetails cost;
        if (opt.rich)
            cost.MaterialName[0] = QStringLiteral("材料テスト");
        o.record(cost);                                // 53
    }
    if (v85) {
        o.record(SgaAllocation());                     // 54
        o.record(AppropriationDetails());              // 55
        o.record(KengyoCostDetails());                 // 56
        o.record(HojinSeparateItems());                // 57
        o.record(KojinSeparateItems());                // 58
    }
    if (v83) {
        TaxSetting tax;
        tax.InputMode = 0;
        // The setting is not blank in a minimal file either: the rate is 8 there and 10 in a rich
        // one, and the rounding is 1 in both.
        tax.Rate = opt.rich ? 10.0f : 8.0f;
        tax.Rounding = 1;
        o.record(tax);                                 // 59
    }
    if (v84) {
        // Eleven 32-bit numbers; in a rich file they are 2, 13 and nine zeros.
        for (int i = 0; i < 11; ++i)
            o.I32(opt.rich && i == 1 ? 13 : (opt.rich && i == 0 ? 2 : 0));   // 60
    }
    if (v85) {
        o.B(44);                                       // 61
        o.S(3); o.B(12);                               // 62
        o.B(41 * 4);                                   // 63
    }
    if (v90) {
        o.B(7); o.S(); o.B(4); o.S(); o.B(4); o.S(2); o.B(8);   // 64
        o.B(116); o.S(11);                             // 65
        o.I32(opt.rich ? 1 : 0);                       // 66
        ZaimuNotesTable table;
        if (opt.rich)
            table.Text[0] = QStringLiteral("表テスト");
        o.record(table);                               // 67
        EquityChanges equity;
        // Needs amounts as well as rich, so a rich file without amounts has none in this record
        // either.
        if (opt.rich && opt.amounts)
            equity.Amount(0, 0) = vb::Variant(qint32(321));
        o.record(equity);                              // 68
    }
    if (v91) {
        CompanyExtra extra;
        if (opt.rich)
            extra.Texts[0] = QStringLiteral("追加テスト");
        o.record(extra);                               // 69
        o.record(ApplicationExtra());                  // 70
    }
    return o.w.take();
}

} // namespace licencefixture
