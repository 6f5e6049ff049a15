/*
 * Asks for the name of a new sheet and puts that sheet into the design collection, either at the
 * end or before the selected one. Both buttons go through addSheet, which has the name checked,
 * adds the sheet and then records in gintSheetDialogResult which of the two happened. That result
 * is shared by the whole program and outlives the dialog.
 */
#include "frmNewSheet.h"
#include "mdlDesign.h"

#include <apptitle.h>
#include <msgbox.h>
#include <sheets.h>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Returns a reference to a function-local static, so callers read and assign the same value.
int &gintSheetDialogResult()
{
    static int result = 0;
    return result;
}

namespace newsheet {

// `refusal` must not be null. It is cleared for a good name, so the caller decides by that text
// and not by the returned name, which comes back even when refused.
QString checkName(const QString &typed, QString *refusal)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        *refusal = QStringLiteral("シート名を入力して下さい");
    else if (mdlDesign::SheetDesignExists(name))
        *refusal = QStringLiteral("同じ名前のシートが既に存在します\r別の名前にして下さい");
    else
        refusal->clear();
    return name;
}

} // namespace newsheet

frmNewSheet::frmNewSheet(int selectedPosition, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_selectedPosition(selectedPosition)
{
    setWindowTitle(QStringLiteral("ｼｰﾄの作成"));
    auto *grid = new QGridLayout(this);
    auto *lbl = new QLabel(QStringLiteral("新規シート名を入力して、[挿入]又は[追加]をｸﾘｯｸして下さい。"), this);
    lbl->setWordWrap(true);
    grid->addWidget(lbl, 0, 0, 1, 3);
    auto *label1 = new QLabel(QStringLiteral("シート名(&S):"), this);
    txt = new QLineEdit(design::gobjDesignSheets().CreateName(), this);
    txt->setMaxLength(255);
    label1->setBuddy(txt);
    grid->addWidget(label1, 1, 0);
    grid->addWidget(txt, 1, 1, 1, 2);
    auto *cmdAdd = new QPushButton(QStringLiteral("追加(&A)"), this);
    auto *cmdInsert = new QPushButton(QStringLiteral("挿入(&I)"), this);
    auto *cmdCan = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdAdd->setDefault(true);
    grid->addWidget(cmdAdd, 2, 0);
    grid->addWidget(cmdInsert, 2, 1);
    grid->addWidget(cmdCan, 2, 2);
    connect(cmdAdd, &QPushButton::clicked, this, &frmNewSheet::cmdAdd_Click);
    connect(cmdInsert, &QPushButton::clicked, this, &frmNewSheet::cmdInsert_Click);
    connect(cmdCan, &QPushButton::clicked, this, [this] {
        gintSheetDialogResult() = 0;
        reject();
    });
    txt->selectAll();
    // Reset here as well as in the cancel button, because Escape rejects the dialog without
    // passing through that button's handler.
    gintSheetDialogResult() = 0;
}

void frmNewSheet::cmdAdd_Click()
{
    addSheet(false);
}

void frmNewSheet::cmdInsert_Click()
{
    addSheet(true);
}

void frmNewSheet::addSheet(bool insert)
{
    QString refusal;
    const QString name = newsheet::checkName(txt->text(), &refusal);
    if (!refusal.isEmpty()) {
        msgbox::MsgBox(refusal, msgbox::vbExclamation, gstrTitle);
        txt->setFocus();
        return;
    }
    // Adding passes 0. Inserting uses the selected position, so 3 puts the sheet before the third
    // one, and with nothing selected the 0 is raised to 1, the front.
    const int position = insert ? std::max(1, m_selectedPosition) : 0;
    if (!design::gobjDesignSheets().Add(std::nullopt, position, name, name))
        return;  // cannot happen after the check; the dialog stays open rather than report success
    // Set only once the sheet is in the collection, so a refused name leaves the result at 0.
    gintSheetDialogResult() = insert ? 1 : 2;
    accept();
}
