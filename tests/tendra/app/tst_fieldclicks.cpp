// A click lands on the field under the pointer: at 1024 x 768 the forms are wider than the room
// beside the pane, and a field clicked at the port's right edge must take the focus without
// the form scrolling under the pointer. The keyboard still scrolls a field into view.

#include "entrywalk.h"
#include "shellfixture.h"

#include <documentlink.h>
#include <documentwindow.h>
#include <frmMeiboMasterSingle.h>
#include <frmMeibomaster.h>
#include <frmSinsei.h>
#include <mdlControlform.h>

#include <applicationstate.h>
#include <enterkey.h>
#include <enterprobe.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>

namespace {

// The fields of a page a clerk clicks into: boxes, drop-downs, check boxes and option buttons.
QList<QWidget *> fieldsOf(QWidget *picture)
{
    QList<QWidget *> fields;
    for (QWidget *widget : picture->findChildren<QWidget *>()) {
        const bool box = qobject_cast<QLineEdit *>(widget) && !qobject_cast<QComboBox *>(widget->parentWidget());
        const bool choice = qobject_cast<QComboBox *>(widget) || qobject_cast<QCheckBox *>(widget)
                            || qobject_cast<QRadioButton *>(widget);
        if ((box || choice) && widget->isVisibleTo(picture) && widget->isEnabled())
            fields.append(widget);
    }
    return fields;
}

// Where a click hits the field: a box near its left end (a drop-down's text, not its
// arrow), a check box or option button on its box.
QPoint clickPoint(QWidget *field)
{
    if (auto *button = qobject_cast<QAbstractButton *>(field)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const auto element = qobject_cast<QRadioButton *>(field) ? QStyle::SE_RadioButtonIndicator
                                                                  : QStyle::SE_CheckBoxIndicator;
        return field->style()->subElementRect(element, &option, field).center();
    }
    return {std::min(6, field->width() / 2), field->height() / 2};
}

class FieldClicks : public ShellFixture
{
protected:
    void start() override
    {
        ShellFixture::start();
        InstallDocumentWindows();
        openPane(1024, 768);
    }
    void end() override
    {
        ShellFixture::end();
        documentShell() = DocumentShell();
    }

    // Clicks every field of the window's page with the point of the click a few pixels inside
    // the port's right edge (as far as the form scrolls), where a sideways scroll once moved
    // the form under the pointer.
    void clickEveryField(class DocumentWindow *window, int page, const char *name, bool wide)
    {
        QScrollArea *port = window->pagePort(page);
        ASSERT_NE(port, nullptr) << name;
        QWidget *viewport = port->viewport();
        QWidget *canvas = port->widget();
        QScrollBar *across = port->horizontalScrollBar();
        QScrollBar *down = port->verticalScrollBar();
        if (wide) {
            ASSERT_GT(across->maximum(), 0) << name << ": the form fits beside the pane, nothing to show";
        }
        const QList<QWidget *> fields = fieldsOf(window->pagePicture(page));
        ASSERT_FALSE(fields.isEmpty()) << name;
        for (QWidget *field : fields) {
            const std::string what = std::string(name) + " " + field->metaObject()->className() + " "
                                     + field->objectName().toStdString() + " at "
                                     + std::to_string(field->x()) + "," + std::to_string(field->y());
            const QPoint inCanvas = field->mapTo(canvas, clickPoint(field));
            across->setValue(inCanvas.x() - (viewport->width() - 6));
            down->setValue(inCanvas.y() - viewport->height() / 2);
            QApplication::processEvents();
            const QPoint inPort = canvas->mapTo(viewport, inCanvas);
            QWidget *hit = viewport->childAt(inPort);
            ASSERT_TRUE(viewport->rect().contains(inPort))
                << what << " port " << viewport->width() << "x" << viewport->height() << " canvas " << canvas->width()
                << "x" << canvas->height() << " point " << inCanvas.x() << "," << inCanvas.y() << " scrolled "
                << across->value() << "/" << across->maximum() << "," << down->value() << "/" << down->maximum();
            ASSERT_TRUE(hit == field || field->isAncestorOf(hit))
                << what << ": " << (hit ? hit->metaObject()->className() : "nothing") << " "
                << (hit ? hit->objectName().toStdString() : std::string()) << " lies over it";
            if (QWidget *focus = QApplication::focusWidget())
                focus->clearFocus();
            const int acrossBefore = across->value();
            const int downBefore = down->value();
            QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(viewport, inPort));
            QApplication::processEvents();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            QWidget *focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && (focus == field || field->isAncestorOf(focus))) << what;
            EXPECT_EQ(across->value(), acrossBefore) << what;
            EXPECT_EQ(down->value(), downBefore) << what;
            EXPECT_EQ(viewport->childAt(inPort), hit) << what << ": the form moved under the pointer";
        }
    }
};

} // namespace

// 様式１ and 変更届 are wider than the room beside the pane at 1024 x 768; the other forms on
// sheets share the same port and are walked as well.
TEST_F(FieldClicks, EveryFieldOfTheScrollingFormsTakesTheClick)
{
    const struct
    {
        int document, page;
        const char *name;
        bool wide;
    } forms[] = {
        {0, 0, "様式１ 申請(1)", true}, {0, 1, "様式１ 申請(2)", false}, {8, 0, "変更届", true},
        {2, 0, "業態調書", false},      {5, 0, "退職者", false},         {9, 0, "変更届別表", false},
        {10, 0, "経過措置", false},
    };
    for (const auto &form : forms) {
        ASSERT_TRUE(ShowDocumentWindow(form.document)) << form.name;
        QApplication::processEvents();
        auto *window = qobject_cast<class DocumentWindow *>(DocumentWindow(form.document));
        ASSERT_NE(window, nullptr) << form.name;
        if (auto *sinsei = qobject_cast<frmSinsei *>(window))
            sinsei->ChangeApplicationPage(form.page);
        QApplication::processEvents();
        clickEveryField(window, form.page, form.name, form.wide);
    }
}

