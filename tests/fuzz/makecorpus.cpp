// Writes the seed corpora of the fuzz targets with the program's own writers:
//   makecorpus <folder>     (the corpora go to <folder>/<target>/)
// Run once when a reader or writer changes its layout; the files are kept in the tree.
// Versions that no command writes any more are written here through their declared image
// layouts (data files) or in the order their reader takes the records (review files 8.x and
// 9.x); the rest get the nearest written file with the header of that version.

#include <FileControl.h>
#include <customerfile.h>
#include <basShokuin.h>
#include <binio.h>
#include <applicationstate.h>
#include <datafile.h>
#include <datafileversion.h>
#include <date.h>
#include <dataset.h>
#include <errorreport.h>
#include <mdlMaster.h>
#include <mdlTdtFileIO.h>
#include <msgbox.h>
#include <olddatafileimages.h>
#include <olddatafiles.h>
#include <recordreset.h>
#include <reviewdata.h>
#include <reviewfile.h>
#include <reviewreset.h>
#include <spreadfile.h>
#include <ssledgertables.h>
#include <staffroster.h>
#include <stylefile.h>

// Names that two libraries share: the include path finds the data-file code's oldrecords.h
// and the review-data library's reviewfile.h.
#include "../../fintrans/core/oldrecords.h"
#include "../../vermove4/reviewfile.h"
// The style tests' byte builder (header only).
#include "../tendra/design/stylebytes.h"
// The SS import tests' builder of ledger images, the Clicks tests' report files, the licence
// tests' data files and the JDL tests' workbooks.
#include "jdlbookbuilder.h"
#include "jdlparts.h"
#include "jetbuilder.h"
#include "replystandin.h"
#include <jdlxlsread.h>
#include <jetreading.h>
#include <readerprotocol.h>
#include "licencefilebuilder.h"
#include "reportfilebuilder.h"
#include "sstreebuilder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>

namespace {

QString g_root;

void save(const char *target, const char *name, const QByteArray &bytes)
{
    const QString folder = g_root + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "makecorpus: %s/%s not written\n", target, name);
        std::exit(1);
    }
}

template<typename T>
QByteArray written(const Result<T> &result, const char *what)
{
    if (!result) {
        std::fprintf(stderr, "makecorpus: %s: %s\n", what, qPrintable(result.error()));
        std::exit(1);
    }
    return *result;
}

// Every header of these files starts with a text (2-byte length, then the bytes) followed by
// 16-bit numbers; `numbers` replaces the first of them.
QByteArray withHeaderNumbers(QByteArray bytes, std::initializer_list<qint16> numbers)
{
    qsizetype at = 2 + qFromLittleEndian<quint16>(bytes.constData());
    for (const qint16 number : numbers) {
        qToLittleEndian<qint16>(number, bytes.data() + at);
        at += 2;
    }
    return bytes;
}

template<typename Image>
Result<QByteArray> imageBytes(Image &image)
{
    binio::Writer writer;
    writer.record(image);
    if (!writer.ok())
        return fail(writer.error());
    return writer.take();
}

void dataFiles()
{
    const vb::Date today = vb::DateSerial(2026, 12, 14);
    ApplicationState empty;
    ResetDocumentData(empty, today);
    SetFileHeader(empty, today);
    ApplicationState staffed = empty;
    roster::appendStaff(staffed, 3);
    const char *texts[] = {"山田　太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", "S45.01.02", "H10.04.01", "１級建築士", "㈱テスト①～"};
    for (int position = 0; position < 3; ++position) {
        if (StaffMember *member = roster::memberAt(staffed, position))
            for (int column = 0; column < 6; ++column)
                (void)roster::writeCell(*member, column + 1, QString::fromUtf8(texts[column]));
    }

    ApplicationState copy = empty;
    save("fuzz_datafile", "kind10-empty.tns", written(encodeDataFile(copy), "kind 10"));
    copy = staffed;
    const QByteArray kind10 = written(encodeDataFile(copy), "kind 10 with staff");
    save("fuzz_datafile", "kind10-staff.tns", kind10);
    copy = staffed;
    const QByteArray kind9 = written(encodeDataFile2007(copy, today), "kind 9");
    save("fuzz_datafile", "kind9.tns", kind9);
    // Formats 9.0 and 9.1, which no command writes any more: the 9.2 file's records through
    // the image layout of the older variant.
    olddata::DataFile2007Image image;
    binio::Reader reader(kind9);
    reader.record(image);
    if (!reader.ok() || !reader.atEnd()) {
        std::fprintf(stderr, "makecorpus: the 9.2 data file does not read: %s\n", qPrintable(reader.error()));
        std::exit(1);
    }
    image.Staff2007 = QList<StaffMember2007>(image.Staff.size());
    for (int sub = 0; sub <= 1; ++sub) {
        image.Sub = sub;
        image.Header.SubFormat = qint16(sub);
        save("fuzz_datafile", sub ? "kind8.tns" : "kind7.tns", written(imageBytes(image), "kind 7/8"));
    }
    for (int sub = 0; sub <= 1; ++sub) {
        copy = staffed;
        save("fuzz_datafile", sub ? "kind6.tns" : "kind5.tns", written(encodeDataFile2005(copy, sub, today), "kind 5/6"));
    }
    copy = staffed;
    save("fuzz_datafile", "kind4.tns", written(encodeDataFile2002(copy, today), "kind 4"));
    for (int sub = 0; sub <= 1; ++sub) {
        copy = staffed;
        const QByteArray kind2 = written(encodeDataFile2000(copy, sub, today), "kind 2/3");
        save("fuzz_datafile", sub ? "kind3.tns" : "kind2.tns", kind2);
    }
    // Format 1, the oldest: its image layout with an empty application.
    olddata::DataFile98Image oldest;
    oldest.Header = empty.gtFileHeader;
    oldest.Header.Magic = QStringLiteral("tnd98");
    oldest.Header.Format = 1;
    oldest.Header.SubFormat = 0;
    save("fuzz_datafile", "kind1.tns", written(imageBytes(oldest), "kind 1"));
}

