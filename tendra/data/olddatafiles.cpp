/*
 * Turns the bytes of older data files into the current ApplicationState and builds older file
 * images back out of it. A decoder lays the bytes into an image struct, starts from a copy of a
 * base state and lifts the image's records one generation at a time; an encoder sets the header,
 * puts the roster in order and steps the records down again. The path-taking functions wrap these
 * pure conversions: readInto replaces appState() only after a full decode, and writeOlder encodes
 * a copy, decodes the result as a check and then saves. Derived data such as fiscal periods and
 * roster order is rebuilt after the records it depends on, so the order of the conversion calls
 * matters.
 */
#include "olddatafiles.h"

#include "applicationstate.h"
#include "datafile.h"
#include "datafileversion.h"
#include "oldconversions.h"
#include "staffconversion.h"

#include <safesave.h>
#include <date.h>
#include <msgbox.h>

#include <QFile>

#include <algorithm>
#include <functional>

namespace {

// The image comes in by value so that a caller can set members such as Sub before the bytes are
// laid into it, and so that a failed read leaves nothing half filled on the caller's side.
template<typename Image>
Result<Image> readImage(const QByteArray &bytes, Image image)
{
    binio::Reader reader(bytes);
    reader.record(image);
    // Bytes left over mean that the layout and the file do not match, even though each field could
    // be read. The test runs only while the reader is still ok, so an earlier error keeps its own
    // text.
    if (reader.ok() && !reader.atEnd())
        reader.fail(QStringLiteral("%1 bytes follow the last record.").arg(reader.remaining()));
    if (!reader.ok())
        return fail(reader.error());
    return image;
}

// Takes the image by non-const reference because the layout functions, shared by reading and
// writing, take their record that way.
template<typename Image>
Result<QByteArray> writeImage(Image &image)
{
    binio::Writer writer;
    writer.record(image);
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

// Reads the file in one go. An empty file is a success with no bytes here, so a caller that cares
// has to test for that itself, as VerifyDataFile2007 does.
Result<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own: after a read error it returns whatever it got,
    // possibly nothing. Without this test a cut-off read would pass for a shorter file.
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return bytes;
}

// The prefix is decoded as UTF-8 because the callers pass Japanese literals; numbered("分類", 2)
// gives 分類2.
QString numbered(const char *prefix, int n)
{
    return QString::fromUtf8(prefix) + QString::number(n);
}

QList<QByteArray> zeroBlocks(qsizetype count)
{
    return QList<QByteArray>(count, QByteArray(olddata::kPageBlockSize, '\0'));
}

// The breakdown always has a page and the submission list an entry to type into; a file whose
// counts are 0 gets one cleared page (with its zero block) and one cleared entry.
void keepOneOfEach(ApplicationState &s)
{
    if (s.gtWorksPages.isEmpty()) {
        // Pages and blocks are parallel lists, so both are set together; replacing one alone would
        // break the rule of one block per page.
        s.gtWorksPages = QList<WorksBreakdownPage>(1);
        s.gbytWorksPageTails = zeroBlocks(1);
    }
    if (s.gtSubmissionTargets.isEmpty())
        s.gtSubmissionTargets = QList<SubmissionTarget>(1);
}

// Sets both parallel lists and keeps them equally long. If the counts differ, all given blocks are
// dropped rather than padded: three pages with an empty block list, as formats 4 and 5 pass, get
// three zero blocks, and so would three pages with two blocks.
void takePages(ApplicationState &s, QList<WorksBreakdownPage> pages, QList<QByteArray> blocks)
{
    if (blocks.size() != pages.size())
        blocks = zeroBlocks(pages.size());
    s.gtWorksPages = std::move(pages);
    s.gbytWorksPageTails = std::move(blocks);
}

// The names live twice in the state, once in the record that formats 8 and 9 store and once in two
// separate arrays. Reading sets both from the record; fillRosterNames goes the other way before
// writing.
void takeRosterNames(ApplicationState &s, const RosterCategoryNames &names)
{
    s.gtRosterCategoryNames = names;
    s.gstrRosterOtherNames = names.OtherNames;
    s.gstrRosterClassNames = names.ClassNames;
}

// Has to run before an encoder copies gtRosterCategoryNames into its image, or the file would get
// the names as they stood at the last read instead of those in the arrays.
void fillRosterNames(ApplicationState &s)
{
    s.gtRosterCategoryNames.OtherNames = s.gstrRosterOtherNames;
    s.gtRosterCategoryNames.ClassNames = s.gstrRosterClassNames;
}

// What the older readers preset the roster titles to before they read them.
void presetRosterNames(ApplicationState &s)
{
    // The titles count from 1 and the arrays from 0, so その他1 goes to index 0 and その他10 to index 9.
    for (int n = 1; n <= 10; ++n)
        s.gstrRosterOtherNames[n - 1] = numbered("その他", n);
    for (int n = 1; n <= 4; ++n)
        s.gstrRosterClassNames[n - 1] = numbered("分類", n);
}

// Fills the whole header for an older format. Revision is the running program's in each case, and
// only the version pair and the format pair differ between the callers.
void setHeader(ApplicationState &state, const vb::Date &today, qint16 major, qint16 minor, qint16 format, qint16 sub)
{
    FileHeader &header = state.gtFileHeader;
    header.Magic = QStringLiteral("Korvan");
    header.Major = major;
    header.Minor = minor;
    header.Revision = kProgramRevision;
    header.Format = format;
    header.SubFormat = sub;
    header.Saved = vb::DateValue(today);
}

// A writer's lists as the readers need them: at least one receiver (the 8.1 and 9 readers read
// one even for a count of 0) and one page block per page.
QList<SubmissionTarget> targetsToWrite(const ApplicationState &s)
{
    return s.gtSubmissionTargets.isEmpty() ? QList<SubmissionTarget>(1) : s.gtSubmissionTargets;
}

QList<QByteArray> blocksToWrite(const ApplicationState &s)
{
    QList<QByteArray> blocks = s.gbytWorksPageTails;
    // Unlike takePages, this keeps the blocks that exist: with three pages and one block, two zero
    // blocks are appended, and blocks beyond the page count are cut off.
    blocks.resize(s.gtWorksPages.size(), QByteArray(olddata::kPageBlockSize, '\0'));
    return blocks;
}

// Common path of the Read functions. The file error and the decode error both end in the same
// message, which is built from the path alone; the detailed error text is not shown.
bool readInto(const QString &path, const std::function<Result<ApplicationState>(const QByteArray &)> &decode)
{
    ApplicationState &state = appState();
    const Result<QByteArray> bytes = readWholeFile(path);
    // The decoder runs only if the file could be read. Otherwise the file error is rewrapped as a
    // state result, so that a single test below covers both failures.
    Result<ApplicationState> read = bytes ? decode(*bytes) : Result<ApplicationState>(fail(bytes.error()));
    if (!read) {
        msgbox::MsgBox(UnknownDataFileMessage(path), msgbox::vbExclamation, programTitle());
        return false;
    }
    // The only change to the program's records, made after nothing can fail any more. Until here
    // the decoder has worked on its own copy of them.
    state = std::move(*read);
    return true;
}

// Encodes on a copy of the records, checks that the image reads back whole with the reader
// of its kind, and only then writes it. The records take the header and the ordered roster
// only when the file was written.
bool writeOlder(const QString &path, const std::function<Result<QByteArray>(ApplicationState &)> &encode,
                const std::function<bool(const QByteArray &)> &readsBack)
{
    // The encoders change the state they are given (header, roster order, category names), so they
    // get a copy. A failure at a later step then leaves the program's records untouched.
    ApplicationState copy = appState();
    const Result<QByteArray> bytes = encode(copy);
    // The short circuit matters: readsBack dereferences the bytes, which exist only if encoding
    // succeeded. This check works on the image in memory, before the target file is touched.
    if (!bytes || !readsBack(*bytes)) {
        showDataFileSaveFailed(path);
        return false;
    }
    if (const Result<> saved = util::saveVerified(path, *bytes); !saved) {
        showDataFileSaveFailed(path, saved.error());
        return false;
    }
    ApplicationState &state = appState();
    // Only the header and the ordered roster return from the copy. Other changes an encoder made
    // there, such as the category names set by fillRosterNames, are dropped with it.
    state.gtFileHeader = copy.gtFileHeader;
    state.gtStaff = copy.gtStaff;
    // gtStaff has just been replaced by the list that ApplyStaffOrder put in order, so the order
    // is reset after the assignment and not before.
    ResetStaffOrder(state);
    return true;
}

} // namespace

