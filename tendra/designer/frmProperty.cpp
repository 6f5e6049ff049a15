#include "frmProperty.h"
#include "designerhost.h"
#include "designerstate.h"
#include "frmDesign.h"
#include "propertychange.h"
#include "propertyrows.h"

#include <MdlErrTrap.h>
#include <commandreturn.h>
#include <apptitle.h>
#include <conversion.h>
#include <entryguard.h>
#include <mdlGetData.h>
#include <mdlRegControl.h>
#include <msgbox.h>
#include <screenfonts.h>
#include <usualcontent.h>
#include <sheets.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPointer<frmProperty> g_instance;

const QString kSection = QStringLiteral("Property");

double twipsPerPixel(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96;
    return 1440.0 / (dpi > 0 ? dpi : 96);
}

// The rows whose text is Japanese prose get the full-width input method.
bool isProseRow(const QString &id)
{
    return id == QLatin1String("ID0102") || id == QLatin1String("ID0603") || id == QLatin1String("ID0604");
}

propertyrows::Source currentSource()
{
    propertyrows::Source source;
    const designer::DesignerState &state = designer::designerState();
    frmDesign *form = state.gobjDesignForm;
    design::CDesignSheet *sheet = designer::findSheet(gstrCurrentSheet());
    source.sheet = sheet;
    source.kind = state.gbytSelectedKind;
    source.item = state.gobjSelectedItem;
    if (sheet && form)
        source.page = sheet->DPages.Item(form->CurrentPage());
    if (sheet)
        source.pageCount = designerHost().sheetPageCount(*sheet);
    if (source.page && sheet && form) {
        designer::visitItem(*source.page, source.item, [&](const auto &item) {
            if constexpr (requires { item.ZeroMode; }) {
                source.dataContent = mdlGetData::GetPrintData(sheet->ShType, source.kind, item.shNo, item.DtNo,
                                                             item.CellPosText, item.StartRow, item.PageRows,
                                                             item.ZeroMode, form->DtCurrentPage(), 1);
            }
        });
    }
    return source;
}

} // namespace

frmProperty *frmProperty::showFor(QWidget *owner)
{
    if (!g_instance)
        g_instance = new frmProperty(owner);
    g_instance->show();
    g_instance->raise();
    g_instance->ShowProperty();
    return g_instance;
}

frmProperty *frmProperty::instance()
{
    return g_instance;
}

void frmProperty::closeInstance()
{
    if (g_instance) {
        // The designer takes the window down: the click or key that did it ended the entry.
        g_instance->cancelEditor();
        g_instance->close();
        delete g_instance;
    }
}

frmProperty::frmProperty(QWidget *owner) : QWidget(owner, Qt::Tool)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"));
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    setFont(font);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    faProperty = new QTableWidget(0, 3, this);
    faProperty->setColumnHidden(0, true);
    faProperty->horizontalHeader()->hide();
    faProperty->verticalHeader()->hide();
    faProperty->horizontalHeader()->setStretchLastSection(true);
    faProperty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    faProperty->setSelectionMode(QAbstractItemView::SingleSelection);
    faProperty->setSelectionBehavior(QAbstractItemView::SelectItems);
    faProperty->installEventFilter(this);
    // The value of the print row every item has (1 - しない(ユーザー設定)), the widest of the
    // short lists, and wider than a length in centimetres (29.700).
    widgets::setUsualColumnContent(faProperty, 2, QStringLiteral("1 - しない(ユーザー設定)"));
    layout->addWidget(faProperty);
    connect(faProperty, &QTableWidget::cellClicked, this, &frmProperty::EditCurrentValue);
    connect(faProperty, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The value column is the one that takes the cursor.
        if (row >= 0 && column != 2)
            faProperty->setCurrentCell(row, 2);
    });

    cmdLoad = new QPushButton(QStringLiteral("..."), faProperty->viewport());
    cmdLoad->hide();
    connect(cmdLoad, &QPushButton::clicked, this, [] {
        if (frmDesign *form = designer::designerState().gobjDesignForm)
            form->loadPictureIntoSelection();
    });

    const design::ScreenFonts fonts;
    for (qint32 i = 0; i < fonts.Count(); ++i)
        m_fontList.append(fonts.Item(i));
    m_fontList.append(QString());  // the list's last entry is empty

    const double tpp = twipsPerPixel(this);
    auto read = [](const char *name, const char *fallback) {
        return vb::Val(ReadRegString(gstrTitle, kSection, QString::fromLatin1(name), QString::fromLatin1(fallback)));
    };
    double left = read("left", "0") / tpp, top = read("top", "0") / tpp;
    const double width = read("width", "3700") / tpp, height = read("height", "6800") / tpp;
    if (const QScreen *screen = this->screen()) {
        // At least 2000 twips of the window stay on the screen.
        left = std::min(left, screen->geometry().width() - 2000 / tpp);
        top = std::min(top, screen->geometry().height() - 2000 / tpp);
    }
    setGeometry(int(left), int(top), std::max(100, int(width)), std::max(100, int(height)));
}