design::CDesignSheets smallStyle()
{
    using namespace design;
    CDesignSheets sheets;
    CDesignSheet *sheet = sheets.Add(std::nullopt, 0, QStringLiteral("様式１"), QStringLiteral("様式１"));
    CDesignPage &page = *sheet->DPages.Item(1);
    CLabelPrintStyle *label = page.Labels.Add();
    label->Text = QStringLiteral("㈱ 見出し①");
    label->Move(100, 200, 3000, 400);
    CDataPrintStyle *data = page.Datas.Add();
    data->shNo = 1;
    data->DtNo = 2;
    data->Move(100, 700, 3000, 300);
    page.Lines.Add()->Move(0, 1200, 5000, 1200);
    page.Squares.Add()->Move(50, 60, 700, 800);
    CWakuPrintStyle *waku = page.Wakus.Add();
    waku->Move(0, 1500, 3000, 300);
    waku->WNum = 10;
    CChkPrintStyle *check = page.Checks.Add();
    check->Text1 = QStringLiteral("○");
    check->Move(0, 2000, 300, 300);
    if (Result<CCirPrintStyle *> circle = page.Cirs.Add())
        (*circle)->Move(0, 0, 600, 600);
    sheets.Add(std::nullopt, 0, QStringLiteral("Sheet2"), QStringLiteral("Sheet2"));
    return sheets;
}

void styleFiles()
{
    const design::CDesignSheets sheets = smallStyle();
    const QByteArray style81 = written(design::writeStyle(sheets), "style 8.1");
    save("fuzz_stylefile", "style81.stn", style81);
    // The older versions, which no command writes: the style tests' byte builder gives their
    // name list and sheet records (sheets without pages); their page records start from the
    // 8.1 file with the older header.
    for (const int major : {4, 5, 8}) {
        const QByteArray older = StyleBytes()
                                     .header(major, 0)
                                     .nameList({QStringLiteral("様式１"), QStringLiteral("Sheet2")})
                                     .sheet(QStringLiteral("様式１"), 0)
                                     .sheet(QStringLiteral("Sheet2"), 0)
                                     .bytes();
        save("fuzz_stylefile", qPrintable(QStringLiteral("style%1.stn").arg(major * 10)), older);
        save("fuzz_stylefile", qPrintable(QStringLiteral("style%1-header.stn").arg(major * 10)),
             withHeaderNumbers(style81, {qint16(major), 0}));
    }
    save("fuzz_undosnapshot", "sheet.und", written(design::writeSheetSnapshot(*sheets.Item(1)), "snapshot"));
    save("fuzz_undosnapshot", "empty-sheet.und", written(design::writeSheetSnapshot(*sheets.Item(2)), "snapshot"));
}

void rosterTitles()
{
    save("fuzz_syokumaster", "default.mst", mdlMaster::syokuMasterBytes(mdlMaster::defaultTitles()));
    save("fuzz_syokumaster", "reset.mst", mdlMaster::syokuMasterBytes(mdlMaster::resetTitles()));
}

