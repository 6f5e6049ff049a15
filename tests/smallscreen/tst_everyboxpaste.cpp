// Every box and grid column of every window that holds its text to a limit (CP932 bytes, a
// number of characters, a maximum length) refuses a paste longer than it takes, whole, and says
// so; a paste that fits goes in. The windows are the program's own, its document windows and
// the library's dialogs, as the walks over every window open them. Each walk reaches every window
// the sources declare, and pastes into boxes in every window that holds a limited one.

#include "boxwalk.h"
#include "programwindows.h"
#include "walkreach.h"

#include "librarydialogs.h"

#include <entrylimit.h>
#include <entrytip.h>
#include <fieldhelpers.h>
#include <mdlGetRegPalamKs.h>
#include <msgbox.h>
#include <reviewdata.h>
#include <reviewreset.h>
#include <screenfit.h>
#include <sjis.h>

#include <QClipboard>
#include <QTest>
#include <QValidator>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

QString textOf(const QWidget *box)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    return static_cast<const QPlainTextEdit *>(box)->toPlainText();
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(box)->setPlainText(text);
}

// A text one character longer than `limit` takes and one that fits it exactly, made of the first
// of a full-width letter, a letter and a digit whose fitting text the box's own rule takes.
struct Fill
{
    QString tooLong;
    QString fitting;
};

std::optional<Fill> fillFor(const widgets::EntryLimit &limit, const QValidator *rule,
                            const QStringList &characters = {u("あ"), u("A"), u("1")})
{
    for (const QString &character : characters) {
        int fit = INT_MAX;
        if (limit.bytes > 0)
            fit = limit.bytes / int(sjis::byteLength(character));
        if (limit.characters > 0)
            fit = std::min(fit, limit.characters);
        Fill fill{character.repeated(fit + 1), character.repeated(fit)};
        QString probe = fill.fitting;
        int at = 0;
        if (rule && rule->validate(probe, at) == QValidator::Invalid)
            continue;
        return fill;
    }
    return std::nullopt;
}

// What the layer says of a paste of `text`, too long for `limit`.
QString saidOf(const QString &text, const widgets::EntryLimit &limit)
{
    if (limit.bytes > 0 && sjis::byteLength(text) > limit.bytes)
        return widgets::pasteTooLongMessage(text, limit.bytes, false);
    return widgets::pasteTooManyCharactersMessage(text, limit.characters, false);
}

class PasteProbe final
{
public:
    PasteProbe()
    {
        widgets::guardTextEntries();
        widgets::setEntryNoticeReceiver([this](const QString &message) { m_notices << message; });
    }
    ~PasteProbe() { widgets::setEntryNoticeReceiver({}); }
    PasteProbe(const PasteProbe &) = delete;
    PasteProbe &operator=(const PasteProbe &) = delete;

    int checked() const { return m_checked; }

    // Checks the limited boxes and grid columns of `window`; one that holds some (found by their
    // limits alone, shown or not) has some checked.
    void check(QWidget &window, const std::string &name)
    {
        const int before = m_checked;
        checkShown(window, name);
        if (holdsLimitedBoxes(window)) {
            EXPECT_GT(m_checked, before) << name << " holds limited boxes, and the walk pasted into none";
        }
        m_reached.insert(QString::fromStdString(name));
    }

    const QSet<QString> &reached() const { return m_reached; }

private:
    static bool holdsLimitedBoxes(QWidget &window)
    {
        if (qobject_cast<QFileDialog *>(&window))
            return false;
        for (QWidget *widget : window.findChildren<QWidget *>()) {
            if (qobject_cast<QFileDialog *>(widget->window()))
                continue;
            if (auto *grid = qobject_cast<widgets::SpreadGrid *>(widget)) {
                for (int column = 0; column < grid->columnCount(); ++column)
                    for (int row = 0; row < grid->rowCount(); ++row) {
                        const widgets::CellType type = grid->cellType(row, column);
                        if (type.kind == widgets::CellKind::Text && (type.byteLimit > 0 || type.charLimit > 0))
                            return true;
                    }
            }
            const bool box = qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
            if (box && !widgets::isReadOnlyBox(widget) && widgets::entryLimitOf(widget).any())
                return true;
        }
        return false;
    }

    void checkShown(QWidget &window, const std::string &name)
    {
        for (QWidget *box : boxwalk::entryBoxes(window)) {
            const widgets::EntryLimit limit = widgets::entryLimitOf(box);
            if (!limit.any() || widgets::isReadOnlyBox(box))
                continue;
            boxwalk::bringIntoView(box, &window);
            if (!box->isVisibleTo(&window) || !box->isEnabled())
                continue;
            checkBox(box, limit, name);
        }
        for (auto *grid : window.findChildren<widgets::SpreadGrid *>()) {
            if (grid->isVisibleTo(&window) && grid->isEnabled())
                checkGrid(grid, name);
        }
    }

