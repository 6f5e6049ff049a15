/*
 * Builds in memory what a converter host hands over: Jet tables, a trial balance, score tables and
 * a filled review data set; only writeSsTree writes to disk. The functions share no state, yet
 * their constants must agree: code 7 links the rows of the Clicks and Mirel tables, and the Clicks
 * and SS engineers hold qualification 113 in trade 1, the pair installedScoreTables classes.
 * Changing one of these constants means changing its counterparts and the values the host tests
 * expect.
 */
#include "hostfixtures.h"

#include "sstreebuilder.h"

#include <mdlTdtFileIO.h>
#include <scoretables.h>

namespace hostfixture {

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

using jettest::Column;
using jettest::Table;

void describeCompany(TdtDataSet &data, const Company &company, int staff)
{
    data.gtReviewCompanyInfo.Names[0] = company.name;
    data.gtReviewCompanyInfo.Addressee = company.addressee;
    // The period numbers set how many periods are filled, so they must fit the data set's arrays.
    // End dates may be fewer: value() gives an empty text past the end, as for clicksCustomer,
    // which has none.
    for (int i = 0; i < company.periodNumbers.size(); ++i) {
        data.gtReviewFiscalPeriods.PeriodNo[std::size_t(i)] = company.periodNumbers.at(i);
        data.gtReviewFiscalPeriods.EndDate[std::size_t(i)] = company.periodEnds.value(i);
    }
    // Every layout slot is written, whatever the list's length: a missing entry becomes 0, the old
    // layout.
    for (int i = 0; i < kTdtPeriods; ++i)
        data.glngZaimuLayoutType[std::size_t(i)] = company.layouts.value(i);
    data.glngReviewStaffCount = staff;
    // The roster is replaced by blank members and must be as long as the count above. Elements 0
    // and 1 are then named unconditionally, hence the minimum of two.
    data.gtReviewStaff = QList<review::ReviewStaffMember>(staff);
    data.gtReviewStaff[0].Names = {u("山田"), u("太郎"), u("ヤマダ"), u("タロウ")};
    data.gtReviewStaff[1].Names = {u("佐藤"), u("花子"), u("サトウ"), u("ハナコ")};
    for (int i = 2; i < staff; ++i)
        data.gtReviewStaff[i].Names = {u("職員"), QString::number(i), u("ショクイン"), QString::number(i)};
}

Result<QByteArray> installedScoreTables()
{
    scores::ScoreTables tables;
    tables.gtQualificationClasses[0].Code = QStringLiteral("113");
    // Trades are counted from 0 here: element 0 is trade 1.
    tables.gtQualificationClasses[0].TradeClass[0] = 5;
    return scores::writeScoreTables(tables, scores::ScoreMethod::Method2003);
}

QList<Table> clicksCompany(int more)
{
    using namespace jettest;
    Table company{u("T_会社情報"), {{u("会社コード"), Long}, {u("法人個人区別"), Byte}, {u("商号又は名称"), Text}},
                  {{qint64(7), qint64(1), u("山田建設")}}};
    Table application{u("T_経営事項審査申請書"), {{u("会社コード"), Long}, {u("営業年数"), Integer}},
                      {{qint64(7), qint64(30)}}};
    Table staff{u("T_職員マスタ"),
                {{u("コード"), Long}, {u("所属会社コード"), Long}, {u("技術職員フラグ"), Integer}, {u("印刷順"), Long},
                 {u("専任技術者フラグ"), Integer}, {u("フリガナ"), Text}, {u("氏名"), Text},
                 {u("経審算出対象業種1"), Integer}, {u("経審算出対象資格1"), Integer}},
                {{qint64(100), qint64(7), qint64(1), qint64(1), qint64(0), u("ヤマダ タロウ"), u("山田 太郎"),
                  qint64(1), qint64(113)}}};
    // Staff codes and print order both run on from the first engineer, so neither repeats: with
    // `more` at 2 the codes are 101 and 102, the order 2 and 3.
    for (int i = 1; i <= more; ++i)
        staff.rows.append(QList<QVariant>{qint64(100 + i), qint64(7), qint64(1), qint64(1 + i), qint64(0), QString(u("ショクイン ") + QString::number(i)),
                           QString(u("職員 ") + QString::number(i)), qint64(1), qint64(113)});
    return {company, application, staff};
}

QList<Table> clicksStatements(qint64 cash)
{
    using namespace jettest;
    // The keys form a chain: company 7 to main data 3, to statement set 10, to the items of set
    // 10. A key changed in one table must change in the next.
    Table main{u("T_MainData"), {{u("OtherSoftCode"), Long}, {u("MainDataCode"), Long}}, {{qint64(7), qint64(3)}}};
    Table sets{u("T_FS"), {{u("FSDataCode"), Long}, {u("MainDataCode"), Long}, {u("FYearNumber"), Long}},
               {{qint64(10), qint64(3), qint64(5)}}};
    // A Money cell holds ten-thousandths of a yen, so 1,234,567 yen is stored as 12,345,670,000.
    // That exceeds 32 bits, so the product is taken in qint64.
    Table items{u("P_FSItemData"),
                {{u("FSDataCode"), Long}, {u("ItemCode"), Long}, {u("ItemValue"), Money}, {u("ItemName"), Text},
                 {u("NameChangeFlag"), Bool}},
                {{qint64(10), qint64(1), cash * 10000, QVariant(), false},
                 {qint64(10), qint64(98), qint64(1234567) * 10000, QVariant(), false}}};
    return {main, sets, items};
}

Company clicksCustomer(const QString &addressee)
{
    return {u("山田建設"), addressee, {u("5"), u("4"), u("3")}, {}, {1, 1, 0, 0, 0}};
}

QList<Table> mirelReviewTables()
{
    using namespace jettest;
    const QList<Column> byForm = {{u("事業所CD"), Long}, {u("書式NO"), Long}};
    const QList<Column> byPeriod = byForm + QList<Column>{{u("審査基準年"), Integer}, {u("審査基準月"), Integer}};
    // Row values follow the column order, the shared key columns first: 7, 1, 21, 3 is office,
    // form, year, month. The last three tables have columns but no rows, so a query finds the
    // table and reads nothing.
    return {
        {u("経分申請"), byPeriod + QList<Column>{{u("法人個人"), Byte}},
         {{qint64(7), qint64(1), qint64(21), qint64(3), qint64(1)}}},
        {u("経審申請"), byPeriod + QList<Column>{{u("技術職員数"), Long}},
         {{qint64(7), qint64(1), qint64(21), qint64(3), qint64(17)}}},
        {u("経審完成高"), byForm + QList<Column>{{u("基準決算年end"), Integer}, {u("基準決算月end"), Integer}}, {}},
        {u("経審技術職員名簿"), byPeriod + QList<Column>{{u("審査基準識別"), Integer}}, {}},
        {u("経審その他審査項目"), byForm, {}},
    };
}

QList<Table> mirelStatementTables()
{
    using namespace jettest;
    Table ks{u("Ks_Zaihyo"),
             {{u("事業所CD"), Long}, {u("決算期"), Long}, {u("建設科目CD"), Long}, {u("建設科目名"), Text},
              {u("入力金額"), Double}, {u("金額"), Double}, {u("税抜金額"), Double}, {u("内部処理正負"), Bool},
              {u("法人非印刷識別"), Bool}, {u("個人非印刷識別"), Bool}},
             {}};
    // Sales depend on the period (21,000,000 and 20,000,000 yen), so exchanged periods show in the
    // result. Only the entered amount is filled; the other two amount columns stay 0.
    for (const int period : {21, 20}) {
        ks.rows.append({qint64(7), qint64(period), qint64(152), u("のれん"), 1000.0, 0.0, 0.0, false, false, false});
        ks.rows.append({qint64(7), qint64(period), qint64(400), u("完成工事高"), period * 1000000.0, 0.0, 0.0, false,
                        false, false});
        ks.rows.append({qint64(7), qint64(period), qint64(319), u("純資産合計"), 5555500.0, 0.0, 0.0, false, false,
                        false});
    }
    Table ip{u("Ip_Zaihyo"),
             {{u("事業所CD"), Long}, {u("決算期"), Long}, {u("一般科目CD"), Long}, {u("一般科目名"), Text},
              {u("一般科目金額"), Double}},
             {}};
    return {ks, ip};
}

QList<Table> mirelVersionTables()
{
    return {{u("版"), {{u("No"), jettest::Long}}, {}}};
}

Company mirelCustomer()
{
    // The layouts are left empty, so describeCompany sets 0 throughout; the layout 1 the host test
    // expects after a conversion is not taken from here.
    return {u("東都建設"), QString(), {u("21"), u("20")}, {u("2009/03/31"), u("2008/03/31")}, {}};
}

void writeSsTree(const QString &root, const QString &code, int staff)
{
    const sstest::SsTreeBuilder tree(root);
    // Whole records only (730 and 134 bytes), or the library warns of a cut ledger.
    sstest::FileImage company(730);
    company.put(519, sstest::packed(QStringLiteral("1"), 3));
    sstest::FileImage engineer(134);
    engineer.put(12, sstest::text(u("山田　太郎"), 20));
    engineer.put(66, sstest::packed(QStringLiteral("1"), 4));
    engineer.put(77, sstest::packed(QStringLiteral("113"), 4));
    // The layout number is one less than the record size: 729 for 730 bytes, 133 for 134. The
    // staff ledger is one record repeated, so its engineers are identical.
    const struct { const char *folder, *keyword; int table, layout; QByteArray bytes; } ledgers[] = {
        {"KENSHOU", "商号台帳", 50, 729, company.bytes()},
        {"KEN10", "技術台帳", 51, 133, engineer.bytes().repeated(staff)},
    };
    for (const auto &ledger : ledgers) {
        sstest::CataloguePage page;
        // The catalogue lists a ledger under its keyword followed directly by the company code,
        // such as 商号台帳000321, and gives the table number the data is written under below.
        page.entries = {{u(ledger.keyword) + code, ledger.table}};
        tree.writeCatalogue(QString::fromLatin1(ledger.folder), sstest::catalogue({page}));
        tree.writeTable(QString::fromLatin1(ledger.folder), ledger.table, ledger.layout, ledger.bytes);
    }
}

jdltest::JdlBook trialBalance()
{
    jdltest::JdlBook book;
    // Amounts are texts in yen, while the converted balance sheet counts in thousands: the host
    // test reads this cash back as 4600.
    book.rows = {{'B', 0, u("現金"), u("4600000")}, {'P', 5, u("売上高"), u("5000000")}};
    return book;
}

} // namespace hostfixture
