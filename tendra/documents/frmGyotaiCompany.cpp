/*
 * Builds the one-page entry window for the parent and subsidiary report and keeps it in step with
 * the record that report() hands out. The constructor lays out the controls, then showReport
 * copies the record into them; after that, data flows the other way. Leaving a box runs leaveBox
 * and editing a cell runs subsidiaryChanged or officerChanged; these tidy the text, store it and
 * set gbDataChanged only if the stored value differs. Enter and the arrow keys reach fieldKey,
 * which walks the grids cell by cell and the other fields through m_order. commitPendingEdit
 * stores an entry the user has not yet left.
 */
#include "frmGyotaiCompany.h"

#include "gridcommands.h"
#include "surveyrules.h"

#include <typedentry.h>
#include <applicationstate.h>
#include <entrylimit.h>
#include <fieldhelpers.h>
#include <resstrings.h>
#include <spreadgrid.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using widgets::CellKind;
using widgets::CellType;
using widgets::SpreadGrid;

// In twips, like the height below: at 15 to the pixel the page is 766 pixels wide, while buildPage
// places its controls in pixels.
constexpr int kPageWidth = 11500;
// Taller than the paper form's 10200 twips: both grids are shown whole, without scrolling of
// their own, under the fonts of this platform.
constexpr int kPageHeight = 17700;  // 1180 pixels
// The choices in both title columns of the officer grid, 2 and 8; layoutGrid hands them to the
// combo cells.
const QStringList kTitles = {QStringLiteral("代表取締役"), QStringLiteral("取締役"), QStringLiteral("管財人"),
                             QStringLiteral("執行役")};

// Gives a reference into the application state, so writing through it changes the stored report at
// once. Marking the data as changed is left to the caller.
ParentSubsidiaryReport &report()
{
    return appState().gtParentSubsidiary;
}

// Puts the text 2 pixels below y, so that a caption given the same y as its box lines up with the
// text inside it. The style goes on before adjustSize, because it can change the space the text
// needs.
QLabel *label(QWidget *parent, const QString &text, int x, int y, const QString &style = QString())
{
    auto *l = new QLabel(text, parent);
    l->move(x, y + 2);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    l->adjustSize();
    return l;
}

void place(QWidget *widget, int x, int y, int width, int height = 20)
{
    widget->setGeometry(x, y, width, height);
    widget->setFixedSize(width, height);
}

// Each parent company owns seven boxes, 0 to 6 and 7 to 13. The first five of each seven are two
// licence parts and three phone parts, which take digits only.
bool isDigitsBox(int index)
{
    return (index >= 0 && index <= 4) || (index >= 7 && index <= 11);
}

// Maps a box to its field in the record. Box 9 belongs to the second parent: p is 1 and 9 - 7
// leaves 2, so the result is Phone[1].Area. The default branch takes whatever is left over, so the
// index must lie between 0 and 13 for the answer to mean anything.
QString *fieldOf(int index)
{
    ParentSubsidiaryReport &r = report();
    const int p = index >= 7 ? 1 : 0;
    switch (index - 7 * p) {
    case 0: return &r.LicenceA[std::size_t(p)];
    case 1: return &r.LicenceB[std::size_t(p)];
    case 2: return &r.Phone[std::size_t(p)].Area;
    case 3: return &r.Phone[std::size_t(p)].Exchange;
    case 4: return &r.Phone[std::size_t(p)].Number;
    case 5: return &r.Name[std::size_t(p)];
    default: return &r.Address[std::size_t(p)];
    }
}

// Tells whether the value really changed, so that callers set gbDataChanged for a true edit and
// not for a field that was merely passed through.
bool assign(QString &target, const QString &value)
{
    if (target == value)
        return false;
    target = value;
    return true;
}

} // namespace

// The order matters: showReport writes into controls that buildPage creates, and ChangeSize comes
// last so that it acts on the finished page. The largeFonts callback may be unset, so it is tested
// before it is called.
frmGyotaiCompany::frmGyotaiCompany(QWidget *parent)
    : DocumentWindow(2, QStringLiteral("OYAKO"), LoadResString(12), parent)
{
    setObjectName(QStringLiteral("frmGyotaiCompany"));
    buildPage();
    showReport();
    if (documentShell().largeFonts && documentShell().largeFonts())
        ChangeSize(1.3);
}