// The longest way up: the first block lifts the format-1 records to the format-4 generation, or
// straight to the current record where there is one step only, and the second block takes the
// intermediate ones through the format-5 generation to the current one.
Result<ApplicationState> decodeDataFile98(const QByteArray &bytes, const ApplicationState &base, const vb::Date &today)
{
    const Result<olddata::DataFile98Image> read = readImage(bytes, olddata::DataFile98Image{});
    if (!read)
        return fail(read.error());
    const olddata::DataFile98Image &image = *read;
    // Whatever is not assigned below stays as in base. For format 1 that includes the works pages,
    // the submission targets and the document information.
    ApplicationState s = base;
    s.gtFileHeader = image.Header;

    // The format-1 records to the format-4 generation and to the current records.
    ApplicationForm2000 application2000;
    ConvertApplication98To2000(image.Application, application2000);
    QualifiedStaffCounts2002 counts2002;
    ConvertStaffCounts98To2002(image.StaffCounts, counts2002);
    ConvertDesiredWorks98(image.DesiredWorks, s.gtDesiredWorks);
    ConvertOffices98(image.OfficeHead, image.Offices, s.gtOfficeList, s.gtOffices);
    // The report is first brought into a JointVenture98, the type that the shared converter takes;
    // the later formats pass the report from their image to it directly.
    JointVenture98 jointVenture98;
    CopyJointVenture98(image.JointVenture, jointVenture98);
    ConvertJointVenture98(jointVenture98, s.gtJointVenture);
    ConvertTradeResults98(image.Results, s.gtTradeResults);
    ConvertChangeNotice98(image.Notice, s.gtChangeNotice, today);
    QList<StaffMember2000> staff2000;
    ConvertStaff98To2000(image.Staff, staff2000);

    // Works on the rows that ConvertChangeNotice98 has just filled, so it has to come after that
    // call.
    NormalizeChangeRowDates(s.gtChangeNotice, today);
    ApplicationForm2002 application2002;
    ConvertApplication2000To2002(application2000, application2002);
    ConvertApplication2002ToCurrent(application2002, s.gtApplicationForm);
    ConvertStaffCounts2002ToCurrent(counts2002, s.gtQualifiedStaffCounts);
    // Format 1 has no company information: its generation stays empty and so carries empty
    // texts up, as the reader always did.
    CompanyInfo2002 company2002;
    ConvertKihon2000To2002(CompanyInfo2000{}, company2002);
    ConvertKihon2002To2004(company2002, s.gtCompanyInfo);
    // Reads the company information to derive the fiscal periods and therefore has to follow the
    // Kihon conversions; earlier it would see the values copied from base.
    PeriodsFromKihon(s.gtCompanyInfo, s.gtFiscalPeriods);
    ConvertStaff2000ToCurrent(staff2000, s.gtStaff);
    // Follows the roster conversion because the order carried over from base belongs to another
    // roster.
    ResetStaffOrder(s);
    FixRosterNames(s);
    JoinOfficeAddresses(s.gtOffices);
    keepOneOfEach(s);
    s.gbDataFromOldFormat = true;
    return s;
}