// Review files 8.0 to 9.3, which no writer of ours produces: the records of a reset data set
// in the order the review-data library's readers take them.
QByteArray oldReviewFile(const fintrans::ReviewDataSet &reset, int major, int minor)
{
    using namespace fintrans;
    auto d = std::make_unique<ReviewDataSet>(reset);
    auto o = std::make_unique<OldReviewRecords>();
    StaffStaging staff;
    staff.gtStaff2002.resize(1);
    staff.gtStaff2007.resize(1);
    staff.gtStaffMembers.resize(1);
    if (d->gtReviewStrings.isEmpty())
        d->gtReviewStrings.resize(1);
    if (d->gtKeisinResultsOld.isEmpty())
        d->gtKeisinResultsOld.resize(1);
    const bool nine = major == 9;

    binio::Writer out;
    ReviewFileHeader header{QStringLiteral("KorvanKei"), qint16(major), qint16(minor)};
    out.record(header);
    const auto counted = [&out](auto &list) {
        qint32 count = qint32(list.size());
        out.int32(count);
        for (auto &entry : list)
            out.field(entry);
    };
    const auto results = [&] {
        qint16 highest = qint16(d->gtKeisinResultsOld.size() - 1);
        out.int16(highest);
        for (auto &entry : d->gtKeisinResultsOld)
            out.field(entry);
    };
    const auto techStaff = [&out](auto &list) {
        if (list.pageCount() == 0)
            list.resize(1);
        qint16 pages = qint16(list.pageCount());
        out.int16(pages);
        out.record(list);
    };
    quint8 storedPeriod = 0;

    out.record(d->gtCompanyInfo);
    if (!nine && minor <= 4) {
        results();
        out.byte(storedPeriod);
        out.byte(d->gbytZaimuUnitMode);
        for (int k = 0; k < 3; ++k) {
            out.record(d->gtZaimuFlags[k]);
            out.record(d->gtHojinZaimu[k]);
            out.record(d->gtKojinZaimu[k]);
            out.record(d->gtZaimuNotes[k]);
            out.record(d->gtBunsekiApplication[k]);
            out.record(d->gtKeisinApplication[k]);
            out.int16(d->gintKeisinTradePageCount[k]);
            techStaff(d->gtTechStaffListOld[k]);
            out.record(d->gtBunsekiKikan[k]);
            out.record(d->gtKeisinApplicationHeader[k]);
        }
        counted(staff.gtStaff2002);
        counted(d->gtReviewStrings);
        out.record(d->gtKyokaBasicInfo);
        out.record(d->gtRegisteredAddress);
        if (minor <= 2)
            out.fixedArray(o->gtTradeTextRowsOld);
        else
            out.fixedArray(d->gtTradeTextTables);
        out.fixedArray(o->gtReviewTextEntriesOld);
        if (minor <= 3)
            out.record(o->gtCompletedWorksOld);
        else
            out.record(d->gtCompletedWorksInput);
        out.fixedArray(d->gbytReviewBlock260);
        if (minor >= 1) {
            out.record(d->gtHojinBSBreakdown);
            out.record(d->gtHojinBSLines);
            out.record(o->gtFixedAssetRegisterOld);
            out.record(d->gtHojinPLBreakdown);
            out.record(d->gtHojinPLLines);
            out.record(d->gtKojinBSBreakdown);
            out.record(d->gtKojinBSLines);
            out.record(d->gtKojinPLBreakdown);
            out.record(d->gtKojinPLLines);
            out.record(o->gtPeriodDatesOld);
            out.fixedArray(d->gbytBunsekiZeroFlags);
            if (minor >= 2)
                out.record(d->gtCostReportDetails);
            if (minor >= 3)
                out.record(d->gtTaxSetting);
            if (minor >= 4)
                out.fixedArray(d->glngReviewOptions);
        }
        return out.take();
    }

    // 8.5, 8.6 and 9.x.
    const int later = nine ? minor : minor - 5;
    out.record(d->gtFiscalPeriods);
    out.record(d->gtRegisteredAddress);
    out.record(d->gtLicensedTrades);
    if (nine && later == 3)
        counted(staff.gtStaffMembers);
    else
        counted(staff.gtStaff2007);
    for (int k = 0; k < kPeriods; ++k) {
        out.record(d->gtZaimuFlags[k]);
        out.record(d->gtHojinZaimu[k]);
        out.record(d->gtKojinZaimu[k]);
        out.record(d->gtZaimuNotes[k]);
        out.record(d->gtBunsekiApplication[k]);
        out.record(d->gtBunsekiKikan[k]);
    }
    for (int k = 0; k < kReviewYears; ++k) {
        out.record(d->gtKeisinApplication[k]);
        out.record(d->gtKeisinApplicationHeader[k]);
        out.int16(d->gintKeisinTradePageCount[k]);
        techStaff(d->gtTechStaffListOld[k]);
    }
    out.record(d->gtHojinBSBreakdown);
    out.record(d->gtFixedAssetRegister);
    out.record(d->gtHojinPLBreakdown);
    out.record(d->gtKojinBSBreakdown);
    out.record(d->gtKojinPLBreakdown);
    out.record(d->gtCostReportDetails);
    out.record(d->gtSgaAllocation);
    out.record(d->gtAppropriationDetails);
    out.record(d->gtKengyoCostDetails);
    for (int k = 0; k < kPeriods; ++k) {
        out.record(d->gtHojinSeparateItems[k]);
        out.record(d->gtKojinSeparateItems[k]);
    }
    out.record(d->gtTaxSetting);
    out.fixedArray(d->gbytBunsekiZeroFlags);
    out.fixedArray(d->glngReviewOptions);
    out.fixedArray(d->glngIssuedShares);
    out.fixedArray(d->gtTradeTextTables);
    if (nine || later == 1)
        out.fixedArray(d->gtReviewTextEntries);
    else
        out.fixedArray(o->gtReviewTextEntriesOld);
    out.record(d->gtCompletedWorksInput);
    out.fixedArray(d->gbytReviewBlock260);
    out.byte(storedPeriod);
    out.byte(d->gbytZaimuUnitMode);
    counted(d->gtReviewStrings);
    results();
    out.record(d->gtReviewBlock24);
    if (nine) {
        out.fixedArray(d->glngZaimuLayoutType);
        out.fixedArray(d->gtZaimuNotesTable);
        out.fixedArray(d->gtEquityChanges);
        if (later >= 1) {
            out.record(d->gtCompanyExtra);
            out.record(d->gtReviewExtra);
        }
        if (later >= 2)
            out.record(d->gtReviewBlock400);
    }
    return out.take();
}

