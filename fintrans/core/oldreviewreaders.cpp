#include "oldreviewreaders.h"

#include "MdlErrTrap.h"
#include "basShokuin.h"
#include "mdlFileIOOld.h"
#include "oldlistsinsource.h"
#include "oldrecords.h"
#include "resstrings.h"
#include "reviewdata.h"
#include "reviewfile.h"
#include "reviewfilelayout.h"
#include "reviewreset.h"
#include "storedvariants.h"

#include <binio.h>
#include <forwardingcodec.h>
#include <checkedlist.h>
#include <conversion.h>
#include <variantops.h>
#include <vberror.h>

#include <memory>
#include <new>
#include <optional>

namespace fintrans {

namespace {

// What one old file fills before it replaces the library's records: the data set (a copy of
// the one the caller reset, so that what a version does not store keeps its reset value), the
// records of old layouts and where the staff roster lies in the file (none in a layout without
// one).
struct OldFile final
{
    explicit OldFile(const ReviewDataSet &base)
        : data(std::make_unique<ReviewDataSet>(base))
        , old(std::make_unique<OldReviewRecords>())
    {
    }

    std::unique_ptr<ReviewDataSet> data;
    std::unique_ptr<OldReviewRecords> old;
    std::optional<StaffInSource> staff;
    // Where the long lists are left in the file; none: they are read into the records.
    OldListsInSource *lists = nullptr;
    // Whether the file ended before the last items of its layout (they read empty).
    bool endedEarly = false;
};

// Reads an old file as the old readers read it: what lies past the end of the file reads as
// empty texts and zeros. That holds only where the file ends between two items of its layout
// (each call below reads one item: a record, a number, a fixed array, a list behind its
// count); a file that ends inside an item was cut there and is refused as damaged. The rules
// for stored counts apply to a count read past the end as to a stored 0.
class OldFileReader final
{
public:
    explicit OldFileReader(binio::Source &source)
        : m_source(source)
        , m_in(source, binio::Reader::PastEnd::ReadsZero)
    {
    }

    bool ok() const { return m_in.ok(); }
    void fail(const QString &message) { m_in.fail(message); }
    // Whether the file ended at an item boundary before the layout did.
    bool endedEarly() const { return m_in.readPastEnd(); }
    // Whether the layout ran without fault and used the whole file.
    bool fitted() const { return m_in.ok() && m_in.atEnd(); }

    template<typename T>
    void record(T &value) { item([&] { m_in.record(value); }); }
    template<typename T, std::size_t N>
    void fixedArray(std::array<T, N> &values) { item([&] { m_in.fixedArray(values); }); }
    void byte(quint8 &value) { item([&] { m_in.byte(value); }); }
    void int16(qint16 &value) { item([&] { m_in.int16(value); }); }
    void int32(qint32 &value) { item([&] { m_in.int32(value); }); }

    // `count` records of a list whose count was just read. Past the end of the file the
    // entries read empty; a count that the bytes left cannot hold is refused.
    template<typename T>
    void list(QList<T> &values, qint64 count)
    {
        if (!ok())
            return;
        if (m_in.readPastEnd()) {
            // The count came from zeros, so it is 0 or the 1 a version's rule makes of it.
            values = util::sizedList<T>(count);
            return;
        }
        item([&] { storedList(m_in, values, count); });
    }

    // `count` records of T that stay in the file: each is checked as it is passed over, and
    // `list` learns where they lie. Past the end of the file they are empty ones.
    template<typename T>
    void passOver(qint64 count, binio::ListInSource &list)
    {
        if (!ok())
            return;
        if (m_in.readPastEnd()) {
            list = binio::ListInSource{nullptr, 0, 0, count};
            return;
        }
        item([&] {
            if (review::storedCountFits<T>(m_in, count))
                binio::passOver<T>(m_in, m_source, count, list);
        });
    }

