/*
 * Gives the check tests a common start: a fixture with its own review data set, twelve check
 * switches turned on and a new CDataCheck, and a flat value type for what that check logs.
 * findingsOf copies the log in its own order, so one comparison of lists covers text, order and
 * count.
 */
#pragma once

#include "CDataCheck.h"
#include "mdlGetRegPalamKs.h"

#include <reviewdata.h>
#include <variant.h>

#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

struct Finding
{
    QString text;
    qint32 level = 0;
    qint32 viewForm = 0;
    qint32 category1 = 0;
    qint32 kubun = 0;
    bool operator==(const Finding &) const = default;
};

inline void PrintTo(const Finding &f, std::ostream *os)
{
    *os << "{" << f.text.toStdString() << ", level " << f.level << ", form " << f.viewForm << ", item "
        << f.category1 << ", kubun " << f.kubun << "}";
}

// YearFlg and Category2 are not copied, so a test that cares about them has to read the log
// entries themselves.
inline QList<Finding> findingsOf(const fintrans::CDataCheck &check)
{
    QList<Finding> found;
    for (const fintrans::CDataCheckLog *log : check.ErrLogs().items())
        found.append({log->ErrLog1, log->Level, log->ViewForm, log->Category1, log->Kubun});
    return found;
}

inline QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A fresh review data set and check switches for every test.
class CheckTest : public ::testing::Test
{
protected:
    CheckTest()
    {
        fintrans::gtKsOptions = allOn();
    }
    static fintrans::KsOptions allOn()
    {
        fintrans::KsOptions options;
        options.SiChk = options.RiChk = options.MiChk = options.GenChk = options.KenChk = true;
        options.KojidakaChk = options.JikoChk = options.HikiChk = options.KoteiChk = true;
        options.FusaiChk = options.ZaimuChk = options.BunsekiChk = true;
        return options;
    }

    // Must stay declared before data, which is bound to this object's set while the members are
    // initialized in order.
    fintrans::ReviewDataOverride fresh;
    fintrans::ReviewDataSet &data = fresh.data();
    fintrans::CDataCheck check;
};
