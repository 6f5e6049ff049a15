/*
 * Checks what the company dialogs do when they are dismissed with or without unsaved changes. The
 * fixture resets the document data, seeds a small company and keeps a copy of the whole state; an
 * edit counts as stored once the live state differs from that copy. One test hands a table of
 * windows to discardprobe::check, each with its own way to open, change, read back and look for
 * storage. The other two send real keys to a grid cell whose editor is open. Message boxes are
 * scripted, so the list of shown messages tells whether a question was asked.
 */
#include <applicationstate.h>
#include <discardguard.h>
#include <discardprobe.h>
#include <enterkey.h>
#include <frmKihon.h>
#include <frmKihonKyokaInfo.h>
#include <kihonsubdialogs.h>
#include <ministernamesdialog.h>
#include <modalrun.h>
#include <msgbox.h>
#include <recordreset.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class DocumentsDiscard : public ::testing::Test
{
protected:
    // The seed values and the cleared flag must be in place before the copy is taken. Copied any
    // earlier, m_before would differ from the live state and companyStored() would be true before
    // a test had done anything.
    void SetUp() override
    {
        ResetDocumentData();
        CompanyInfo &company = m_scoped.state().gtCompanyInfo;
        company.Names[0] = QStringLiteral("株式会社山田組");
        company.LicenceNo[0] = QStringLiteral("01");
        // The case that types 様 expects 北海道知事様, so this text and that expectation have to change
        // together.
        company.HeadName = QStringLiteral("北海道知事");
        m_scoped.state().gbDataChanged = false;
        m_before = m_scoped.state();
        msgbox::scriptAnswers({});
        widgets::guardDiscards();
    }
    void TearDown() override
    {
        // The runner set by the first test captures one of its locals by reference, so it is
        // emptied here, before anything can call it after the test body has ended.
        documents::setModalRunner({});
        msgbox::resetScript();
    }
    // Whether anything the company dialogs edit differs from what the test began with.
    bool companyStored() const
    {
        // gbDataChanged counts on its own: a dialog that writes back equal values but raises the
        // flag is reported as having stored something.
        const ApplicationState &s = appState();
        return s.gtCompanyInfo != m_before.gtCompanyInfo || s.gtLicensedTrades != m_before.gtLicensedTrades
               || s.gtRegisteredAddress != m_before.gtRegisteredAddress || s.gtCompanyExtra != m_before.gtCompanyExtra
               || s.gbDataChanged;
    }
    // Appends rather than replaces. end(false) moves the cursor behind the last character and
    // drops a selection, which the typed text would otherwise overwrite: 北海道知事 and a typed 様 give
    // 北海道知事様.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->end(false);
        discardprobe::type(box, text);
    }
    // Returns the pointer it was given, so a case can create and prepare its dialog in one
    // expression. Ownership stays with the caller; the cell tests pass a dialog that lives on the
    // stack.
    static frmKihonKyokaInfo *openLicence(frmKihonKyokaInfo *dialog)
    {
        dialog->EditAccess(true);
        dialog->ShowData();
        return dialog;
    }

    ScopedApplicationState m_scoped;
    ApplicationState m_before;
};

} // namespace

