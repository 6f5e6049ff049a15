/*
 * Loads a licence data file into the library-wide licence data set. ReadLicenceFile takes the
 * version code from the header, puts the set back to its defaults and picks the reader; codes 1 to
 * 4 first go through an outside converter that yields a file read as 7.0. The readers share one
 * template, which parses into a heap copy of the set, lets a version-specific step fill in what
 * that version lacks, and moves the copy into place only if the bytes were used up exactly. The
 * resets must come before the read, because records a version does not store keep what the set
 * held.
 */
#include "licencefile.h"

#include "FileControl.h"
#include "MdlErrTrap.h"
#include "licencedata.h"
#include "licencedefaults.h"
#include "licencefilelayout.h"
#include "mdlFileExist.h"
#include "reviewfile.h"

#include <checkedlist.h>
#include <objectfactory.h>
#include <vberror.h>
#include <vermovb4filecontrol.h>
#include <workfolder.h>

#include <QFile>

#include <memory>

namespace fintrans {

namespace {

// The codes from 8.0 to 9.2 run without gaps, so a minor version is a plain offset from kLicence80
// or kLicence90. The comparisons in ReadLicenceFile and the subtraction that recovers the minor
// rely on this.
enum LicenceVersion : qint16 {
    kLicence70 = 5,
    kLicence80 = 6,
    kLicence84 = 10,
    kLicence85 = 11,
    kLicence87 = 13,
    kLicence90 = 14,
    kLicence92 = 16,
};

// The largest header: a magic of the longest text, then major and minor.
constexpr qint64 kHeaderBytes = 2 + 65535 + 4;

// Gives 0 for a pair that no reader handles. For example 8.4 gives 6 + 4 = 10 and 9.2 gives 14 + 2
// = 16, while 8.8 and 9.3 fall outside their ranges. Major 1 takes any minor.
qint16 versionCode(qint16 major, qint16 minor)
{
    switch (major) {
    case 1:
        return 1;
    case 2:
        return minor == 0 ? 2 : 0;
    case 5:
        return minor == 0 ? 3 : 0;
    case 6:
        return minor == 0 ? 4 : 0;
    case 7:
        return minor == 0 ? kLicence70 : 0;
    case 8:
        return minor >= 0 && minor <= 7 ? qint16(kLicence80 + minor) : 0;
    case 9:
        return minor >= 0 && minor <= 2 ? qint16(kLicence90 + minor) : 0;
    default:
        return 0;
    }
}

// Asked only after versionCode gave 0, to tell a file from a later system apart from an unknown
// format: 8.8, 9.3 and 10.0 count as newer, 7.1 does not.
bool isNewerVersion(qint16 major, qint16 minor)
{
    return (major == 9 && minor >= 3) || (major == 8 && minor >= 8) || major > 9;
}

// Removes the converter's output on every path out.
class TemporaryLicenceFile final
{
public:
    explicit TemporaryLicenceFile(QString path) : m_path(std::move(path)) {}
    ~TemporaryLicenceFile()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    // A copy would remove the same file a second time, possibly while the other object still needs
    // it.
    TemporaryLicenceFile(const TemporaryLicenceFile &) = delete;
    TemporaryLicenceFile &operator=(const TemporaryLicenceFile &) = delete;
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// Reads the whole file in the layout of `level` into a copy of the licence data set, runs
// `complete` on it and puts it in place; a file that does not fit its layout exactly changes
// nothing.
template<typename Complete>
bool readLicence(const QString &path, int level, Complete &&complete)
{
    const Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes) {
        // A file that does not open is said in the system's words for a read.
        const int refused = util::fileReadError(path);
        // The second open may succeed where the first read failed; then there is no system code
        // and the text of the first failure is shown.
        reportReviewReadFailure(path, refused != 0 ? util::SystemReadErrorText(refused) : bytes.error());
        return false;
    }
    // Starting from a copy lets the records that this level does not store keep their present
    // values. After ReadLicenceFile those are the defaults; a reader called on its own keeps the
    // data of the file before.
    auto fresh = std::make_unique<LicenceDataSet>(licenceData());
    binio::Reader reader(*bytes);
    // The header is read again only to bring the reader to the first record. The layout follows
    // the level given by the caller, not the version found here.
    reader.record(fresh->gtLicHeader);
    readLicenceRecords(reader, *fresh, level);
    // Leftover bytes mean that the walk and the file disagree about the layout, so values already
    // read may be misplaced even though no single read failed.
    if (reader.ok() && !reader.atEnd())
        reader.fail(QStringLiteral("unexpected bytes after the last record"));
    if (!reader.ok()) {
        reportReviewReadFailure(path, damagedReviewFileText());
        return false;
    }
    // The completion works on the copy, so an exception in it still leaves the library-wide set as
    // it was.
    complete(*fresh);
    licenceData() = std::move(*fresh);
    return true;
}

// Fills only the first period. Dates[2] is passed over: start, end and profit date come from
// entries 0, 1 and 3.
void setPeriodFromCompany(LicenceDataSet &d)
{
    FiscalPeriods &periods = d.gtLicFiscalPeriods;
    const CompanyInfo &company = d.gtLicCompanyInfo;
    periods.PeriodNo[0] = company.PeriodNo;
    periods.StartDate[0] = company.Dates[0];
    periods.EndDate[0] = company.Dates[1];
    periods.ProfitDate[0] = company.Dates[3];
}

// Amount lines, name lines and entries of one section of the separate items.
struct OtherLines
{
    int section;
    int entries;
    int firstAmount;
    int firstName;
};

// Amounts and names have separate line numbers, hence two start columns. The first row copies
// BS[11] to BS[15] and BSName[12] to BSName[16] into entries 0 to 4 of section 0.
constexpr OtherLines kHojinOtherLines[] = {{0, 5, 11, 12}, {1, 1, 38, 38}, {2, 1, 47, 48}, {3, 5, 75, 78}, {4, 2, 87, 91}};
constexpr OtherLines kKojinOtherLines[] = {{0, 3, 7, 8}, {1, 1, 19, 21}, {2, 3, 31, 34}, {3, 2, 37, 41}};

// Nothing here checks the indexes, so a changed table row must stay within both the balance sheet
// arrays and the section's entries.
template<typename Items, typename Zaimu>
void fillSeparate(Items &items, const Zaimu &zaimu, const auto &lines)
{
    for (const OtherLines &line : lines) {
        for (int i = 0; i < line.entries; ++i) {
            items.Amount[line.section][i] = zaimu.BS[std::size_t(line.firstAmount + i)];
            items.Name[line.section][i] = zaimu.BSName[std::size_t(line.firstName + i)];
        }
    }
}

void fillSeparateItems(LicenceDataSet &d)
{
    fillSeparate(d.gtLicHojinSeparateItems[0], d.gtLicHojinZaimu, kHojinOtherLines);
    fillSeparate(d.gtLicKojinSeparateItems[0], d.gtLicKojinZaimu, kKojinOtherLines);
}

// Files of 8.1 to 8.4 store the register as three separate columns; this carries them into the
// single record that 8.5 stores directly.
void widenFixedAssets(LicenceDataSet &d)
{
    d.gtLicFixedAssetRegister.Column1 = d.gtLicFixedAssetRegister3[0];
    d.gtLicFixedAssetRegister.Column2 = d.gtLicFixedAssetRegister3[1];
    d.gtLicFixedAssetRegister.Column3 = d.gtLicFixedAssetRegister3[2];
}

// Amount is one flat list of rows times lines, 16 * 101 = 1616 texts for the first table below and
// 11 * 81 = 891 for the second. Rows is kept beside it because the list's length alone does not
// give the shape.
void sizeTaxExcluded(PLTaxExcluded &table, int rows, int lines)
{
    table.Rows = rows;
    table.Amount = util::sizedList<QString>(qsizetype(rows) * lines);
    table.Lines = util::sizedList<QString>(lines);
}

void sizeFreeItemTables(LicenceDataSet &d)
{
    sizeTaxExcluded(d.gtLicHojinPLTaxExcluded, 16, 101);
    sizeTaxExcluded(d.gtLicKojinPLTaxExcluded, 11, 81);
}

} // namespace

qint16 GetLicenceFileVersion(const QString &path, qint16 quiet)
{
    try {
        // Returning 0 from here lets a refusal show its text and leave the function in one
        // statement.
        auto tell = [quiet](const QString &text) {
            if (quiet == 0)
                libraryMessage(text, msgbox::vbExclamation + msgbox::vbOKOnly);
            return qint16(0);
        };
        const QString notLicenceFile = path + QStringLiteral("は許可データファイルではありません。");
        if (path.right(4).toUpper() != QStringLiteral(".TKD"))
            return tell(notLicenceFile);
        if (!FileExists(path))
            return tell(path + QStringLiteral("が見つかりません。"));

        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return tell(util::UnreadableFileMessage(path, util::FileReadErrorText(file)));
        // At most 65541 bytes are read, enough for the longest magic text; a file cut off inside
        // its header makes the reader fail instead.
        binio::Reader reader(file.read(kHeaderBytes));
        LicenceHeader header;
        reader.record(header);
        // Only the first six characters count, in either case, so a longer magic text also passes.
        if (!reader.ok() || header.Magic.left(6).compare(QStringLiteral("Korvan"), Qt::CaseInsensitive) != 0
            || header.Magic.size() < 6)
            return tell(notLicenceFile);

        const qint16 code = versionCode(header.Major, header.Minor);
        if (code != 0)
            return code;
        if (isNewerVersion(header.Major, header.Minor))
            return tell(QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"
                                       "最新のシステムを入手してください。"));
        if (header.Major == 3 || header.Major == 4)
            return 0;
        return tell(QStringLiteral("このファイルの形式が不明です。ファイルが破損しているか、"
                                   "システムでサポートされていないファイルバージョンです。"));
    } catch (...) {
        return 0;
    }
}