// Serves 4.0 and 4.1 alike, since both are read with one image layout. Compared with format 1 the
// records start a generation higher, and company information, pages, targets and document
// information come from the file.
Result<ApplicationState> decodeDataFile2000(const QByteArray &bytes, const ApplicationState &base, const vb::Date &today)
{
    const Result<olddata::DataFile2000Image> read = readImage(bytes, olddata::DataFile2000Image{});
    if (!read)
        return fail(read.error());
    const olddata::DataFile2000Image &image = *read;
    ApplicationState s = base;
    // Comes before the names are taken from the image, so that the file's names overwrite the
    // presets and not the reverse.
    presetRosterNames(s);
    s.gtFileHeader = image.Header;
    s.gtDesiredWorks = image.DesiredWorks;
    s.gtOfficeList = image.OfficeHead;
    s.gtOffices = image.Offices;
    ConvertJointVenture98(image.JointVenture, s.gtJointVenture);
    s.gtTradeResults = image.Results;
    s.gtChangeNotice = image.Notice;
    // Copies just as many names as the image holds; any further entries of the state's array keep
    // the numbered presets from above.
    std::copy(image.OtherNames.begin(), image.OtherNames.end(), s.gstrRosterOtherNames.begin());
    s.gstrRosterClassNames = image.ClassNames;
    // This format brings no page blocks, and the empty list makes takePages supply a zero block
    // for each page.
    takePages(s, image.Pages, {});
    s.gtSubmissionTargets = image.Targets;
    s.gtDocumentInfo = image.Document;

    QualifiedStaffCounts2002 counts2002;
    ConvertStaffCounts98To2002(image.StaffCounts, counts2002);
    ConvertStaffCounts2002ToCurrent(counts2002, s.gtQualifiedStaffCounts);
    NormalizeChangeRowDates(s.gtChangeNotice, today);
    ApplicationForm2002 application2002;
    ConvertApplication2000To2002(image.Application, application2002);
    ConvertApplication2002ToCurrent(application2002, s.gtApplicationForm);
    CompanyInfo2002 company2002;
    ConvertKihon2000To2002(image.Company, company2002);
    ConvertKihon2002To2004(company2002, s.gtCompanyInfo);
    PeriodsFromKihon(s.gtCompanyInfo, s.gtFiscalPeriods);
    ConvertStaff2000ToCurrent(image.Staff, s.gtStaff);
    ResetStaffOrder(s);
    FixRosterNames(s);
    JoinOfficeAddresses(s.gtOffices);
    keepOneOfEach(s);
    s.gbDataFromOldFormat = true;
    return s;
}

