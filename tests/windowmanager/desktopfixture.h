#pragma once

// The program's documents on the tests' own desktop: the fixture skips where the desktop's
// programs are missing and fails where the desktop did not start, installs the program's entry rules and gives the roster three staff; a
// test's own set-up then waits until the window manager gives the main window the keys.

#include "clerk.h"

#include <entryrules.h>
#include <mdlZipCode.h>

#include "shellfixture.h"

#include <sqlitefixture.h>

#include <QTest>

#include <gtest/gtest.h>

namespace {

class DesktopDocumentsFixture : public DocumentsFixture
{
protected:
    void SetUp() override
    {
        desktop::requireDesktop();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_started = true;
        installEntryRules();
        DocumentsFixture::SetUp();
        m_state.state().gtStaff.resize(3);
        ResetStaffOrder(m_state.state());
    }
    void TearDown() override
    {
        mdlZipCode::setLookupDataFolder(QString());
        if (m_started)
            DocumentsFixture::TearDown();
    }

    // Whether the fixture's set-up began (the desktop is there), and whether it went through, so
    // that the test's own may go on.
    bool began() const { return m_started; }
    bool started() const { return m_started && !IsSkipped() && !HasFatalFailure(); }

    // The municipality table the pickers of municipality codes open on, in a folder of its own.
    void useMunicipalityTable(const QString &folder)
    {
        const QString lookups = testsupport::freshFolder(folder);
        ASSERT_TRUE(testsupport::makeSqliteFile(lookups + QStringLiteral("/Citycode.dat"),
                                                {QStringLiteral("CREATE TABLE tCitycode (Code TEXT, Address TEXT, Other1 TEXT)"),
                                                 QStringLiteral("INSERT INTO tCitycode VALUES ('13101', '東京都千代田区', '')")}));
        mdlZipCode::setLookupDataFolder(lookups);
    }

    void waitForTheKeys()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return ::hasTheKeys(m_main.get()); }, desktop::patience()))
            << "the window manager gave the main window no keys";
    }

private:
    bool m_started = false;
};

} // namespace