void reviewFiles()
{
    // The version converter's writers: versions 1, 2.0, 5.0, 6.0 and 7.1.
    vermove4::Reporter reporter(true);
    const struct { int code; const char *name; } versions[] = {
        {vermove4::kVersion1, "v1.tdt"}, {vermove4::kVersion20, "v20.tdt"}, {vermove4::kVersion50, "v50.tdt"},
        {vermove4::kVersion60, "v60.tdt"}, {vermove4::kVersion71, "v71.tdt"}};
    QByteArray v71;
    for (const auto &version : versions) {
        auto data = std::make_unique<vermove4::DataSet>();
        vermove4::InitReviewDataSet(*data);
        QByteArray bytes;
        if (!vermove4::writeReviewBytes(bytes, version.code, *data, reporter)) {
            std::fprintf(stderr, "makecorpus: review file %s not written\n", version.name);
            std::exit(1);
        }
        save("fuzz_vermove4", version.name, bytes);
        if (version.code == vermove4::kVersion71)
            v71 = bytes;
    }
    save("fuzz_vermove4", "v70-header.tdt", withHeaderNumbers(v71, {7, 0}));

    // The review-data library's 10.x writer; 7.x comes from the converter.
    fintrans::ReviewDataSet &data = fintrans::reviewData();
    data.glngPrefCode = 0;
    fintrans::InitReviewDataSet();
    data.gtReviewFileHeader.Magic = QStringLiteral("KorvanKei");
    data.gtReviewFileHeader.Major = 10;
    data.gtReviewFileHeader.Minor = 1;
    const QByteArray v101 = written(fintrans::encodeReviewFile(data, true), "review 10.1");
    data.gtReviewFileHeader.Minor = 0;
    const QByteArray v100 = written(fintrans::encodeReviewFile(data, false), "review 10.0");
    save("fuzz_reviewfile", "v101.tdt", v101);
    save("fuzz_reviewfile", "v100.tdt", v100);
    save("fuzz_reviewfile", "v71.tdt", v71);
    save("fuzz_reviewfile", "v70-header.tdt", withHeaderNumbers(v71, {7, 0}));
    const auto reset = std::make_unique<fintrans::ReviewDataSet>(data);
    for (int minor = 0; minor <= 6; ++minor)
        save("fuzz_reviewfile", qPrintable(QStringLiteral("v8%1.tdt").arg(minor)), oldReviewFile(*reset, 8, minor));
    for (int minor = 0; minor <= 3; ++minor)
        save("fuzz_reviewfile", qPrintable(QStringLiteral("v9%1.tdt").arg(minor)), oldReviewFile(*reset, 9, minor));

    // The program's own reader of the converted file, in both layouts.
    // Its data set starts as the library's converted file reads.
    auto tdt = std::make_unique<TdtDataSet>();
    QString readError;
    if (!readReviewBytes(v101, 1, *tdt, &readError)) {
        std::fprintf(stderr, "makecorpus: the converted file does not read: %s\n", qPrintable(readError));
        std::exit(1);
    }
    for (int form = 0; form <= 1; ++form) {
        QString error;
        // The short form keeps the review results in the older layout.
        auto shaped = std::make_unique<TdtDataSet>(*tdt);
        if (form == 0)
            ConvertReviewResultsToOld(*shaped);
        const QByteArray current = writeReviewBytes(*shaped, form, &error);
        if (!error.isEmpty())
            std::fprintf(stderr, "makecorpus: import layout %d: %s\n", form, qPrintable(error));
        save("fuzz_tdtimport", form ? "full.tdt" : "short.tdt", current);
        const QByteArray old = writeReviewBytesOld(*tdt, form, &error);
        if (!error.isEmpty())
            std::fprintf(stderr, "makecorpus: old import layout %d: %s\n", form, qPrintable(error));
        save("fuzz_tdtimport", form ? "old-extra.tdt" : "old.tdt", old);
    }
}

