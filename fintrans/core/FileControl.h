#pragma once

// "fintrans.FileControl": the class through which hosts reach the converter library. An
// instance holds nothing of the data: every member works on the library-wide review data set
// that all instances share. Each member catches everything at its boundary and answers with
// its result; while the host asked for quiet, no message box is shown and the texts are kept
// for messages(). Members may be called from any thread: they run one after another
// (LibraryCall), each as it would run alone. The statement database (SetZaimuDB_N) is the
// library's for the thread that handed it in.

#include <fintransfilecontrol.h>
#include <systemerror.h>

#include <QObject>

#include <atomic>
#include <mutex>

class QByteArray;

namespace fintrans {

// Reads the bytes of a review file of version 7.0 to 10.1 into the library's data set as the
// conversion reads a file of that version: detection, a fresh data set, the version's reader
// and its fixups. False when the bytes are no such file or do not read whole. Versions 1 to
// 6.0 go through the version converter, which reads files only, and give false here.
bool readReviewBytes(const QByteArray &bytes);

class FileControl final : public com::FintransFileControl
{
public:
    FileControl();
    ~FileControl() override;

    QString progId() const override;

    void SetZaimuDB_N(QObject *db) override;
    bool UpdateAcPeriod(const QString &KorvanFile, const QString &sNewFile = QString()) override;
    bool IsLeapYear(qint32 nYear) override;
    bool ConvertFromKyokaToKeisin(const QString &KyokaFile, const QString &KeisinFile) override;
    bool ExecUpSystem(const QString &KorvanFile) override;
    bool ConverMirelToKorvan(const QString &KorvanFile, const QString &CustFile, QObject *&workspace, QObject *&db,
                             qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType) override;
    bool ConverMirelToKorvanEx(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                               QObject *&dbKeisin, QObject *&dbKihon, QObject *&dbKessan, QObject *&dbKyoka,
                               qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType, bool bGetHendoData,
                               bool bQuenOnly) override;
    bool ConverClicksToKorvan(const QString &KorvanFile, const QString &CustFile, QObject *&workspace, QObject *&db,
                              qint32 ClicksCorpCode, const QString &sZaimuFile1, const QString &sZaimuFile2,
                              const QString &sZaimuFile3) override;
    bool ConverClicksToKorvanEx(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                QObject *&db, qint32 ClicksCorpCode, const QString &sZaimuFile1,
                                const QString &sZaimuFile2, const QString &sZaimuFile3, const QString &sZaimuFile4,
                                const QString &sZaimuFile5) override;
    bool ConverSSToKorvan(const QString &KorvanFile, const QString &CustFile, const QString &SSRootPath,
                          const QString &SSCorpCode, const QString &LogFileName) override;
    qint32 GetFileVersion(const QString &KorvanFile) override;
    bool CreateNewFile(const QString &sNewFile) override;
    bool CreateNewFileEx(const QString &sNewFile, qint32 PrefCode, qint32 ZaimuType0, qint32 ZaimuType1,
                         qint32 ZaimuType2, qint32 ZaimuType3, qint32 ZaimuType4) override;
    bool DataConvert(const QString &KorvanFile, const QString &sNewFile) override;
    bool LoadFile(const QString &KorvanFile) override;
    bool DataOutputFromCustomerToFile(const QString &KorvanFile, const QString &CustFile) override;
    bool DataImportFromFileToCustomer(const QString &KorvanFile, const QString &CustFile) override;
    bool DataImportFromFileToCustomerEX(const QString &KorvanFile, const QString &CustFile) override;
    bool MakeTZRExportData(const QString &sFilePath) override;
    bool ConverJDLToKorvan(const QString &KorvanFile, const QString &CustFile, qint32 nZaihyoOption,
                           qint32 nCorpType, const QString &TargetPath) override;

    void setQuiet(bool quiet) override { m_quiet = quiet; }
    bool quiet() const override { return m_quiet; }
    QStringList messages() const override;

    // Instances alive in this process (what DllCanUnloadNow asks).
    static int liveObjects();

private:
    // Runs a member's body as one library call; `file` is the file the member works on, which
    // a memory failure names as read or (`work`) written.
    template<typename R, typename F>
    R guarded(R failed, const QString &file, F &&body, util::FileWork work = util::FileWork::Reading);

    std::atomic<bool> m_quiet{false};
    // What the last member said: written at the end of a member, read by messages() without
    // waiting for the library.
    mutable std::mutex m_messagesMutex;
    QStringList m_messages;
};

// The statement database of the running member: the last one handed in with SetZaimuDB_N, to
// any object, in the calling thread (each host thread has its own).
QObject *zaimuDatabase();
void setZaimuDatabase(QObject *db);

// The check run of the export hand-over (RunDataChecks) belongs to the statement checks, which
// build on this core; the shared library installs it. Without one the data counts as not
// checked.
using DataCheckRunner = bool (*)();
void setDataCheckRunner(DataCheckRunner runner);

// The converter class that versions 1 to 6.0 go through first.
inline constexpr char kVermove4ProgId[] = "vermove4.FileControl";

// The outside export program MakeTZRExportData hands a checked copy to.
inline constexpr char kTzrExportProgId[] = "tzrexp.start";

// The folder of the export copy: the system's temporary folder, else the library's own;
// ends in a separator.
QString GetTempFolder();

} // namespace fintrans
