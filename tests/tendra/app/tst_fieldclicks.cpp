// A click lands on the field under the pointer: at 1024 x 768 the forms are wider than the room
// beside the pane, and a field clicked at the port's right edge must take the focus without
// the form scrolling under the pointer. The keyboard still scrolls a field into view.

#include "shellfixture.h"

#include <documentlink.h>
#include <documentwindow.h>
#include <frmSinsei.h>

#include <QAbstractButton>
#include <QApplication>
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
