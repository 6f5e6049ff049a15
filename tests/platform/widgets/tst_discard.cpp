#include <discardguard.h>
#include <discardprobe.h>
#include <enterkey.h>
#include <fieldhelpers.h>
#include <msgbox.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// An editor that leaves Esc alone, as a cell editor of a window's own may: the key goes on up
// from it, toward the window.
class EscapePassingDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return false;
        return QStyledItemDelegate::eventFilter(watched, event);
    }
};

// A dialog with one field of each kind and a grid.
struct Form final
{
    QDialog dialog;
    QLineEdit *line = new QLineEdit(QStringLiteral("山田"), &dialog);
    QComboBox *combo = new QComboBox(&dialog);
    QCheckBox *check = new QCheckBox(QStringLiteral("退職"), &dialog);
    QRadioButton *radio = new QRadioButton(QStringLiteral("男"), &dialog);
    QSpinBox *spin = new QSpinBox(&dialog);
    QPlainTextEdit *text = new QPlainTextEdit(QStringLiteral("備考"), &dialog);
    QTableWidget *grid = new QTableWidget(2, 2, &dialog);

    Form()
    {
        auto *layout = new QVBoxLayout(&dialog);
        combo->setEditable(true);
        combo->addItems({QStringLiteral("社長"), QStringLiteral("会長")});
        for (QWidget *field : std::initializer_list<QWidget *>{line, combo, check, radio, spin, text, grid})
            layout->addWidget(field);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                grid->setItem(row, column, new QTableWidgetItem(QStringLiteral("%1%2").arg(row).arg(column)));
        grid->setItemDelegate(new EscapePassingDelegate(grid));
        widgets::noteShownValues(&dialog);
    }
    void show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
    }
    // Opens the entry of cell (0, 0) and types into it; the editor has the focus.
    QWidget *typeInCell(const QString &typed)
    {
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        grid->editItem(grid->item(0, 0));
        QWidget *editor = QApplication::focusWidget();
        if (editor && grid->viewport()->isAncestorOf(editor)) {
            QTest::keySequence(editor, QKeySequence::SelectAll);
            QTest::keyClicks(editor, typed);
        }
        return editor;
    }
};

struct ScriptedAnswers final
{
    explicit ScriptedAnswers(const QList<msgbox::Answer> &answers) { msgbox::scriptAnswers(answers); }
    ~ScriptedAnswers() { msgbox::resetScript(); }
};

} // namespace

// The question comes only with a change; いいえ, its default, keeps the window, はい lets it go.
TEST(DiscardQuestion, AskedOnlyWithAChangeAndOnlyYesDiscards)
{
    const struct
    {
        bool holdsChanges;
        msgbox::Answer answer;
        bool asked, mayGo;
    } cases[] = {{false, msgbox::vbYes, false, true}, {true, msgbox::vbNo, true, false}, {true, msgbox::vbYes, true, true}};
    Form form;
    form.dialog.setWindowTitle(QStringLiteral("会社情報"));
    for (const auto &c : cases) {
        ScriptedAnswers script({c.answer});
        EXPECT_EQ(widgets::mayDiscard(&form.dialog, c.holdsChanges), c.mayGo) << c.holdsChanges << c.answer;
        const QList<msgbox::Shown> shown = msgbox::shownMessages();
        ASSERT_EQ(shown.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(shown[0], (msgbox::Shown{QStringLiteral("入力した内容を破棄して閉じますか？"),
                                               msgbox::vbYesNo + msgbox::vbQuestion + msgbox::vbDefaultButton2,
                                               QStringLiteral("会社情報")}));
        }
    }
    // Unanswered (a box nobody scripted, a quiet caller): the default keeps the window.
    EXPECT_EQ(msgbox::defaultAnswer(msgbox::vbYesNo + msgbox::vbQuestion + msgbox::vbDefaultButton2), msgbox::vbNo);
}

