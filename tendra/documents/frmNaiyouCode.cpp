/*
 * Fills a small tool window with the work-type codes and turns a click into an entry in the
 * desired-work grid. A tab change goes through showCodePage, which sets the page and has
 * FillCodeTable rebuild the table from the static lists; the code letters are not stored there but
 * counted out from each entry's place in its group. clickCell reads the letter back from the
 * table, then writes at and advances the position mlngRow, mlngCol, which it shares with the
 * owning window.
 */
#include "frmNaiyouCode.h"

#include "frmKibou.h"

#include <spreadgrid.h>

#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Code final
{
    const char *type;
    const char *content;
};

// Entries of one work type must stand together: FillCodeTable opens a new group, and starts again
// at A, as soon as the type differs from the entry before. An entry inserted inside a group shifts
// the letters of those after it.
const QList<QList<Code>> &codePages()
{
    static const QList<QList<Code>> pages = {
        {{"一般土木", "河川･河岸"}, {"一般土木", "道路"}, {"一般土木", "構造物"}, {"一般土木", "砂防･地すべり防止"},
         {"一般土木", "トンネル"}, {"一般土木", "ダム"}, {"一般土木", "軟弱地盤"}, {"一般土木", "都市土木"},
         {"電気設備", "建設電気設備"}, {"電気設備", "建築電気設備"},
         {"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ", "プレテンション"}, {"ﾌﾟﾚｽﾄﾚｽﾄｺﾝｸﾘｰﾄ", "ポストテンション"}},
        {{"法面処理", "アンカー工"}, {"法面処理", "その他"},
         {"塗装", "建物塗装"}, {"塗装", "橋梁塗装､水門扉塗装"}, {"塗装", "区画線"}, {"塗装", "その他"},
         {"維持修繕", "舗装維持"}, {"維持修繕", "舗装以外の道路維持"}, {"維持修繕", "河川維持"},
         {"維持修繕", "橋梁補修"}, {"維持修繕", "道路清掃作業"}, {"維持修繕", "その他の補修"},
         {"杭打", "既製杭"}, {"杭打", "場所打ちコンクリート杭"}},
        {{"機械設備", "水門設備"}, {"機械設備", "ポンプ設備"}, {"機械設備", "換気設備"},
         {"機械設備", "ダム施工機械設備"}, {"機械設備", "昇降機設備"}, {"機械設備", "消･融雪設備"},
         {"機械設備", "その他"}, {"通信設備", "監視制御･情報通信設備"}, {"通信設備", "防災･情報表示設備"},
         {"通信設備", "有線通信線路"}, {"通信設備", "鉄塔･反射板"}, {"受変電設備", "受変電設備"},
         {"受変電設備", "発電設備"}, {"受変電設備", "その他の電源設備"}},
    };
    return pages;
}

} // namespace

frmNaiyouCode::frmNaiyouCode(frmKibou *kibou, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), m_kibou(kibou)
{
    setObjectName(QStringLiteral("frmNaiyouCode"));
    setWindowTitle(QStringLiteral("希望する工事の内容　コード表"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("入力画面でセルを指定し、表のコードをクリック\nしてください。"), this));
    tabCode = new QTabBar(this);
    for (const char *caption : {"工事種別１", "工事種別２", "工事種別３"})
        tabCode->addTab(QString::fromUtf8(caption));
    layout->addWidget(tabCode);
    faCode = new QTableWidget(this);
    faCode->setFrameShape(QFrame::NoFrame);
    faCode->setEditTriggers(QAbstractItemView::NoEditTriggers);
    faCode->setSelectionMode(QAbstractItemView::NoSelection);
    faCode->verticalHeader()->hide();
    faCode->horizontalHeader()->hide();
    layout->addWidget(faCode, 1);
    // Adding the first tab makes it current and signals that, so the link is made after the tabs
    // and the table exist; showCodePage would otherwise meet a null faCode.
    connect(tabCode, &QTabBar::currentChanged, this, [this](int index) { showCodePage(index); });
    connect(faCode, &QTableWidget::cellClicked, this, &frmNaiyouCode::clickCell);
    FillCodeTable();
    // The form's 4185 × 4545 twips are too small for this platform's fonts: the window takes
    // the size of its longest page, so no page scrolls.
    int width = 2 * faCode->frameWidth();
    for (int column = 0; column < 3; ++column)
        width += faCode->columnWidth(column);
    faCode->setFixedSize(width, faCode->rowHeight(0) + 15 * faCode->rowHeight(1) + 2 * faCode->frameWidth());
    faCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    faCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    adjustSize();
    setFixedSize(size());
}

frmNaiyouCode::~frmNaiyouCode() = default;

