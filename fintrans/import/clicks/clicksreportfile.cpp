// The Clicks report-file reader: sections in a fixed order, each found by reading forward to
// its marker line, then a fixed number of value lines.

#include "clicksreportfile.h"

#include <conversion.h>
#include <mdlFileExist.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <sjis.h>
#include <vberror.h>

#include <QFile>

#include <optional>
#include <vector>

namespace fintrans {

// Reads one Clicks report file into the shared report buffers, then runs the placement steps that
// build a year's statements from them. ConvertReportFileYear clears old data and calls
// ReadReportFile, which chooses the corporation or individual reader by file name. Both readers go
// through readReport, which loads the text, resets the buffers and walks the sections with
// ReportLines. Sections must be requested in file order, because the search never goes back. Tax
// settings, issued shares and the SG&A allocation go straight to reviewData() instead of the
// buffers. A value that does not convert travels as BadValue and makes the read return false, so
// nothing is placed.
ClicksReportBuffers &clicksReportBuffers()
{
    static ClicksReportBuffers buffers;
    return buffers;
}

void ResetClicksReportBuffers()
{
    ClicksReportBuffers &b = clicksReportBuffers();
    // ReadReportFile stores Y before the reader gets here, so the year has to outlive the reset.
    const qint32 year = b.Y;
    b = ClicksReportBuffers{};
    b.Y = year;
}

// With neither separator present both searches give -1, so the name starts at 0 and the whole path
// counts. The test is case-sensitive: "data/H20.txt" is a corporation report, "data/h20.txt" an
// individual one.
bool IsHojinReportFile(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = path.mid(slash + 1);
    return name.startsWith(u'H');
}

namespace {

// Spaces only, as the report writer pads.
QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// A value that does not convert; it ends the read.
struct BadValue
{
};

// Splits the text once and then hands the lines out in one direction. find() and next() share
// pos_, so a search continues where the last read stopped.
class ReportLines
{
public:
    explicit ReportLines(const QString &text)
    {
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A carriage return ends a line and a line feed directly after it is skipped; a line
            // feed on its own stays inside the line.
            if (text.at(i) != u'\r')
                continue;
            lines_.push_back(text.mid(start, i - start));
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        // Text after the last line end still counts as a line, while a file that ends in a line
        // end adds no empty one.
        if (start < text.size())
            lines_.push_back(text.mid(start));
    }

    // Reads forward past the marker line; false (at the end) when there is none.
    bool find(const QString &marker)
    {
        const QString wanted = u'"' + marker.toUpper() + u'"';
        // pos_ moves on before the comparison, so after a match it stands on the first value line.
        // Without a match the lines are used up, and any section searched for later is missing
        // too.
        while (pos_ < lines_.size())
            if (trimSpaces(lines_[pos_++]).toUpper() == wanted)
                return true;
        return false;
    }