void customerFiles()
{
    // As the library writes them: a roster of no entry is written as one empty entry.
    fintrans::InitCustomerData();
    fintrans::CustomerData data = fintrans::customerData();
    data.glngCustomerStaffCount = 1;
    data.gtCustomerStaff = QList<fintrans::CustomerStaffMember>(1);
    save("fuzz_customerfile", "empty.dat", written(fintrans::encodeCustomerFile(data), "customer file"));
    data.glngCustomerStaffCount = 3;
    data.gtCustomerStaff = QList<fintrans::CustomerStaffMember>(3);
    data.glngCustomerListCount = 2;
    data.gtCustomerList = QList<fintrans::CustomerRecord>(2);
    save("fuzz_customerfile", "three-staff.dat", written(fintrans::encodeCustomerFile(data), "customer file"));
}

void spreadFiles()
{
    SpreadSheetFile sheet;
    sheet.cells.reset(sheet.options.Cols, sheet.options.Rows);
    save("fuzz_spreadfile", "empty.spr", spreadFileBytes(sheet));
    sheet.options = {20, 5, 1};
    sheet.cells.reset(5, 20);
    sheet.cells.setText(0, 0, QStringLiteral("㈱テスト①"));
    sheet.cells.setText(1, 3, QStringLiteral("二行\n目\t\\"));
    sheet.cells.setText(4, 19, QStringLiteral("end"));
    sheet.columnWidths.insert(2, 2000);
    sheet.rowHeights.insert(5, 600);
    sheet.colors.append({1, 2, 7, qRgb(0xff, 0xee, 0xdd)});
    save("fuzz_spreadfile", "filled.spr", spreadFileBytes(sheet));
}

// An SS catalogue as its reader documents it (the other product writes these; we have no
// writer): 1024-byte pages, page 0 unread, then a chain of pages of 24-byte entries.
void ssCatalogues()
{
    const auto page = [](qint16 kind, qint16 number, qint16 next, qint16 previous, const QList<QByteArray> &keys) {
        QByteArray bytes(1024, '\0');
        qToLittleEndian<qint16>(kind, bytes.data());
        qToBigEndian<qint16>(qint16(keys.size()), bytes.data() + 10);
        qToBigEndian<qint16>(number, bytes.data() + 14);
        qToBigEndian<qint16>(next, bytes.data() + 18);
        qToBigEndian<qint16>(previous, bytes.data() + 22);
        for (int i = 0; i < keys.size(); ++i) {
            char *entry = bytes.data() + 32 + 24 * i;
            const QByteArray key = keys[i].leftJustified(20, ' ');
            std::copy(key.begin(), key.end(), entry);
            const qint32 table = 100 + i;
            entry[20] = char((table >> 16) & 0xff);
            entry[21] = char((table >> 8) & 0xff);
            entry[22] = char(table & 0xff);
        }
        return bytes;
    };
    const QByteArray first = page(1, 1, 2, 0, {"KAISHA000123", "ZAIMU000123", "KAISHA"});
    const QByteArray second = page(8, 2, 0, 1, {"KESSAN000456"});
    save("fuzz_sscatalogue", "two-pages.idx", QByteArray(1024, '\0') + first + second);
    save("fuzz_sscatalogue", "one-page.idx", QByteArray(1024, '\0') + page(1, 1, 0, 0, {"KAISHA000001"}));
}