bool ReadLicenceFile(const QString &path)
{
    // A file refused here returns before the resets, so the set still holds what it held before
    // the call.
    const qint16 code = GetLicenceFileVersion(path, 0);
    if (code == 0)
        return false;

    // Everything goes back to its starting state, also the records that a file of an older
    // version does not store: an earlier file's data must never reach the transfer.
    // The set is several megabytes: the fresh one is made on the heap.
    licenceData() = std::move(*std::make_unique<LicenceDataSet>());
    ResetLicenceDataSet();

    try {
        if (code <= 4) {
            QString error;
            const std::shared_ptr<com::Vermovb4FileControl> converter =
                com::CreateObject<com::Vermovb4FileControl>(QString::fromLatin1(kVermovb4ProgId), &error);
            if (!converter) {
                noteMessage(util::MessageWithFileReason(
                    QStringLiteral("許可データの版数変換ライブラリを読み込めないため、この版のファイルは読み込めません。"), path,
                    error));
                return false;
            }
            // The converted copy lies in a work folder of the call's own, which a later call
            // removes if this process dies before it has.
            util::WorkFolder folder(GetTempFolder());
            if (!folder.made()) {
                libraryMessage(workFileFailureMessage(path, GetTempFolder() + QStringLiteral("tnd.tkd"),
                                                      util::FileWork::Writing, util::SystemErrorText(folder.error())),
                               msgbox::vbExclamation);
                return false;
            }
            const TemporaryLicenceFile converted(folder.newFileName(QStringLiteral(".tkd")));
            const WorkFileScope work(converted.path(), path);
            if (!converter->DataConvert(path, converted.path()))
                return false;
            return ReadLicenceFile70(converted.path());
        }
        if (code == kLicence70)
            return ReadLicenceFile70(path);
        // The tests run upwards, so each needs only its upper bound. Code 9 arrives here and
        // becomes minor 9 - 6 = 3, that is 8.3.
        if (code <= kLicence84)
            return ReadLicenceFile80(path, qint16(code - kLicence80));
        if (code <= kLicence87)
            return ReadLicenceFile85(path);
        return ReadLicenceFile90(path, qint16(code - kLicence90));
    } catch (const std::bad_alloc &) {
        // The half-filled copy is gone by now and the set stays at its defaults. The single
        // readers have no such catch and let the exception out.
        reportMemoryShort(path);
        return false;
    } catch (...) {
        return false;
    }
}