    // A record whose dynamic array stays in the file: its elements are checked as they are passed
    // over, and `list` learns where they lie; the record holds the array's bounds and no element.
    template<typename T>
    void recordPassingArray(T &value, binio::ListInSource &list)
    {
        item([&] {
            binio::ArrayPassingReader reader(m_in, m_source, list);
            reader.record(value);
        });
    }

private:
    template<typename F>
    void item(F &&read)
    {
        if (!m_in.ok())
            return;
        const bool startsInFile = !m_in.atEnd();
        read();
        if (m_in.ok() && startsInFile && m_in.readPastEnd())
            m_in.fail(QStringLiteral("the file ends inside a record"));
    }

    binio::Source &m_source;
    binio::Reader m_in;
};

// Whether a stored count of 0 means one entry (the 8.0-8.4 reader dimensioned it so) or
// cannot be dimensioned at all.
enum class ZeroCount { Refused, One };

// Reads a list's count by the version's rule; false when the list cannot be dimensioned.
bool listCount(OldFileReader &in, qint32 &count, ZeroCount zero)
{
    in.int32(count);
    if (!in.ok())
        return false;
    if (count == 0 && zero == ZeroCount::One)
        count = 1;
    if (count <= 0) {
        in.fail(QStringLiteral("a list that cannot be dimensioned"));
        return false;
    }
    return true;
}

// The review strings behind their count; with `lists` they stay in the file.
void reviewStrings(OldFileReader &in, ReviewDataSet &d, ZeroCount zero, OldListsInSource *lists)
{
    if (!listCount(in, d.glngReviewStringCount, zero))
        return;
    if (lists)
        in.passOver<ReviewString>(d.glngReviewStringCount, lists->strings.emplace());
    else
        in.list(d.gtReviewStrings, d.glngReviewStringCount);
}

// The staff roster of entries T behind its count, left in the file.
template<typename T>
void countedStaff(OldFileReader &in, qint32 &count, OldFile &f, const QString &path, ZeroCount zero)
{
    if (!listCount(in, count, zero))
        return;
    f.staff.emplace();
    f.staff->layout = staffLayoutOf<T>();
    f.staff->path = path;
    in.passOver<T>(count, f.staff->list);
}

// Past review results: the stored count is the highest index. With `lists` they stay in the file.
void keisinResults(OldFileReader &in, ReviewDataSet &d, OldListsInSource *lists = nullptr)
{
    in.int16(d.gintKeisinResultCount);
    if (in.ok() && d.gintKeisinResultCount < 0)
        in.fail(QStringLiteral("a negative result count"));
    if (lists)
        in.passOver<KeisinResultOld>(qint64(d.gintKeisinResultCount) + 1, lists->results.emplace());
    else
        in.list(d.gtKeisinResultsOld, qint64(d.gintKeisinResultCount) + 1);
}

// A technical-staff list of 20-row pages behind its page count. With `rows` the rows stay in the
// file.
template<typename List>
void techStaffList(OldFileReader &in, List &list, std::optional<TechRowsInSource> *rows = nullptr)
{
    qint16 pages = 0;
    in.int16(pages);
    review::techStaffListOfCount(in, pages, [&] {
        if (rows) {
            in.recordPassingArray(list, rows->emplace().rows);
            (*rows)->pages = list.pageCount();
            (*rows)->rowsOf7 = std::is_same_v<List, TechStaffList7>;
        } else {
            in.record(list);
        }
        return list.pageCount();
    });
}

// The stored current period is never taken from a file.
void skipCurrentPeriod(OldFileReader &in)
{
    quint8 stored = 0;
    in.byte(stored);
}

// Whether the layout fitted the file; `f` learns whether the file ended early.
bool fits(const OldFileReader &in, OldFile &f)
{
    f.endedEarly = in.endedEarly();
    return in.fitted();
}

bool parse7(ReviewSource &file, int minor, OldFile &f)
{
    Q_UNUSED(minor) // 7.0 and 7.1 share the layout; only the conversions differ.
    ReviewDataSet &d = *f.data;
    OldReviewRecords &o = *f.old;
    OldFileReader in(file.source());
    ReviewFileHeader header;
    in.record(header);
    in.record(d.gtCompanyInfo);
    keisinResults(in, d, f.lists);
    skipCurrentPeriod(in);
    in.byte(d.gbytZaimuUnitMode);
    for (int k = 0; k < 3; ++k) {
        in.record(d.gtZaimuFlags[k]);
        in.record(d.gtHojinZaimu[k]);
        in.record(d.gtKojinZaimu[k]);
        in.record(d.gtZaimuNotes[k]);
        in.record(d.gtBunsekiApplication[k]);
        in.record(o.gtKeisinApplication7[k]);
        in.int16(d.gintKeisinTradePageCount[k]);
        techStaffList(in, o.gtTechStaffList7[k], f.lists ? &f.lists->techStaff[k] : nullptr);
        in.record(d.gtBunsekiKikan[k]);
        in.record(d.gtKeisinApplicationHeader[k]);
    }
    countedStaff<StaffMember2002>(in, d.glngReviewStaffCount, f, file.path(), ZeroCount::Refused);
    reviewStrings(in, d, ZeroCount::Refused, f.lists);
    in.int32(d.glngOldFileOption);
    in.record(d.gtKyokaBasicInfo);
    return fits(in, f);
}

bool parse8(ReviewSource &file, int minor, OldFile &f)
{
    ReviewDataSet &d = *f.data;
    OldReviewRecords &o = *f.old;
    OldFileReader in(file.source());
    ReviewFileHeader header;
    in.record(header);
    in.record(d.gtCompanyInfo);
    keisinResults(in, d, f.lists);
    skipCurrentPeriod(in);
    in.byte(d.gbytZaimuUnitMode);
    for (int k = 0; k < 3; ++k) {
        in.record(d.gtZaimuFlags[k]);
        in.record(d.gtHojinZaimu[k]);
        in.record(d.gtKojinZaimu[k]);
        in.record(d.gtZaimuNotes[k]);
        in.record(d.gtBunsekiApplication[k]);
        in.record(d.gtKeisinApplication[k]);
        in.int16(d.gintKeisinTradePageCount[k]);
        techStaffList(in, d.gtTechStaffListOld[k], f.lists ? &f.lists->techStaff[k] : nullptr);
        in.record(d.gtBunsekiKikan[k]);
        in.record(d.gtKeisinApplicationHeader[k]);
    }
    countedStaff<StaffMember2002>(in, d.glngReviewStaffCount, f, file.path(), ZeroCount::One);
    reviewStrings(in, d, ZeroCount::One, f.lists);
    in.record(d.gtKyokaBasicInfo);
    in.record(d.gtRegisteredAddress);
    if (minor <= 2)
        in.fixedArray(o.gtTradeTextRowsOld);
    else
        in.fixedArray(d.gtTradeTextTables);
    in.fixedArray(o.gtReviewTextEntriesOld);
    if (minor <= 3)
        in.record(o.gtCompletedWorksOld);
    else
        in.record(d.gtCompletedWorksInput);
    in.fixedArray(d.gbytReviewBlock260);
    if (minor == 0)
        return fits(in, f);

    in.record(d.gtHojinBSBreakdown);
    in.record(d.gtHojinBSLines);
    in.record(o.gtFixedAssetRegisterOld);
    in.record(d.gtHojinPLBreakdown);
    in.record(d.gtHojinPLLines);
    in.record(d.gtKojinBSBreakdown);
    in.record(d.gtKojinBSLines);
    in.record(d.gtKojinPLBreakdown);
    in.record(d.gtKojinPLLines);
    in.record(o.gtPeriodDatesOld);
    in.fixedArray(d.gbytBunsekiZeroFlags);
    if (minor >= 2)
        in.record(d.gtCostReportDetails);
    if (minor >= 3)
        in.record(d.gtTaxSetting);
    if (minor >= 4)
        in.fixedArray(d.glngReviewOptions);
    return fits(in, f);
}

// The short layout some 8.1 files were written in: company, three periods of statements,
// notes and analysis data, the period record and the zero flags.
bool parse81Short(ReviewSource &file, OldFile &f)
{
    ReviewDataSet &d = *f.data;
    OldFileReader in(file.source());
    ReviewFileHeader header;
    in.record(header);
    in.record(d.gtCompanyInfo);
    for (int k = 0; k < 3; ++k) {
        in.record(d.gtZaimuFlags[k]);
        in.record(d.gtHojinZaimu[k]);
        in.record(d.gtKojinZaimu[k]);
        in.record(d.gtZaimuNotes[k]);
        in.record(d.gtBunsekiApplication[k]);
        in.record(d.gtBunsekiKikan[k]);
    }
    in.record(d.gtKyokaBasicInfo);
    in.fixedArray(d.gbytBunsekiZeroFlags);
    return fits(in, f);
}

// Versions 8.5 to 9.3 (`nine` for 9.x).
bool parse85And9(ReviewSource &file, bool nine, int minor, OldFile &f)
{
    ReviewDataSet &d = *f.data;
    OldReviewRecords &o = *f.old;
    OldFileReader in(file.source());
    ReviewFileHeader header;
    in.record(header);
    in.record(d.gtCompanyInfo);
    in.record(d.gtFiscalPeriods);
    in.record(d.gtRegisteredAddress);
    in.record(d.gtLicensedTrades);
    if (nine && minor == 3)
        countedStaff<StaffMember>(in, d.glngReviewStaffCount, f, file.path(), ZeroCount::Refused);
    else
        countedStaff<StaffMember2007>(in, d.glngReviewStaffCount, f, file.path(), ZeroCount::Refused);

    for (int k = 0; k < kPeriods; ++k) {
        in.record(d.gtZaimuFlags[k]);
        in.record(d.gtHojinZaimu[k]);
        in.record(d.gtKojinZaimu[k]);
        in.record(d.gtZaimuNotes[k]);
        in.record(d.gtBunsekiApplication[k]);
        in.record(d.gtBunsekiKikan[k]);
    }
    for (int k = 0; k < kReviewYears; ++k) {
        in.record(d.gtKeisinApplication[k]);
        in.record(d.gtKeisinApplicationHeader[k]);
        in.int16(d.gintKeisinTradePageCount[k]);
        techStaffList(in, d.gtTechStaffListOld[k], f.lists ? &f.lists->techStaff[k] : nullptr);
    }

    in.record(d.gtHojinBSBreakdown);
    in.record(d.gtFixedAssetRegister);
    in.record(d.gtHojinPLBreakdown);
    in.record(d.gtKojinBSBreakdown);
    in.record(d.gtKojinPLBreakdown);
    in.record(d.gtCostReportDetails);
    in.record(d.gtSgaAllocation);
    in.record(d.gtAppropriationDetails);
    in.record(d.gtKengyoCostDetails);
    for (int k = 0; k < kPeriods; ++k) {
        in.record(d.gtHojinSeparateItems[k]);
        in.record(d.gtKojinSeparateItems[k]);
    }

    in.record(d.gtTaxSetting);
    in.fixedArray(d.gbytBunsekiZeroFlags);
    in.fixedArray(d.glngReviewOptions);
    in.fixedArray(d.glngIssuedShares);
    in.fixedArray(d.gtTradeTextTables);
    if (nine || minor == 1)
        in.fixedArray(d.gtReviewTextEntries);
    else
        in.fixedArray(o.gtReviewTextEntriesOld);
    in.record(d.gtCompletedWorksInput);
    in.fixedArray(d.gbytReviewBlock260);
    skipCurrentPeriod(in);
    in.byte(d.gbytZaimuUnitMode);
    reviewStrings(in, d, ZeroCount::One, f.lists);
    keisinResults(in, d, f.lists);
    in.record(d.gtReviewBlock24);
    if (!nine)
        return fits(in, f);

    in.fixedArray(d.glngZaimuLayoutType);
    in.fixedArray(d.gtZaimuNotesTable);
    in.fixedArray(d.gtEquityChanges);
    if (minor >= 1) {
        in.record(d.gtCompanyExtra);
        in.record(d.gtReviewExtra);
    }
    if (minor >= 2)
        in.record(d.gtReviewBlock400);
    return fits(in, f);
}

void install(OldFile &f)
{
    reviewData() = std::move(*f.data);
    oldReviewRecords() = std::move(*f.old);
}

// The current technical-staff lists are sized by the persons the rows left in the file hold.
bool countPersons(OldListsInSource &lists)
{
    for (std::optional<TechRowsInSource> &rows : lists.techStaff) {
        if (rows && !rows->countPersons(nullptr))
            return false;
    }
    return true;
}

// Has `parse` fill fresh records from the file and puts them in place only when the whole file
// fitted; then `convert` brings them up to the current records. The staff roster is brought up
// to the review roster member by member: into the data set, or, with `streamed`, left in the file
// for the writer to take from there. With `streamed` and `lists`, the technical-staff rows, the
// review strings and the results stay in the file as well, where the layout read has them
// (`convert` finds `lists` in the OldFile then; a layout without them leaves `lists` empty).
template<typename Parse, typename Convert>
bool readOldFile(ReviewSource &file, std::optional<StaffInSource> *streamed, OldListsInSource *lists, Parse &&parse,
                 Convert &&convert)
{
    // The lists are left in the file only where the roster is: the file then stays open.
    if (!streamed)
        lists = nullptr;
    if (lists)
        *lists = OldListsInSource{};
    try {
        if (!file.isOpen()) {
            reportReviewReadFailure(file.path(), file.readFailure());
            return false;
        }
        OldFile parsed(reviewData());
        parsed.lists = lists;
        if (const QString tooLarge = sizeRefusal(file); !tooLarge.isEmpty()) {
            reportReviewReadFailure(file.path(), tooLarge);
            return false;
        }
        if (!parse(file, parsed)
            || (parsed.lists && !countPersons(*parsed.lists))) {
            reportReviewReadFailure(file.path(), file.readFailure());
            return false;
        }
        if (lists && !parsed.lists)
            *lists = OldListsInSource{};
        else if (lists)
            lists->path = file.path();
        if (parsed.staff && !streamed) {
            Result<QList<ReviewStaffMember>> held = parsed.staff->held();
            if (!held) {
                reportReviewReadFailure(file.path(), file.readFailure());
                return false;
            }
            parsed.data->gtReviewStaff = std::move(*held);
        } else if (parsed.staff) {
            parsed.data->gtReviewStaff.clear();
        }
        install(parsed);
        convert(parsed);
        if (streamed)
            *streamed = std::move(parsed.staff);
    } catch (const std::bad_alloc &) {
        reportMemoryShort(file.path());
        return false;
    }
    return true;
}

void allCalcWays(ReviewDataSet &d, qint32 generation)
{
    d.glngZaimuCalcWay.fill(generation);
}

// Versions 8.0 to 8.2 kept nine entries in each of two columns per trade row; they fill the
// first two columns of review year 0.
void tradeTextsFromOldRows(const OldReviewRecords &o, ReviewDataSet &d)
{
    for (int r = 0; r < 28; ++r) {
        for (int c = 0; c < 2; ++c) {
            for (int i = 0; i <= 8; ++i)
                d.gtTradeTextTables[0].Row[r].Column[c][i] = o.gtTradeTextRowsOld[r].Column[c][i];
        }
    }
}

// A copy of the data set the caller reset, reset again for the prefecture of no variants, as
// the second reading of an 8.1 file starts.
std::unique_ptr<ReviewDataSet> resetForShortReading(const ReviewDataSet &current)
{
    ReviewDataOverride scope;
    scope.data() = current;
    scope.data().glngPrefCode = 0;
    InitReviewDataSet();
    return std::make_unique<ReviewDataSet>(std::move(scope.data()));
}

// Version 7 counted its three classes where the current list keeps classes 0-2; the old list of
// later files fills classes 5-7, which stay empty here.
void techStaffCountsFrom7(const TechStaffList7 &from, TechStaffList &list)
{
    for (int g = 0; g < 3; ++g) {
        for (int t = 0; t < 28; ++t) {
            list.TradeCount(g, t) = from.TradeCount(g, t);
            list.TradeCount(5 + g, t) = 0;
        }
        list.ClassTotal[g] = from.ClassTotal[g];
        list.ClassTotal[5 + g] = 0;
    }
}

// The rows of `year` stay in the file: the current list gets the pages its persons take and no
// entry (the writer takes them from the file).
TechStaffList &pagesOfRowsInSource(ReviewDataSet &data, int year, const TechRowsInSource &rows)
{
    TechStaffList &list = data.gtTechStaffList[year];
    list.Entry.clear();
    list.EntryBounds = {binio::Bounds{0, rows.currentPages()}, binio::Bounds{0, TechStaffList::rowsPerPage}};
    return list;
}

// The 7.x rows of `year` stay in the file; the counts and totals as ConvertTechStaffFrom7 gives
// them.
void techStaffFrom7InSource(const OldReviewRecords &old, ReviewDataSet &data, int year, const TechRowsInSource &rows)
{
    TechStaffList &list = pagesOfRowsInSource(data, year, rows);
    data.gtTechStaffListOld[year] = TechStaffListOld{};
    data.gtTechStaffListOld[year].resize(1);
    techStaffCountsFrom7(old.gtTechStaffList7[year], list);
}

// The technical-staff lists of an 8.x or 9.x file as techStaffFromOld converts them, those whose
// rows stay in the file (see `lists`) without their rows; the old lists keep their counts.
void techStaffFromOld(ReviewDataSet &d, const OldListsInSource *lists)
{
    for (int k = 0; k < kReviewYears; ++k) {
        const std::optional<TechRowsInSource> *rows = lists ? &lists->techStaff[k] : nullptr;
        if (!rows || !*rows) {
            ConvertTechStaffFromOld(d, k);
            continue;
        }
        pagesOfRowsInSource(d, k, **rows);
        TechStaffCountsFromOld(d, k);
        d.gtTechStaffListOld[k].resize(1);
    }
}

// Results left in the file are brought up by the writer.
void reviewResultsFromOld(ReviewDataSet &d, const OldListsInSource *lists)
{
    if (!lists || !lists->results)
        ConvertReviewResultsFromOld(d);
}

} // namespace

bool IsNumberedOtherName(const QString &text)
{
    static const QString other = QStringLiteral("その他");
    if (text.size() <= 3 || !text.startsWith(other))
        return false;
    // Full-width digits (and signs) read as their half-width forms, as the system's number
    // test took them.
    QString rest = text.mid(3);
    for (QChar &c : rest) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        else if (c.unicode() == 0x3000)
            c = QLatin1Char(' ');
    }
    return !rest.isEmpty() && vb::IsNumeric(rest);
}