frmGyotaiCompany::~frmGyotaiCompany() = default;

// Creates the controls and connects the handlers that store edits. It runs once, before anything
// else touches the controls, since their pointers start as null.
void frmGyotaiCompany::buildPage()
{
    auto *page = new QWidget;
    auto *title = label(page, QStringLiteral("　　親子会社に関する調書"), 20, 10);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setStyleSheet(QStringLiteral(
        "#lblTitle { background: #ffffc0; color: blue; font-weight: bold; border: 1px solid black; padding: 2px 12px; }"));
    QFont titleFont = title->font();
    titleFont.setPointSizeF(15.75);
    title->setFont(titleFont);
    // label() measured the caption in the default font, so it is measured again now that the font
    // is larger.
    title->adjustSize();
    label(page, QStringLiteral("※国交省書式のみ入力"), 320, 16, QStringLiteral("color: red;"));

    label(page, QStringLiteral("該当の有無について"), 20, 54);
    // The index of each button is the number stored for it, 1 for 有 and 0 for 無, which lets the
    // handler below store i directly.
    optUmu[1] = new QRadioButton(QStringLiteral("有"), page);
    optUmu[0] = new QRadioButton(QStringLiteral("無"), page);
    place(optUmu[1], 150, 54, 44);
    place(optUmu[0], 200, 54, 44);
    // Checked before the handlers are connected. Afterwards it would write 0 over the stored
    // applicability before showReport has read it.
    optUmu[0]->setChecked(true);
    label(page, QStringLiteral("※該当無しの場合はこれ以外の項目の記入は不要です。"), 260, 54, QStringLiteral("color: red;"));
    for (int i = 0; i < 2; ++i) {
        // Switching the pair toggles both buttons, one off and one on. Only the one that goes on
        // stores its index.
        connect(optUmu[i], &QRadioButton::toggled, this, [i](bool on) {
            // The applicability is kept without marking the data as changed.
            if (on)
                appState().glngSurveyApplicable[0] = i;
        });
    }

    label(page, QStringLiteral("資本関係に関する事項"), 20, 86);
    // Both parents share one layout, the second 154 pixels lower and with box numbers raised by 7.
    for (int p = 0; p < 2; ++p) {
        const int y = 110 + p * 154;
        const int base = 7 * p;
        label(page, p == 0 ? QStringLiteral("親会社１") : QStringLiteral("親会社２"), 30, y);
        // The last argument counts characters in a digit box but bytes in a text box, so the 35
        // given for names and addresses is reached sooner by full-width text.
        const auto box = [&](int index, int x, int yy, int width, int chars) {
            auto *line = new QLineEdit(page);
            line->setObjectName(QStringLiteral("txtInp%1").arg(index));
            place(line, x, yy, width);
            txtInp[std::size_t(index)] = line;
            if (isDigitsBox(index)) {
                widgets::limitEntryCharacters(line, chars);
                line->setAlignment(Qt::AlignCenter);
                widgets::allowOnly(line, QStringLiteral("[0-9]*"));
                widgets::SetImeMode(line, 3);
            } else {
                widgets::limitEntryBytes(line, chars);
                widgets::SetImeMode(line, 4);
            }
            watchField(line, QString());
            // The index is captured by value because the handler outlives this loop; leaveBox
            // finds both the box and the field from it.
            widgets::takeTypedEntry(line, this, [this, index] { leaveBox(index); });
        };
        // The caption's access key leads to its first box.
        const auto caption = [&](const QString &text, int yy, int index) {
            // The box has to exist by now, or the caption gets a null buddy. That is why box()
            // runs before caption() in each row below.
            label(page, text, 50, yy)->setBuddy(txtInp[std::size_t(index)]);
        };
        const bool first = p == 0;
        box(base + 0, 230, y + 24, 30, 2);
        caption(QStringLiteral("建設業許可番号(&%1)").arg(QChar(first ? u'A' : u'F')), y + 24, base + 0);
        label(page, QStringLiteral("－"), 264, y + 24);
        box(base + 1, 282, y + 24, 70, 6);
        box(base + 2, 230, y + 48, 60, 6);
        caption(QStringLiteral("本店電話番号（大代表）(&%1)").arg(QChar(first ? u'B' : u'G')), y + 48, base + 2);
        label(page, QStringLiteral("－"), 294, y + 48);
        box(base + 3, 312, y + 48, 50, 4);
        label(page, QStringLiteral("－"), 366, y + 48);
        box(base + 4, 384, y + 48, 50, 4);
        chkKousei[std::size_t(p)] = new QCheckBox(
            QStringLiteral("←更正会社・再生手続き中の会社の場合はチェックをつけます(&%1)").arg(QChar(first ? u'C' : u'H')), page);
        place(chkKousei[std::size_t(p)], 230, y + 72, 420);
        watchField(chkKousei[std::size_t(p)], QString());  // Enter, Down and Up move on from it
        // showReport sets this check box too. It does so from the same mark, so the comparison
        // finds no difference and loading a report does not count as a change.
        connect(chkKousei[std::size_t(p)], &QCheckBox::toggled, this, [p](bool on) {
            qint32 &mark = report().Marks[std::size_t(p)];
            if (mark != (on ? 1 : 0)) {
                mark = on ? 1 : 0;
                appState().gbDataChanged = true;
            }
        });
        box(base + 5, 230, y + 96, 260, 35);
        caption(first ? QStringLiteral("商号又は名称(D)") : QStringLiteral("商号又は名称(I)"), y + 96, base + 5);
        box(base + 6, 230, y + 120, 260, 35);
        caption(QStringLiteral("本店住所(&%1)").arg(QChar(first ? u'E' : u'J')), y + 120, base + 6);
        // The path that Enter, Down and Up follow. The check box comes between the last phone box
        // and the name, as on the page. Each parent adds eight entries and the two grids follow,
        // 18 in all.
        m_order << txtInp[std::size_t(base)] << txtInp[std::size_t(base + 1)] << txtInp[std::size_t(base + 2)]
                << txtInp[std::size_t(base + 3)] << txtInp[std::size_t(base + 4)] << chkKousei[std::size_t(p)]
                << txtInp[std::size_t(base + 5)] << txtInp[std::size_t(base + 6)];
    }

    label(page, QStringLiteral("子会社のうち建設業許可を有している子会社"), 20, 424);
    sprKogaisya = new SpreadGrid(page);
    layoutGrid(sprKogaisya, false);
    // Sized to what layoutGrid sets: the columns add up to 5070 twips or 338 pixels, the visible
    // rows to 6450 twips or 430 pixels, and a few pixels remain for the frame. More rows or wider
    // columns need new numbers here and new positions for everything below.
    place(sprKogaisya, 30, 444, 346, 440);
    chkNashiMode = new QCheckBox(QStringLiteral("空欄の部分で「なし」の記載が必要な部分に「なし」を印刷する"), page);
    chkNashiMode->hide();
    // The box is hidden but still carries report().Applicable. That is a different value from the
    // applicability of the radio buttons, which is kept in glngSurveyApplicable[0].
    connect(chkNashiMode, &QCheckBox::toggled, this, [](bool on) {
        qint32 &nashi = report().Applicable;
        if (nashi != (on ? 1 : 0)) {
            nashi = on ? 1 : 0;
            appState().gbDataChanged = true;
        }
    });
    label(page, QStringLiteral("役員の兼任に関する事項"), 20, 898);
    sprKennin = new SpreadGrid(page);
    layoutGrid(sprKennin, true);
    place(sprKennin, 30, 918, 664, 240);
    m_order << sprKogaisya << sprKennin;
    // The grid popup and the edit menu act on the grids (fncCut, fncCopy, fncPaste).
    for (SpreadGrid *grid : {sprKogaisya, sprKennin})
        watchGrid(grid, true);
    connect(sprKogaisya, &SpreadGrid::cellEdited, this, &frmGyotaiCompany::subsidiaryChanged);
    connect(sprKennin, &SpreadGrid::cellEdited, this, &frmGyotaiCompany::officerChanged);
    connect(sprKogaisya, &SpreadGrid::leaveCell, this, [this](int row, int column, int newRow, int newColumn, bool *cancel) {
        // The heading row, the row-number column and the dash column take no entry, so a move
        // there is refused. The return comes before the clean-up below: a cell that is not left
        // keeps its text.
        if (newRow < 2 || newColumn == 1 || newColumn == 3 || newColumn < 1) {
            *cancel = true;
            return;
        }
        // A licence part that is no number is emptied when its cell is left.
        if ((column == 2 || column == 4) && row >= 2 && !sprKogaisya->text(row, column).isEmpty()
            && !survey::isNumber(sprKogaisya->text(row, column))) {
            sprKogaisya->setText(row, column, QString());
            // Column 2 is stored in SubNames and column 4 in SubCol2. Grid row 2 is array entry 0.
            QString &stored = column == 2 ? report().SubNames[std::size_t(row - 2)] : report().SubCol2[std::size_t(row - 2)];
            if (!stored.isEmpty()) {
                stored.clear();
                appState().gbDataChanged = true;
            }
        }
        // The mode suits the cell being entered, not the one being left: 3 for the licence parts
        // and 4 for the name, the same values the boxes use.
        widgets::SetImeMode(sprKogaisya, newColumn == 2 || newColumn == 4 ? 3 : 4);
    });
    // Refuses moves to the row numbers in column 1 and the dashes in column 5. Unlike the
    // subsidiary grid it empties nothing, so a licence part that is no number stays as typed.
    connect(sprKennin, &SpreadGrid::leaveCell, this, [this](int, int, int newRow, int newColumn, bool *cancel) {
        if (newRow < 2 || newColumn == 1 || newColumn == 5 || newColumn < 1) {
            *cancel = true;
            return;
        }
        widgets::SetImeMode(sprKennin, newColumn == 4 || newColumn == 6 ? 3 : 4);
    });
    addPicturePage(page, kPageWidth, kPageHeight);
    showPage(0);
}

