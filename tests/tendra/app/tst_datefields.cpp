// Every date field of every document window and of every dialog the build finds, as the windows
// declare their date boxes and date cells (dateentry.h): a double-click on it opens the date
// dialog with the era list at the field's date; a date chosen there goes into the field in the
// field's form; キャンセル leaves the field as it was. In 職員名簿（単票入力） a double-click only
// chose a word, while its note promised the dialog.

#include "dialogopeners.h"
#include "entrywalk.h"
#include "shellfixture.h"

#include <documentlink.h>
#include <rosterlink.h>

#include <dateentry.h>
#include <enterprobe.h>
#include <era.h>
#include <frmInputDate.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// One date field: a box, or the first cell of a date column that takes entries.
struct DateField
{
    QString where;
    QLineEdit *box = nullptr;
    QTableWidget *grid = nullptr;
    QModelIndex cell;
    DateForm form = DateForm::EraName;

    QString text() const { return box ? box->text() : cell.data(Qt::EditRole).toString(); }
    void setText(const QString &text) const
    {
        if (box)
            box->setText(text);
        else
            grid->model()->setData(cell, text, Qt::EditRole);
    }
    void doubleClick() const
    {
        if (box) {
            QTest::mouseDClick(box, Qt::LeftButton, {}, box->rect().center());
            return;
        }
        grid->scrollTo(cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    }
};

QList<DateField> dateFieldsOf(QWidget *window, const QString &title)
{
    QList<DateField> fields;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (const std::optional<DateForm> form = datePickerForm(box); form && !box->isReadOnly())
            fields.append({title + QLatin1Char(' ') + box->objectName(), box, nullptr, {}, *form});
    }
    for (QTableWidget *grid : window->findChildren<QTableWidget *>()) {
        const QAbstractItemModel *model = grid->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const std::optional<DateForm> form = datePickerForm(grid, column);
            if (!form)
                continue;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex cell = model->index(row, column);
                if (!enterprobe::takesInput(grid, cell))
                    continue;
                fields.append({QStringLiteral("%1 %2 column %3").arg(title, grid->objectName()).arg(column), nullptr,
                               grid, cell, *form});
                break;
            }
        }
    }
    return fields;
}

// What the date dialog showed as it opened: its era and its six digits.
struct Shown
{
    bool opened = false;
    QString era;
    QString digits;
};

// Double-clicks the field and, in the date dialog that opens, moves the day on by one (the day
// units typed as 2) and takes OK, or takes キャンセル. Any other window that opens is closed.
Shown answerDialog(const DateField &field, bool ok, QStringList &others)
{
    Shown shown;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *picker = qobject_cast<frmInputDate *>(modal);
        if (!modal || modal->window() == field.grid || (field.box && modal == field.box->window()))
            return;
        if (!picker) {
            others << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
            return;
        }
        if (shown.opened)
            return;
        shown.opened = true;
        shown.era = picker->lstNengo->isVisible() ? picker->lstNengo->currentText() : QStringLiteral("<hidden>");
        for (const QLineEdit *digit : picker->txtDate)
            shown.digits += digit->text();
        if (ok) {
            picker->txtDate[5]->setFocus();
            QTest::keyClick(picker->txtDate[5], Qt::Key_2);
            picker->cmdOK->click();
        } else {
            picker->cmdCancel->click();
        }
    });
    watch.start();
    field.doubleClick();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    return shown;
}

class DateFields : public DocumentsFixture
{
protected:
    // Every date field of `window`: the dialog at its date, OK writes the date chosen in its
    // form, キャンセル leaves it.
    void checkDateFields(QWidget *window, const QString &title)
    {
        for (const DateField &field : dateFieldsOf(window, title)) {
            SCOPED_TRACE(field.where.toStdString());
            m_walked << field.where;
            enterprobe::reveal(field.box ? static_cast<QWidget *>(field.box) : field.grid);
            const QDate held(2006, 4, 1);
            field.setText(dateTextIn(held, field.form));
            QApplication::processEvents();
            ASSERT_EQ(field.text(), dateTextIn(held, field.form)) << "the window did not keep the date";
            QStringList others;
            const Shown shown = answerDialog(field, true, others);
            EXPECT_TRUE(others.isEmpty()) << others.join(u(", ")).toStdString();
            ASSERT_TRUE(shown.opened) << "no date dialog";
            EXPECT_EQ(shown.era, u("平成(H)"));
            EXPECT_EQ(shown.digits, QStringLiteral("180401"));
            const QDate chosen = held.addDays(1);
            EXPECT_EQ(field.text(), dateTextIn(chosen, field.form));

            const Shown cancelled = answerDialog(field, false, others);
            EXPECT_TRUE(cancelled.opened) << "no date dialog the second time";
            EXPECT_EQ(field.text(), dateTextIn(chosen, field.form)) << "キャンセル changed the field";
        }
    }

    QStringList m_walked;
};

} // namespace

TEST_F(DateFields, EveryDateFieldOpensTheDateDialogAtItsDateAndTakesTheDateChosen)
{
    ApplicationState &state = m_state.state();
    state.gtStaff.resize(2);
    ResetStaffOrder(state);
    forEveryDocumentWindow([this](QWidget *window, const QString &title) {
        QApplication::setActiveWindow(m_main.get());
        checkDateFields(window, title);
    });
    forEveryDialogShown([this](QDialog &dialog, const QString &name) { checkDateFields(&dialog, name); });
    closeRosterOwner();
    // The walk found the fields the windows' notes and the issue name, and the others.
    for (const char *field : {"frmMeiboMasterSingle txtMeibo6", "frmMeiboMasterSingle txtMeibo9",
                              "frmMeiboMasterSingle txtMeibo29", "frmMeiboMasterSingle vfaLicence column 2",
                              "frmKihon txtKihon4", "frmKihonKyokaInfo ssGyoshu0 column 1", "frmOldDate txtProfDate0",
                              "一般競争（指名競争）参加資格審査申請書変更届 ssHenkou column 3",
                              "変更届別表 sprTourokuData column 2", "職員名簿 ssMeibo column 5"}) {
        EXPECT_TRUE(m_walked.contains(u(field))) << field << " not walked: " << m_walked.join(u(", ")).toStdString();
    }
}