void ConvertHojinZaimu70To71(ReviewDataSet &data, int period)
{
    if (period < 0 || period >= kPeriods)
        return;
    HojinZaimu &z = data.gtHojinZaimu[period];
    const auto renameOthers = [](auto &names, std::initializer_list<int> indexes, int idOffset) {
        for (int index : indexes) {
            if (IsNumberedOtherName(names[index]))
                names[index] = resString(index + idOffset);
        }
    };
    try {
        renameOthers(z.BSName, {56, 57, 58, 59, 60, 62, 78, 79, 80, 81, 82, 91, 92}, 10);

        const HojinZaimu old = z;
        z.BS[54] = vb::Add(old.BS[57], old.BS[58]);
        z.BS[55] = old.BS[54];
        z.BS[56] = old.BS[55];
        z.BS[57] = old.BS[56];
        z.BS[58] = vb::Variant(qint16(0));

        z.PLName[30] = resString(230);
        z.PLName[31] = resString(231);
        renameOthers(z.PLName, {34, 35, 36, 37, 38, 39, 45, 46, 52, 53, 58, 59, 60, 64, 65, 72, 75}, 200);

        z.PL[26] = vb::Add(old.PL[26], old.PL[27]);
        z.PL[27] = vb::Variant(qint16(0));
    } catch (const vb::Error &error) {
        ReportError(error);
    }
}

