#pragma once

// The financial-statement half of the review data set: the period statements, their notes,
// the breakdown tables behind them, the separately shown items and the tax setting.
//
// Field order is file order: every layout() below lists the members as the review data file
// stores them, and common/binio runs it in both directions. Amounts of the period statements
// are Variants in thousand yen; the breakdown tables keep yen amounts as texts.

#include <reviewgrid.h>

#include <variant.h>

#include <QList>
#include <QString>

#include <array>

namespace review {

// Corporation statements of one period.
struct HojinZaimu final
{
    std::array<vb::Variant, 121> BS;     // balance-sheet amounts
    std::array<vb::Variant, 81> PL;      // profit and loss amounts
    std::array<vb::Variant, 41> Cost;    // construction cost report; Cost[30] is the WIP switch
    std::array<vb::Variant, 41> Appr;    // profit appropriation
    std::array<vb::Variant, 21> Extra;
    std::array<QString, 131> BSName;     // 121-130 spare name slots
    std::array<QString, 91> PLName;
    std::array<QString, 41> CostName;
    std::array<QString, 41> ApprName;
    bool operator==(const HojinZaimu &) const = default;
};

// Statements of a sole proprietor for one period.
struct KojinZaimu final
{
    std::array<vb::Variant, 61> BS;
    std::array<vb::Variant, 61> PL;
    std::array<QString, 61> BSName;
    std::array<QString, 61> PLName;
    bool operator==(const KojinZaimu &) const = default;
};

struct ZaimuFlags final
{
    std::array<quint8, 28> Flag{};
    bool operator==(const ZaimuFlags &) const = default;
};

// Statement notes: two tables whose height changed with the file versions and three of four
// rows, three columns each. The current notes are ZaimuNotes; the version converter keeps
// the lower tables of older files in the same record.
template<int Rows1, int Rows2>
struct ZaimuNotesOf final
{
    Grid<QString, Rows1, 3> Notes1;
    Grid<QString, Rows2, 3> Notes2;
    Grid<QString, 4, 3> Notes3;
    Grid<QString, 4, 3> Notes4;
    Grid<QString, 4, 3> Notes5;
    bool operator==(const ZaimuNotesOf &) const = default;
};

using ZaimuNotes = ZaimuNotesOf<26, 10>;

struct ZaimuNotesTable final
{
    std::array<QString, 81> Text;
    bool operator==(const ZaimuNotesTable &) const = default;
};

// Statement of changes in net assets of one period.
struct EquityChanges final
{
    std::array<QString, 51> RowName;
    Grid<vb::Variant, 51, 21> Amount;   // (row, column)
    std::array<QString, 5> ColumnName;
    bool operator==(const EquityChanges &) const = default;
};

struct HojinBSBreakdown final
{
    Grid<QString, 151, 11> Amount;   // (line, row), yen as text
    Grid<QString, 151, 11> Name;
    bool operator==(const HojinBSBreakdown &) const = default;
};

struct FixedAssetRegister final
{
    std::array<QString, 31> Column1;   // acquisition cost
    std::array<QString, 31> Column2;   // book value
    std::array<QString, 31> Column3;   // accumulated depreciation
    std::array<QString, 31> Column4;   // row names
    bool operator==(const FixedAssetRegister &) const = default;
};

struct HojinPLBreakdown final
{
    Grid<QString, 101, 16> Amount;
    Grid<QString, 101, 16> Name;
    Grid<quint8, 101, 16> TaxMark;   // 1: the amount includes consumption tax
    bool operator==(const HojinPLBreakdown &) const = default;
};

struct KojinBSBreakdown final
{
    Grid<QString, 81, 11> Amount;
    Grid<QString, 81, 11> Name;
    bool operator==(const KojinBSBreakdown &) const = default;
};

struct KojinPLBreakdown final
{
    Grid<QString, 81, 11> Amount;
    Grid<QString, 81, 11> Name;
    Grid<quint8, 81, 11> TaxMark;
    bool operator==(const KojinPLBreakdown &) const = default;
};

struct CostReportDetails final
{
    std::array<vb::Variant, 11> MaterialAmount;
    std::array<QString, 11> MaterialName;
    std::array<quint8, 11> MaterialMark{};
    std::array<vb::Variant, 21> LabourAmount;
    std::array<QString, 21> LabourName;
    std::array<quint8, 21> LabourMark{};
    std::array<vb::Variant, 11> SubcontractAmount;
    std::array<QString, 11> SubcontractName;
    std::array<quint8, 11> SubcontractMark{};
    std::array<vb::Variant, 41> ExpenseAmount;
    std::array<QString, 41> ExpenseName;
    std::array<quint8, 41> ExpenseMark{};
    std::array<vb::Variant, 6> WipAmount;
    std::array<QString, 6> WipName;
    std::array<quint8, 6> WipMark{};
    bool operator==(const CostReportDetails &) const = default;
};

// One selling, general and administrative expense item and its allocation to the cost reports.
struct SgaItem final
{
    QString Name;
    vb::Variant Amount;
    std::array<qint32, 7> Destination{};   // 1 material, 2 labour, 3 subcontracting, 4 expenses
    std::array<double, 7> Rate{};
    std::array<vb::Variant, 7> Allocated;
    bool operator==(const SgaItem &) const = default;
};

struct SgaAllocation final
{
    std::array<SgaItem, 21> Item;
    qint32 Value = 0;
    vb::Variant Total1;
    vb::Variant Total2;
    vb::Variant Total3;
    vb::Variant Total4;
    bool operator==(const SgaAllocation &) const = default;
};

struct AppropriationDetails final
{
    Grid<vb::Variant, 41, 6> Amount;
    Grid<QString, 41, 6> Name;
    bool operator==(const AppropriationDetails &) const = default;
};

// Cost report of the side business.
struct KengyoCostDetails final
{
    Grid<vb::Variant, 21, 6> Amount;
    Grid<QString, 21, 6> Name;
    bool operator==(const KengyoCostDetails &) const = default;
};

// Items that the 1% rule shows apart from the catch-all "other" lines; section s belongs to
// one catch-all line.
struct HojinSeparateItems final
{
    std::array<std::array<vb::Variant, 21>, 10> Amount;   // Amount0 ... Amount9
    std::array<std::array<QString, 21>, 10> Name;         // Name0 ... Name9
    bool operator==(const HojinSeparateItems &) const = default;
};

struct KojinSeparateItems final
{
    std::array<std::array<vb::Variant, 21>, 7> Amount;
    std::array<std::array<QString, 21>, 7> Name;
    bool operator==(const KojinSeparateItems &) const = default;
};

struct TaxSetting final
{
    qint16 InputMode = 0;   // -1 tax-included input
    float Rate = 0;         // percent
    quint8 Rounding = 0;
    vb::Variant Value;
    bool operator==(const TaxSetting &) const = default;
};

// Work records of the statement calculations; the current file does not store them.
template<int N>
struct DetailLines final
{
    std::array<QString, N> Amount;   // yen as text; subtotals sum into this array
    std::array<QString, N> Text;
    bool operator==(const DetailLines &) const = default;
};

template<int N>
struct VariantLines final
{
    std::array<vb::Variant, N> Amount;
    std::array<QString, N> Name;
    bool operator==(const VariantLines &) const = default;
};

struct CostReportSections final
{
    std::array<vb::Variant, 11> Material;
    std::array<vb::Variant, 21> Labour;
    std::array<vb::Variant, 11> Subcontract;
    std::array<vb::Variant, 41> Expense;
    std::array<vb::Variant, 6> Wip;
    std::array<vb::Variant, 41> Lines;
    bool operator==(const CostReportSections &) const = default;
};

// P&L breakdown amounts after tax exclusion; dimensioned at run time (empty until sized).
struct PLTaxExcluded final
{
    QList<QString> Amount;   // (row, line), first index fastest
    int Rows = 0;            // rows per line (16 corporation, 11 individual)
    QList<QString> Lines;

