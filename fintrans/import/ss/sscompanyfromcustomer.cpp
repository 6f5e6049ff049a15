// The company data of the analysis application and the addressee of the review application,
// from the customer's company information: the SS ledgers do not carry them in this form.

#include "mdlConvertSSToKs.h"

#include "mdlConvertSSCommon.h"
#include "ssheiseidates.h"

#include <reviewdata.h>
#include <resstrings.h>

#include <conversion.h>
#include <ministernames.h>
#include <sjis.h>

namespace fintrans::mdlConvertSSToKs {

namespace {

struct Bureau final
{
    qint32 kind;           // 1 regional development bureau, 2 Hokkaido bureau, 0 none
    const char *region;
    int officeholderKey;   // key of the bureau chief in the officeholder table
};

// The bureau that answers for a minister's licence, by the prefecture of the main office.
Bureau bureauOf(int prefecture)
{
    if (prefecture == 1)
        return {2, "", 1};
    if (prefecture <= 7)
        return {1, "東北", 2};
    if (prefecture <= 14 || prefecture == 19 || prefecture == 20)
        return {1, "関東", 3};
    if (prefecture <= 17)
        return {1, "北陸", 4};
    if (prefecture == 18 || (prefecture >= 25 && prefecture <= 30))
        return {1, "近畿", 6};
    if (prefecture <= 24)
        return {1, "中部", 5};
    if (prefecture <= 35)
        return {1, "中国", 7};
    if (prefecture <= 39)
        return {1, "四国", 8};
    if (prefecture <= 46)
        return {1, "九州", 9};
    // 沖縄県: the Okinawa office is no regional development bureau.
    return {0, "", 10};
}

} // namespace

qint32 PrefectureNo(const QString &name)
{
    for (int code = 1; code <= 47; ++code) {
        if (resString(23200 + code) == name)
            return code;
    }
    return 0;
}

bool SetCompanyFromCustomer()
{
    ReviewDataSet &d = reviewData();
    const CompanyInfo &info = d.gtCompanyInfo;
    BunsekiApplication &a = d.gtBunsekiApplication[0];
    KeisinHeadRecord &head = d.gtKeisinApplicationHeader[0].Head;

    a.Readings[0] = sjis::toWide(info.Kana[0]);
    a.TradeName = mdlConvertSSCommon::AbbreviateCorpStatus(info.Names[0]);
    a.Readings[1] = sjis::toWide(info.RepKana[0]);
    a.CompanyText = info.RepName[0];
    // A city code that does not fit leaves the one held.
    if (const double city = vb::Val(info.Kana[1].trimmed()); city >= -2147483648.0 && city <= 2147483647.0)
        a.MunicipalityCode = qint32(city);
    a.Address = info.Address[0] + info.Address[1] + info.Address[2];

    head.MainOfficeAddress = info.Names[1];

    a.Zip = {info.Zip.Upper, info.Zip.Lower};
    a.Phone = info.Phone;

    a.PreviousApplication(0, 0) = info.LicenceNo[0];
    const bool general = info.LicenceKind[0] != 0;
    const bool special = info.LicenceKind[1] != 0;
    a.PreviousLicenceKind[0] = general && special ? 3 : special ? 2 : general ? 1 : 0;
    a.PreviousApplication(0, 1) = info.LicenceNo[1];
    a.PreviousLicenceNumber[0] = info.LicenceNumber;

    // The licence date is held as the SS ledgers hold dates (Heisei-continued era years).
    const ssdates::StoredDate licensed = ssdates::storedDateOf(info.LicenceDate);
    if (licensed.year != 0 && licensed.year <= 255) {
        BunsekiKikan &k = d.gtBunsekiKikan[0];
        k.Field2[0] = quint8(licensed.year);
        k.Field2[2] = quint8(licensed.month);
        k.Field2[4] = quint8(licensed.day);
    }

    const QString authority = info.LicenceNo[0];
    const int prefecture = PrefectureNo(info.Address[0]);
    const bool located = prefecture >= 1 && prefecture <= 47;
    const double authorityValue = vb::Val(authority.trimmed());
    head.Field3 = {};
    if (!authority.isEmpty() && authorityValue == 0 && located) {
        const Bureau bureau = bureauOf(prefecture);
        head.Field2 = bureau.kind;
        head.Field3[0] = QString::fromUtf8(bureau.region);
        head.Field3[2] = ministernames::ministerName(bureau.officeholderKey);
    } else if (!authority.isEmpty() && authorityValue > 0 && located) {
        // The governor of the main office's prefecture, whatever prefecture the code names.
        head.Field2 = 3;
        head.Field3[1] = resString(23200 + prefecture);
        head.Field3[2] = ministernames::ministerName(ministernames::kFirstGovernor - 1 + prefecture);
    } else {
        head.Field2 = 0;
    }
    return true;
}

} // namespace fintrans::mdlConvertSSToKs
