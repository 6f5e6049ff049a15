#include <enterkey.h>
#include <msgbox.h>
#include <windowhelpers.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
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
