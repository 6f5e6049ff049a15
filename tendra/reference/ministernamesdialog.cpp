#include "ministernamesdialog.h"

#include "dateentry.h"
#include "eradate.h"
#include "mdlMinister.h"

#include <apptitle.h>
#include <msgbox.h>
#include <spreadgrid.h>
#include <tablepaste.h>
#include <usualcontent.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using ministernames::NameLine;

// The name box of the licence dialog takes 30 bytes; the table keeps no longer names.
constexpr int kNameBytes = 30;
// The table is a few kilobytes; anything far larger is not ours.
constexpr qint64 kLargestTable = 1024 * 1024;

QString dateText(const QDate &date)
{
    return date.isValid() ? ParseDateInput(date.toString(QStringLiteral("yyyy/MM/dd"))) : QString();
}

// The valid-from date a cell holds: an invalid date for an empty cell, nothing for a text
// that is no date.
std::optional<QDate> cellDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QDate();
    if (const std::optional<QDate> date = recogniseDate(text))
        return date;
    // The digit forms typed everywhere else ("060401", "R060401") are dates here too.
    return recogniseDate(ParseDateInput(text));
}

QString cleanName(QString text)
{
    text.remove(u'\t').remove(u'\r').remove(u'\n');
    return widgets::limitBytes(text.trimmed(), kNameBytes);
}

} // namespace

MinisterNamesDialog::MinisterNamesDialog(QWidget *parent, const QString &path)
    : QDialog(parent)
    , m_path(path.isEmpty() ? ministernames::ministerNamesPath() : path)
{
    setObjectName(QStringLiteral("MinisterNamesDialog"));
    setWindowTitle(QStringLiteral("局長・知事名"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    QByteArray bytes = mdlMinister::defaultMinisterNamesTable();
    QFile file(m_path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTable) {
            m_loaded = false;
            m_error = QStringLiteral("局長・知事名の一覧 %1 を読み込めませんでした。").arg(QDir::toNativeSeparators(m_path));
        } else {
            bytes = file.readAll();
        }
    }
    m_lines = ministernames::readTable(bytes);
    // Every authority gets a line to fill in, also when the file lacks it.
    for (int key = 1; key <= ministernames::kMinisterCount; ++key) {
        if (std::none_of(m_lines.cbegin(), m_lines.cend(), [key](const NameLine &l) { return l.key == key; })) {
            NameLine line;
            line.key = key;
            line.title = mdlMinister::GetMinisterTitle(key);
            m_lines.append(line);
        }
    }

    auto *layout = new QVBoxLayout(this);
    auto *hint = new QLabel(QStringLiteral("申請先宛名を選ぶと、その宛名の「適用中」の行の氏名が「局長、知事名」に入ります。\n"
                                           "選挙や人事で氏名が変わったら直してください。\n"
                                           "適用開始日のある行は、その日から同じ名称の前の行に代わります。"),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grdNames"));
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("名称"), QStringLiteral("適用開始日"), QStringLiteral("氏名"), QStringLiteral("適用中")});
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    keepDateCells(m_grid, {ColFrom}, DateForm::EraName);
    // A date in its long era form; the name of an official, family and given name with a space.
    widgets::setUsualColumnContent(m_grid, ColFrom, widestShownDate(DateForm::EraName));
    widgets::setUsualColumnContent(m_grid, ColName, widgets::fullWidthCharacters(8));
    widgets::pasteIntoCellsOnCtrlV(m_grid);
    widgets::clearCellsOnDelete(m_grid);
    widgets::copyCellsOnCtrlC(m_grid);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &MinisterNamesDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_filling)
            return;
        QTableWidgetItem *item = m_grid->item(row, column);
        if (!item)
            return;
        m_filling = true;
        if (column == ColName) {
            const QString clean = cleanName(item->text());
            if (clean != item->text())
                item->setText(clean);
        } else if (column == ColFrom) {
            // A date is shown in the era form; a text that is no date is said at the cell,
            // which keeps what it had.
            if (const std::optional<QDate> date = cellDate(item->text()); date && date->isValid()) {
                forgetRefusedDate(m_grid);
                item->setText(dateText(*date));
            } else if (const QString problem = dateEntryMessage(item->text()); !problem.isEmpty())
                refuseDateEntry(m_grid, row, column, problem);
        }
        m_filling = false;
        markLinesInForce();
    });

    // A valid-from date put back by Esc after a refused one comes in with the grid quiet.
    connect(m_grid->model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) {
                if (!m_filling && from.column() <= ColFrom && to.column() >= ColFrom)
                    markLinesInForce();
            });

    fill();
    cmdOK->setEnabled(m_loaded);
    m_grid->setEnabled(m_loaded);
    resize(640, 560);
}