frmProperty::~frmProperty() = default;

void frmProperty::ShowProperty()
{
    // The designer coming to the front refills the sheet for the selection the open entry was
    // typed for: the entry stays, and the click or key that follows ends it.
    if (m_editor && m_editSource == editSource()) {
        FillValues();
        return;
    }
    cancelEditor();
    const int kind = designer::designerState().gbytSelectedKind;
    setWindowTitle(propertyrows::windowCaption(kind).isEmpty() ? QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ")
                                                              : propertyrows::windowCaption(kind));
    m_filling = true;
    FillRows(kind);
    FillValues();
    m_filling = false;
}

void frmProperty::FillRows(int kind)
{
    cmdLoad->hide();
    const QList<propertyrows::Row> rows = propertyrows::rowsOfKind(kind);
    faProperty->clearContents();
    faProperty->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        faProperty->setItem(i, 0, new QTableWidgetItem(rows.at(i).id));
        auto *caption = new QTableWidgetItem(rows.at(i).caption);
        caption->setFlags(Qt::ItemIsEnabled);
        faProperty->setItem(i, 1, caption);
        faProperty->setItem(i, 2, new QTableWidgetItem);
    }
    faProperty->resizeColumnToContents(1);
    faProperty->setColumnWidth(1, faProperty->columnWidth(1) + int(100 / twipsPerPixel(this)));
    // Every caption whole beside a usual value whole: the window grows to them (never shrinks
    // below the size the clerk gave it); a longer value shows its start, the whole in its tip.
    const int values = widgets::textWidth(faProperty, widgets::usualColumnContent(faProperty, 2))
                       + faProperty->columnWidth(2) - widgets::columnTextRoom(faProperty, 2);
    const int wanted = faProperty->columnWidth(1) + values + faProperty->verticalScrollBar()->sizeHint().width()
                       + 2 * faProperty->frameWidth();
    if (width() < wanted)
        resize(wanted, height());
}

void frmProperty::FillValues()
{
    const propertyrows::Source source = currentSource();
    const QFontMetrics metrics(font());
    for (int i = 0; i < faProperty->rowCount(); ++i) {
        const QString id = faProperty->item(i, 0)->text();
        const QString value = propertyrows::valueText(source, id);
        faProperty->item(i, 2)->setText(value);
        faProperty->item(i, 2)->setToolTip(value);
        // A label of several lines shows every line.
        const int lines = std::max<qsizetype>(1, value.count(u'\n') + 1);
        faProperty->setRowHeight(i, int(metrics.lineSpacing() * lines + 100 / twipsPerPixel(this)));
        if (id == QLatin1String("ID0701"))
            placeLoadButton();
    }
}

