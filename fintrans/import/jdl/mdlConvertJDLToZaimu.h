#pragma once

// The JDL trial-balance import: it reads one JDL workbook (.xlsx or .xls, jdlworkbook.h), whose
// two worksheets of the balance sheet and the profit and loss trial balance are read into two
// tables of (name, amount) texts; the accounts are placed into the base period's breakdown
// tables (with the user's help in three allocation dialogs), and a hidden statement-entry
// session turns the tables into the statements of period 0, in the net-assets layout.
//
// It starts at FileControl::ConverJDLToKorvan, which stores the workbook path in
// `converterSettings()`, reads the customer file and calls ConvertJDLtoKs below through the
// converter hook that installJdlImportHooks sets.
//
// Entry k of a table is the account of worksheet row 9 + k of the left half (k < 59) or of row
// 9 + (k - 59) of the right half. Amounts stay texts; ParseDouble reads them (0 when empty or no
// number), and sums are written back as the text of a Double.

#include <QString>

#include <array>
#include <functional>

namespace fintrans {

class KengyoFuriwakeInput;
class KurinobeFuriwakeInput;
class UriageFuriwakeInput;

struct JDLTrialBalance final
{
    std::array<QString, 151> Name;
    std::array<QString, 151> Amount;
    bool operator==(const JDLTrialBalance &) const = default;
};

// The module state of one import; ConvertJDLToZaimu empties it before it reads.
struct JdlImportState final
{
    JDLTrialBalance mtJDLBS;
    JDLTrialBalance mtJDLPL;
    QString mstrKojiKin;     // construction part of the sales
    QString mstrKengyoKin;   // side-business part of the sales
};
JdlImportState &jdlState();

// How the three allocation dialogs are shown: modally in the program (the default), scripted in
// tests. Each gets the dialog's logic object with its inputs set and leaves the answers in it.
struct JdlDialogs final
{
    std::function<void(UriageFuriwakeInput &)> uriage;
    std::function<void(KengyoFuriwakeInput &)> kengyo;
    std::function<void(KurinobeFuriwakeInput &)> kurinobe;
};
JdlDialogs &jdlDialogs();
// The program's dialogs: frmUriageFuriwake, frmKengyoFuriwake and frmKurinobeFuriwake.
JdlDialogs modalJdlDialogs();

// The worksheet names the trial balance must have.
QString jdlBalanceSheetName();   // "BS合計残高試算表（グラフなし）"
QString jdlProfitSheetName();    // "PL合計残高試算表（グラフなし）"
// The message of a workbook that cannot be read, or lacks a sheet: it names the file and the
// reason, and says that nothing was taken over (the member then writes nothing).
QString jdlReadErrorText(const QString &path, const QString &reason);
// The reasons it gives.
QString jdlNotAWorkbookText();                     // a file that is no .xlsx or .xls workbook
QString jdlMissingSheetText(const QString &sheet);

// Entry, frame and reading.
bool ConvertJDLtoKs(qint32 nZaihyoOption, qint32 nCorpType);
bool ConvertJDLToZaimu(qint32 nZaihyoOption, qint32 nCorpType, qint32 period);
bool ReadJDLWorkbook(qint32 &nCorpType);
QString CleanCellText(const QString &text);
void RunStatementWindow(qint16 nCategory, bool bShow);

// Matching and placement.
bool AddHojinBSByName(int line, const QString &amount, const QString &name, bool partial);
bool AddHojinPLByName(int line, const QString &amount, const QString &name, bool partial);
bool AddKojinBSByName(int line, const QString &amount, const QString &name, bool partial);
bool AddKojinPLByName(int line, const QString &amount, const QString &name, bool partial);
void PutHojinBSOther(int section, const QString &amount, const QString &name);
void PutHojinPLOther(int section, const QString &amount, const QString &name);
void PutKojinBSOther(int section, const QString &amount, const QString &name);
void PutKojinPLOther(int section, const QString &amount, const QString &name);
bool AddCostByName(int section, const QString &amount, const QString &name, bool partial);
void AddCostOther(int code, const QString &amount);
void AskConstructionSales(const QString &sales);
void AddKojinAllowance(const QString &amount, const QString &name);

// The mappers.
void MapHojinCostReport();
void MapKengyoCost(int individualFlag);   // 0 corporation, -1 individual
void MapHojinPL();
void MapHojinBS();
void MapKojinPL();
void MapKojinBS();

// Installs ConvertJDLtoKs into the converter hooks of the core.
void installJdlImportHooks();

} // namespace fintrans