// Ledger tables of the SS tree for fuzz_ssledgers: the ledger's number and the shape of the tree
// (fuzz_ssledgers.cpp), then the table. The statement ledgers get an amount in every field their
// offset tables list, the other ledgers a run of packed numbers; the insurance flags file two
// records, the company's second.
void ssLedgers()
{
    enum Options : char { Version1 = 1, TaxCode2 = 2 << 2, SoleProprietor = 0x20 };
    const auto seed = [](int ledger, char options, const QByteArray &table) -> QByteArray {
        return QByteArray(1, char(ledger)) + QByteArray(1, options) + table;
    };
    const auto statementTable = [](int rowLength) {
        sstest::FileImage image(rowLength * 4);
        int n = 0;
        for (const fintrans::ssledger::LedgerOffsetTable &table : fintrans::ssledger::ledgerOffsetTables()) {
            if (table.rowLength != rowLength)
                continue;
            for (const fintrans::ssledger::LedgerField &field : table.fields)
                image.put(field.offset, sstest::packed(QString::number(1000 + 37 * (n++ % 50)), 11));
        }
        return image.bytes();
    };
    // Packed numbers one after the other in 11-byte fields, small ones first.
    const auto packedRun = [](int size) {
        sstest::FileImage image(size);
        for (int at = 0, n = 1; at + 11 <= size; at += 11, ++n)
            image.put(at, sstest::packed(QString::number(n % 7 == 0 ? 2019 : n % 13), 11));
        return image.bytes();
    };

    sstest::FileImage company(7400);
    company.put(519, sstest::packed(QStringLiteral("1"), 3)).put(7301, sstest::packed(QStringLiteral("2"), 3));
    for (int t = 0; t < 28; t += 3)
        company.put(1648 + 11 * t, sstest::packed(QStringLiteral("1"), 3)).put(3108 + 11 * t, sstest::packed(QStringLiteral("1"), 3));
    save("fuzz_ssledgers", "00-company.bin", seed(0, Version1, company.bytes()));
    for (const int ledger : {1, 2, 3, 6})
        save("fuzz_ssledgers", qPrintable(QStringLiteral("%1-older.bin").arg(ledger, 2, 10, QLatin1Char('0'))),
             seed(ledger, Version1 | TaxCode2, statementTable(454)));
    save("fuzz_ssledgers", "01-older-kojin.bin", seed(1, Version1 | SoleProprietor, statementTable(252)));
    save("fuzz_ssledgers", "06-consumption-kojin.bin",
         seed(6, char(Version1 | SoleProprietor | (4 << 2)), statementTable(252)));
    for (const int ledger : {7, 8})
        save("fuzz_ssledgers", qPrintable(QStringLiteral("%1-newer.bin").arg(ledger, 2, 10, QLatin1Char('0'))),
             seed(ledger, Version1, statementTable(370)));
    save("fuzz_ssledgers", "09-finance.bin", seed(9, Version1, statementTable(245)));
    for (int ledger = 10; ledger <= 15; ++ledger)
        save("fuzz_ssledgers", qPrintable(QStringLiteral("%1-notes.bin").arg(ledger)), seed(ledger, Version1, statementTable(123)));
    for (const int ledger : {4, 5})
        save("fuzz_ssledgers", qPrintable(QStringLiteral("%1-ledger.bin").arg(ledger, 2, 10, QLatin1Char('0'))),
             seed(ledger, Version1, packedRun(1600)));
    for (int ledger = 16; ledger <= 27; ++ledger)
        save("fuzz_ssledgers", qPrintable(QStringLiteral("%1-ledger.bin").arg(ledger)),
             seed(ledger, ledger == 17 ? 2 : Version1, packedRun(ledger >= 24 ? 8000 : 2400)));

    const auto keishinRecord = [](const char *code) -> QByteArray {
        sstest::FileImage record(1024);
        record.put(0, QByteArray(code)).put(13, "1").put(14, "1").put(15, "3").put(17, "1").put(18, "0");
        record.put(22, sstest::bytes("00 80 3F")).put(26, sstest::bytes("00 00 40")).put(70, sstest::bytes("00 C0 3F"));
        record.put(85, "1").put(89, "2").put(93, "3").put(775, "1");
        return record.bytes();
    };
    save("fuzz_ssledgers", "28-keishinf.bin", seed(28, Version1, keishinRecord("000999") + keishinRecord("000321")));
}

// The bytes a test builder writes to a file.
template<typename Write>
QByteArray writtenFile(const char *name, Write write)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    write(path);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makecorpus: %s not written\n", name);
        std::exit(1);
    }
    return file.readAll();
}

// Clicks report files for fuzz_clicksreport: the kind and year byte, then the file with every
// section of its kind.
void clicksReports()
{
    ReportFileBuilder hojin(ReportFileBuilder::Hojin);
    hojin.set(":Report0S", 15, QStringLiteral("2"))
        .set(":Report1N", 3, QStringLiteral("1500000"))
        .set(":Report1N", 250, QStringLiteral("-12345.5"))
        .set(":Report2N", 0, QStringLiteral("1050000"))
        .set(":Report3N", 1, QStringLiteral("300000"))
        .set(":Report3S", 50, QStringLiteral(" 1 "))
        .set(":Report5S", 0, QStringLiteral("1"))
        .set(":Report7N", 8, QStringLiteral("1000"))
        .set(":Report9N", 0, QStringLiteral("0.5"))
        .set(":Report9S", 1, QStringLiteral("3"))
        .set(":Notes1", 2, QStringLiteral("注記"))
        .set(":ItemN1B", 168, QStringLiteral("特別償却準備金"));
    save("fuzz_clicksreport", "hojin-year0.txt",
         QByteArray(1, char(1)) + writtenFile("H0001.txt", [&](const QString &path) { hojin.write(path); }));
    ReportFileBuilder kojin(ReportFileBuilder::Kojin);
    kojin.set(":Report1N", 3, QStringLiteral("4321")).set(":Report2N", 1, QStringLiteral("98765"));
    kojin.set(":ItemN1B", 10, QStringLiteral("未払金"));
    save("fuzz_clicksreport", "kojin-year2.txt",
         QByteArray(1, char(4)) + writtenFile("K0001.txt", [&](const QString &path) { kojin.write(path); }));
}