void ConvertKeisinApplicationFrom7(const OldReviewRecords &old, ReviewDataSet &data)
{
    for (int k = 0; k < kReviewYears; ++k) {
        const KeisinApplication7 &from = old.gtKeisinApplication7[k];
        KeisinApplication &to = data.gtKeisinApplication[k];
        to.TradeFlags = from.TradeFlags;
        to.Kind.KindSwitch = from.Kind.KindSwitch;
        to.Kind.Field2 = from.Kind.Field2;
        to.Kind.Field3 = from.Kind.Field3;
        to.Kind.Phones = {};
        to.Pages = from.Pages;
        to.CompletedWorks = from.CompletedWorks;
        to.Dates = from.Dates;
        to.TradeTexts = from.TradeTexts;
        to.Field7 = from.Field7;
        to.Field8 = from.Field8;
    }
}

void ConvertTechStaffFrom7(const OldReviewRecords &old, ReviewDataSet &data, int year)
{
    if (year < 0 || year >= kReviewYears)
        return;
    // The 7.x rows go through the old list of later files, whose conversion groups a person's
    // continuation rows and lays the rows out on 30-row pages; copying them across at their
    // page and row would keep only the pages the current list happens to have.
    const TechStaffList7 &from = old.gtTechStaffList7[year];
    TechStaffListOld &staging = data.gtTechStaffListOld[year];
    const int pages = from.pageCount();
    staging = TechStaffListOld{};
    staging.resize(pages);
    for (int b = 0; b < pages; ++b) {
        for (int j = 0; j < TechStaffList7::rowsPerPage; ++j)
            staging.entry(b, j) = TechStaffRowFrom7(from.entry(b, j));
    }
    ConvertTechStaffFromOld(data, year);
    techStaffCountsFrom7(from, data.gtTechStaffList[year]);
}

