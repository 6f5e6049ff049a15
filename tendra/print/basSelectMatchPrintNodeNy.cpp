/*
 * Picks the sheet to preview for the document selected in the navigation pane, and decides when a
 * list box needs a horizontal scroll bar. SelectPreviewSheet gathers the candidate names, lets the
 * option, an installed chooser or the modal dialog settle on one, and moves the pane to that name
 * before it returns. SetListHorizontalExtent measures the texts and leaves the arithmetic to
 * listHorizontalExtent, which works on plain widths.
 */
#include "basSelectMatchPrintNodeNy.h"

#include "frmSelEachPrintSheet.h"

#include <MdlRegistory.h>

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>

namespace print {

namespace {

std::function<qint32(const QStringList &, QString &)> &chooser()
{
    static std::function<qint32(const QStringList &, QString &)> function;
    return function;
}

// Twips of the extent rule in pixels at the screen's 15 twips a pixel.
constexpr qint32 kEntryPadding = 52 / 15;
constexpr qint32 kListPadding = 210 / 15;

} // namespace

void setPreviewSheetChooser(std::function<qint32(const QStringList &, QString &)> function)
{
    chooser() = std::move(function);
}

qint32 SelectPreviewSheet(const PreviewPane &pane, QWidget *owner)
{
    QStringList candidates;
    const qint32 n = GetMatchSheetNames(candidates, pane.selectedNode);
    if (n == 0)
        return 0;
    QString chosen;
    qint32 result = 1;
    if (n == 1 && gtOptions.ShowEachPrintSheet) {
        chosen = candidates.first();
    } else if (chooser()) {
        result = chooser()(candidates, chosen);
    } else {
        frmSelEachPrintSheet dialog(owner);
        dialog.SetSheetNameList(candidates);
        dialog.exec();
        if (dialog.ShowDesign())
            result = 2;
        else if (dialog.Cancel())
            result = -1;
        chosen = dialog.SelSheetName();
    }
    if (result == -1)
        return -1;
    // Looked up before the result goes back, so a name that is not in the design list gives 0 even
    // when the dialog asked for the designer.
    const qsizetype position = pane.designEntries.indexOf(chosen);
    if (chosen.isEmpty() || position < 0)
        return 0;
    if (pane.SetPrintNode)
        pane.SetPrintNode(qint32(position + 1));
    return result;
}

qint32 listHorizontalExtent(const QList<qint32> &entryWidths, qint32 listWidth)
{
    if (entryWidths.isEmpty())
        return 0;
    qint32 widest = 0;
    for (const qint32 width : entryWidths)
        widest = std::max(widest, kEntryPadding + width);
    // Integer division makes the paddings 3 and 14 pixels: a widest text of 100 gives 117, which a
    // list 117 wide still holds (0) and one 110 wide does not.
    widest += kListPadding;
    return widest > listWidth ? widest : 0;
}

void SetListHorizontalExtent(QWidget *owner, QListWidget *list)
{
    if (!list)
        return;
    const QFontMetrics metrics(owner ? owner->font() : list->font());
    QList<qint32> widths;
    for (int i = 0; i < list->count(); ++i)
        widths.append(metrics.horizontalAdvance(list->item(i)->text()));
    const qint32 extent = listHorizontalExtent(widths, list->width());
    list->setHorizontalScrollBarPolicy(extent > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

} // namespace print