// Licence data files for fuzz_licencefile, written by the licence tests' builder: every version
// the library reads itself, minimal and with every list filled.
void licenceFiles()
{
    const std::pair<int, int> versions[] = {{7, 0}, {8, 0}, {8, 2}, {8, 4}, {8, 5}, {8, 7}, {9, 0}, {9, 2}};
    for (const auto &[major, minor] : versions) {
        for (const bool rich : {false, true}) {
            const QString name = QStringLiteral("v%1%2%3.tkd").arg(major).arg(minor).arg(rich ? "-rich" : "");
            save("fuzz_licencefile", qPrintable(name), licencefixture::build({.major = major, .minor = minor, .rich = rich}));
        }
    }
    save("fuzz_licencefile", "v92-individual.tkd", licencefixture::build({.rich = true, .companyKind = 2}));
}

// A JDL trial balance for fuzz_jdlworkbook, written by the JDL tests' builder (.xlsx); the .xls
// seed is the JDL tests' fixture (their make_jdl_xls.py) behind the same first byte 0. Beside
// them, each XML part of the target's own workbook, and the builder's costly compound files.
void jdlWorkbooks()
{
    jdltest::JdlBook book;
    book.rows = {{'B', 0, QStringLiteral("現金"), QStringLiteral("120000")},
                 {'B', 1, QStringLiteral("普通預金"), QStringLiteral("3,400,000")},
                 {'B', 60, QStringLiteral("買掛金"), QStringLiteral("-5000")},
                 {'P', 0, QStringLiteral("完成工事高"), QStringLiteral("9000000")},
                 {'P', 59, QStringLiteral("支払利息"), QStringLiteral("12.5")}};
    save("fuzz_jdlworkbook", "trial-balance.xlsx",
         QByteArray(1, '\0') + writtenFile("book.xlsx", [&](const QString &path) { jdltest::writeJdlXlsx(path, book); }));
    for (std::size_t i = 0; i < jdlparts::kParts.size(); ++i)
        save("fuzz_jdlworkbook", qPrintable(QStringLiteral("xml%1.xml").arg(i + 1)),
             QByteArray(1, char(i + 1)) + QByteArray(jdlparts::kParts[i].xml));
    // Chains that make a check read the same sectors over and over, in a few sectors (the JDL
    // tests build them over 16 MB).
    save("fuzz_jdlworkbook", "xls-small-stream-over-all-sectors.xls",
         QByteArray(1, '\0') + jdltest::costlyXls(jdltest::CostlyXls::SmallStreamOverAllSectors, 32));
    save("fuzz_jdlworkbook", "xls-directory-onto-itself.xls",
         QByteArray(1, '\0') + jdltest::costlyXls(jdltest::CostlyXls::DirectoryOntoItself, 32));
}

// Jet databases for fuzz_jetdatabase, built by the database tests' builder: the company
// database of two tables, each table alone, the two on which libmdb loops for ever (a
// catalogue property chain and a memo chain that point back to themselves), one whose list of
// tables is zeroed, and the damaged files the database tests refuse.
void jetDatabases()
{
    const QList<jettest::Table> tables = jettest::sampleTables();
    save("fuzz_jetdatabase", "company.mdb", jettest::jetDatabase(tables));
    save("fuzz_jetdatabase", "company-table.mdb", jettest::jetDatabase({tables[0]}));
    save("fuzz_jetdatabase", "periods-table.mdb", jettest::jetDatabase({tables[1]}));
    save("fuzz_jetdatabase", "hang-property-chain-onto-itself.mdb",
         jettest::jetDatabase(tables, jettest::Damage::PropertyChainLoops));
    save("fuzz_jetdatabase", "hang-memo-chain-onto-itself.mdb", jettest::jetDatabase(tables, jettest::Damage::MemoChainLoops));
    save("fuzz_jetdatabase", "catalogue-page-zeroed.mdb", jettest::jetDatabase(tables, jettest::Damage::CatalogueZeroed));
    const QByteArray jetHead = QByteArray("\x00\x01\x00\x00", 4) + "Standard Jet DB" + QByteArray(1, '\0');
    save("fuzz_jetdatabase", "header-and-zeros.mdb", jetHead + QByteArray(8192, '\0'));
    save("fuzz_jetdatabase", "jet4-header-and-zeros.mdb", jetHead + QByteArray(4, '\x01') + QByteArray(8188, '\0'));
    save("fuzz_jetdatabase", "header-and-garbage.mdb", jetHead + QByteArray(8192, '\xff'));
}