TechStaffEntryOld TechStaffRowFrom7(const TechStaffEntry7 &row)
{
    TechStaffEntryOld to;
    to.Texts = row.Texts;
    to.Text5 = row.Text5;
    to.Continuation = row.Text6;
    to.QualificationCodes = row.QualificationCodes;
    to.Trades = row.Trades;
    to.Text6 = row.LastText;
    return to;
}

bool ReadReviewFile7(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists)
{
    return readOldFile(
        file, streamed, lists, [minor](ReviewSource &source, OldFile &f) { return parse7(source, minor, f); },
        [minor](const OldFile &f) {
            ReviewDataSet &d = reviewData();
            reviewResultsFromOld(d, f.lists);
            if (minor == 0) {
                for (int k = 0; k < 3; ++k)
                    ConvertHojinZaimu70To71(d, k);
            }
            ConvertKeisinApplicationFrom7(oldReviewRecords(), d);
            for (int k = 0; k < kReviewYears; ++k) {
                if (f.lists)
                    techStaffFrom7InSource(oldReviewRecords(), d, k, *f.lists->techStaff[k]);
                else
                    ConvertTechStaffFrom7(oldReviewRecords(), d, k);
            }
            for (int k = 0; k < 3; ++k) {
                d.gtHojinZaimu[k].ApprName[37] = QStringLiteral("その他１");
                d.gtHojinZaimu[k].ApprName[38] = QStringLiteral("その他２");
            }
            ConvertFiscalPeriodsFromOld(d);
            ResetStaffOrder();
            CopyOtherLinesToSeparateItems(d);
            allCalcWays(d, 1);
        });
}

