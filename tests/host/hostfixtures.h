#pragma once

// What a host of the converter library hands it, for the host test and the write-cost benchmark
// alike: the customer-management product's company, the Clicks and Mirel databases of company
// (office) 7, its SS ledger tree, its JDL trial balance, and the score tables installed beside the
// library. Built with the builders of the other test folders, which know the formats.

#include "jdlbookbuilder.h"
#include "jetbuilder.h"

#include <result.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TdtDataSet;

namespace hostfixture {

// What the customer-management product keeps of a company.
struct Company final
{
    QString name;
    QString addressee;
    QStringList periodNumbers;   // base period first
    QStringList periodEnds;
    QList<qint32> layouts;       // 0 old statement layout, 1 net-assets layout
};

// A new review data set as the product fills it for `company`: its name, addressee, periods and
// layouts, and `staff` (two at least) on its roster.
void describeCompany(TdtDataSet &data, const Company &company, int staff = 2);

// The score tables the library finds in its data folder: qualification 113 is first class (5) in
// trade 1.
Result<QByteArray> installedScoreTables();

// ---- Clicks

// Company 7, a corporation, with one engineer whose qualification only the score tables class
// (and `more` engineers of the same qualification after him).
QList<jettest::Table> clicksCompany(int more = 0);

// The statements database: company 7 files statement set 10 as its year 5 (the base period of
// clicksCustomer), with cash of 5,000,000 yen (unless said otherwise) and completed construction
// of 1,234,567 yen.
QList<jettest::Table> clicksStatements(qint64 cash = 5000000);

// Company 7 in the customer-management product, licensed by `addressee`, with the periods 5, 4
// and 3, the first two in the net-assets layout.
Company clicksCustomer(const QString &addressee);

// ---- Mirel

// The review tables of office 7: one row of the analysis application and one of the review
// application for the base period ending 2009-03 (Heisei 21), 17 technical staff.
QList<jettest::Table> mirelReviewTables();

// The statement tables of office 7: periods 21 and 20 in the net-assets layout (goodwill).
QList<jettest::Table> mirelStatementTables();

// The version table alone, as the basic and the licence databases of four are handed in.
QList<jettest::Table> mirelVersionTables();

// Office 7 in the customer-management product, its periods 21 and 20.
Company mirelCustomer();

// ---- SS and JDL

// The company ledger (a corporation) and the staff ledger with the engineer of qualification
// 113 in trade 1 (`staff` times over), both listed under the company's code.
void writeSsTree(const QString &root, const QString &code, int staff = 1);

// A trial balance of cash 4,600,000 yen and sales 5,000,000 yen, which the import would ask to
// split.
jdltest::JdlBook trialBalance();

} // namespace hostfixture