bool ReadLicenceFile70(const QString &path)
{
    return readLicence(path, 70, [](LicenceDataSet &d) {
        d.gtLicHojinZaimu.ApprName[37] = QStringLiteral("その他１");
        d.gtLicHojinZaimu.ApprName[38] = QStringLiteral("その他２");
        setPeriodFromCompany(d);
        fillSeparateItems(d);
    });
}

bool ReadLicenceFile80(const QString &path, qint16 minor)
{
    // A minor of 5 or more would give a level with a different layout, so it is refused before the
    // file is opened.
    if (minor < 0 || minor > 4)
        return false;
    return readLicence(path, 80 + minor, [minor](LicenceDataSet &d) {
        // The ranges mirror the layout: cost report details are stored from 8.2, the tax setting
        // from 8.3 and the options from 8.4. An 8.2 file therefore gets the tax setting and
        // options set here but keeps its own cost report. For 8.0 those three stay as the set had
        // them.
        if (minor >= 1)
            widenFixedAssets(d);
        if (minor == 1)
            SetLicenceCostReportMarks(d);
        if (minor == 1 || minor == 2)
            SetLicenceTaxSetting(d);
        if (minor >= 1 && minor <= 3)
            ResetLicenceOptions(d);
        if (minor >= 1)
            sizeFreeItemTables(d);
        setPeriodFromCompany(d);
        fillSeparateItems(d);
    });
}

// Nothing needs completing: from 8.5 the file stores the periods, the single fixed asset register
// and the separate items itself.
bool ReadLicenceFile85(const QString &path)
{
    return readLicence(path, 85, [](LicenceDataSet &) {});
}

bool ReadLicenceFile90(const QString &path, qint16 minor)
{
    if (minor < 0 || minor > 2)
        return false;
    return readLicence(path, 90 + minor, [](LicenceDataSet &) {});
}

// Meant for a set read from 8.1 to 8.4. After a later version it would replace the stored register
// with the three old columns, which that read did not fill.
void WidenLicenceFixedAssets()
{
    widenFixedAssets(licenceData());
}

// Both lists of each table are made anew, so texts already in them are lost.
void SizeLicenceFreeItemTables()
{
    sizeFreeItemTables(licenceData());
}

// Overwrites the first period, including one that a file of 8.5 or later stored itself.
void SetLicencePeriodFromCompany()
{
    setPeriodFromCompany(licenceData());
}

// Replaces the mapped entries of the first separate items record for both kinds, so changes made
// to them by hand do not survive a call.
void FillLicenceSeparateItems()
{
    fillSeparateItems(licenceData());
}

QString PositiveNumberText(qint32 value)
{
    return value > 0 ? QString::number(value) : QString();
}

} // namespace fintrans