bool ReadReviewFile7(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed)
{
    return ReadReviewFile7(file, minor, streamed, nullptr);
}

bool ReadReviewFile8(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists)
{
    const auto convert = [minor](const OldFile &f) {
        ReviewDataSet &d = reviewData();
        const OldReviewRecords &o = oldReviewRecords();
        reviewResultsFromOld(d, f.lists);
        if (minor <= 2)
            tradeTextsFromOldRows(o, d);
        ConvertReviewTextEntriesFromOld(o, d);
        if (minor <= 3)
            ConvertCompletedWorksFromOld(o, d);
        if (minor == 0) {
            ConvertFiscalPeriodsFromOld80(d);
        } else {
            ConvertFiscalPeriodsFromOld(d);
            SizePLDetailTables();
            InitDetailNames();
            ConvertFixedAssetsFromOld(o, d);
        }
        ResetStaffOrder();
        CopyOtherLinesToSeparateItems(d);
        allCalcWays(d, 1);
        techStaffFromOld(d, f.lists);
    };
    if (minor != 1)
        return readOldFile(
            file, streamed, lists, [minor](ReviewSource &source, OldFile &f) { return parse8(source, minor, f); },
            convert);

    // Some 8.1 files hold only the short layout; one that does not read in the full layout
    // is read again in the short one, from a data set reset afresh. A file that the full
    // layout reads only by taking its last records as missing, while the short layout fits
    // it to the last byte, is a short one.
    bool shortLayout = false;
    return readOldFile(
        file, streamed, lists,
        [&](ReviewSource &source, OldFile &f) {
            const bool full = parse8(source, minor, f);
            if (full && !f.endedEarly)
                return true;
            OldFile second(*resetForShortReading(reviewData()));
            const bool shortFits = parse81Short(source, second);
            if (full && !(shortFits && !second.endedEarly))
                return true;
            if (!shortFits)
                return false;
            f = std::move(second);
            shortLayout = true;
            return true;
        },
        [&](const OldFile &f) {
            if (shortLayout)
                ResetStaffOrder();
            else
                convert(f);
        });
}

