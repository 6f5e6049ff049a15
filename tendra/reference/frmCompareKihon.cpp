/*
 * Shows the differing items side by side and records whether the user wants the company values
 * copied into the document; the copying itself is left to the caller, who reads bCancel(). The
 * setters may be called in any order, as each one rebuilds the texts and the grid through fill(),
 * which ends by fitting the columns and the window. Both buttons and Esc leave through finish(),
 * so the check box's choice is stored whatever the answer.
 */
#include "frmCompareKihon.h"

#include "basKihonReferring.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Twips to pixels at the 96 dpi the layouts were drawn for.
int pixels(int twips)
{
    // Whole-number division cuts off the remainder; 360 twips are 24 pixels.
    return twips / 15;
}

} // namespace

frmCompareKihon::frmCompareKihon(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("基本情報の内容とデータ比較"));
    // No control box: the window is left through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    lblMsg[0] = new QLabel(this);
    lblMsg[1] = new QLabel(this);
    vfaData = new QTableWidget(this);
    vfaData->setColumnCount(3);
    vfaData->verticalHeader()->hide();
    vfaData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    chkOption = new QCheckBox(QStringLiteral("今後も基本情報の内容と書類データの内容との整合をチェックする"), this);
    chkOption->setChecked(IsCompareKihonOn());
    cmdSansyo = new QPushButton(QStringLiteral("反映する"), this);
    cmdCancel = new QPushButton(QStringLiteral("反映しない（キャンセル）"), this);
    connect(cmdSansyo, &QPushButton::clicked, this, [this] { finish(false); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { finish(true); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chkOption);
    buttons->addStretch();
    buttons->addWidget(cmdSansyo);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg[0]);
    layout->addWidget(vfaData);
    layout->addWidget(lblMsg[1]);
    layout->addLayout(buttons);
    // The width is replaced at once by fitColumns(), called from fill(), while the height of 420
    // stays.
    resize(pixels(2490 + 3600 * 2) + 40, 420);
    // Must come last, since fill() writes to the labels and fitColumns() needs the layout.
    fill();
}

void frmCompareKihon::setPaperName(const QString &name)
{
    m_paperName = name;
    fill();
}

void frmCompareKihon::setLists(const QString &sItem, const QString &sKihon, const QString &sPaper)
{
    m_items = sItem;
    m_kihon = sKihon;
    m_paper = sPaper;
    fill();
}

void frmCompareKihon::fill()
{
    const QString paper = m_paperName.isEmpty() ? QStringLiteral("書類") : m_paperName;
    lblMsg[0]->setText(QStringLiteral("基本情報の内容と") + paper + QStringLiteral("の入力内容に以下のような違いが見つかりました。"));
    lblMsg[1]->setText(QStringLiteral("基本情報の内容を") + paper + QStringLiteral("のデータに反映させてもよろしいですか？"));

    // Splitting an empty text gives one empty entry, so the grid shows a single blank row until
    // setLists() is called.
    const QStringList items = m_items.split(QLatin1Char('\t'));
    const QStringList kihon = m_kihon.split(QLatin1Char('\t'));
    const QStringList papers = m_paper.split(QLatin1Char('\t'));
    // clear() removes the header texts along with the cells, so the headers are set again after
    // it.
    vfaData->clear();
    vfaData->setHorizontalHeaderLabels({QString(), QStringLiteral("基本情報のデータ"), paper + QStringLiteral("のデータ")});
    QFont bold = vfaData->font();
    bold.setBold(true);
    vfaData->horizontalHeader()->setFont(bold);
    vfaData->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    vfaData->horizontalHeader()->setFixedHeight(pixels(360));
    vfaData->setRowCount(int(items.size()));
    for (int row = 0; row < items.size(); ++row) {
        // The item names decide the number of rows. value() gives an empty text where one of the
        // other lists is shorter, whereas at() would be out of range.
        const QString texts[3] = {items.at(row), kihon.value(row), papers.value(row)};
        for (int column = 0; column < 3; ++column) {
            auto *cell = new QTableWidgetItem(texts[column]);
            cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (column == 0)
                cell->setFont(bold);
            // The table takes ownership of the cell and deletes it at the next clear().
            vfaData->setItem(row, column, cell);
        }
        vfaData->setRowHeight(row, pixels(420));
    }
    fitColumns();
}

void frmCompareKihon::fitColumns()
{
    // The designed widths are the least; a longer document name in the header, or a longer
    // value, widens its column so that nothing is cut, and the window grows with the grid up
    // to the screen (beyond it the grid scrolls).
    const int designed[3] = {pixels(2490), pixels(3600), pixels(3600)};
    QHeaderView *header = vfaData->horizontalHeader();
    int width = 2 * vfaData->frameWidth();
    for (int column = 0; column < 3; ++column) {
        // Fitting to the contents first lets columnWidth() report what the cells need, which is
        // then compared with the designed width and the header.
        vfaData->resizeColumnToContents(column);
        const int needed = std::max({designed[column], header->sectionSizeHint(column), vfaData->columnWidth(column)});
        vfaData->setColumnWidth(column, needed);
        width += needed;
    }
    // Room for the scroll bar is kept even while it is hidden, so its appearance does not cover
    // the last column.
    if (vfaData->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += vfaData->verticalScrollBar()->sizeHint().width();
    const QMargins margins = layout()->contentsMargins();
    // The layout's own minimum counts too, because the button row can be wider than the grid.
    int windowWidth = std::max(width + margins.left() + margins.right(), layout()->minimumSize().width());
    if (const QScreen *screen = this->screen())
        windowWidth = std::min(windowWidth, screen->availableGeometry().width());
    // The grid's minimum is held to the window's capped width; otherwise it would push the dialog
    // past the screen again.
    vfaData->setMinimumWidth(std::min(width, windowWidth - margins.left() - margins.right()));
    resize(windowWidth, height());
}

void frmCompareKihon::finish(bool cancel)
{
    SetCompareKihon(chkOption->isChecked());
    m_cancel = cancel;
    // The base class is named on purpose: this class's reject() calls finish(), so a plain
    // reject() here would never end.
    if (cancel)
        QDialog::reject();
    else
        accept();
}

// QDialog calls this for Esc and when the window is closed, so these keep the check box's choice
// like the cancel button.
void frmCompareKihon::reject()
{
    finish(true);
}
