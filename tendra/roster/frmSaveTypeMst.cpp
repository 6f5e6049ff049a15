/*
 * Lets the user pick one of two name layouts and keeps the pick until the opener reads it. The
 * constructor builds the whole dialog, and its OK handler copies the radio state into m_separate
 * and m_ok, which outlast the closing. Cancelling leaves both alone, so OKClick tells whether
 * SepName is a confirmed choice.
 */
#include "frmSaveTypeMst.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSaveTypeMst::frmSaveTypeMst(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("保存形式の選択"));
    auto *layout = new QVBoxLayout(this);
    for (const char *text :
         {"職員名簿に登録されている職員の一覧を、テキストファイル(カンマ区切り形式)に出力します。",
          "出力したファイルは他のソフト(テキストエディタ、Microsoft Excelなど)で確認することができます。　",
          "氏名の姓と名の出力の方法を選択して、「OK」ボタンをクリックしてください。"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), this));
    optSave[0] = new QRadioButton(QStringLiteral("氏名の姓と名を分けて保存する"), this);
    optSave[1] = new QRadioButton(QStringLiteral("氏名の姓と名の間にスペースを入れて保存する"), this);
    // Both radio buttons have the dialog as parent, so Qt makes them exclusive without a button
    // group.
    optSave[0]->setChecked(true);
    layout->addWidget(optSave[0]);
    layout->addWidget(optSave[1]);
    layout->addWidget(new QLabel(QStringLiteral("（この形式で保存したファイルは、再びシステムに読み直すことができなくなります）"), this));
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    // The results are stored before accept closes the dialog, so they are ready when the opener
    // goes on.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        m_separate = optSave[0]->isChecked();
        m_ok = true;
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