// Starts at the format-5 generation, so application form, staff counts and company information
// need one step each. It takes no date because the change notice is assigned as it is, without
// NormalizeChangeRowDates.
Result<ApplicationState> decodeDataFile2002(const QByteArray &bytes, const ApplicationState &base)
{
    const Result<olddata::DataFile2002Image> read = readImage(bytes, olddata::DataFile2002Image{});
    if (!read)
        return fail(read.error());
    const olddata::DataFile2002Image &image = *read;
    ApplicationState s = base;
    s.gtFileHeader = image.Header;
    s.gtDesiredWorks = image.DesiredWorks;
    s.gtOfficeList = image.OfficeHead;
    s.gtOffices = image.Offices;
    ConvertJointVenture98(image.JointVenture, s.gtJointVenture);
    s.gtTradeResults = image.Results;
    s.gtChangeNotice = image.Notice;
    s.gstrRosterOtherNames = image.OtherNames;
    s.gstrRosterClassNames = image.ClassNames;
    QList<StaffMember2007> staff2007;
    // The roster takes two steps, from the 2002 to the 2007 entry and then to the current one,
    // because there is no direct conversion in use here.
    ConvertStaff2002To2007(image.Staff, staff2007);
    ConvertStaff2007ToCurrent(staff2007, s.gtStaff);
    takePages(s, image.Pages, {});
    s.gtSubmissionTargets = image.Targets;
    s.gtDocumentInfo = image.Document;

    ResetStaffOrder(s);
    ConvertKihon2002To2004(image.Company, s.gtCompanyInfo);
    PeriodsFromKihon(s.gtCompanyInfo, s.gtFiscalPeriods);
    ConvertApplication2002ToCurrent(image.Application, s.gtApplicationForm);
    ConvertStaffCounts2002ToCurrent(image.StaffCounts, s.gtQualifiedStaffCounts);
    FixRosterNames(s);
    JoinOfficeAddresses(s.gtOffices);
    keepOneOfEach(s);
    s.gbDataFromOldFormat = true;
    return s;
}

// The company information, application form and staff counts are already current records here. The
// roster and the joint-venture report still need converting, and 8.0 needs a few derived values
// besides.
Result<ApplicationState> decodeDataFile2005(const QByteArray &bytes, const ApplicationState &base, int sub)
{
    olddata::DataFile2005Image fresh;
    // Set before the read so that the image carries its sub-format while the bytes are laid into
    // it. The value comes from the caller and is not checked against the header in the bytes.
    fresh.Sub = sub;
    const Result<olddata::DataFile2005Image> read = readImage(bytes, std::move(fresh));
    if (!read)
        return fail(read.error());
    const olddata::DataFile2005Image &image = *read;
    ApplicationState s = base;
    s.gtFileHeader = image.Header;
    s.gtCompanyInfo = image.Company;
    // For 8.0 the image's periods and trades are left alone: the periods are derived from the
    // company information further down, and the licensed trades stay as in base.
    if (sub != 0) {
        s.gtFiscalPeriods = image.Periods;
        s.gtLicensedTrades = image.Trades;
    }
    s.gtRegisteredAddress = image.Registered;
    takeRosterNames(s, image.RosterNames);
    // The two sub-formats keep the roster in different image members: 8.0 in the 2002 entry, which
    // needs two steps up, and 8.1 in the 2007 entry, which needs one.
    if (sub == 0) {
        QList<StaffMember2007> staff2007;
        ConvertStaff2002To2007(image.Staff2002, staff2007);
        ConvertStaff2007ToCurrent(staff2007, s.gtStaff);
    } else {
        ConvertStaff2007ToCurrent(image.Staff2007, s.gtStaff);
    }
    s.gtApplicationForm = image.Application;
    s.gtQualifiedStaffCounts = image.StaffCounts;
    s.gtDesiredWorks = image.DesiredWorks;
    s.gtOfficeList = image.OfficeHead;
    s.gtOffices = image.Offices;
    ConvertJointVenture98(image.JointVenture, s.gtJointVenture);
    s.gtTradeResults = image.Results;
    s.gtChangeNotice = image.Notice;
    takePages(s, image.Pages, image.PageBlocks);
    s.gtSubmissionTargets = image.Targets;
    s.gtDocumentInfo = image.Document;
    s.gtParentSubsidiary = image.ParentSubsidiary;
    s.gtAttachedTable = image.Attached;

    // Limited to 8.0 on purpose. In 8.1 the periods were read from the file, and deriving them
    // here would overwrite them.
    if (sub == 0) {
        PeriodsFromKihon(s.gtCompanyInfo, s.gtFiscalPeriods);
        JoinOfficeAddresses(s.gtOffices);
    }
    ResetStaffOrder(s);
    keepOneOfEach(s);
    // 8.0 is overwritten without the older-format question; 8.1 asks.
    s.gbDataFromOldFormat = sub != 0;
    return s;
}