void frmProperty::placeLoadButton()
{
    const int row = rowOf(QStringLiteral("ID0701"));
    if (row < 0) {
        cmdLoad->hide();
        return;
    }
    const QRect cell = faProperty->visualItemRect(faProperty->item(row, 2));
    cmdLoad->setGeometry(cell.right() - cell.height(), cell.top(), cell.height(), cell.height());
    cmdLoad->show();
}

int frmProperty::rowOf(const QString &rowId) const
{
    for (int i = 0; i < faProperty->rowCount(); ++i)
        if (faProperty->item(i, 0) && faProperty->item(i, 0)->text() == rowId)
            return i;
    return -1;
}

void frmProperty::setRowValue(const QString &rowId, const QString &value)
{
    const int row = rowOf(rowId);
    if (row >= 0)
        faProperty->item(row, 2)->setText(value);
}

QString frmProperty::rowValue(const QString &rowId) const
{
    const int row = rowOf(rowId);
    return row >= 0 ? faProperty->item(row, 2)->text() : QString();
}

void frmProperty::EditCurrentValue(int row, int column)
{
    if (column != mlngLastCol) {
        mlngLastCol = column;
        mlngLastRow = row;
        return;
    }
    if (row != mlngLastRow) {
        mlngLastRow = row;
        return;
    }
    if (column != 2 || row < 0 || row >= faProperty->rowCount())
        return;
    const QString id = faProperty->item(row, 0)->text();
    const propertyrows::Editor kind = propertyrows::editorFor(currentSource(), id, m_fontList);
    if (kind.kind == propertyrows::EditorKind::ReadOnly) {
        msgbox::MsgBox(QStringLiteral("このプロパティは参照専用です。"), msgbox::vbExclamation, gstrTitle);
        return;
    }
    if (kind.kind == propertyrows::EditorKind::Button)
        return;
    openEditor(row);
}

void frmProperty::openEditor(int row)
{
    cancelEditor();
    const QString id = faProperty->item(row, 0)->text();
    const propertyrows::Editor rowEditor = propertyrows::editorFor(currentSource(), id, m_fontList);
    mstrOldValue = faProperty->item(row, 2)->text();
    mbKeyTyped = false;
    m_editRow = row;
    QWidget *editor = nullptr;
    if (rowEditor.kind == propertyrows::EditorKind::List || rowEditor.kind == propertyrows::EditorKind::EditableList) {
        auto *box = new QComboBox(faProperty->viewport());
        box->setEditable(rowEditor.kind == propertyrows::EditorKind::EditableList);
        box->addItems(rowEditor.entries);
        const int shown = box->findText(mstrOldValue);
        if (shown >= 0)
            box->setCurrentIndex(shown);
        else if (box->isEditable())
            box->setEditText(mstrOldValue);
        if (box->isEditable()) {
            box->lineEdit()->installEventFilter(this);
            connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { mbKeyTyped = true; });
        }
        connect(box, &QComboBox::activated, this, [this] {
            mbKeyTyped = true;  // a choice made from the list counts as typed
            QTimer::singleShot(0, this, [this] { commitEditor(); });
        });
        editor = box;
    } else {
        auto *line = new QLineEdit(mstrOldValue, faProperty->viewport());
        line->selectAll();
        // A key that types (the shown value typed again included) applies the value to every
        // selected item; one that only moves the cursor or leaves the box changes nothing.
        connect(line, &QLineEdit::textEdited, this, [this] { mbKeyTyped = true; });
        editor = line;
    }
    // Prose rows take the full-width input method; the others none.
    editor->setAttribute(Qt::WA_InputMethodEnabled, isProseRow(id));
    editor->installEventFilter(this);
    editor->setGeometry(faProperty->visualItemRect(faProperty->item(row, 2)));
    editor->show();
    editor->setFocus();
    m_editor = editor;
    m_editSource = editSource();
    // A click on the sheet, or on anything else, ends the entry as leaving the cell does: the
    // value goes to the items it was typed for before the click selects others. A command of the
    // designer (a menu, a tool) takes it and leaves the editor open: the clerk goes on in it once
    // the windows the command opens close.
    widgets::endEntryAtAnyClickAway(editor, [this](bool command) {
        if (command)
            takeEntry();
        else
            commitEditor();
    });
}

