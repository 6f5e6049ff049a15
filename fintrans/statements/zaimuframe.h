#pragma once

// The statement entry window's frame without widgets: the sheet tree of each category, which
// nodes may be selected, the tax label, the resize layout in twips, the legend setting, and
// the texts and switch of the notice dialog frmKansanMsg.

#include <QList>
#include <QString>
#include <QStringList>

namespace fintrans {

struct TreeNodeDef final
{
    enum Kind { Heading, Part, Group, Sheet, Blank };
    QString key;
    QString parent;
    QString text;
    Kind kind = Sheet;
    int fontSize = 10;
    bool bold = true;
    bool operator==(const TreeNodeDef &) const = default;
};

// The nodes of a category's tree in the order added; empty for an unknown category.
QList<TreeNodeDef> treeNodes(qint32 category, qint32 prefCode);
QStringList expandedNodes(qint32 category, qint32 prefCode);
// Whether the tree lets a node of this key be selected in the category.
bool isSelectableSheet(qint32 category, const QString &key);

// Caption of lblTanni for a tax mode.
QString taxLabel(int mode);

// The legend switch from the stored "ZmDetailMessage": a number, else the default 1.
qint32 legendSetting(const QString &stored);

// The resize layout (twips). A window narrower than 7350 or lower than 4000 is enlarged first
// (`adjusted`) and nothing else is laid out.
struct FrameGeometry final
{
    int width = 0;
    int height = 0;
    bool adjusted = false;
    int treeHeight = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int legendTop = 0;
    int legendLeft = 0;
};
FrameGeometry resizeLayout(int width, int height, bool legendShown, qint32 category, int treeWidth,
                           int gridTop, int legendWidth);

// The notice dialog: texts of kind 0 and 1, and the switch its check box writes.
struct KansanMsgTexts final
{
    QString caption;
    QString line0;
    QString line1;
};
KansanMsgTexts kansanMsgTexts(qint32 kind);
// The check box click: kind 0 writes ShowKansanMsg, kind 1 ShowZaimuDetailsMsg (True when the
// box is cleared); other kinds write nothing.
void kansanMsgCheckChanged(qint32 kind, bool checked);

// The sheet the keyboard steps to from `key` (direction 1 forward, 0 back) in a category; empty
// where no step is taken (Kengyo forward, KanGen1 and Kengyo back, category 7, unknown keys).
// Category 3 steps from Rieki to Rieki.
QString stepTarget(qint32 category, bool prefectureOne, const QString &key, int direction);

} // namespace fintrans