// One decoder for 9.0 to 9.2. The sub-format decides two things: from 9.1 on the extra records are
// taken from the file, and from 9.2 on the roster is held in current entries.
Result<ApplicationState> decodeDataFile2007(const QByteArray &bytes, const ApplicationState &base, int sub)
{
    olddata::DataFile2007Image fresh;
    fresh.Sub = sub;
    const Result<olddata::DataFile2007Image> read = readImage(bytes, std::move(fresh));
    if (!read)
        return fail(read.error());
    const olddata::DataFile2007Image &image = *read;
    ApplicationState s = base;
    s.gtFileHeader = image.Header;
    s.gtCompanyInfo = image.Company;
    s.gtFiscalPeriods = image.Periods;
    s.gtRegisteredAddress = image.Registered;
    s.gtLicensedTrades = image.Trades;
    takeRosterNames(s, image.RosterNames);
    // With sub 2 the list is taken over unchanged; with 0 or 1 it is a 2007 roster and goes
    // through the converter.
    if (sub > 1)
        s.gtStaff = image.Staff;
    else
        ConvertStaff2007ToCurrent(image.Staff2007, s.gtStaff);
    s.gtApplicationForm = image.Application;
    s.gtQualifiedStaffCounts = image.StaffCounts;
    s.gtDesiredWorks = image.DesiredWorks;
    s.gtOfficeList = image.OfficeHead;
    s.gtOffices = image.Offices;
    ConvertJointVenture98(image.JointVenture, s.gtJointVenture);
    s.gtTradeResults = image.Results;
    s.gtChangeNotice = image.Notice;
    takePages(s, image.Pages, image.PageBlocks);
    s.gtSubmissionTargets = image.Targets;
    s.gtDocumentInfo = image.Document;
    s.gtParentSubsidiary = image.ParentSubsidiary;
    s.gtAttachedTable = image.Attached;
    s.glngSurveyApplicable = image.SurveyApplicable;
    // For 9.0 both extra records keep the values from base, because this is the only place that
    // assigns them.
    if (sub > 0) {
        s.gtCompanyExtra = image.CompanyExtras;
        s.gtApplicationExtra = image.ApplicationExtras;
    }
    ResetStaffOrder(s);
    keepOneOfEach(s);
    // Set explicitly because s began as a copy of base, where the flag may still be true from a
    // file read earlier.
    s.gbDataFromOldFormat = false;
    return s;
}

// Formats 4.0 and 4.1 state their own version as Major and Minor, while the headers from format 5
// on carry the running program's major version and are told apart by Format and SubFormat.
void SetFileHeader2000(ApplicationState &state, const vb::Date &today)
{
    setHeader(state, today, 4, 0, 4, 0);
}

void SetFileHeader2000Sub1(ApplicationState &state, const vb::Date &today)
{
    setHeader(state, today, 4, 1, 4, 1);
}

void SetFileHeader2002(ApplicationState &state, const vb::Date &today)
{
    setHeader(state, today, kProgramMajorVersion, 0, 5, 0);
}

void SetFileHeader2005Sub0(ApplicationState &state, const vb::Date &today)
{
    setHeader(state, today, kProgramMajorVersion, 0, 8, 0);
}

void SetFileHeader2005(ApplicationState &state, const vb::Date &today)
{
    setHeader(state, today, kProgramMajorVersion, 0, 8, 1);
}

// SubFormat 2 has to agree with the Sub that encodeDataFile2007 sets in its image, otherwise the
// header would announce another layout than the one written.
void SetFileHeader2007(ApplicationState &state, const vb::Date &today)
{
    setHeader(state, today, kProgramMajorVersion, 0, 9, 2);
}

