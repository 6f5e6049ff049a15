/*
 * Gives each import test a known starting state and a record of the dialogs it was shown. SetUp
 * resets the global tables and installs the dialog scripts; the test sets the answer members and
 * runs the import, then compares the counters and the offered texts. TearDown puts the global
 * dialogs and the import state back.
 */
#pragma once

// A fresh review data set prepared as the JDL frame prepares the base period, empty import
// tables, and the three allocation dialogs replaced by scripts that count how often they were
// shown.

#include <furiwakeinputs.h>
#include <mdlConvertJDLToZaimu.h>
#include <reviewdata.h>
#include <reviewreset.h>

#include <msgbox.h>

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to be in the namespace of
// QString, which a Qt build may have renamed.
QT_BEGIN_NAMESPACE
// Failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace jdltest {

inline QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class JdlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace fintrans;
        msgbox::scriptAnswers({});
        InitReviewDataSet();
        ReviewDataSet &d = reviewData();
        d.glngZaimuLayoutType.fill(0);
        // Must follow the fill, which would set it back to 0.
        d.glngZaimuLayoutType[0] = 1;
        InitHojinZaimu_N(0);
        ClearWorkStatements();
        ClearBSPLDetails();
        ClearCostDetails();
        InitPLDetails();
        InitDetailNames();
        SizePLDetailTables();
        InitSgaAllocation();
        jdlState() = JdlImportState();

        JdlDialogs &dialogs = jdlDialogs();
        // The scripts read the fixture's members when a dialog is shown, so a test can still set
        // its answers after SetUp has run.
        dialogs.uriage = [this](UriageFuriwakeInput &dialog) {
            ++salesShown;
            salesOffered = dialog.lblUriage;
            if (salesCancel)
                dialog.closeBox();
            else
                dialog.txtKoji = salesAnswer;
        };
        dialogs.kengyo = [this](KengyoFuriwakeInput &dialog) {
            ++kengyoShown;
            // Without a script the dialog is only counted and left as it came.
            if (kengyoScript)
                kengyoScript(dialog);
        };
        dialogs.kurinobe = [this](KurinobeFuriwakeInput &dialog) {
            ++kurinobeShown;
            // One text is added per showing, so the list also keeps the order in which accounts
            // were offered.
            kurinobeOffered.append(dialog.lblFuriwake);
            dialog.lstDest = kurinobeAnswer;
        };
    }
    void TearDown() override
    {
        msgbox::resetScript();
        // The scripts hold a pointer to this fixture, which is destroyed after TearDown, so they
        // must be replaced here.
        fintrans::jdlDialogs() = fintrans::modalJdlDialogs();
        fintrans::jdlState() = fintrans::JdlImportState();
    }

    static fintrans::ReviewDataSet &d() { return fintrans::reviewData(); }
    // bs and pl fill the import tables directly, so a test can start from single entries without a
    // workbook.
    static void bs(int entry, const char *name, const char *amount)
    {
        fintrans::jdlState().mtJDLBS.Name[std::size_t(entry)] = u(name);
        fintrans::jdlState().mtJDLBS.Amount[std::size_t(entry)] = u(amount);
    }
    static void pl(int entry, const char *name, const char *amount)
    {
        fintrans::jdlState().mtJDLPL.Name[std::size_t(entry)] = u(name);
        fintrans::jdlState().mtJDLPL.Amount[std::size_t(entry)] = u(amount);
    }
    // The split dialog's answer as a user gives it: the construction part of each row typed
    // and confirmed, then OK.
    static void typeConstruction(fintrans::KengyoFuriwakeInput &dialog, const QList<QPair<int, QString>> &rows)
    {
        // Change passes the typed text and Validate confirms it, so each row needs both calls in
        // this order before the next.
        for (const auto &[row, amount] : rows) {
            dialog.txtKin_Change(row, amount);
            dialog.txtKin_Validate(row);
        }
    }

    // As a member it is built before SetUp and outlives TearDown, so it spans both.
    fintrans::ReviewDataOverride fresh;
    QString salesAnswer;
    bool salesCancel = false;
    int salesShown = 0;
    QString salesOffered;
    std::function<void(fintrans::KengyoFuriwakeInput &)> kengyoScript;
    int kengyoShown = 0;
    int kurinobeAnswer = 0;
    int kurinobeShown = 0;
    QStringList kurinobeOffered;
};

} // namespace jdltest