frmProperty::EditSource frmProperty::editSource() const
{
    const designer::DesignerState &state = designer::designerState();
    frmDesign *form = state.gobjDesignForm;
    return {form,
            gstrCurrentSheet(),
            form ? form->CurrentPage() : 0,
            state.gbytSelectedKind,
            state.gobjSelectedItem.kind,
            state.gobjSelectedItem.index};
}

void frmProperty::setEditorText(const QString &text)
{
    mbKeyTyped = true;
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setText(text);
    else if (auto *box = qobject_cast<QComboBox *>(m_editor)) {
        const int index = box->findText(text);
        if (index >= 0)
            box->setCurrentIndex(index);
        else if (box->isEditable())
            box->setEditText(text);
    }
}

void frmProperty::cancelEditor()
{
    if (!m_editor)
        return;
    QWidget *editor = m_editor;
    m_editor = nullptr;
    m_editRow = -1;
    m_takenShown.reset();
    editor->hide();
    editor->deleteLater();
}

QString frmProperty::editorText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        return line->text();
    if (auto *box = qobject_cast<QComboBox *>(m_editor))
        return box->currentText();
    return QString();
}

bool frmProperty::commitEditor()
{
    if (!m_editor || m_editRow < 0)
        return true;
    const QString text = editorText();
    const QString id = faProperty->item(m_editRow, 0)->text();
    // Nothing typed or chosen (since the entry began, or since a command took it): nothing to
    // apply. A list that lacks the value the row shows (a font this machine does not have) shows
    // its first entry, which was never chosen.
    if (!mbKeyTyped) {
        cancelEditor();
        return true;
    }
    if (!applyValue(id, text))
        return false;
    cancelEditor();
    afterApplied();
    return true;
}

void frmProperty::takeEntry()
{
    if (!m_editor || m_editRow < 0)
        return;
    if (mbKeyTyped) {
        if (!applyValue(faProperty->item(m_editRow, 0)->text(), editorText()))
            return;
        mbKeyTyped = false;
        afterApplied();
        if (!m_editor || m_editRow < 0)
            return;
        m_takenShown = faProperty->item(m_editRow, 2)->text();
    }
    widgets::giveKeysBackAfterCommand(m_editor);
}

bool frmProperty::applyValue(const QString &rowId, QString text)
{
    if (!ChangeData(rowId, text))
        return false;
    const int kind = designer::designerState().gbytSelectedKind;
    frmDesign *form = designer::designerState().gobjDesignForm;
    if (form && (kind == 1 || kind == 2 || kind == 5 || kind == 6))
        form->SetTlbFont();
    frmDesign::designChanged();
    return true;
}

void frmProperty::afterApplied()
{
    if (frmDesign *form = designer::designerState().gobjDesignForm) {
        form->SetTlbXYWidthHeight();
        form->Refresh();
    }
    ShowProperty();
}