// Sets up either grid. Row 0 and column 0 are hidden so that the indexes match the form: row 1
// holds the headings and entries start at row 2. The row count is therefore the entries plus two,
// 22 for 20 subsidiaries and 12 for 10 officers.
void frmGyotaiCompany::layoutGrid(SpreadGrid *grid, bool officers)
{
    const int rows = officers ? 12 : 22;
    const int columns = officers ? 9 : 6;
    grid->setRowCount(rows);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setRowHidden(0, true);
    grid->setColumnHidden(0, true);
    CellType locked;
    locked.kind = CellKind::Locked;
    locked.alignment = Qt::AlignCenter;
    CellType code;
    code.byteLimit = 2;
    code.alignment = Qt::AlignCenter;
    // Copied once code is set up, so it takes over the centring and differs only in its limit: 2
    // bytes for the first licence part, 6 for the second.
    CellType number = code;
    number.byteLimit = 6;
    // A subsidiary's licence parts keep numbers alone (anything else would be emptied when the
    // cell is left): what is no digit is refused and said as it is typed or pasted, and the cell
    // keeps its value. An officer's are stored as typed.
    if (!officers) {
        code.digitsOnly = true;
        number.digitsOnly = true;
    }
    CellType text;
    CellType title;
    title.kind = CellKind::Combo;
    title.items = kTitles;
    title.alignment = Qt::AlignCenter;
    const QBrush face = palette().button();
    for (int row = 0; row < rows; ++row)
        grid->setRowHeightTwips(row, row == 1 ? 450 : 300);
    // The widths, the headings and the cell kinds further down are all indexed by column, so each
    // list needs 9 entries for officers and 6 for subsidiaries. The first entry stands for the
    // hidden column 0.
    const QList<int> widths = officers ? QList<int>{0, 300, 1410, 1980, 1260, 270, 1260, 1980, 1410}
                                       : QList<int>{0, 300, 1260, 270, 1260, 1980};
    const QStringList headings = officers ? QStringList{QString(), QString(), QStringLiteral("役職名"), QStringLiteral("氏名"),
                                                        QStringLiteral("許可番号上2桁"), QString(), QStringLiteral("許可番号下6桁"),
                                                        QStringLiteral("兼任先商号又は名称"), QStringLiteral("兼任先役職")}
                                          : QStringList{QString(), QString(), QStringLiteral("許可番号上2桁"), QString(),
                                                        QStringLiteral("許可番号下6桁"), QStringLiteral("商号又は名称")};
    for (int column = 0; column < columns; ++column) {
        grid->setColumnWidthTwips(column, widths[column]);
        grid->setCellType(1, column, locked);
        grid->setText(1, column, headings[column]);
        // A table cell without an item has nothing to colour, so the type and text are set first.
        grid->item(1, column)->setBackground(face);
    }
    grid->setWordWrap(true);
    const QList<CellType> kinds = officers ? QList<CellType>{locked, locked, title, text, code, locked, number, text, title}
                                           : QList<CellType>{locked, locked, code, locked, number, text};
    for (int row = 2; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            grid->setCellType(row, column, kinds[column]);
            if (kinds[column].kind == CellKind::Locked)
                grid->item(row, column)->setBackground(face);
        }
        // Row 2 shows 1, and the last row shows 20 or 10.
        grid->setText(row, 1, QString::number(row - 1));
        grid->setText(row, officers ? 5 : 3, QStringLiteral("－"));
    }
    grid->setFrozen(2, 0);
    // The first cell that takes an entry; the rows above it and the columns to its left are hidden
    // or locked.
    grid->setCurrentCell(2, 2);
}