    bool isSized() const { return Rows > 0 && !Amount.isEmpty(); }
    QString &amount(int row, int line) { return Amount[row + Rows * line]; }
    const QString &amount(int row, int line) const { return Amount[row + Rows * line]; }

    bool operator==(const PLTaxExcluded &) const = default;
};

template<typename Io>
void layout(Io &io, HojinZaimu &r)
{
    io.fixedArray(r.BS);
    io.fixedArray(r.PL);
    io.fixedArray(r.Cost);
    io.fixedArray(r.Appr);
    io.fixedArray(r.Extra);
    io.fixedArray(r.BSName);
    io.fixedArray(r.PLName);
    io.fixedArray(r.CostName);
    io.fixedArray(r.ApprName);
}

template<typename Io>
void layout(Io &io, KojinZaimu &r)
{
    io.fixedArray(r.BS);
    io.fixedArray(r.PL);
    io.fixedArray(r.BSName);
    io.fixedArray(r.PLName);
}

template<typename Io>
void layout(Io &io, ZaimuFlags &r)
{
    io.fixedArray(r.Flag);
}

template<typename Io, int Rows1, int Rows2>
void layout(Io &io, ZaimuNotesOf<Rows1, Rows2> &r)
{
    io.record(r.Notes1);
    io.record(r.Notes2);
    io.record(r.Notes3);
    io.record(r.Notes4);
    io.record(r.Notes5);
}

template<typename Io>
void layout(Io &io, ZaimuNotesTable &r)
{
    io.fixedArray(r.Text);
}

template<typename Io>
void layout(Io &io, EquityChanges &r)
{
    io.fixedArray(r.RowName);
    io.record(r.Amount);
    io.fixedArray(r.ColumnName);
}

template<typename Io>
void layout(Io &io, HojinBSBreakdown &r)
{
    io.record(r.Amount);
    io.record(r.Name);
}

template<typename Io>
void layout(Io &io, FixedAssetRegister &r)
{
    io.fixedArray(r.Column1);
    io.fixedArray(r.Column2);
    io.fixedArray(r.Column3);
    io.fixedArray(r.Column4);
}

template<typename Io>
void layout(Io &io, HojinPLBreakdown &r)
{
    io.record(r.Amount);
    io.record(r.Name);
    io.record(r.TaxMark);
}

template<typename Io>
void layout(Io &io, KojinBSBreakdown &r)
{
    io.record(r.Amount);
    io.record(r.Name);
}

template<typename Io>
void layout(Io &io, KojinPLBreakdown &r)
{
    io.record(r.Amount);
    io.record(r.Name);
    io.record(r.TaxMark);
}

template<typename Io>
void layout(Io &io, CostReportDetails &r)
{
    io.fixedArray(r.MaterialAmount);
    io.fixedArray(r.MaterialName);
    io.fixedArray(r.MaterialMark);
    io.fixedArray(r.LabourAmount);
    io.fixedArray(r.LabourName);
    io.fixedArray(r.LabourMark);
    io.fixedArray(r.SubcontractAmount);
    io.fixedArray(r.SubcontractName);
    io.fixedArray(r.SubcontractMark);
    io.fixedArray(r.ExpenseAmount);
    io.fixedArray(r.ExpenseName);
    io.fixedArray(r.ExpenseMark);
    io.fixedArray(r.WipAmount);
    io.fixedArray(r.WipName);
    io.fixedArray(r.WipMark);
}

template<typename Io>
void layout(Io &io, SgaItem &r)
{
    io.text(r.Name);
    io.variant(r.Amount);
    io.fixedArray(r.Destination);
    io.fixedArray(r.Rate);
    io.fixedArray(r.Allocated);
}

template<typename Io>
void layout(Io &io, SgaAllocation &r)
{
    io.fixedArray(r.Item);
    io.int32(r.Value);
    io.variant(r.Total1);
    io.variant(r.Total2);
    io.variant(r.Total3);
    io.variant(r.Total4);
}

template<typename Io>
void layout(Io &io, AppropriationDetails &r)
{
    io.record(r.Amount);
    io.record(r.Name);
}

template<typename Io>
void layout(Io &io, KengyoCostDetails &r)
{
    io.record(r.Amount);
    io.record(r.Name);
}

// Amount0 ... Amount9 come first, then Name0 ... Name9.
template<typename Io>
void layout(Io &io, HojinSeparateItems &r)
{
    for (auto &section : r.Amount)
        io.fixedArray(section);
    for (auto &section : r.Name)
        io.fixedArray(section);
}

template<typename Io>
void layout(Io &io, KojinSeparateItems &r)
{
    for (auto &section : r.Amount)
        io.fixedArray(section);
    for (auto &section : r.Name)
        io.fixedArray(section);
}

// Versions 8.1 to 8.4 stored the line tables after their breakdown records.
template<typename Io, int N>
void layout(Io &io, DetailLines<N> &r)
{
    io.fixedArray(r.Amount);
    io.fixedArray(r.Text);
}

template<typename Io>
void layout(Io &io, TaxSetting &r)
{
    io.int16(r.InputMode);
    io.single(r.Rate);
    io.byte(r.Rounding);
    io.variant(r.Value);
}

} // namespace review