bool frmProperty::ChangeData(const QString &rowId, QString &text)
{
    designer::DesignerState &state = designer::designerState();
    frmDesign *form = state.gobjDesignForm;
    design::CDesignSheet *sheet = designer::findSheet(gstrCurrentSheet());
    propertychange::Target target;
    target.sheet = sheet;
    target.kind = state.gbytSelectedKind;
    target.source = state.gobjSelectedItem;
    if (sheet && form)
        target.page = sheet->DPages.Item(form->CurrentPage());
    const propertychange::Outcome outcome = propertychange::ChangeData(target, rowId, text);
    if (!outcome.accepted) {
        // Said at the editor, which keeps the refused text to be put right; the click or key
        // that ended the entry goes no further. A run-time error is reported as every other is.
        if (outcome.errorReport) {
            widgets::entryRefusedAsItEnded(m_editor);
            ReportError(outcome.errorNumber, outcome.message, QStringLiteral("frmProperty"));
            // The report took the focus; the editor has it back once the report is answered.
            if (m_editor)
                m_editor->setFocus();
        } else {
            widgets::refuseBoxEntry(m_editor, outcome.message);
        }
        return false;
    }
    if (form) {
        if (outcome.effects & propertychange::FirstPage)
            form->setCurrentPage(1);
        if (outcome.effects & propertychange::Resize)
            form->SetSize();
        if (outcome.effects & propertychange::Grips)
            form->SetGrabPos();
        if (outcome.effects & propertychange::SheetMenus)
            form->SheetMnuSts();
    }
    return true;
}

bool frmProperty::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == faProperty && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!key->text().isEmpty() || key->key() == Qt::Key_F2) {
            const int row = faProperty->currentRow();
            EditCurrentValue(row, faProperty->currentColumn());
            if (m_editor && !key->text().isEmpty() && key->text().at(0).isPrint()) {
                if (auto *line = qobject_cast<QLineEdit *>(m_editor))
                    line->setText(key->text());
                mbKeyTyped = true;
            }
            return m_editor != nullptr;
        }
    }
    if (m_editor && (watched == m_editor || watched->parent() == m_editor)) {
        // Leaving the editor for another part of the window (another row, its button) ends the
        // entry as Enter does; going to another window or the editor's own list leaves it open.
        if (event->type() == QEvent::FocusOut && watched == m_editor) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            QWidget *now = QApplication::focusWidget();
            if (reason == Qt::MouseFocusReason && now == faProperty) {
                // A click on the sheet gives it the focus before the click arrives. The click
                // itself ends the entry (endEntryAtAnyClickAway), unless it only scrolls the
                // sheet: then the editor has the keys again, its entry still open.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (m_editor && QApplication::focusWidget() == faProperty)
                            m_editor->setFocus(Qt::OtherFocusReason);
                    },
                    Qt::QueuedConnection);
                return false;
            }
            // The menu bar takes the keys for its menus only: a command chosen there ends the entry.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason
                && !(now && (now == m_editor || m_editor->isAncestorOf(now))))
                commitEditor();
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                // An entry a command took is given back too: the items hold again what the row
                // showed as the entry began, unless something else changed them since.
                const bool giveBack = m_takenShown && m_editRow >= 0 && *m_takenShown != mstrOldValue
                                      && faProperty->item(m_editRow, 2)->text() == *m_takenShown;
                const QString id = m_editRow >= 0 ? faProperty->item(m_editRow, 0)->text() : QString();
                cancelEditor();
                if (giveBack && applyValue(id, mstrOldValue))
                    afterApplied();
                faProperty->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (commitEditor())
                    faProperty->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmProperty::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !m_editor)
        ShowProperty();
    return QWidget::event(event);
}

void frmProperty::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (cmdLoad->isVisible())
        placeLoadButton();
}

void frmProperty::savePlacement()
{
    const double tpp = twipsPerPixel(this);
    const QRect place = geometry();
    const std::pair<const char *, int> values[] = {
        {"left", place.left()}, {"top", place.top()}, {"width", place.width()}, {"height", place.height()}};
    for (const auto &[name, pixels] : values)
        WriteRegString(gstrTitle, kSection, QString::fromLatin1(name), QString::number(qRound(pixels * tpp)));
}

void frmProperty::closeEvent(QCloseEvent *event)
{
    // Its close box ends an open entry as leaving the cell does; a refused one keeps the window.
    if (m_editor && !commitEditor()) {
        event->ignore();
        return;
    }
    savePlacement();
    designerHost().propertyWindowClosed();
    QWidget::closeEvent(event);
}