// Replies of the reader program for fuzz_readerreply (replystandin.h): the Jet reader's and the
// .xls reader's results as the reader program writes them (the company database above, the
// JDL .xls seed), a reader's own failure, and the wrong replies the host refuses: counts past
// the bytes, a result longer than its length, a length past the memory limit, a header alone, a
// header and part of a result, another version, junk, nothing, and the ends by signals.
QByteArray framedReply(const QByteArray &result, quint32 version = util::reader::kProtocolVersion)
{
    char header[util::reader::kReplyHeaderSize];
    util::reader::replyHeader(header, version);
    char length[util::reader::kResultLengthSize];
    util::reader::resultLength(length, result.size());
    return QByteArray(header, sizeof header) + QByteArray(length, sizeof length) + result;
}

// What the reader `read` hands back for a file of `bytes`.
QByteArray readerOutput(const QByteArray &bytes, QByteArray (*read)(const QString &path))
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file"));
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "makecorpus: no file for a reader\n");
        std::exit(1);
    }
    file.close();
    return read(path);
}

// The index of an end in replystandin.h.
int endIndex(int exitCode, int signal)
{
    const auto &ends = readerreplyfuzz::kEnds;
    for (std::size_t i = 0; i < sizeof ends / sizeof ends[0]; ++i) {
        if (ends[i].exitCode == exitCode && ends[i].signal == signal)
            return int(i);
    }
    std::fprintf(stderr, "makecorpus: no such end of a stand-in reader\n");
    std::exit(1);
}

void readerReplies()
{
    const auto save = [](const char *name, int end, int piece, const QByteArray &reply) {
        ::save("fuzz_readerreply", name, QByteArray(1, char(end)) + QByteArray(1, char(piece)) + reply);
    };
    const int kWell = endIndex(0, 0);
    const int kNoResult = endIndex(util::reader::kNoResult, 0);
    const int kSegv = endIndex(0, SIGSEGV);
    const int kKilled = endIndex(0, SIGKILL);
    const QByteArray jetResult = readerOutput(jettest::jetDatabase(jettest::sampleTables()), &database::jetReaderOutput);
    const QByteArray jetFailure = database::jetReaderOutput(QStringLiteral("/nonexistent/company.mdb"));
    QFile xlsSeed(g_root + QStringLiteral("/fuzz_jdlworkbook/trial-balance.xls"));
    if (!xlsSeed.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "makecorpus: the .xls seed of fuzz_jdlworkbook is missing\n");
        std::exit(1);
    }
    const QByteArray xlsResult = readerOutput(xlsSeed.readAll().sliced(1), &fintrans::jdl::xlsReaderOutput);
    save("jet-tables.reply", kWell, 255, framedReply(jetResult));
    save("jet-tables-byte-by-byte.reply", kWell, 0, framedReply(jetResult));
    save("jet-tables-then-killed.reply", kKilled, 255, framedReply(jetResult));
    save("jet-reader-failure.reply", kWell, 255, framedReply(jetFailure));
    save("xls-workbook.reply", kWell, 255, framedReply(xlsResult));
    QByteArray rows;
    {
        QDataStream out(&rows, QIODevice::WriteOnly);
        out << true << qint32(1) << QStringLiteral("T") << qint32(0) << (qint64(1) << 62);
    }
    save("jet-no-columns-and-2-62-rows.reply", kWell, 255, framedReply(rows));
    QByteArray sheets;
    {
        QDataStream out(&sheets, QIODevice::WriteOnly);
        out << true << quint32(0xFFFFFFFE);
    }
    save("xls-sheet-count-past-its-bytes.reply", kWell, 255, framedReply(sheets));
    const QByteArray framed = framedReply("abcd");
    save("longer-than-its-length.reply", kWell, 255, framed + QByteArray(100, 'x'));
    char huge[util::reader::kResultLengthSize];
    util::reader::resultLength(huge, qsizetype(1) << 40);
    save("length-past-the-memory-limit.reply", kWell, 255,
         framed.first(util::reader::kReplyHeaderSize) + QByteArray(huge, sizeof huge));
    save("header-alone.reply", kWell, 255, framed.first(util::reader::kReplyHeaderSize));
    save("header-and-part-of-a-result.reply", kWell, 255, framed.first(framed.size() - 2));
    save("header-then-no-result.reply", kNoResult, 255, framed.first(util::reader::kReplyHeaderSize));
    save("another-version.reply", kWell, 255, framedReply("abcd", util::reader::kProtocolVersion + 1));
    save("junk.reply", kWell, 255, "tables and more tables");
    save("nothing-then-a-crash.reply", kSegv, 255, QByteArray());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makecorpus <folder of the corpora>\n");
        return 2;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    const msgbox::QuietScope quiet;
    dataFiles();
    styleFiles();
    rosterTitles();
    reviewFiles();
    customerFiles();
    ssCatalogues();
    ssLedgers();
    clicksReports();
    licenceFiles();
    jdlWorkbooks();
    jetDatabases();
    readerReplies();
    spreadFiles();
    return 0;
}
