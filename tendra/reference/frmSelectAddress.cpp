/*
 * Lets the user pick a municipality by way of its prefecture. OpenDatabase has to run first with
 * dbOpenOnly false to fill the prefecture list; setSelectCode may then preselect an entry.
 * Selecting a prefecture, by hand or by code, loads its municipalities through the same handler,
 * and selecting a municipality enables the select button. Accepting keeps the code, the name and
 * m_selected for the caller, while rejecting clears them.
 */
#include "frmSelectAddress.h"

#include "addresspicker.h"
#include "mdlCityCode.h"

#include <database.h>
#include <msgbox.h>

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using addresspicker::ListEntry;

namespace {

const QString &caption()
{
    static const QString text = QStringLiteral("市区町村コードの選択");
    return text;
}

void fill(QListWidget *list, const QList<ListEntry> &entries)
{
    for (const ListEntry &entry : entries) {
        // The list as parent appends the item and owns it. The number goes into the item data,
        // where rowOf and lstPref_Click read it instead of parsing the text.
        auto *item = new QListWidgetItem(entry.text, list);
        item->setData(Qt::UserRole, entry.data);
    }
}

// The row whose item data is `number`; -1 when there is none.
int rowOf(const QListWidget *list, int number)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == number)
            return row;
    }
    return -1;
}

QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

} // namespace

frmSelectAddress::frmSelectAddress(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption());
    setModal(true);

    QFont listFont(QStringLiteral("ＭＳ ゴシック"), 9);
    listFont.setFamilies({QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")});
    lstPref = new QListWidget(this);
    lstCity = new QListWidget(this);
    for (QListWidget *list : {lstPref, lstCity}) {
        list->setFont(listFont);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    lstPref->setMinimumWidth(160);
    lstCity->setMinimumWidth(300);
    lstPref->setMinimumHeight(300);
    // itemSelectionChanged, unlike a click signal, also covers the keyboard and setCurrentRow,
    // which the preselection relies on.
    connect(lstPref, &QListWidget::itemSelectionChanged, this, &frmSelectAddress::lstPref_Click);
    connect(lstCity, &QListWidget::itemSelectionChanged, this, &frmSelectAddress::lstCity_Click);
    connect(lstCity, &QListWidget::itemDoubleClicked, this, &frmSelectAddress::cmdSelect_Click);

    cmdSelect = new QPushButton(QStringLiteral("選択(&S)"), this);
    cmdSelect->setDefault(true);
    cmdSelect->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    connect(cmdSelect, &QPushButton::clicked, this, &frmSelectAddress::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSelectAddress::cmdCancel_Click);
    // "キャンセル", Escape and the close box all cancel; the window only hides and the caller
    // still owns it.
    connect(this, &QDialog::rejected, this, [this] {
        // A code preset through setSelectCode is dropped too, so after a cancel the caller cannot
        // read the old value back from here.
        m_selectCode.clear();
        m_selectName.clear();
        m_selected = false;
    });

    auto *lists = new QHBoxLayout;
    lists->addWidget(lstPref);
    lists->addWidget(lstCity, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
}

// Defined here, where database.h is included, because unique_ptr needs the complete Database type
// to destroy it; the header only declares that class.
frmSelectAddress::~frmSelectAddress() = default;

bool frmSelectAddress::OpenDatabase(bool dbOpenOnly)
{
    const database::Workspace *workspace = database::defaultWorkspace();
    if (!workspace) {
        msgbox::MsgBox(QStringLiteral("ワークスペースが初期化されていません。"), msgbox::vbExclamation, caption(), this);
        return false;
    }
    if (!m_db) {
        const QString path = mdlCityCode::GetCityCodeDbPath();
        // Without this the user's click on the picker button would simply do nothing.
        if (!QFileInfo(path).isFile()) {
            msgbox::MsgBox(QStringLiteral("市区町村コードデータファイルが見つかりません。"), msgbox::vbExclamation,
                           caption(), this);
            return false;
        }
        Result<database::Database> opened = workspace->OpenDatabase(path);
        // m_db stays empty after a failure, so the next call tries to open the file again.
        if (!opened)
            return false;
        m_db = std::make_unique<database::Database>(std::move(*opened));
    }
    if (!dbOpenOnly) {
        lstPref->clear();
        lstCity->clear();
        cmdSelect->setEnabled(false);
        fill(lstPref, addresspicker::prefectureEntries());
    }
    return true;
}

void frmSelectAddress::lstPref_Click()
{
    const QList<QListWidgetItem *> items = lstPref->selectedItems();
    if (items.isEmpty())
        return;
    lstPref->setToolTip(items.first()->text());
    // The municipality chosen before no longer fits once the prefecture changes; lstCity_Click
    // enables the button again.
    cmdSelect->setEnabled(false);
    if (!m_db)
        return;
    const Result<QList<ListEntry>> entries = addresspicker::municipalityEntries(*m_db, items.first()->data(Qt::UserRole).toInt());
    // A prefecture without rows leaves the list as it was; an error leaves it usable.
    if (!entries || entries->isEmpty())
        return;
    lstCity->setUpdatesEnabled(false);
    {
        // Keeps lstCity_Click from running while the list is rebuilt. The block must end before
        // the single-row case below, which needs the signal.
        const QSignalBlocker quiet(lstCity);
        lstCity->clear();
        lstCity->setToolTip(QString());
        fill(lstCity, *entries);
    }
    // With one municipality there is nothing to choose, so it is selected at once; the signal runs
    // lstCity_Click, which enables the button.
    if (lstCity->count() == 1)
        lstCity->setCurrentRow(0);
    lstCity->setUpdatesEnabled(true);
}

void frmSelectAddress::lstCity_Click()
{
    const QList<QListWidgetItem *> items = lstCity->selectedItems();
    if (items.isEmpty()) {
        cmdSelect->setEnabled(false);
        return;
    }
    lstCity->setToolTip(items.first()->text());
    cmdSelect->setEnabled(true);
}

void frmSelectAddress::cmdSelect_Click()
{
    // A double click on a municipality reaches this even while the button is disabled, so the
    // button's state is tested here as well.
    if (!cmdSelect->isEnabled())
        return;
    const QString prefecture = selectedText(lstPref);
    const QString municipality = selectedText(lstCity);
    if (prefecture.isEmpty() || municipality.isEmpty()) {
        msgbox::MsgBox(QStringLiteral("住所が選択されていません。"), msgbox::vbExclamation, windowTitle(), this);
        return;
    }
    const addresspicker::Choice choice = addresspicker::choiceOf(prefecture, municipality);
    m_selectCode = choice.code;
    m_selectName = choice.name;
    m_selected = true;
    accept();
}

void frmSelectAddress::cmdCancel_Click()
{
    reject();
}

void frmSelectAddress::setSelectCode(const QString &code)
{
    m_selectCode = code;
    const addresspicker::Preselection selection = addresspicker::preselectionOf(code);
    // The order matters: selecting the prefecture fills the municipality list within this call,
    // and only then can rowOf find the municipality. A number that is not in its list selects
    // nothing, yet the code stays stored.
    if (selection.prefecture)
        selectPrefecture(*selection.prefecture);
    if (selection.municipality)
        selectMunicipality(*selection.municipality);
}

void frmSelectAddress::selectPrefecture(int number)
{
    const int row = rowOf(lstPref, number);
    if (row >= 0)
        lstPref->setCurrentRow(row);
}

void frmSelectAddress::selectMunicipality(int number)
{
    const int row = rowOf(lstCity, number);
    if (row >= 0)
        lstCity->setCurrentRow(row);
}
