#pragma once

// A fresh application for each binding test, with the program-wide values the binding reads
// besides the records (options, agent, sheets, special-input sheet, permit-date pages) put back
// afterwards.

#include <MdlRegistory.h>
#include <agentinfo.h>
#include <applicationstate.h>
#include <mdlGetData.h>
#include <permitdates.h>
#include <sheets.h>
#include <spreadcells.h>

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts, not their UTF-16 units.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

class BindingTest : public ::testing::Test
{
protected:
    ~BindingTest() override
    {
        gtOptions = m_options;
        gtAgentInfo = m_agent;
        design::gobjDesignSheets().Clear();
        gstrCurrentSheet().clear();
        gtLicenceGroups().clear();
        gtSpreadOptions() = SpreadOptions{};
        gstrSpreadCells().reset(0, 0);
    }

    ApplicationState &app() { return m_scope.state(); }

    // A data box (caller kind 2) and a digit-box grid (caller kind 4) as the renderer asks.
    static QString box(int group, int number, int startRow = 1, int pageRows = 0, int page = 1, bool zero = false,
                       int mainShNo = 0)
    {
        return mdlGetData::GetPrintData(1, mdlGetData::kCallerDataBox, group, number, QString(), startRow, pageRows,
                                        zero, page, mainShNo);
    }
    static QString grid(int group, int number, int startRow = 1, int pageRows = 0, int page = 1, bool zero = false)
    {
        return mdlGetData::GetPrintData(1, mdlGetData::kCallerDigitGrid, group, number, QString(), startRow, pageRows,
                                        zero, page, 1);
    }
    static bool check(int group, int number, int startRow = 1, int pageRows = 1, int page = 1, int mainShNo = 0)
    {
        const quint8 result = mdlGetData::GetCheckData(group, number, startRow, pageRows, page, mainShNo);
        EXPECT_TRUE(result == 0 || result == 255) << "group " << group << " number " << number;
        return result == 255;
    }

    // Makes `name` the current sheet, with the given MainShNo and one design page.
    static design::CDesignSheet *currentSheet(const QString &name, int mainShNo)
    {
        design::CDesignSheet *sheet = design::gobjDesignSheets().Add(std::nullopt, 0, name, name);
        sheet->MainShNo = mainShNo;
        gstrCurrentSheet() = name;
        return sheet;
    }

private:
    ScopedApplicationState m_scope;
    AppOptions m_options = gtOptions;
    AgentInfo m_agent = gtAgentInfo;
};

// One expected text of a data reference.
struct TextCase final
{
    int group;
    int number;
    const char *expected;
    int startRow = 1;
    int pageRows = 0;
    int page = 1;
    bool zero = false;
};

inline void expectTexts(std::initializer_list<TextCase> cases, bool dataBox = true)
{
    for (const TextCase &c : cases) {
        const QString text = mdlGetData::GetPrintData(1, dataBox ? 2 : 4, c.group, c.number, QString(), c.startRow,
                                                      c.pageRows, c.zero, c.page, dataBox ? 0 : 1);
        EXPECT_EQ(text, QString::fromUtf8(c.expected))
            << "group " << c.group << " number " << c.number << " row " << c.startRow << " page " << c.page
            << (c.zero ? " zero" : "") << (dataBox ? " box" : " grid");
    }
}