void MinisterNamesDialog::fill()
{
    m_filling = true;
    m_rowLine.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines.at(i).key != 0)
            m_rowLine.append(i);
    // By authority, and within one by date; lines of one authority keep their file order.
    std::stable_sort(m_rowLine.begin(), m_rowLine.end(), [this](qsizetype a, qsizetype b) {
        const NameLine &x = m_lines.at(a), &y = m_lines.at(b);
        if (x.key != y.key)
            return x.key < y.key;
        if (x.validFrom.isValid() != y.validFrom.isValid())
            return !x.validFrom.isValid();
        return x.validFrom < y.validFrom;
    });
    m_grid->setRowCount(int(m_rowLine.size()));
    for (int row = 0; row < m_rowLine.size(); ++row) {
        const NameLine &line = m_lines.at(m_rowLine.at(row));
        auto *title = new QTableWidgetItem(mdlMinister::GetMinisterTitle(line.key));
        title->setFlags(title->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(row, ColTitle, title);
        m_grid->setItem(row, ColFrom, new QTableWidgetItem(dateText(line.validFrom)));
        m_grid->setItem(row, ColName, new QTableWidgetItem(line.name));
        auto *inForce = new QTableWidgetItem;
        inForce->setFlags(inForce->flags() & ~Qt::ItemIsEditable);
        inForce->setTextAlignment(Qt::AlignCenter);
        m_grid->setItem(row, ColInForce, inForce);
    }
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    m_filling = false;
    markLinesInForce();
}

void MinisterNamesDialog::markLinesInForce()
{
    QList<NameLine> lines;
    for (int row = 0; row < m_rowLine.size(); ++row) {
        NameLine line = m_lines.at(m_rowLine.at(row));
        const std::optional<QDate> date = cellDate(m_grid->item(row, ColFrom)->text());
        line.key = date ? line.key : 0;  // a line whose date is no date holds nowhere
        line.validFrom = date.value_or(QDate());
        lines.append(line);
    }
    const QDate today = QDate::currentDate();
    m_filling = true;
    for (int row = 0; row < lines.size(); ++row) {
        const int key = m_lines.at(m_rowLine.at(row)).key;
        m_grid->item(row, ColInForce)->setText(ministernames::lineInForce(lines, key, today) == row ? QStringLiteral("○")
                                                                                                   : QString());
    }
    m_filling = false;
}

void MinisterNamesDialog::showKey(int key)
{
    for (int row = 0; row < m_rowLine.size(); ++row) {
        if (m_lines.at(m_rowLine.at(row)).key == key && !m_grid->item(row, ColInForce)->text().isEmpty()) {
            m_grid->setCurrentCell(row, ColName);
            m_grid->scrollToItem(m_grid->item(row, ColName), QAbstractItemView::PositionAtCenter);
            m_grid->setFocus();
            return;
        }
    }
}

bool MinisterNamesDialog::collect(QList<NameLine> &lines)
{
    lines = m_lines;
    for (int row = 0; row < m_rowLine.size(); ++row) {
        const std::optional<QDate> date = cellDate(m_grid->item(row, ColFrom)->text());
        if (!date) {
            m_grid->setCurrentCell(row, ColFrom);
            return false;
        }
        NameLine &line = lines[m_rowLine.at(row)];
        line.validFrom = *date;
        line.name = cleanName(m_grid->item(row, ColName)->text());
    }
    return true;
}

void MinisterNamesDialog::accept()
{
    if (!m_loaded)
        return;
    if (QWidget *editor = m_grid->focusWidget(); editor && editor != m_grid)
        m_grid->setFocus();  // the cell being typed in is taken
    // A date refused as the clerk came to OK was said at its cell: the window stays.
    if (takeRefusedDateEntry(m_grid))
        return;
    QList<NameLine> lines;
    if (!collect(lines)) {
        // collect() made the first cell that holds no date the current one.
        const int row = m_grid->currentRow();
        forgetRefusedDate(m_grid);
        refuseDateCell(m_grid, row, ColFrom, dateEntryMessage(m_grid->item(row, ColFrom)->text()));
        return;
    }
    if (const Result<> saved = ministernames::saveTable(lines, m_path); !saved) {
        msgbox::MsgBox(saved.error(), msgbox::vbExclamation, gstrTitle, this);
        return;
    }
    m_lines = lines;
    QDialog::accept();
}