// キャンセル, Esc and the close box of the windows that edit the company, with nothing changed and
// with a change answered いいえ or はい.
TEST_F(DocumentsDiscard, AskedOnlyWithChangesAndKeepWorkingKeepsThem)
{
    // The licence dialog opened from 会社情報 gives its OK a new authority code; `peek`, when
    // set, only reads the code that 会社情報 would hand it.
    QString *peek = nullptr;
    // Takes the place of the modal loop, in one of two modes. With `peek` null it changes the code
    // to 13 and accepts; with `peek` set it copies the code out and rejects, so that looking does
    // not count as another edit. Any other dialog is rejected.
    documents::setModalRunner([&peek](QDialog &d) {
        auto *licence = qobject_cast<frmKihonKyokaInfo *>(&d);
        if (!licence)
            return int(QDialog::Rejected);
        if (peek) {
            *peek = licence->txtKihon[22]->text();
            return int(QDialog::Rejected);
        }
        licence->txtKihon[22]->setText(QStringLiteral("13"));
        licence->cmdOK_Click();
        return int(QDialog::Accepted);
    });
    // The address case edits this local record instead of the application state, so its stored
    // check compares with a default address. Both locals are captured by reference and have to
    // outlive the loop over the cases.
    RegisteredAddress registered;
    const CompanyInfo company;
    const QString names = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                              .filePath(QStringLiteral("discard-minister.txt"));
    // Each entry holds a label, the opener, the change, a check that the window still shows the
    // change, and a check that it was stored. The last two are separate because keeping on working
    // must leave the edit visible without storing it.
    const discardprobe::WindowCase cases[] = {
        {"会社情報, an e-mail typed",
         [] { return new frmKihon; },
         [](QDialog &d) { typeInto(static_cast<frmKihon &>(d).txtKihon[37], QStringLiteral("a@b.jp")); },
         [](QDialog &d) { return static_cast<frmKihon &>(d).txtKihon[37]->text() == QStringLiteral("a@b.jp"); },
         [this] { return companyStored(); }},
        {"会社情報, the licence changed in its dialog",
         [] { return new frmKihon; },
         [](QDialog &d) { static_cast<frmKihon &>(d).cmdShowKyokaInfoDlg_Click(); },
         [&peek](QDialog &d) {
             QString code;
             // Set only for the length of this one click. Cleared right after it, the pointer
             // cannot outlive `code`, and the next click edits again.
             peek = &code;
             static_cast<frmKihon &>(d).cmdShowKyokaInfoDlg_Click();
             peek = nullptr;
             return code == QStringLiteral("13");
         },
         [this] { return companyStored(); }},
        {"申請先・許可業種, a name typed",
         [] { return openLicence(new frmKihonKyokaInfo); },
         [](QDialog &d) { typeInto(static_cast<frmKihonKyokaInfo &>(d).txtKihon[7], QStringLiteral("様")); },
         [](QDialog &d) {
             return static_cast<frmKihonKyokaInfo &>(d).txtKihon[7]->text() == QStringLiteral("北海道知事様");
         },
         [this] { return companyStored(); }},
        {"申請先・許可業種, a licence date entered",
         [] { return openLicence(new frmKihonKyokaInfo); },
         [](QDialog &d) {
             widgets::SpreadGrid *grid = static_cast<frmKihonKyokaInfo &>(d).ssGyoshu[0];
             // The cell rewrites its entry: h21/5/6 goes in and 平成21年05月06日 is read back, so
             // comparing with the typed text would fail.
             grid->item(2, 1)->setText(QStringLiteral("h21/5/6"));
             grid->setFocus();
         },
         [](QDialog &d) {
             return static_cast<frmKihonKyokaInfo &>(d).ssGyoshu[0]->text(2, 1) == QStringLiteral("平成21年05月06日");
         },
         [this] { return companyStored(); }},
        {"登記上の所在地, an address typed",
         [&registered, &company] {
             auto *dialog = new frmCustomerRegisteredAddress(registered, company);
             dialog->EditLock(false);
             return dialog;
         },
         [](QDialog &d) { typeInto(static_cast<frmCustomerRegisteredAddress &>(d).txtAddress[1], QStringLiteral("2階")); },
         [](QDialog &d) {
             return static_cast<frmCustomerRegisteredAddress &>(d).txtAddress[1]->text() == QStringLiteral("2階");
         },
         [&registered] { return registered != RegisteredAddress(); }},
        {"局長・知事名, a name entered",
         [&names] { return new MinisterNamesDialog(nullptr, names); },
         [](QDialog &d) {
             auto &table = static_cast<MinisterNamesDialog &>(d);
             table.grid()->item(0, MinisterNamesDialog::ColName)->setText(QStringLiteral("山田一郎"));
             table.grid()->setFocus();
         },
         [](QDialog &d) {
             return static_cast<MinisterNamesDialog &>(d).grid()->item(0, MinisterNamesDialog::ColName)->text()
                    == QStringLiteral("山田一郎");
         },
         [&names] { return QFile::exists(names); }},
    };
    for (const discardprobe::WindowCase &c : cases)
        discardprobe::check(c);
}

// Esc in a licence date's open editor ends that entry alone: the cell keeps its date, the
// dialog stays and nothing is asked; the next Esc closes the unchanged dialog.
TEST_F(DocumentsDiscard, EscInAnOpenCellEndsOnlyThatEntry)
{
    widgets::guardEnterKeys();
    // Set after SetUp() took its copy, so companyStored() would be true from here on; this test
    // looks at the cell's text instead.
    m_scoped.state().gtLicensedTrades.Dates[1] = QStringLiteral("平成20年04月01日");
    frmKihonKyokaInfo dialog;
    openLicence(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    widgets::SpreadGrid *grid = dialog.ssGyoshu[0];
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    // The keys below must reach the cell's editor, which is a child of the viewport. If F2 had
    // opened none, the focused widget would be something else and the test would prove nothing.
    ASSERT_TRUE(editor && grid->viewport()->isAncestorOf(editor));
    QTest::keyClicks(editor, QStringLiteral("R7"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->text(1, 1), QStringLiteral("平成20年04月01日"));
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
    // No editor is open now, so this Esc is meant for the dialog.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

// The close box with a cell's entry still open: what its editor holds is a change too.
TEST_F(DocumentsDiscard, AnOpenCellEntryIsAChange)
{
    frmKihonKyokaInfo dialog;
    openLicence(&dialog);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    widgets::SpreadGrid *grid = dialog.ssGyoshu[0];
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("R7.4.1"));
    // いいえ means keep working: the dialog stays open and the unfinished R7.4.1 stays in its editor,
    // neither committed to the cell nor lost.
    msgbox::scriptAnswers({msgbox::vbNo});
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(msgbox::shownMessages().size(), 1);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_FALSE(companyStored());
}
