/*
 * Two hand-written doubles let a test drive the shell and then read back what it did. The
 * overrides that stand for a command append one line of text to a public list, in call order, with
 * arguments in the text, so a test can compare whole lists. Queries are answered from public
 * fields that the test sets beforehand, and they leave no line in the list.
 */
#pragma once

// Small stand-ins for the windows and the designer that the shell talks to.

#include <designerlink.h>
#include <shellchild.h>

#include <QStringList>
#include <QWidget>

// A child window that writes down every member the shell calls on it.
class RecordingChild final : public QWidget, public ShellChild
{
public:
    explicit RecordingChild(const QString &caption = QStringLiteral("child"))
    {
        setWindowTitle(caption);
        resize(300, 200);
    }
    QStringList calls;
    // Empty until a test sets it, so the shell can be given no answer, true or false through
    // mboolDisp.
    std::optional<bool> displaying;

    void fncCut() override { calls << QStringLiteral("fncCut"); }
    void fncCopy() override { calls << QStringLiteral("fncCopy"); }
    void fncPaste() override { calls << QStringLiteral("fncPaste"); }
    void DeleteRow() override { calls << QStringLiteral("DeleteRow"); }
    void DeleteCol() override { calls << QStringLiteral("DeleteCol"); }
    void SelectAll() override { calls << QStringLiteral("SelectAll"); }
    void ChangePage(int which) override { calls << QStringLiteral("ChangePage %1").arg(which); }
    void SortAZ(int order) override { calls << QStringLiteral("SortAZ %1").arg(order); }
    void fncAlignLeft() override { calls << QStringLiteral("fncAlignLeft"); }
    void ChangeZOrder(int order) override { calls << QStringLiteral("ChangeZOrder %1").arg(order); }
    void ViewZoom(float percent) override { calls << QStringLiteral("ViewZoom %1").arg(double(percent)); }
    void ChangeSize() override { calls << QStringLiteral("ChangeSize"); }
    void Change_OtherName() override { calls << QStringLiteral("Change_OtherName"); }
    void MenuSide(bool besidePane) override { calls << QStringLiteral("MenuSide %1").arg(besidePane); }
    void ChangePropertyDt(const QString &rowId, const QString &value) override
    {
        // Both arguments go in with one call, so a %1 or %2 inside rowId stays as it is instead of
        // being filled with value.
        calls << QStringLiteral("ChangePropertyDt %1 %2").arg(rowId, value);
    }
    std::optional<bool> mboolDisp() const override { return displaying; }
};

// A designer that records the font and position changes and refuses what it is told to.
class RecordingDesigner final : public DesignerLink
{
public:
    QStringList calls;
    int kind = 4;
    // Governs only the three position changes, which return it through record; the font changes
    // have no result to refuse with.
    bool accept = true;
    // Stays as the test filled it: an accepted ChangeLeft does not move it.
    ItemGeometry place;

    bool moveBarShown = false;

    bool hasDesignForm() const override { return true; }
    bool isMoveBarShown() const override { return moveBarShown; }
    void closeMoveBar() override { moveBarShown = false; }
    void ChangeFontName(const QString &name) override { calls << QStringLiteral("FontName ") + name; }
    void ChangeFontSize(float size) override { calls << QStringLiteral("FontSize %1").arg(double(size)); }
    void ChangeFontBold(bool on) override { calls << QStringLiteral("Bold %1").arg(on); }
    int selectedKind() const override { return kind; }
    ItemGeometry selectedGeometry() const override { return place; }
    bool ChangeLeft(qint32 twips) override { return record(QStringLiteral("Left"), twips); }
    bool ChangeWidth(qint32 twips) override { return record(QStringLiteral("Width"), twips); }
    bool ChangeLineX2(double twips) override { return record(QStringLiteral("LineX2"), twips); }

private:
    bool record(const QString &what, double value)
    {
        // Logged before the answer is given, so a refused change is in the list too.
        // ChangeLeft(1440) adds "Left 1440" whether accept is true or false.
        calls << QStringLiteral("%1 %2").arg(what).arg(value);
        return accept;
    }
};