// The keyboard still brings a field out of view into it.
TEST_F(FieldClicks, TheKeyboardScrollsAFieldIntoView)
{
    ASSERT_TRUE(ShowDocumentWindow(0));
    QApplication::processEvents();
    auto *sinsei = qobject_cast<frmSinsei *>(DocumentWindow(0));
    ASSERT_NE(sinsei, nullptr);
    QScrollArea *port = sinsei->pagePort(0);
    QWidget *field = sinsei->field(0);  // 大臣・知事コード, at the top left of the form
    port->verticalScrollBar()->setValue(port->verticalScrollBar()->maximum());
    port->horizontalScrollBar()->setValue(port->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_FALSE(port->viewport()->rect().contains(field->mapTo(port->viewport(), field->rect().center())));
    field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(port->viewport()->rect().contains(field->mapTo(port->viewport(), field->rect().center())));
}

namespace {

// The groups of option buttons of a window, each with its buttons in Tab order: an exclusive
// button group, or the auto-exclusive buttons of one parent.
QList<QList<QRadioButton *>> optionGroupsOf(QWidget *window)
{
    QList<QList<QRadioButton *>> groups;
    QList<const QObject *> keys;
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        auto *button = qobject_cast<QRadioButton *>(w);
        if (!button || !window->isAncestorOf(button))
            continue;
        const QObject *key = button->group() ? static_cast<const QObject *>(button->group())
                             : button->autoExclusive() ? button->parent() : nullptr;
        if (!key)
            continue;
        if (!keys.contains(key)) {
            keys.append(key);
            groups.append(QList<QRadioButton *>());
        }
        groups[keys.indexOf(key)].append(button);
    }
    return groups;
}

QList<bool> choicesOf(const QList<QRadioButton *> &group)
{
    QList<bool> choices;
    for (const QRadioButton *button : group)
        choices.append(button->isChecked());
    return choices;
}

} // namespace

// In every group of option buttons of the document windows the document table opens and of the
// single-person editor of the roster (性別, 常勤): Tab comes into the group choosing nothing, and
// an arrow key chooses the button it goes to (it moved the focus frame to 女 and chose nothing).
TEST_F(FieldClicks, AnArrowInEveryOptionGroupChoosesAndTabChoosesNothing)
{
    widgets::guardEnterKeys();  // the program's key rules, as it installs them as it starts
    m_state.state().gtStaff.resize(1);
    ResetStaffOrder(m_state.state());
    frmMeibomaster owner;
    frmMeiboMasterSingle single(&owner, 1, 1);
    QList<int> documents;
    for (int document = 0; document < kDocumentCount; ++document) {
        if (IsDocumentWindowRegistered(document))
            documents.append(document);
    }
    documents.append(-1);  // the single-person editor
    QStringList walked;
    for (const int document : std::as_const(documents)) {
        QWidget *window = &single;
        if (document >= 0) {
            // The roster's single-person editor that comes with its first activation is closed.
            closingModals([document] { ShowDocumentWindow(document); });
            window = DocumentWindow(document);
            ASSERT_NE(window, nullptr) << document;
            QApplication::setActiveWindow(m_main.get());
        } else {
            single.show();
            QApplication::setActiveWindow(&single);
        }
        QApplication::processEvents();
        for (const QList<QRadioButton *> &group : optionGroupsOf(window)) {
            enterprobe::reveal(group.first());
            QList<QRadioButton *> open = group;
            open.removeIf([](const QRadioButton *b) { return !b->isEnabled() || !b->isVisible(); });
            if (open.size() < 2)
                continue;
            const std::string name = window->windowTitle().toStdString() + " " + group.first()->text().toStdString();
            SCOPED_TRACE(name);
            walked << group.first()->text();
            // Tab from the field before the group.
            QWidget *before = group.first()->previousInFocusChain();
            while (before && before != window
                   && (!(before->focusPolicy() & Qt::TabFocus) || !before->isEnabled() || !before->isVisible()
                       || group.contains(before)))
                before = before->previousInFocusChain();
            const QList<bool> chosen = choicesOf(group);
            if (before && before != window) {
                before->setFocus(Qt::TabFocusReason);
                QTest::keyClick(before, Qt::Key_Tab);
                QApplication::processEvents();
                EXPECT_EQ(choicesOf(group), chosen) << "Tab chose";
            }
            // An arrow from the first button a key reaches goes to the next and chooses it.
            open.first()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(open.first(), Qt::Key_Right);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), open.at(1));
            EXPECT_TRUE(open.at(1)->isChecked()) << "the arrow chose nothing";
            QTest::keyClick(open.at(1), Qt::Key_Left);
            QApplication::processEvents();
            EXPECT_TRUE(open.first()->isChecked()) << "the arrow chose nothing";
        }
    }
    for (const char *group : {"男", "有"})
        EXPECT_TRUE(walked.contains(QString::fromUtf8(group))) << group << " not walked";
}