// Copies the record into the controls. Numbers are padded for display only, and the record keeps
// its own text until an edit stores a new one. The Filling object lives to the end of the method,
// so the window counts as being filled while its controls change.
void frmGyotaiCompany::showReport()
{
    Filling filling(this);
    const ParentSubsidiaryReport &r = report();
    const qint32 applicable = appState().glngSurveyApplicable[0];
    // Any other stored number leaves the 無 button from buildPage checked. If checking a button
    // toggles it, its handler merely writes the same number back.
    if (applicable == 0 || applicable == 1)
        optUmu[std::size_t(applicable)]->setChecked(true);
    for (int index = 0; index < 14; ++index) {
        QString text = *fieldOf(index);
        // Boxes 0 and 7 give part 0, boxes 1 and 8 give part 1: the licence parts, shown at widths
        // 2 and 6. Empty text and text that is no number appear unchanged.
        const int part = index % 7;
        if ((part == 0 || part == 1) && !text.isEmpty() && survey::isNumber(text))
            text = survey::paddedNumber(text, part == 0 ? 2 : 6);
        txtInp[std::size_t(index)]->setText(text);
    }
    for (int p = 0; p < 2; ++p)
        chkKousei[std::size_t(p)]->setChecked(r.Marks[std::size_t(p)] == 1);
    // Empty text is passed through so that unused rows stay blank.
    const auto padded = [](const QString &text, int width) {
        return !text.isEmpty() && survey::isNumber(text) ? survey::paddedNumber(text, width) : text;
    };
    // Entry 0 goes to row 2 and entry 19 to row 21, the last one; subsidiaryChanged maps the rows
    // back the same way.
    for (int i = 0; i < 20; ++i) {
        sprKogaisya->setText(i + 2, 2, padded(r.SubNames[std::size_t(i)], 2));
        sprKogaisya->setText(i + 2, 4, padded(r.SubCol2[std::size_t(i)], 6));
        sprKogaisya->setText(i + 2, 5, r.SubCol3[std::size_t(i)]);
    }
    for (int i = 0; i < 10; ++i) {
        const std::size_t k = std::size_t(i);
        sprKennin->setText(i + 2, 2, r.Officers1[k]);
        sprKennin->setText(i + 2, 3, r.Officers2[k]);
        sprKennin->setText(i + 2, 4, padded(r.Officers3[k], 2));
        sprKennin->setText(i + 2, 6, padded(r.Officers4[k], 6));
        sprKennin->setText(i + 2, 7, r.Officers5[k]);
        sprKennin->setText(i + 2, 8, r.Officers6[k]);
    }
    chkNashiMode->setChecked(r.Applicable == 1);
}