// A call for a page whose tab is not current only switches the tab; the signal then calls again
// with the tab matching, and that second pass fills the table. A page outside 0-2 is ignored, as
// m_page indexes the code lists.
void frmNaiyouCode::showCodePage(int page)
{
    if (page < 0 || page > 2)
        return;
    m_page = page;
    if (tabCode->currentIndex() != page) {
        tabCode->setCurrentIndex(page);  // comes back here through currentChanged
        return;
    }
    faCode->clear();
    FillCodeTable();
    faCode->show();
    faCode->raise();
}

void frmNaiyouCode::FillCodeTable()
{
    const QList<Code> &codes = codePages().at(m_page);
    // The table is read, never typed into: a click writes its code into the window below.
    const auto cell = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    };
    faCode->setColumnCount(3);
    faCode->setRowCount(int(codes.size()) + 1);
    const int widths[] = {1050, 500, 2200};
    for (int column = 0; column < 3; ++column)
        faCode->setColumnWidth(column, widths[column] / 15 + 12);
    const char *const headings[] = {"工事種別", "ｺｰﾄﾞ", "希望する工事の内容"};
    for (int column = 0; column < 3; ++column) {
        QTableWidgetItem *item = cell(QString::fromUtf8(headings[column]));
        item->setTextAlignment(Qt::AlignCenter);
        faCode->setItem(0, column, item);
    }
    faCode->setRowHeight(0, 20);
    // Spans belong to the view and not to the items, so those of the former page's groups have to
    // go before new ones are set.
    faCode->clearSpans();
    QString type;
    int first = 1;
    int letter = 0;
    for (int i = 0; i < codes.size(); ++i) {
        const int row = i + 1;
        const QString name = QString::fromUtf8(codes[i].type);
        if (name != type) {
            // A finished group is joined into one cell in column 0. On the first page the type
            // changes at row 9 with first at 1, so rows 1-8 are joined; a group of one row, and
            // the empty start at row 1, get no span.
            if (row - first > 1)
                faCode->setSpan(first, 0, row - first, 1);
            type = name;
            first = row;
            letter = 0;
        }
        // The long name is shown on two lines.
        const QString shown = name.size() > 10 ? name.left(8) + QLatin1Char('\n') + name.right(6) : name;
        // Only the 14-character name passes the limit of 10. Its first 8 and last 6 characters
        // make it up exactly; a longer name would lose characters in the middle and a shorter one
        // would repeat some.
        QTableWidgetItem *typeItem = cell(shown);
        typeItem->setTextAlignment(Qt::AlignCenter);
        faCode->setItem(row, 0, typeItem);
        QTableWidgetItem *code = cell(QString(QChar(u'A' + letter++)));
        code->setTextAlignment(Qt::AlignCenter);
        faCode->setItem(row, 1, code);
        faCode->setItem(row, 2, cell(QString::fromUtf8(codes[i].content)));
        faCode->setRowHeight(row, 18);
    }
    // No change of type follows the last group, so it is joined here. On the first page the table
    // has 13 rows and first is 11, which joins rows 11 and 12.
    if (faCode->rowCount() - first > 1)
        faCode->setSpan(first, 0, faCode->rowCount() - first, 1);
}

// m_kibou becomes null when the desired-work window is destroyed, and clicks then do nothing. A
// click on the letter or on its description has the same effect.
void frmNaiyouCode::clickCell(int row, int column)
{
    if (!m_kibou)
        return;
    // The heading row and the work-type column write nothing.
    if (row >= 1 && (column == 1 || column == 2)) {
        const QString code = faCode->item(row, 1)->text();
        widgets::SpreadGrid *grid = m_kibou->ssKibou;
        grid->setText(m_kibou->mlngRow, m_kibou->mlngCol, code);
        // The change handler is called by hand for the cell just written. It takes column before
        // row, the reverse of setText above.
        m_kibou->ssKibou_Change(m_kibou->mlngCol, m_kibou->mlngRow);
    }
    if (row < 1 || column < 1)
        return;
    widgets::SpreadGrid *grid = m_kibou->ssKibou;
    const int lastColumn = grid->columnCount() - 1;
    const int lastRow = grid->rowCount() - 1;
    // Moves right, then to column 1 of the next row; on the last cell of the last row the position
    // stays and a further click overwrites that cell.
    if (m_kibou->mlngCol < lastColumn) {
        ++m_kibou->mlngCol;
    } else if (m_kibou->mlngRow < lastRow) {
        m_kibou->mlngCol = 1;
        ++m_kibou->mlngRow;
    }
    grid->setCurrentCell(m_kibou->mlngRow, m_kibou->mlngCol);
}