    std::optional<QString> next()
    {
        if (pos_ >= lines_.size())
            return std::nullopt;
        return lines_[pos_++];
    }

private:
    std::vector<QString> lines_;
    std::size_t pos_ = 0;
};

// A blank line is refused before the conversion, and a conversion error becomes BadValue, the one
// exception readReport catches. integer() and real() follow the same pattern for their types.
vb::Decimal number(const QString &line)
{
    const QString text = trimSpaces(line);
    if (text.isEmpty())
        throw BadValue{};
    try {
        return vb::CDec(vb::Variant(text));
    } catch (const vb::Error &) {
        throw BadValue{};
    }
}

qint32 integer(const QString &line)
{
    const QString text = trimSpaces(line);
    if (text.isEmpty())
        throw BadValue{};
    try {
        return vb::CLng(vb::Variant(text));
    } catch (const vb::Error &) {
        throw BadValue{};
    }
}

double real(const QString &line)
{
    const QString text = trimSpaces(line);
    if (text.isEmpty())
        throw BadValue{};
    try {
        return vb::CDbl(vb::Variant(text));
    } catch (const vb::Error &) {
        throw BadValue{};
    }
}

// Reads up to `count` lines of a section, handing each with its index to `take`.
template<typename Take>
void readSection(ReportLines &lines, const QString &marker, int count, Take take)
{
    // A missing section is no error here: its targets keep what they had, which for the buffers is
    // the empty state after the reset.
    if (!lines.find(marker))
        return;
    for (int i = 0; i < count; ++i) {
        // Lines are taken by count alone, with no check for the next marker, so count has to equal
        // the length of the section in the file.
        const std::optional<QString> line = lines.next();
        if (!line)
            return;
        take(i, *line);
    }
}

// The side-business tax switch: exactly one line, and the end of the file fails.
void readKengyoSwitch(ReportLines &lines)
{
    // The result needs no test: a missing marker leaves the position at the end, so next() gives
    // nothing and the read fails below. The same happens when an earlier marker was not found.
    lines.find(QStringLiteral(":Report5S"));
    const std::optional<QString> line = lines.next();
    if (!line)
        throw BadValue{};
    clicksReportBuffers().KS = integer(*line);
}

// Derives F, the divisor that takes consumption tax out of an amount, from the rate and the
// switches W[0] and W[3], so W must be read first. A rate of 8 gives (8 + 100) / 100 = 1.08, no
// rate leaves 1.05, and 1 means that amounts are not reduced.
void setTaxFactor(const std::optional<vb::Decimal> &rate)
{
    ClicksReportBuffers &b = clicksReportBuffers();
    TaxSetting &tax = reviewData().gtTaxSetting;
    b.F = vb::Decimal::fromScaled(105, 2);
    if (rate) {
        b.F = (*rate + vb::Decimal(100)) / vb::Decimal(100);
        tax.Rate = float(rate->toDouble());
    }
    if (b.W[0] == 2) {
        tax.InputMode = 0;
        tax.Value = vb::Variant(qint32(1));
        b.F = vb::Decimal(1);
    }
    // A W[3] of 1 forces the factor to 1 whatever W[0] holds. With 0, W[0] decides: 0 gives factor
    // 1, 1 keeps the factor of the rate and sets InputMode to -1, and 2 keeps the 1 set above.
    if (b.W[3] == 1) {
        tax.InputMode = 0;
        b.F = vb::Decimal(1);
    } else if (b.W[3] == 0) {
        if (b.W[0] == 0) {
            tax.InputMode = 0;
            b.F = vb::Decimal(1);
        } else if (b.W[0] == 1) {
            tax.InputMode = -1;
        }
    }
}

// Clicks rows 0-15 move to the allocation items they belong to: rows 9 and 10 to items 10
// and 11, rows 11-15 to items 13-17; items 9 and 12 are cleared.
void shiftSgaRows()
{
    auto &items = reviewData().gtSgaAllocation.Item;
    // Runs downwards so that each row is read before it is overwritten. Going upwards, item 15
    // would receive what had just been moved into item 13.
    for (int i = 20; i >= 13; --i)
        items[std::size_t(i)] = items[std::size_t(i - 2)];
    // This has to follow the loop, which still needed the old item 11, and item 11 must be filled
    // before item 10 is replaced.
    items[11] = items[10];
    items[10] = items[9];
    for (const int i : {9, 12})
        for (std::size_t c = 0; c < 4; ++c) {
            items[std::size_t(i)].Destination[c] = 4;
            items[std::size_t(i)].Rate[c] = 0;
            items[std::size_t(i)].Allocated[c] = vb::Variant(vb::Decimal(0));
        }
}

// An empty path, a missing file and one that cannot be opened all give nullopt, which readReport
// turns into false.
std::optional<QString> loadReport(const QString &path)
{
    if (path.isEmpty() || !PathExists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return sjis::fromCp932(file.readAll());
}

// Reads the corporation sections in file order. Up to the :Report5S switch a missing marker makes
// the whole read fail, because readKengyoSwitch then finds no line. After it, a missing marker
// only leaves that section and the ones behind it unread.
void readHojin(ReportLines &lines)
{
    ClicksReportBuffers &b = clicksReportBuffers();
    ReviewDataSet &d = reviewData();
    readSection(lines, QStringLiteral(":Report0S"), 31, [&](int i, const QString &l) { b.W[std::size_t(i)] = integer(l); });
    readSection(lines, QStringLiteral(":Report1N"), 251, [&](int i, const QString &l) { b.B[std::size_t(i)] = number(l); });
    readSection(lines, QStringLiteral(":Report2N"), 201, [&](int i, const QString &l) { b.P[std::size_t(i)] = number(l); });
    readSection(lines, QStringLiteral(":Report3N"), 101, [&](int i, const QString &l) { b.C[std::size_t(i)] = number(l); });
    // CS does not pass through number() or integer(), so a blank line here raises no BadValue.
    readSection(lines, QStringLiteral(":Report3S"), 51, [&](int i, const QString &l) { b.CS[std::size_t(i)] = vb::Val(trimSpaces(l)); });
    readSection(lines, QStringLiteral(":Report4N"), 51, [&](int i, const QString &l) { b.A[std::size_t(i)] = number(l); });
    readSection(lines, QStringLiteral(":Report5N"), 31, [&](int i, const QString &l) { b.K[std::size_t(i)] = number(l); });
    readKengyoSwitch(lines);

    std::optional<vb::Decimal> rate;
    // Only the last of the eleven lines is used, as the tax rate; in a shorter section the rate
    // stays unset and setTaxFactor falls back to its default.
    readSection(lines, QStringLiteral(":Report6N"), 11, [&](int i, const QString &l) {
        if (i == 10)
            rate = number(l);
    });
    setTaxFactor(rate);

    readSection(lines, QStringLiteral(":Report7N"), 9, [&](int i, const QString &l) {
        if (i == 0)
            b.S[0] = number(l);
        if (i == 8) {
            b.S[1] = number(l);
            // A share count that CLng refuses must become BadValue, since readReport does not
            // catch vb::Error.
            try {
                d.glngIssuedShares[0] = vb::CLng(vb::Variant(b.S[1]));
            } catch (const vb::Error &) {
                throw BadValue{};
            }
        }
    });

    auto &items = d.gtSgaAllocation.Item;
    readSection(lines, QStringLiteral(":Report9N"), 64, [&](int i, const QString &l) {
        const int k = i % 16;
        SgaItem &item = items[std::size_t(k)];
        switch (i / 16) {
        case 0:
            item.Rate[0] = real(l);
            item.Rate[1] = 0;
            break;
        case 1:
            b.M[std::size_t(k)][0] = number(l);
            item.Allocated[0] = vb::Variant(b.M[std::size_t(k)][0]);
            item.Allocated[1] = vb::Variant(vb::Decimal(0));
            break;
        case 2:
            item.Rate[2] = real(l);
            item.Rate[3] = 0;
            break;
        default:
            b.M[std::size_t(k)][1] = number(l);
            item.Allocated[2] = vb::Variant(b.M[std::size_t(k)][1]);
            item.Allocated[3] = vb::Variant(vb::Decimal(0));
            break;
        }
    });
    readSection(lines, QStringLiteral(":Report9S"), 33, [&](int i, const QString &l) {
        if (i == 0) {
            d.gtSgaAllocation.Value = vb::Val(trimSpaces(l)) != 0 ? 1 : 0;
            return;
        }
        const int k = (i - 1) % 16;
        const int side = (i - 1) / 16;
        SgaItem &item = items[std::size_t(k)];
        const qint32 code = integer(l);
        b.D[std::size_t(k)][std::size_t(side)] = code;
        item.Destination[std::size_t(side * 2)] = code + 1;
        item.Destination[std::size_t(side * 2 + 1)] = 4;
    });
    // Must wait until both sections are in, because they address the items by Clicks row. M and D
    // stay in row order for the placement steps.
    shiftSgaRows();

    readSection(lines, QStringLiteral(":Notes1"), 31, [&](int i, const QString &l) { b.N1[std::size_t(i)] = trimSpaces(l); });
    readSection(lines, QStringLiteral(":Notes2"), 16, [&](int i, const QString &l) { b.N2[std::size_t(i)] = trimSpaces(l); });
    readSection(lines, QStringLiteral(":ItemN1A"), 80, [&](int i, const QString &l) {
        if (i == 79)
            b.X[0] = l;
    });
    // The whole section is kept as balance-sheet names, and four of them are also copied to X[1]
    // to X[4], where SetHojinItemNames looks for them.
    readSection(lines, QStringLiteral(":ItemN1B"), 204, [&](int i, const QString &l) {
        b.I[std::size_t(i)] = l;
        switch (i) {
        case 168: b.X[1] = l; break;
        case 169: b.X[2] = l; break;
        case 202: b.X[3] = l; break;
        case 203: b.X[4] = l; break;
        default: break;
        }
    });
    readSection(lines, QStringLiteral(":ItemN2B"), 123, [&](int i, const QString &l) {
        if (i == 121)
            b.X[5] = l;
        if (i == 122)
            b.X[6] = l;
    });
    readSection(lines, QStringLiteral(":ItemN4B"), 14, [&](int i, const QString &l) {
        static constexpr std::array<int, 14> slot{-1, -1, 8, 9, -1, -1, -1, -1, -1, 10, 11, -1, 12, 13};
        if (slot[std::size_t(i)] >= 0)
            b.X[std::size_t(slot[std::size_t(i)])] = l;
    });
}

// The individual file gives its tax rate in the first section, ahead of the switches, so
// setTaxFactor runs only after :Report0S. M and D are not read and stay zero.
void readKojin(ReportLines &lines)
{
    ClicksReportBuffers &b = clicksReportBuffers();
    std::optional<vb::Decimal> rate;
    readSection(lines, QStringLiteral(":Report0N"), 1, [&](int, const QString &l) { rate = number(l); });
    readSection(lines, QStringLiteral(":Report0S"), 31, [&](int i, const QString &l) { b.W[std::size_t(i)] = integer(l); });
    setTaxFactor(rate);
    readSection(lines, QStringLiteral(":Report1N"), 251, [&](int i, const QString &l) { b.B[std::size_t(i)] = number(l); });
    readSection(lines, QStringLiteral(":Report2N"), 201, [&](int i, const QString &l) { b.P[std::size_t(i)] = number(l); });
    readSection(lines, QStringLiteral(":Report5N"), 31, [&](int i, const QString &l) { b.K[std::size_t(i)] = number(l); });
    readKengyoSwitch(lines);
    readSection(lines, QStringLiteral(":ItemN1A"), 32, [&](int i, const QString &l) {
        if (i == 31)
            b.X[7] = l;
    });
    readSection(lines, QStringLiteral(":ItemN1B"), 251, [&](int i, const QString &l) { b.I[std::size_t(i)] = l; });
}

template<typename Read>
bool readReport(const QString &path, Read read)
{
    const std::optional<QString> text = loadReport(path);
    if (!text)
        return false;
    // Comes after the load, so a file that cannot be loaded leaves the buffers as they were.
    ResetClicksReportBuffers();
    ReportLines lines(*text);
    try {
        read(lines);
        return true;
    } catch (const BadValue &) {
        return false;
    }
}

} // namespace

bool ReadHojinReportFile(const QString &path)
{
    return readReport(path, readHojin);
}

bool ReadKojinReportFile(const QString &path)
{
    return readReport(path, readKojin);
}

// An empty path means there is nothing to convert and returns true. False means the file could not
// be read, and then no placement step runs; the year stored here survives the reset in the reader.
bool ReadReportFile(const QString &path, qint32 year)
{
    if (path.isEmpty())
        return true;
    clicksReportBuffers().Y = year;
    // Each step catches its own errors; the next one runs whatever it returned. The profit
    // and loss takes its completed-work cost from the cost report placed before it.
    if (IsHojinReportFile(path)) {
        if (!ReadHojinReportFile(path))
            return false;
        SetHojinBS(year);
        SetHojinAppropriation(year);
        SetHojinCostReport(year);
        SetHojinPL(year);
        SetHojinItemNames(year);
        SetKengyoCostReport(year);
        return true;
    }
    if (!ReadKojinReportFile(path))
        return false;
    SetKojinBS(year);
    SetKojinPL(year);
    SetKojinProvisionName(year);
    SetKengyoCostReport(year);
    return true;
}

bool ConvertReportFileYear(const QString &path, qint32 year, bool *read)
{
    if (read)
        *read = true;
    if (path.isEmpty())
        return true;
    ClicksReportBuffers &b = clicksReportBuffers();
    // The names are emptied here as well because the reader resets the buffers only once a file
    // has loaded.
    b.I.fill(QString());
    b.X.fill(QString());
    b.Y = 0;
    for (void (*reset)() : {ClearWorkStatements, ClearBSPLDetails, ClearCostDetails, InitPLDetails, InitDetailNames,
                            SizePLDetailTables, InitSgaAllocation}) {
        // Each reset has its own try, so one that fails does not keep the following ones from
        // running.
        try {
            reset();
        } catch (const vb::Error &) {
        }
    }
    bool placed = false;
    try {
        // A vb::Error that escapes the read leaves placed false, which is what the caller finds in
        // read.
        placed = ReadReportFile(path, year);
    } catch (const vb::Error &) {
    }
    if (read)
        *read = placed;
    return true;
}

} // namespace fintrans