// Tidies one box and stores it. The remainder by 7 gives the same part for either parent: box 9 is
// part 2, a phone part, which is emptied unless it is a number. The licence parts are padded to
// widths 2 and 6, while names and addresses are only trimmed.
void frmGyotaiCompany::leaveBox(int index)
{
    QLineEdit *box = txtInp[std::size_t(index)];
    QString text = box->text().trimmed();
    const int part = index % 7;
    if (part == 0)
        text = survey::paddedNumber(text, 2);
    else if (part == 1)
        text = survey::paddedNumber(text, 6);
    else if (part <= 4 && !survey::isNumber(text))
        text.clear();
    // setText moves the cursor to the end and drops the undo history, so it is skipped when the
    // text is already right.
    if (box->text() != text)
        box->setText(text);
    if (assign(*fieldOf(index), text))
        appState().gbDataChanged = true;
}

// Stores an edited subsidiary cell. The row check keeps k inside the 20 entries: row 2 gives 0 and
// row 21 gives 19. Columns 1 and 3 are fixed, leave target null and store nothing.
void frmGyotaiCompany::subsidiaryChanged(int row, int column)
{
    if (row < 2 || row > 21)
        return;
    const std::size_t k = std::size_t(row - 2);
    QString text = sprKogaisya->text(row, column);
    QString *target = nullptr;
    if (column == 2 || column == 4) {
        if (survey::isNumber(text))
            text = survey::paddedNumber(text, column == 2 ? 2 : 6);
        target = column == 2 ? &report().SubNames[k] : &report().SubCol2[k];
        if (sprKogaisya->text(row, column) != text)
            sprKogaisya->setText(row, column, text);
    } else if (column == 5) {
        target = &report().SubCol3[k];
    }
    if (target && assign(*target, text))
        appState().gbDataChanged = true;
}

