#pragma once

// The program's settings record and the other values loaded once at start-up: the options
// (section "Options"), the special-input sheet folder, the import choices of the review-data
// import, and the sister review product's calculation options. Each value is read on its own,
// so one bad value never stops the others; nothing is ever reported.

#include <QString>
#include <QStringList>

#include <array>

struct AppOptions final
{
    float KeyMvNoShift = 0;  // twips an arrow key moves the designer's selection
    float KeyMvShift = 0;    // ... with Shift
    float KeyMvCtrl = 0;     // ... with Ctrl
    QString DefStyleFile;
    QString DataPath;
    QString StylePath;       // always with a trailing separator after loading
    quint8 PrtType = 0;      // 0 everything, 1 data only, 2 everything but the data, 3 user setting
    bool PrtAutoZoom = false;
    bool PrtBack = false;
    bool EasySprflg = false;
    qint32 DblClick = 0;     // non-zero: a double-click on a sheet previews it; 0: opens the designer
    bool StartUpDlg = false;
    bool PrtNashiMode = false;
    bool SaveMessage = false;
    qint32 ShowDataDblClick = 0;  // 1: a document opens on double-click; 0: on a single click
    bool ShowEachPrintSheet = false;
    bool OpenDlg = false;
    bool SaveDlg = false;
    bool OpenDlgStyle = false;
    bool SaveDlgStyle = false;
    bool SubSystemUseDefStyle = false;

    bool operator==(const AppOptions &) const = default;
};

// Integer flags, -1 (on) or 0, of what the review-data import takes over.
struct ImportSelection final
{
    std::array<qint16, 19> Kihondat{};  // only 0 to 17 are stored; 18 starts at 0 in every run
    std::array<qint16, 12> Sinseidat{};
    std::array<qint16, 7> Eigyodat{};
    std::array<qint16, 22> JVDtdat{};
    std::array<qint16, 8> Keisindat{};
    std::array<qint16, 4> Henkodat{};
    std::array<qint16, 21> Meibodat{};
    std::array<qint16, 2> Taxdat{};
    qint16 meibosel = 0;  // non-zero: the roster comes from the staff list; 0: from the technical-staff list

    bool operator==(const ImportSelection &) const = default;
};

// The sister review product's calculation options; never written.
struct ReviewSettings final
{
    std::array<qint32, 2> Fraction{};  // 0 round up, 1 truncate, 2 round half up
    qint32 KankoCalc = 0;
    qint32 SaleFlg = 0;
    qint32 SoshihonFlg = 0;
    qint32 KansanCalc = 0;

    bool operator==(const ReviewSettings &) const = default;
};

extern AppOptions gtOptions;
extern ImportSelection gtImportSelection;
extern QString gstrSpreadFolder;
extern ReviewSettings gtReviewSettings;
extern qint32 glngReviewCalcWay;

// The first data folder: "Korvanデータ" in the user's documents (made when missing), else the
// documents folder itself.
QString DataPathDefault();

// Fills gtOptions, gstrSpreadFolder and gtImportSelection. The agent information is loaded
// by the start-up right after this (LoadAgentInfo lives with the shell).
void LoadSettings();
// Writes the same values back; called once at the program's end.
void SaveSettings();
// Fills gtReviewSettings and glngReviewCalcWay from the full edition of the review product,
// or from its light edition when the full one has no "SoshihonFlg".
void LoadReviewCalcOptions();
// Kind 0: the first existing install folder of an older version, else "". Other kinds: "".
QString FindOldInstallFolder(qint32 kind);

// The recent lists ("RecentFile", "RecentStyle"): the values "1" to "4", newest first, an
// empty text where there is none.
inline constexpr int kRecentCount = 4;
QStringList LoadRecentList(const QString &section);
void SaveRecentList(const QString &section, const QStringList &entries);