    void checkBox(QWidget *box, const widgets::EntryLimit &limit, const std::string &name)
    {
        SCOPED_TRACE(name + ": " + boxwalk::describe(box));
        auto *line = qobject_cast<QLineEdit *>(box);
        const QValidator *rule = line ? line->validator() : nullptr;
        const std::optional<Fill> fill = fillFor(limit, rule);
        ASSERT_TRUE(fill) << "no text the box takes";
        const QString held = textOf(box);
        QWidget *target = boxwalk::keyTarget(box);
        QApplication::setActiveWindow(box->window());
        target->setFocus();
        setTextOf(box, QString());

        m_notices.clear();
        paste(target, fill->tooLong);
        EXPECT_TRUE(textOf(box).isEmpty()) << textOf(box).toStdString();
        ASSERT_EQ(m_notices.size(), 1);
        // A text the box's own rule refuses is said by the rule; any other by its length.
        QString whole = fill->tooLong;
        int at = 0;
        if (!rule || rule->validate(whole, at) != QValidator::Invalid)
            EXPECT_EQ(m_notices.at(0), saidOf(fill->tooLong, limit));
        widgets::hideEntryTip();

        m_notices.clear();
        setTextOf(box, QString());
        paste(target, fill->fitting);
        EXPECT_FALSE(textOf(box).isEmpty());
        for (const QString &said : std::as_const(m_notices))
            EXPECT_FALSE(said.startsWith(u("貼り付けた文字列"))) << said.toStdString();
        widgets::hideEntryTip();
        setTextOf(box, held);
        ++m_checked;
    }

    // The first cell of each column that takes a limited text gets a pasted cell too long for it.
    void checkGrid(widgets::SpreadGrid *grid, const std::string &name)
    {
        for (int column = 0; column < grid->columnCount(); ++column) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                const widgets::CellType type = grid->cellType(row, column);
                if (type.kind != widgets::CellKind::Text || (type.byteLimit <= 0 && type.charLimit <= 0)
                    || !grid->isEditableCell(row, column) || grid->isRowHidden(row) || grid->isColumnHidden(column))
                    continue;
                SCOPED_TRACE(name + ": " + boxwalk::describe(grid) + " column " + std::to_string(column));
                const widgets::EntryLimit limit{type.byteLimit, type.charLimit};
                const bool digits = type.digitsOnly || type.lettersAndDigits;
                const std::optional<Fill> fill =
                    fillFor(limit, nullptr, {digits ? u("1") : type.lettersOnly ? u("A") : u("あ")});
                ASSERT_TRUE(fill);
                const QString held = grid->text(row, column);
                grid->setCurrentCell(row, column);
                m_notices.clear();
                QApplication::clipboard()->setText(fill->tooLong);
                grid->pasteBlock();
                QApplication::processEvents();
                EXPECT_EQ(grid->text(row, column), held);
                EXPECT_EQ(m_notices.size(), 1);
                widgets::hideEntryTip();
                ++m_checked;
                break;
            }
        }
    }

    static void paste(QWidget *target, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(target, QKeySequence::Paste);
        QApplication::processEvents();
    }

    QStringList m_notices;
    int m_checked = 0;
    QSet<QString> m_reached;
};

} // namespace

TEST(EveryLimitedBox, RefusesAPasteLongerThanItTakesInEveryWindow)
{
    const widgets::WindowsOnScreen onScreen;
    ProgramWindows program;
    PasteProbe probe;
    for (const WindowCase &c : program.windows) {
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        QApplication::processEvents();
        probe.check(*window, c.name);
        // Taken down as the program takes it down: hidden first, so that the box left hears
        // of it while its window is whole.
        window->hide();
    }
    EXPECT_GT(probe.checked(), 0);
    walkreach::expectReached(probe.reached(), walkreach::programWindows());
}

class EveryLimitedBoxOfADocument : public DocumentWindows
{
};

TEST_F(EveryLimitedBoxOfADocument, RefusesAPasteLongerThanItTakes)
{
    const widgets::WindowsOnScreen onScreen;
    PasteProbe probe;
    forEachDocumentWindow([&probe](QWidget &window, const std::string &name) { probe.check(window, name); });
    EXPECT_GT(probe.checked(), 0);
    walkreach::expectReached(probe.reached(), walkreach::documentWindows());
}

TEST(EveryLimitedBoxOfTheLibrary, RefusesAPasteLongerThanItTakes)
{
    fintrans::InitReviewDataSet();
    const fintrans::ReviewDataOverride data;
    msgbox::scriptAnswers({});
    fintrans::gtKsOptions.ShowZaimuDetailsMsg = false;
    PasteProbe probe;
    for (const enterprobe::WindowCase &c : librarydialogs::dialogs()) {
        const std::unique_ptr<QWidget> window(c.open());
        probe.check(*window, c.name);
        window->hide();
    }
    msgbox::resetScript();
    EXPECT_GT(probe.checked(), 0);
    walkreach::expectReached(probe.reached(), walkreach::libraryDialogs());
}