// Does the same for the 10 officers in rows 2 to 11. The fixed columns end in the default branch,
// so target is set whenever the code after the switch runs.
void frmGyotaiCompany::officerChanged(int row, int column)
{
    if (row < 2 || row > 11)
        return;
    const std::size_t k = std::size_t(row - 2);
    ParentSubsidiaryReport &r = report();
    QString text = sprKennin->text(row, column);
    QString *target = nullptr;
    switch (column) {
    case 2: target = &r.Officers1[k]; break;
    case 3: target = &r.Officers2[k]; break;
    case 4: target = &r.Officers3[k]; break;
    case 6: target = &r.Officers4[k]; break;
    case 7: target = &r.Officers5[k]; break;
    case 8: target = &r.Officers6[k]; break;
    default: return;
    }
    // Padding comes before storing, so that cell and record hold the same text. A part that is no
    // number is stored as typed.
    if ((column == 4 || column == 6) && survey::isNumber(text)) {
        text = survey::paddedNumber(text, column == 4 ? 2 : 6);
        sprKennin->setText(row, column, text);
    }
    if (assign(*target, text))
        appState().gbDataChanged = true;
}

// Moves the focus along m_order, 1 forward or -1 back. There is no wrapping: at either end, or for
// a widget that is not in the list, the focus stays where it is.
void frmGyotaiCompany::focusOrder(QWidget *from, int step)
{
    const int at = int(m_order.indexOf(from));
    if (at < 0)
        return;
    const int to = at + step;
    if (to < 0 || to >= m_order.size())
        return;
    QWidget *target = m_order[to];
    // Coming down from box 13 starts at the first entry cell, wherever the grid was last left.
    if (target == sprKogaisya)
        sprKogaisya->setCurrentCell(2, 2);
    target->setFocus();
    scrollIntoView(target);
}

