#pragma once

// A dialog of the program's kind for the tests that open one over a window: a box, OK and
// キャンセル.

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

namespace {

struct SmallDialog final : QDialog
{
    QLineEdit *box = new QLineEdit(this);
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    SmallDialog(QWidget *parent, const QString &title, const QPoint &at) : QDialog(parent)
    {
        setWindowTitle(title);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(box);
        auto *buttons = new QDialogButtonBox(this);
        ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        cancel = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        move(at);
    }
};

} // namespace
