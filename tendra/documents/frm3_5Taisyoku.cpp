/*
 * Builds a single page that asks whether the document applies and offers a button to the
 * special-input sheet. The constructor places the controls, connects them, and only then has
 * ShowApplicable copy the stored answer into the radio buttons. After that a change of choice goes
 * straight to glngSurveyApplicable[1], the one record value this window reads or writes.
 */
#include "frm3_5Taisyoku.h"

#include <applicationstate.h>
#include <resstrings.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frm3_5Taisyoku::frm3_5Taisyoku(QWidget *parent)
    : DocumentWindow(5, QStringLiteral("TAISYOKU"), LoadResString(15), parent)
{
    setObjectName(QStringLiteral("frm3_5Taisyoku"));
    auto *page = new QWidget;
    auto *title = new QLabel(QStringLiteral("　　国土交通省退職者の再就職状況に関する事項"), page);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral(
        "#lblTitle { background: #ffffc0; color: blue; font-weight: bold; border: 1px solid black; padding: 2px 12px; }"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(14.25);
    title->setFont(titleFont);
    title->move(20, 12);
    title->adjustSize();
    auto *attention = new QLabel(QStringLiteral("※国交省書式のみ入力"), page);
    attention->setStyleSheet(QStringLiteral("color: red;"));
    attention->adjustSize();
    // Lines up the right edges of the two labels, so both must have been through adjustSize before
    // their widths are read.
    attention->move(title->x() + title->width() - attention->width(), title->y() + title->height() + 2);
    auto *question = new QLabel(QStringLiteral("該当の有無について"), page);
    question->move(30, 62);
    optUmu[1] = new QRadioButton(QStringLiteral("有"), page);
    optUmu[0] = new QRadioButton(QStringLiteral("無"), page);
    optUmu[1]->setGeometry(170, 60, 50, 20);
    optUmu[0]->setGeometry(230, 60, 50, 20);
    optUmu[0]->setChecked(true);
    auto *note = new QFrame(page);
    note->setFrameShape(QFrame::Box);
    note->setGeometry(12, 92, 534, 150);
    auto *lines = new QVBoxLayout(note);
    lines->setContentsMargins(4, 4, 2, 4);
    const auto line = [&](const char *text, bool red) {
        auto *l = new QLabel(QString::fromUtf8(text), note);
        if (red)
            l->setStyleSheet(QStringLiteral("color: red;"));
        lines->addWidget(l);
    };
    line("※この書類は、国土交通省退職者で平成17年10月1日以降に営業担当部署に就いた者が", true);
    line("ある場合に作成します。", true);
    line("・該当する者がいない場合は「無し」にチェックをつけ、これ以上の入力は必要ありません。", false);
    line("・該当する者がいる場合は「有り」にチェックをつけ、下のボタンから都道府県特殊入力画面を", false);
    line("表示して、ツールメニューの[都道府県特殊入力]-[都道府県特殊入力データを開く]から", false);
    line("「様式③-5 業態調査(国交省).spr」を開いて必要な情報を入力して下さい。", false);
    cmdSprad = new QPushButton(QStringLiteral(" 都道府県特殊入力"), page);
    cmdSprad->setGeometry(190, 252, 180, 28);
    // The shell function is looked up at the click, so it may be filled in after this window was
    // built.
    connect(cmdSprad, &QPushButton::clicked, this, [] {
        if (documentShell().showSpreadSheet)
            documentShell().showSpreadSheet();
    });
    // Connected after 無 is preset, so the preset cannot overwrite a stored 1. Choosing the other
    // button toggles both, and testing `on` lets only the newly checked one store its index: going
    // from 無 to 有 stores 1.
    for (int i = 0; i < 2; ++i) {
        connect(optUmu[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Kept without marking the data as changed, as the parent-company report's choice.
            if (on && !isFilling())
                appState().glngSurveyApplicable[1] = i;
        });
    }
    // At 15 twips to the pixel this is 558 by 296 pixels, room for the note box ending at x 546
    // and the button ending at y 280.
    addPicturePage(page, 8370, 4440);
    showPage(0);
    ShowApplicable();
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frm3_5Taisyoku::~frm3_5Taisyoku() = default;

void frm3_5Taisyoku::ShowApplicable()
{
    Filling filling(this);
    // Any value but 0 or 1 leaves the buttons as they stand, and the record keeps it until a
    // button is toggled.
    const qint32 applicable = appState().glngSurveyApplicable[1];
    if (applicable == 0 || applicable == 1)
        optUmu[std::size_t(applicable)]->setChecked(true);
}
