// The ledger tables of the SS tree and the insurance flags file "Dispdata\KeishinF", read by the
// whole review-data import (the statement conversion, then every ledger step) on a tree kept for
// the run. The input names the file it stands for and how the tree around it looks:
//   byte 0  which ledger, modulo the count of kLedgers plus one: the last is the insurance
//           flags file
//   byte 1  bits 0-1 the SS system version, bits 2-4 the company ledger's tax code, bit 5 a sole
//           proprietor, bits 6-7 the layout number of the table's index
//   then    the data file itself
// Only that one data file changes between runs; the catalogues and the company ledger are
// written once per shape. A table that only one ledger step reads runs that step and the two
// steps that complete the import; the others run the whole import.

#include "fuzzsupport.h"

#include "sstreebuilder.h"

#include <customerfile.h>
#include <libraryhooks.h>
#include <mdlConvertSSToKs.h>
#include <reviewreset.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

namespace {

using Step = bool (*)(const QString &rootList, const QString &corpCode);

struct Ledger final
{
    const char *folder;
    const char *keyword;
    QList<int> rowLengths;   // the layout numbers the import knows are these less one
    // The step that alone reads the table; none: the statement conversion reads it too, and the
    // whole import runs.
    Step step = nullptr;
};

using namespace fintrans::mdlConvertSSToKs;

// Every table the import opens, in the order the seeds are numbered.
const Ledger kLedgers[] = {
    {"KENSHOU", "商号台帳", {730}},
    {"KEN07", "決財務台帳", {454, 252}},
    {"KEN14", "決財務台帳2", {454, 252}},
    {"KEN14", "決財務台帳3", {454, 252}},
    {"KEN07", "決管理台帳", {362}, ReadKetsuKanriDaicho},
    {"KENZAIMU", "財務台帳", {315, 147}, ReadZaimuDaicho},
    {"KENZAIMU", "消財務台帳", {454, 252}},
    {"KEN15", "決財務台帳2", {454, 252}},
    {"KEN15", "決財務台帳3", {454, 252}},
    {"KEN20", "消財務台帳", {315, 147}},
    {"KEN19", "株主資本計算", {315, 147}},
    {"KEN19", "株主資本計算2", {454, 252}},
    {"KEN19", "注記表", {315, 147}},
    {"KEN19", "注記表2", {454, 252}},
    {"KEN19", "注記表B", {315, 147}},
    {"KEN19", "注記表B3", {454, 252}},
    {"KEN17", "経審社会性", {}, ReadKeishinShakaisei},
    {"KENKIN", "計理士", {56}, ReadKeirishi},
    {"KEN17", "新経審使用人", {182}, ReadShiyounin17},
    {"KEN10", "新経審使用人", {94}, ReadShiyounin10},
    {"KEN10", "審技術台帳", {112, 210}, ReadShinGijutsuDaicho},
    {"KEN10", "技術台帳", {}, ReadGijutsuDaicho},
    {"KEN10", "新経審完工高2", {178}, ReadKankoudaka2},
    {"KEN10", "経審完工元請", {}, ReadKankoMotouke},
    {"KENKOJI", "消施工台帳28", {262}, ReadSekouDaicho28},
    {"KENKOJI", "施工台帳28", {262}, ReadSekouDaicho28},
    {"KENOCR", "分析申請台帳", {213}, ReadBunsekiShinseiDaicho},
    {"KENOCR", "分析申請日", {107}, ReadBunsekiShinseiBi},
};
constexpr int kLedgerCount = int(std::size(kLedgers));
constexpr int kFirstTable = 100;
constexpr int kCompanyLedger = 0;
const QString kCode = QStringLiteral("000321");

class Tree final
{
public:
    Tree() : m_builder(m_folder.path())
    {
        if (!m_folder.isValid())
            std::abort();
        QMap<QString, sstest::CataloguePage> pages;
        for (int i = 0; i < kLedgerCount; ++i)
            pages[QString::fromUtf8(kLedgers[i].folder)].entries.append(
                {QString::fromUtf8(kLedgers[i].keyword) + kCode, kFirstTable + i});
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            m_builder.writeCatalogue(it.key(), sstest::catalogue({it.value()}));
        m_customer = fintrans::customerData();
    }

    QString rootList() const { return m_folder.path() + QLatin1Char('/'); }
    const fintrans::CustomerData &customer() const { return m_customer; }

    // The company ledger that the statement conversion starts from (when the input is not it).
    void writeCompanyLedger(int kindCode, int taxCode)
    {
        const std::pair<int, int> shape{kindCode, taxCode};
        if (m_company == shape)
            return;
        sstest::FileImage image(7400);
        image.put(519, sstest::packed(QString::number(kindCode), 3));
        image.put(7301, sstest::packed(QString::number(taxCode), 3));
        write(kCompanyLedger, 729, image.bytes());
        m_company = shape;
    }

    void write(int ledger, int layoutNo, const QByteArray &bytes)
    {
        m_builder.writeTable(QString::fromUtf8(kLedgers[ledger].folder), kFirstTable + ledger, layoutNo, bytes);
        if (ledger == kCompanyLedger)
            m_company.reset();
    }

    void remove(int ledger) { QFile::remove(dataPath(ledger)); }

    QString keishinPath() const { return m_folder.path() + QStringLiteral("/Dispdata/KeishinF"); }

private:
    QString dataPath(int ledger) const
    {
        return m_builder.path(QString::fromUtf8(kLedgers[ledger].folder),
                              QStringLiteral("TL%1.DAT").arg(kFirstTable + ledger, 6, 10, QLatin1Char('0')));
    }

    QTemporaryDir m_folder;
    sstest::SsTreeBuilder m_builder;
    fintrans::CustomerData m_customer;
    std::optional<std::pair<int, int>> m_company;
};

int layoutNumber(const Ledger &ledger, int choice)
{
    switch (choice) {
    case 0:
        return ledger.rowLengths.isEmpty() ? 0 : ledger.rowLengths.first() - 1;
    case 1:
        return ledger.rowLengths.isEmpty() ? 0 : ledger.rowLengths.last() - 1;
    case 2:
        return 0;
    default:
        return 0x7fff;
    }
}

} // namespace

TENDRA_FUZZ_TARGET(readSsLedgers)
{
    static Tree tree;
    if (input.size() < 2)
        return;
    const int which = quint8(input.at(0)) % (kLedgerCount + 1);
    const int options = quint8(input.at(1));
    const QByteArray data = input.mid(2);

    // The library-wide data set, reset as the import finds it: a fresh one per run would cost
    // more than the import itself.
    fintrans::InitReviewDataSet();
    fintrans::customerData() = tree.customer();
    fintrans::converterSettings().glngSSSystemVersion = options & 3;

    if (which != kCompanyLedger)
        tree.writeCompanyLedger(options & 0x20 ? 3 : 1, (options >> 2) & 7);
    const bool keishin = which == kLedgerCount;
    if (keishin) {
        QDir().mkpath(QFileInfo(tree.keishinPath()).absolutePath());
        QFile file(tree.keishinPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
            std::abort();
    } else {
        tree.write(which, layoutNumber(kLedgers[which], options >> 6), data);
    }

    const Step step = keishin ? ReadKeishinF : kLedgers[which].step;
    if (step) {
        // What the import does after its ledger steps, on what this one step left.
        step(tree.rootList(), kCode);
        SetCompanyFromCustomer();
        CompleteReviewYears();
    } else {
        ConvertSSToKs(tree.rootList(), kCode);
    }

    if (keishin)
        QFile::remove(tree.keishinPath());
    else if (which != kCompanyLedger)
        tree.remove(which);
}