Result<QByteArray> encodeDataFile2000(ApplicationState &s, int sub, const vb::Date &today)
{
    if (sub == 0)
        SetFileHeader2000(s, today);
    else
        SetFileHeader2000Sub1(s, today);
    // Must come before the roster is converted below, since the image takes the entries in the
    // order they have in gtStaff.
    ApplyStaffOrder(s);

    olddata::DataFile2000Image image;
    image.Header = s.gtFileHeader;
    // The older generations are derived from the current records, one step at a time.
    CompanyInfo2002 company2002;
    // The way down mirrors the decoder: current to format 5 to format 4, with a local record
    // holding the step between.
    ConvertKihon2004To2002(s.gtCompanyInfo, company2002);
    ConvertKihon2002To2000(company2002, image.Company);
    ApplicationForm2002 application2002;
    ConvertApplicationCurrentTo2002(s.gtApplicationForm, application2002);
    ConvertApplication2002To2000(application2002, image.Application);
    QualifiedStaffCounts2002 counts2002;
    ConvertStaffCountsCurrentTo2002(s.gtQualifiedStaffCounts, counts2002);
    ConvertStaffCounts2002To98(counts2002, image.StaffCounts);
    image.DesiredWorks = s.gtDesiredWorks;
    image.OfficeHead = s.gtOfficeList;
    image.Offices = s.gtOffices;
    ConvertJointVentureTo98(s.gtJointVenture, image.JointVenture);
    image.Results = s.gtTradeResults;
    image.Notice = s.gtChangeNotice;
    // The count comes from the image's array, so names that the older format has no place for are
    // left out.
    std::copy_n(s.gstrRosterOtherNames.begin(), image.OtherNames.size(), image.OtherNames.begin());
    std::copy_n(s.gstrRosterClassNames.begin(), 4, image.ClassNames.begin());
    // The one down-conversion here that reports failure; the whole encoding stops then, and
    // writeOlder saves nothing.
    if (const Result<> staff = ConvertStaffToStaff2000(s.gtStaff, image.Staff); !staff)
        return fail(staff.error());
    image.Pages = s.gtWorksPages;
    image.Targets = s.gtSubmissionTargets;
    image.Document = s.gtDocumentInfo;
    return writeImage(image);
}

// Format 5 is one step below the current records for the company information, application form and
// staff counts, so these convert straight into the image. The page blocks are not written, which
// is why its decoder fills in zero blocks.
Result<QByteArray> encodeDataFile2002(ApplicationState &s, const vb::Date &today)
{
    SetFileHeader2002(s, today);
    ApplyStaffOrder(s);

    olddata::DataFile2002Image image;
    image.Header = s.gtFileHeader;
    ConvertKihon2004To2002(s.gtCompanyInfo, image.Company);
    ConvertApplicationCurrentTo2002(s.gtApplicationForm, image.Application);
    ConvertStaffCountsCurrentTo2002(s.gtQualifiedStaffCounts, image.StaffCounts);
    image.DesiredWorks = s.gtDesiredWorks;
    image.OfficeHead = s.gtOfficeList;
    image.Offices = s.gtOffices;
    ConvertJointVentureTo98(s.gtJointVenture, image.JointVenture);
    image.Results = s.gtTradeResults;
    image.Notice = s.gtChangeNotice;
    std::copy_n(s.gstrRosterOtherNames.begin(), 10, image.OtherNames.begin());
    std::copy_n(s.gstrRosterClassNames.begin(), 4, image.ClassNames.begin());
    QList<StaffMember2007> staff2007;
    // Down in the reverse order of the decoder, through the 2007 entry to the 2002 entry.
    ConvertStaffToStaff2007(s.gtStaff, staff2007);
    ConvertStaff2007To2002(staff2007, image.Staff);
    image.Pages = s.gtWorksPages;
    image.Targets = s.gtSubmissionTargets;
    image.Document = s.gtDocumentInfo;
    return writeImage(image);
}

// Builds 8.0 for sub 0 and 8.1 otherwise. Header, Sub and the choice of roster member all follow
// from sub and have to agree for the image to read back.
Result<QByteArray> encodeDataFile2005(ApplicationState &s, int sub, const vb::Date &today)
{
    if (sub == 0)
        SetFileHeader2005Sub0(s, today);
    else
        SetFileHeader2005(s, today);
    ApplyStaffOrder(s);
    fillRosterNames(s);

    olddata::DataFile2005Image image;
    image.Sub = sub;
    image.Header = s.gtFileHeader;
    image.Company = s.gtCompanyInfo;
    image.Periods = s.gtFiscalPeriods;
    image.Registered = s.gtRegisteredAddress;
    image.Trades = s.gtLicensedTrades;
    image.RosterNames = s.gtRosterCategoryNames;
    // Needed for both sub-formats: 8.1 stores this list, and 8.0 uses it as the step towards the
    // 2002 entries and then clears it, so that the image holds one roster only.
    ConvertStaffToStaff2007(s.gtStaff, image.Staff2007);
    if (sub == 0) {
        ConvertStaff2007To2002(image.Staff2007, image.Staff2002);
        image.Staff2007.clear();
    }
    image.Application = s.gtApplicationForm;
    image.StaffCounts = s.gtQualifiedStaffCounts;
    image.DesiredWorks = s.gtDesiredWorks;
    image.OfficeHead = s.gtOfficeList;
    image.Offices = s.gtOffices;
    ConvertJointVentureTo98(s.gtJointVenture, image.JointVenture);
    image.Results = s.gtTradeResults;
    image.Notice = s.gtChangeNotice;
    image.Pages = s.gtWorksPages;
    image.PageBlocks = blocksToWrite(s);
    // With an empty target list 8.1 writes one cleared entry because its reader expects one, while
    // 8.0 writes the empty list as it is.
    image.Targets = sub == 0 ? s.gtSubmissionTargets : targetsToWrite(s);
    image.Document = s.gtDocumentInfo;
    image.ParentSubsidiary = s.gtParentSubsidiary;
    image.Attached = s.gtAttachedTable;
    return writeImage(image);
}

