#pragma once

#include <applicationstate.h>
#include <documentwindow.h>
#include <msgbox.h>
#include <recordreset.h>

#include <gtest/gtest.h>

// A document window test on a state of its own: empty records, nothing changed, boxes answered
// by the test's script, the shell's default hooks.
class DocumentWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDocumentData();
        appState().gbDataChanged = false;
        msgbox::scriptAnswers({});
        documentShell() = DocumentShell();
    }
    void TearDown() override
    {
        msgbox::resetScript();
        documentShell() = DocumentShell();
    }

    ScopedApplicationState m_scoped;
};