bool ReadReviewFile8(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed)
{
    return ReadReviewFile8(file, minor, streamed, nullptr);
}

bool ReadReviewFile85(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists)
{
    return readOldFile(
        file, streamed, lists,
        [minor](ReviewSource &source, OldFile &f) { return parse85And9(source, false, minor, f); },
        [minor](const OldFile &f) {
            ReviewDataSet &d = reviewData();
            if (minor == 0)
                ConvertReviewTextEntriesFromOld(oldReviewRecords(), d);
            reviewResultsFromOld(d, f.lists);
            ResetStaffOrder();
            SizePLDetailTables();
            allCalcWays(d, 1);
            techStaffFromOld(d, f.lists);
        });
}

bool ReadReviewFile85(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed)
{
    return ReadReviewFile85(file, minor, streamed, nullptr);
}

bool ReadReviewFile9(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed, OldListsInSource *lists)
{
    return readOldFile(
        file, streamed, lists,
        [minor](ReviewSource &source, OldFile &f) { return parse85And9(source, true, minor, f); },
        [](const OldFile &f) {
            ReviewDataSet &d = reviewData();
            reviewResultsFromOld(d, f.lists);
            ResetStaffOrder();
            SizePLDetailTables();
            FillCalcWay();
            techStaffFromOld(d, f.lists);
        });
}

bool ReadReviewFile9(ReviewSource &file, int minor, std::optional<StaffInSource> *streamed)
{
    return ReadReviewFile9(file, minor, streamed, nullptr);
}

} // namespace fintrans