// Writes 9.2 only. Its records are the current ones apart from the joint-venture report, so nearly
// everything is assigned without conversion, the roster included.
Result<QByteArray> encodeDataFile2007(ApplicationState &s, const vb::Date &today)
{
    SetFileHeader2007(s, today);
    ApplyStaffOrder(s);
    fillRosterNames(s);

    olddata::DataFile2007Image image;
    image.Sub = 2;
    image.Header = s.gtFileHeader;
    image.Company = s.gtCompanyInfo;
    image.Periods = s.gtFiscalPeriods;
    image.Registered = s.gtRegisteredAddress;
    image.Trades = s.gtLicensedTrades;
    image.RosterNames = s.gtRosterCategoryNames;
    image.Staff = s.gtStaff;
    image.Application = s.gtApplicationForm;
    image.StaffCounts = s.gtQualifiedStaffCounts;
    image.DesiredWorks = s.gtDesiredWorks;
    image.OfficeHead = s.gtOfficeList;
    image.Offices = s.gtOffices;
    ConvertJointVentureTo98(s.gtJointVenture, image.JointVenture);
    image.Results = s.gtTradeResults;
    image.Notice = s.gtChangeNotice;
    image.Pages = s.gtWorksPages;
    image.PageBlocks = blocksToWrite(s);
    image.Targets = targetsToWrite(s);
    image.Document = s.gtDocumentInfo;
    image.ParentSubsidiary = s.gtParentSubsidiary;
    image.Attached = s.gtAttachedTable;
    image.SurveyApplicable = s.glngSurveyApplicable;
    image.CompanyExtras = s.gtCompanyExtra;
    image.ApplicationExtras = s.gtApplicationExtra;
    return writeImage(image);
}

// Maps a kind to its decoder. Only kinds 1 to 3 use today, because only their decoders complete
// change dates.
Result<ApplicationState> decodeDataFileOfKind(int kind, const QByteArray &bytes, const ApplicationState &base,
                                              const vb::Date &today)
{
    switch (kind) {
    case 1: return decodeDataFile98(bytes, base, today);
    case 2:
    case 3: return decodeDataFile2000(bytes, base, today);
    case 4: return decodeDataFile2002(bytes, base);
    case 5:
    // Kinds 5 and 6 become sub 0 and 1; in the same way kinds 7, 8 and 9 become 0, 1 and 2 below.
    // Renumbering the kinds would break this arithmetic.
    case 6: return decodeDataFile2005(bytes, base, kind - 5);
    case 7:
    case 8:
    case 9: return decodeDataFile2007(bytes, base, kind - 7);
    case kCurrentDataFileKind: return decodeDataFile(bytes, base, false);
    default: return fail(QStringLiteral("no reader for data-file kind %1").arg(kind));
    }
}

// The program's own records serve as the base, so after a successful read the parts that the older
// file lacks are still those that were loaded before.
bool ReadDataFile98(const QString &path)
{
    return readInto(path, [](const QByteArray &bytes) { return decodeDataFile98(bytes, appState(), vb::Today()); });
}

bool ReadDataFile2000(const QString &path)
{
    return readInto(path, [](const QByteArray &bytes) { return decodeDataFile2000(bytes, appState(), vb::Today()); });
}

// Kind 3 has its own entry point but shares the reader of kind 2, as both use the same image.
bool ReadDataFile2000Sub1(const QString &path)
{
    return ReadDataFile2000(path);
}

bool ReadDataFile2002(const QString &path)
{
    return readInto(path, [](const QByteArray &bytes) { return decodeDataFile2002(bytes, appState()); });
}

bool ReadDataFile2005Sub0(const QString &path)
{
    return readInto(path, [](const QByteArray &bytes) { return decodeDataFile2005(bytes, appState(), 0); });
}

bool ReadDataFile2005(const QString &path)
{
    return readInto(path, [](const QByteArray &bytes) { return decodeDataFile2005(bytes, appState(), 1); });
}

