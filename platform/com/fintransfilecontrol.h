#pragma once

// The interface of "fintrans.FileControl", the converter library's one class: bringing a
// review data file of any version to the current one, reading it, creating new ones, and the
// conversions from other products. Members keep the names and argument order hosts call them
// by; every one returns its result and lets no error out.

#include "comobject.h"

#include <QString>
#include <QStringList>

class QObject;

namespace com {

class FintransFileControl : public Object
{
public:
    static constexpr const char *interfaceId = "fintrans._FileControl";

    // The database and workspace objects of the source converters are the host's; the library
    // keeps the references it is given and never deletes them.
    virtual void SetZaimuDB_N(QObject *db) = 0;
    virtual bool UpdateAcPeriod(const QString &KorvanFile, const QString &sNewFile = QString()) = 0;
    virtual bool IsLeapYear(qint32 nYear) = 0;
    virtual bool ConvertFromKyokaToKeisin(const QString &KyokaFile, const QString &KeisinFile) = 0;
    virtual bool ExecUpSystem(const QString &KorvanFile) = 0;
    virtual bool ConverMirelToKorvan(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                     QObject *&db, qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType) = 0;
    virtual bool ConverMirelToKorvanEx(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                       QObject *&dbKeisin, QObject *&dbKihon, QObject *&dbKessan, QObject *&dbKyoka,
                                       qint32 nCorpCode, qint32 nZaihyoOption, qint32 nCorpType, bool bGetHendoData,
                                       bool bQuenOnly) = 0;
    virtual bool ConverClicksToKorvan(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                      QObject *&db, qint32 ClicksCorpCode, const QString &sZaimuFile1,
                                      const QString &sZaimuFile2, const QString &sZaimuFile3) = 0;
    virtual bool ConverClicksToKorvanEx(const QString &KorvanFile, const QString &CustFile, QObject *&workspace,
                                        QObject *&db, qint32 ClicksCorpCode, const QString &sZaimuFile1,
                                        const QString &sZaimuFile2, const QString &sZaimuFile3,
                                        const QString &sZaimuFile4, const QString &sZaimuFile5) = 0;
    virtual bool ConverSSToKorvan(const QString &KorvanFile, const QString &CustFile, const QString &SSRootPath,
                                  const QString &SSCorpCode, const QString &LogFileName) = 0;
    // The version code 1-19 of a review data file; 0 for anything else. Never shows a message.
    virtual qint32 GetFileVersion(const QString &KorvanFile) = 0;
    virtual bool CreateNewFile(const QString &sNewFile) = 0;
    virtual bool CreateNewFileEx(const QString &sNewFile, qint32 PrefCode, qint32 ZaimuType0, qint32 ZaimuType1,
                                 qint32 ZaimuType2, qint32 ZaimuType3, qint32 ZaimuType4) = 0;
    // Reads KorvanFile of any version and writes it to sNewFile as version 10.1; KorvanFile is
    // never written.
    virtual bool DataConvert(const QString &KorvanFile, const QString &sNewFile) = 0;
    virtual bool LoadFile(const QString &KorvanFile) = 0;
    virtual bool DataOutputFromCustomerToFile(const QString &KorvanFile, const QString &CustFile) = 0;
    virtual bool DataImportFromFileToCustomer(const QString &KorvanFile, const QString &CustFile) = 0;
    virtual bool DataImportFromFileToCustomerEX(const QString &KorvanFile, const QString &CustFile) = 0;
    virtual bool MakeTZRExportData(const QString &sFilePath) = 0;
    virtual bool ConverJDLToKorvan(const QString &KorvanFile, const QString &CustFile, qint32 nZaihyoOption,
                                   qint32 nCorpType, const QString &TargetPath) = 0;

    // While quiet, no message box is shown; the texts are kept in messages() instead.
    virtual void setQuiet(bool quiet) = 0;
    virtual bool quiet() const = 0;
    // The messages of the last member call, whether shown or held back.
    virtual QStringList messages() const = 0;
};

} // namespace com