// Returns true when the key was used here and false when it is left to the caller.
bool frmGyotaiCompany::fieldKey(QWidget *field, int key, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    if (field == sprKogaisya || field == sprKennin) {
        auto *grid = static_cast<SpreadGrid *>(field);
        const int row = grid->currentRow();
        const int column = grid->currentColumn();
        // Qt reports Shift+Tab as Key_Backtab; Key_Tab with Shift is accepted as well.
        const bool back = (key == Qt::Key_Up && !shift) || key == Qt::Key_Backtab || (key == Qt::Key_Tab && shift);
        const bool forward = ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) && !shift)
                             || (key == Qt::Key_Tab && !shift);
        // The ends of the grids come first, because the stepping further down knows only one grid.
        // Back from the first subsidiary cell leads to box 13, on from (21, 5) to the officers,
        // back from the first officer cell to (21, 5), and on from (11, 8) to the next document.
        if (grid == sprKogaisya && back && row == 2 && column == 2) {
            txtInp[13]->setFocus();
            return true;
        }
        if (grid == sprKogaisya && forward && row == 21 && column == 5) {
            sprKennin->setCurrentCell(2, 2);
            sprKennin->setFocus();
            return true;
        }
        if (grid == sprKennin && back && row == 2 && column == 2) {
            sprKogaisya->setCurrentCell(21, 5);
            sprKogaisya->setFocus();
            return true;
        }
        if (grid == sprKennin && forward && row == 11 && column == 8) {
            showNextDocument();
            return true;
        }
        // Enter and Down act as Tab, Up as Shift+Tab: along the row, then to the next row.
        if (forward || back) {
            const int lastColumn = grid->columnCount() - 1;
            int r = row;
            int c = column;
            // Steps once, then on past cells that take no entry. Forward from (3, 5) in the
            // subsidiary grid, column 6 is past the end, so it tries (4, 1), which is locked, and
            // stops at (4, 2). The row is tested before isEditableCell, which is thus not asked
            // about a row outside the grid.
            do {
                c += forward ? 1 : -1;
                if (c > lastColumn) {
                    c = 1;
                    ++r;
                } else if (c < 1) {
                    c = lastColumn;
                    --r;
                }
            } while (r >= 2 && r < grid->rowCount() && !grid->isEditableCell(r, c));
            // If no cell is left in that direction the current one stays, and the key still counts
            // as used.
            if (r >= 2 && r < grid->rowCount())
                grid->moveToCell(r, c);
            return true;
        }
        return false;
    }
    // Outside the grids Enter moves on even with Shift, but Down only without it. Tab is not
    // handled here.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Down && !shift)) {
        focusOrder(field, 1);
        return true;
    }
    if (key == Qt::Key_Up && !shift) {
        focusOrder(field, -1);
        return true;
    }
    return false;
}

long frmGyotaiCompany::fncCut()
{
    return documents::gridCut(documents::focusedGrid({sprKogaisya, sprKennin}));
}

long frmGyotaiCompany::fncCopy()
{
    return documents::gridCopy(documents::focusedGrid({sprKogaisya, sprKennin}));
}

long frmGyotaiCompany::fncPaste()
{
    return documents::gridPaste(documents::focusedGrid({sprKogaisya, sprKennin}));
}

void frmGyotaiCompany::activated(bool)
{
    // The controls are not refilled: they hold what was stored.
}

// Stores what is still being typed while the focus has not moved. An open cell editor is committed
// first; then the box with the focus, if there is one, emits the signal Qt otherwise sends when a
// box is left.
void frmGyotaiCompany::commitPendingEdit()
{
    for (SpreadGrid *grid : {sprKogaisya, sprKennin}) {
        if (grid->isEditing())
            grid->commitEdit();
    }
    for (int index = 0; index < 14; ++index) {
        if (txtInp[std::size_t(index)]->hasFocus())
            Q_EMIT txtInp[std::size_t(index)]->editingFinished();
    }
}