// The sub-format is captured by value because readInto passes nothing but the bytes to the
// decoder.
bool ReadDataFile2007(const QString &path, int sub)
{
    return readInto(path, [sub](const QByteArray &bytes) { return decodeDataFile2007(bytes, appState(), sub); });
}

// Reads into a local image that is then discarded; no conversion runs and no message is shown. A
// file that cannot be opened and an empty one both give false.
bool VerifyDataFile2007(const QString &path, int sub)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes || bytes->isEmpty())
        return false;
    olddata::DataFile2007Image shadow;
    shadow.Sub = sub;
    return readImage(*bytes, std::move(shadow)).ok();
}

// The date is taken once and used for the header and for the check, so both see the same day even
// if midnight passes in between. The check decodes onto an empty state because only its success
// counts.
bool WriteDataFile2000(const QString &path)
{
    const vb::Date today = vb::Today();
    return writeOlder(
        path, [&today](ApplicationState &s) { return encodeDataFile2000(s, 0, today); },
        [&today](const QByteArray &bytes) { return decodeDataFile2000(bytes, ApplicationState{}, today).ok(); });
}

bool WriteDataFile2000Sub1(const QString &path)
{
    const vb::Date today = vb::Today();
    return writeOlder(
        path, [&today](ApplicationState &s) { return encodeDataFile2000(s, 1, today); },
        [&today](const QByteArray &bytes) { return decodeDataFile2000(bytes, ApplicationState{}, today).ok(); });
}

bool WriteDataFile2002(const QString &path)
{
    const vb::Date today = vb::Today();
    return writeOlder(
        path, [&today](ApplicationState &s) { return encodeDataFile2002(s, today); },
        [](const QByteArray &bytes) { return decodeDataFile2002(bytes, ApplicationState{}).ok(); });
}

// The sub-format appears twice, in the encoder and in the check, and both must name the same one;
// the same holds for the 8.1 writer below.
bool WriteDataFile2005Sub0(const QString &path)
{
    const vb::Date today = vb::Today();
    return writeOlder(
        path, [&today](ApplicationState &s) { return encodeDataFile2005(s, 0, today); },
        [](const QByteArray &bytes) { return decodeDataFile2005(bytes, ApplicationState{}, 0).ok(); });
}

bool WriteDataFile2005(const QString &path)
{
    const vb::Date today = vb::Today();
    return writeOlder(
        path, [&today](ApplicationState &s) { return encodeDataFile2005(s, 1, today); },
        [](const QByteArray &bytes) { return decodeDataFile2005(bytes, ApplicationState{}, 1).ok(); });
}

bool WriteDataFile2007(const QString &path)
{
    // The previous file is kept in the documents folder until the new one has been read back.
    const Result<QString> kept = backUpDataFile(path);
    // Without a successful backup step nothing is written at all, so the existing file stays as it
    // is.
    if (!kept)
        return false;
    const QString backup = *kept;
    const vb::Date today = vb::Today();
    const bool written = writeOlder(
        path, [&today](ApplicationState &s) { return encodeDataFile2007(s, today); },
        [](const QByteArray &bytes) { return decodeDataFile2007(bytes, ApplicationState{}, 2).ok(); });
    bool good = written;
    // A second check, this time on the file as it stands on disk; the one inside writeOlder only
    // saw the bytes in memory. It is skipped if nothing was written, since writeOlder has then
    // already shown its message.
    if (written && !VerifyDataFile2007(path, 2)) {
        showDataFileSaveFailed(path);
        // The previous file comes back in one step; the target is never without a whole file.
        if (const Result<QByteArray> previous = backup.isEmpty() ? Result<QByteArray>(fail(QString())) : readWholeFile(backup))
            util::saveVerified(path, *previous);
        good = false;
    }
    if (!backup.isEmpty())
        QFile::remove(backup);
    return good;
}

// Kinds 7 to 9 need lambdas because ReadDataFile2007 also takes the sub-format, whereas a table
// entry is called with the path alone. The sub-formats have to match those in
// decodeDataFileOfKind, for example kind 9 with sub 2.
QHash<int, DataFileReader> olderDataFileReaders()
{
    return {
        {1, &ReadDataFile98},
        {2, &ReadDataFile2000},
        {3, &ReadDataFile2000Sub1},
        {4, &ReadDataFile2002},
        {5, &ReadDataFile2005Sub0},
        {6, &ReadDataFile2005},
        {7, [](const QString &path) { return ReadDataFile2007(path, 0); }},
        {8, [](const QString &path) { return ReadDataFile2007(path, 1); }},
        {9, [](const QString &path) { return ReadDataFile2007(path, 2); }},
    };
}
