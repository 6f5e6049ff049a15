#pragma once

// A window's キャンセル, Esc and close box, each taken with nothing changed, with a change and
// いいえ at the question, and with a change and はい: asked only with a change, いいえ keeps the
// window open with the change on screen, はい closes it, and nothing reaches the records in any
// of them. The windows of the program and the libraries' dialogs share it.

#include <msgbox.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace discardprobe {

struct WindowCase
{
    std::string name;
    // Makes the window, loaded as its caller loads it, not yet shown.
    std::function<QDialog *()> open;
    // What the clerk changes, as the clerk does it (keys into a box, a cell's entry).
    std::function<void(QDialog &)> change;
    // Whether the change is still what the window shows.
    std::function<bool(QDialog &)> changeShown;
    // Whether the change reached the records the window edits.
    std::function<bool()> stored;
    // The window's own cancel button; empty when it has none.
    QString cancelButton = QStringLiteral("キャンセル");
    // Whether Esc closes the window (some dialogs of the import have no way back but the close box).
    bool escCloses = true;
    // Whether the close box throws the changes away (in some windows it stores, as OK).
    bool closeBoxDiscards = true;
};

// Types `text` into `field` key by key, as a keyboard or an input method gives it (QTest's
// keys are ASCII alone).
inline void type(QWidget *field, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

enum class Way { Esc, Cancel, CloseBox };

inline const char *wayName(Way way)
{
    return way == Way::Esc ? "Esc" : way == Way::Cancel ? "キャンセル" : "close box";
}

inline QPushButton *buttonOf(QDialog &dialog, const QString &text)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Leaves the window the way asked: Esc where the focus is, a click on the cancel button, or
// the close box.
inline void leave(QDialog &dialog, Way way, const QString &cancelButton)
{
    switch (way) {
    case Way::Esc: {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, Qt::Key_Escape);
        break;
    }
    case Way::Cancel:
        if (QPushButton *button = buttonOf(dialog, cancelButton))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            ADD_FAILURE() << "no button " << cancelButton.toStdString();
        break;
    case Way::CloseBox:
        dialog.close();
        break;
    }
    QApplication::processEvents();
}

inline void check(const WindowCase &c)
{
    enum Answer { Unchanged, KeepWorking, Discard };
    for (const Way way : {Way::Esc, Way::Cancel, Way::CloseBox}) {
        if ((way == Way::Cancel && c.cancelButton.isEmpty()) || (way == Way::Esc && !c.escCloses)
            || (way == Way::CloseBox && !c.closeBoxDiscards))
            continue;
        for (const Answer answer : {Unchanged, KeepWorking, Discard}) {
            SCOPED_TRACE(c.name + ", " + wayName(way)
                         + (answer == Unchanged ? ", unchanged" : answer == KeepWorking ? ", いいえ" : ", はい"));
            msgbox::scriptAnswers({answer == Discard ? msgbox::vbYes : msgbox::vbNo});
            std::unique_ptr<QDialog> dialog(c.open());
            dialog->show();
            QApplication::setActiveWindow(dialog.get());
            QApplication::processEvents();
            if (answer != Unchanged)
                c.change(*dialog);
            leave(*dialog, way, c.cancelButton);
            const QList<msgbox::Shown> shown = msgbox::shownMessages();
            if (answer == Unchanged) {
                EXPECT_TRUE(shown.isEmpty()) << "asked without a change";
                EXPECT_FALSE(dialog->isVisible());
            } else {
                ASSERT_EQ(shown.size(), 1) << "not asked once";
                EXPECT_EQ(shown[0].prompt, widgets::discardQuestion());
                EXPECT_EQ(shown[0].buttons, msgbox::vbYesNo + msgbox::vbQuestion + msgbox::vbDefaultButton2);
                EXPECT_EQ(shown[0].title, dialog->windowTitle());
                EXPECT_EQ(dialog->isVisible(), answer == KeepWorking);
                if (answer == KeepWorking) {
                    EXPECT_TRUE(c.changeShown(*dialog)) << "the change was lost";
                }
            }
            EXPECT_FALSE(c.stored()) << "a discarded change was stored";
            dialog.reset();
            msgbox::scriptAnswers({});
        }
    }
}

} // namespace discardprobe