// What a cell's open editor holds is not in the cell yet, and is a change when it differs.
TEST(DiscardQuestion, AnOpenCellEntryWithAnotherTextIsAChange)
{
    Form form;
    form.show();
    for (const bool changed : {false, true}) {
        ScriptedAnswers script({msgbox::vbNo});
        ASSERT_NE(form.typeInCell(changed ? QStringLiteral("x") : QStringLiteral("00")), nullptr);
        EXPECT_FALSE(widgets::shownValuesChanged(&form.dialog));
        EXPECT_EQ(widgets::mayDiscard(&form.dialog, false), !changed) << changed;
        EXPECT_EQ(msgbox::shownMessages().size(), changed ? 1 : 0);
        form.grid->setFocus();  // the entry taken
        EXPECT_EQ(widgets::shownValuesChanged(&form.dialog), changed);
        form.grid->item(0, 0)->setText(QStringLiteral("00"));
    }
}

// Every kind of field counts; a change taken back is none; a sub-dialog's fields are its own.
TEST(DiscardQuestion, ShownValuesFollowEveryKindOfField)
{
    Form form;
    const struct
    {
        const char *what;
        std::function<void(Form &)> change, back;
    } cases[] = {
        {"box", [](Form &f) { f.line->setText(QStringLiteral("鈴木")); }, [](Form &f) { f.line->setText(QStringLiteral("山田")); }},
        {"drop-down text", [](Form &f) { f.combo->setEditText(QStringLiteral("専務")); },
         [](Form &f) { f.combo->setCurrentIndex(0); }},
        {"drop-down item", [](Form &f) { f.combo->setCurrentIndex(1); }, [](Form &f) { f.combo->setCurrentIndex(0); }},
        {"check box", [](Form &f) { f.check->setChecked(true); }, [](Form &f) { f.check->setChecked(false); }},
        {"option button", [](Form &f) { f.radio->setChecked(true); }, [](Form &f) { f.radio->setChecked(false); }},
        {"spin box", [](Form &f) { f.spin->setValue(5); }, [](Form &f) { f.spin->setValue(0); }},
        {"text", [](Form &f) { f.text->setPlainText(QStringLiteral("x")); },
         [](Form &f) { f.text->setPlainText(QStringLiteral("備考")); }},
        {"cell", [](Form &f) { f.grid->item(1, 1)->setText(QStringLiteral("x")); },
         [](Form &f) { f.grid->item(1, 1)->setText(QStringLiteral("11")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(widgets::shownValuesChanged(&form.dialog));
        c.change(form);
        EXPECT_TRUE(widgets::shownValuesChanged(&form.dialog));
        c.back(form);
        EXPECT_FALSE(widgets::shownValuesChanged(&form.dialog));
    }
    QDialog sub(&form.dialog);
    auto *subBox = new QLineEdit(&sub);
    subBox->setText(QStringLiteral("x"));
    EXPECT_FALSE(widgets::shownValuesChanged(&form.dialog));
    QDialog never;
    EXPECT_FALSE(widgets::shownValuesChanged(&never)) << "nothing noted, nothing changed";
}

// Only what the window keeps counts: not what a field marked as a search holds, nor a read-only
// box, nor which tab is shown, nor the order or the rows of a list the clerk only chooses from
// or sorts; a text the window offers is no change, while typing after it and the other changes
// are.
TEST(DiscardQuestion, OnlyWhatTheWindowKeepsCounts)
{
    struct Window final
    {
        QDialog dialog;
        QLineEdit *search = new QLineEdit(&dialog);
        QLineEdit *shown = new QLineEdit(QStringLiteral("C:/データ/"), &dialog);
        QLineEdit *name = new QLineEdit(QStringLiteral("書類1.tns"), &dialog);
        QCheckBox *check = new QCheckBox(&dialog);
        QTabWidget *tabs = new QTabWidget(&dialog);
        QListWidget *choices = new QListWidget(&dialog);
        QTableWidget *sorted = new QTableWidget(2, 1, &dialog);
        Window()
        {
            auto *layout = new QVBoxLayout(&dialog);
            for (QWidget *field : std::initializer_list<QWidget *>{search, shown, name, check, tabs, choices, sorted})
                layout->addWidget(field);
            widgets::markViewField(search);
            shown->setReadOnly(true);
            for (const char *page : {"a", "b"}) {
                auto *box = new QLineEdit(QString::fromLatin1(page));
                tabs->addTab(box, QString::fromLatin1(page));
            }
            choices->addItems({QStringLiteral("a.tns"), QStringLiteral("b.tns")});
            sorted->setItem(0, 0, new QTableWidgetItem(QStringLiteral("2")));
            sorted->setItem(1, 0, new QTableWidgetItem(QStringLiteral("1")));
            sorted->setSortingEnabled(true);
            sorted->sortItems(0, Qt::DescendingOrder);
            widgets::noteShownValues(&dialog);
        }
    };
    const struct
    {
        const char *what;
        std::function<void(Window &)> act;
        bool changed;
    } cases[] = {
        {"a search text", [](Window &w) { w.search->setText(QStringLiteral("建")); }, false},
        {"a read-only box shows another folder", [](Window &w) { w.shown->setText(QStringLiteral("D:/")); }, false},
        {"another tab shown", [](Window &w) { w.tabs->setCurrentIndex(1); }, false},
        {"a list of choices refilled and chosen in",
         [](Window &w) {
             w.choices->clear();
             w.choices->addItems({QStringLiteral("c.tns")});
             w.choices->setCurrentRow(0);
         },
         false},
        {"a list sorted", [](Window &w) { w.sorted->sortItems(0, Qt::AscendingOrder); }, false},
        {"a name offered", [](Window &w) { widgets::offerText(w.name, QStringLiteral("a.tns")); }, false},
        {"a cell typed", [](Window &w) { w.sorted->item(0, 0)->setText(QStringLiteral("3")); }, true},
        {"a box on a page not shown", [](Window &w) { static_cast<QLineEdit *>(w.tabs->widget(1))->setText(QStringLiteral("x")); },
         true},
        {"a name offered, then typed",
         [](Window &w) {
             widgets::offerText(w.name, QStringLiteral("a.tns"));
             w.name->setText(QStringLiteral("a2.tns"));
         },
         true},
        {"ticked, then a name offered",
         [](Window &w) {
             w.check->setChecked(true);
             widgets::offerText(w.name, QStringLiteral("a.tns"));
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Window window;
        c.act(window);
        EXPECT_EQ(widgets::shownValuesChanged(&window.dialog), c.changed);
    }
}

// Esc that a cell's editor or an input-method conversion leaves alone ends that entry and goes
// no further; Esc in a plain box is the window's キャンセル.
TEST(DiscardQuestion, EscInAnOpenEntryNeverReachesTheWindow)
{
    widgets::guardEnterKeys();
    ScriptedAnswers script({});  // a question would be a fault here: the window holds no change
    {
        Form form;
        form.show();
        QWidget *editor = form.typeInCell(QStringLiteral("x"));
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(form.dialog.isVisible());
        EXPECT_EQ(form.grid->item(0, 0)->text(), QStringLiteral("00"));
        EXPECT_EQ(QApplication::focusWidget(), form.grid);
    }
    {
        Form form;
        form.show();
        form.line->setFocus();
        QInputMethodEvent preedit(QStringLiteral("やまだ"), {});
        QApplication::sendEvent(form.line, &preedit);
        QTest::keyClick(form.line, Qt::Key_Escape);
        EXPECT_TRUE(form.dialog.isVisible()) << "the conversion's Esc closed the window";
        QInputMethodEvent cancelled;  // the input method ends the conversion without text
        QApplication::sendEvent(form.line, &cancelled);
        QTest::keyClick(form.line, Qt::Key_Escape);
        EXPECT_FALSE(form.dialog.isVisible());
    }
    EXPECT_TRUE(msgbox::shownMessages().isEmpty());
}

namespace {

// Dialogs whose class says how leaving them keeps what they hold.
class KeepingDialog final : public QDialog
{
    Q_OBJECT
    Q_CLASSINFO("leaving", "keeps")
};

class StoringCloseBoxDialog final : public QDialog
{
    Q_OBJECT
    Q_CLASSINFO("leaving", "closeBoxKeeps")
};

// A dialog that knows its changes better than its fields: one made in a dialog it opened.
class RecordDialog final : public QDialog
{
    Q_OBJECT
public:
    Q_INVOKABLE bool holdsChanges() const { return changedElsewhere; }
    bool changedElsewhere = false;
};

// A box as the program's windows make them: the whole text selected as it gets the focus, by a
// call queued then, and tidied as its entry ends.
struct Box final
{
    QLineEdit *line;
    int endings = 0;
    std::function<QString(const QString &)> tidy = [](const QString &text) { return text.trimmed(); };
    explicit Box(QDialog &dialog) : line(new QLineEdit(&dialog))
    {
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(line);
        auto *cancel = new QPushButton(QStringLiteral("キャンセル"), &dialog);
        layout->addWidget(cancel);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
        QObject::connect(line, &QLineEdit::editingFinished, line, [this] {
            ++endings;
            line->setText(tidy(line->text()));
        });
        line->installEventFilter(&selector);
    }
    // The box goes before its dialog, whose closing still ends the box's entry.
    ~Box()
    {
        if (guard) {
            QObject::disconnect(line, &QLineEdit::editingFinished, nullptr, nullptr);
            line->removeEventFilter(&selector);
        }
    }
    Box(const Box &) = delete;
    Box &operator=(const Box &) = delete;
    struct Selector final : QObject
    {
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn)
                QMetaObject::invokeMethod(watched, [line = static_cast<QLineEdit *>(watched)] { line->selectAll(); },
                                          Qt::QueuedConnection);
            return false;
        }
    } selector;
    QPointer<QLineEdit> guard{line};
};

} // namespace

// Every way a dialog ends, with a change in its box: reject() (キャンセル, Esc) and the close box
// ask, and only they; いいえ leaves the dialog open and says nothing of an ending; a class that
// keeps what it holds is not asked.
TEST(DiscardGuard, AsksWhereLeavingThrowsTheChangeAway)
{
    widgets::guardDiscards();
    using discardprobe::Way;
    enum End { Reject, CloseBox, Accept, OwnResult };
    const struct
    {
        const char *what;
        std::function<QDialog *()> make;
        End end;
        bool asked;
    } cases[] = {
        {"reject", [] { return new QDialog; }, Reject, true},
        {"close box", [] { return new QDialog; }, CloseBox, true},
        {"accept", [] { return new QDialog; }, Accept, false},
        {"a result of its own", [] { return new QDialog; }, OwnResult, false},
        {"keeps, reject", [] { return new KeepingDialog; }, Reject, false},
        {"keeps, close box", [] { return new KeepingDialog; }, CloseBox, false},
        // Its close box stores: its own reject() asks for キャンセル and Esc.
        {"close box keeps, reject", [] { return new StoringCloseBoxDialog; }, Reject, false},
        {"close box keeps, close box", [] { return new StoringCloseBoxDialog; }, CloseBox, false},
    };
    for (const auto &c : cases) {
        for (const msgbox::Answer answer : {msgbox::vbNo, msgbox::vbYes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == msgbox::vbYes ? ", はい" : ", いいえ"));
            std::unique_ptr<QDialog> dialog(c.make());
            dialog->setWindowTitle(QStringLiteral("会社情報"));
            Box box(*dialog);
            int endings = 0;
            QObject::connect(dialog.get(), &QDialog::finished, [&endings] { ++endings; });
            discardprobe::showActive(*dialog);
            box.line->setText(QStringLiteral("山田"));
            msgbox::scriptAnswers({answer});
            switch (c.end) {
            case Reject: dialog->reject(); break;
            case CloseBox: dialog->close(); break;
            case Accept: dialog->accept(); break;
            case OwnResult: dialog->done(2); break;
            }
            QApplication::processEvents();
            EXPECT_EQ(msgbox::shownMessages().size(), c.asked ? 1 : 0);
            const bool stays = c.asked && answer == msgbox::vbNo;
            EXPECT_EQ(dialog->isVisible(), stays);
            EXPECT_EQ(endings, stays ? 0 : 1) << "finished() said";
            if (stays) {
                // Called off, the dialog ends as before when the clerk leaves it again.
                msgbox::scriptAnswers({msgbox::vbYes});
                dialog->reject();
                EXPECT_FALSE(dialog->isVisible());
                EXPECT_EQ(dialog->result(), int(QDialog::Rejected));
                EXPECT_EQ(endings, 1);
            }
        }
    }
    msgbox::resetScript();
}

// Nothing changed, nothing asked; a change taken back is none; the dialog's own account of its
// changes comes before its fields'.
TEST(DiscardGuard, AsksOnlyWithWhatTheDialogHolds)
{
    widgets::guardDiscards();
    const struct
    {
        const char *what;
        std::function<void(RecordDialog &, QLineEdit *)> change;
        bool asked;
    } cases[] = {
        {"nothing", [](RecordDialog &, QLineEdit *) {}, false},
        {"typed and taken back",
         [](RecordDialog &, QLineEdit *line) {
             line->setText(QStringLiteral("x"));
             line->setText(QString());
         },
         false},
        {"typed, the dialog's account says none", [](RecordDialog &, QLineEdit *line) { line->setText(QStringLiteral("x")); },
         false},
        {"changed elsewhere", [](RecordDialog &d, QLineEdit *) { d.changedElsewhere = true; }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordDialog dialog;
        Box box(dialog);
        discardprobe::showActive(dialog);
        c.change(dialog, box.line);
        msgbox::scriptAnswers({msgbox::vbNo});
        dialog.reject();
        EXPECT_EQ(msgbox::shownMessages().size(), c.asked ? 1 : 0);
        EXPECT_EQ(dialog.isVisible(), c.asked);
    }
    msgbox::resetScript();
}

// The question over a box the clerk is typing in, answered いいえ with Enter as a clerk does:
// the box never hears it was left (its entry is not ended, its text not tidied), and when its
// window comes back the clerk goes on at the same place, nothing selected. After a click on
// キャンセル the focus comes back to the box from the button, at the same place in the text its
// window tidied as the click left the box: the same character of a text widened, the end of one
// cut. Boxes show their text from its start once left, as the program's do.
TEST(DiscardGuard, NoKeepsTheClerksPlace)
{
    widgets::guardDiscards();
    widgets::showBoxTextsFromStart();
    using discardprobe::Way;
    const auto widen = [](const QString &text) {
        QString wide = text;
        for (QChar &c : wide)
            if (c.unicode() > 0x20 && c.unicode() < 0x7f)
                c = QChar(c.unicode() - 0x21 + 0xff01);
        return wide;
    };
    const struct
    {
        const char *typed;
        std::function<QString(const QString &)> tidy;
        const char *tidied;  // as the click on キャンセル left it
        int cursor;          // after キャンセル; Esc and the close box keep it one from the end
    } cases[] = {
        {" 12 ", [](const QString &text) { return text.trimmed(); }, "12", 2},
        {"abc", widen, "ａｂｃ", 2},
        {"東京都", [](const QString &text) { return text; }, "東京都", 2},
    };
    for (const auto &c : cases) {
        for (const Way way : {Way::Esc, Way::CloseBox, Way::Cancel}) {
            SCOPED_TRACE(std::string(c.typed) + ", " + discardprobe::wayName(way));
            QDialog dialog;
            dialog.setWindowTitle(QStringLiteral("前期以前の決算期の入力"));
            Box box(dialog);
            box.tidy = c.tidy;
            discardprobe::showActive(dialog);
            box.line->setFocus(Qt::TabFocusReason);
            discardprobe::settle();
            QTest::keyClick(box.line, Qt::Key_End);
            discardprobe::type(box.line, QString::fromUtf8(c.typed));
            QTest::keyClick(box.line, Qt::Key_Left);
            msgbox::resetScript();
            const QList<discardprobe::Said> said = discardprobe::answeringWithEnter(
                dialog, [&] { discardprobe::leave(dialog, way, discardprobe::cancelButtonOf(dialog)); });
            ASSERT_EQ(said.size(), 1);
            EXPECT_EQ(said[0].text, widgets::discardQuestion());
            ASSERT_TRUE(dialog.isVisible());
            QApplication::setActiveWindow(&dialog);
            discardprobe::settle();
            EXPECT_EQ(QApplication::focusWidget(), box.line);
            // The click on キャンセル ended the entry, as a click anywhere does; Esc and the close
            // box did not.
            const QString typed = QString::fromUtf8(c.typed);
            EXPECT_EQ(box.line->text(), way == Way::Cancel ? QString::fromUtf8(c.tidied) : typed);
            EXPECT_EQ(box.endings, way == Way::Cancel ? 1 : 0);
            EXPECT_EQ(box.line->cursorPosition(), way == Way::Cancel ? c.cursor : int(typed.size()) - 1);
            EXPECT_FALSE(box.line->hasSelectedText()) << box.line->selectedText().toStdString();
        }
    }
    msgbox::resetScript();
}

#include "tst_discard.moc"
