#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>

class CommandBar;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class DesignerLink;
class ShellChild;

// The program's main window: one multiple-document area under the single command bar. It
// dispatches the command bar's tools, enables them by the active window's state, runs the
// deferred edit commands and asks the save questions before the program ends.
class MDIMain final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDIMain(QWidget *parent = nullptr);
    ~MDIMain() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }
    CommandBar &commandBar() const { return *m_commandBar; }

    // The load steps: layout, command states, tables, fonts, flags, position titles, the
    // default style, and finally the open command with the command-line file.
    void loadWindow();

    // The window of the active child, when it offers the shell's members.
    ShellChild *activeChild() const;

    // Enables the tools for a command state (1, 2, 4, 8, 16, 32).
    void setCommandState(qint32 state);

    // The command bar's handlers.
    void DispatchCommand(const QString &id);
    void ApplyComboSelection(const QString &id);
    void RememberToolText(const QString &id);
    void ApplyToolText(const QString &id);
    void ShowColorToolbar(const QString &id);
    void RunEditCommand();
    bool isEditCommandPending() const;

    // Designer commands of the command bar.
    void mnuAlignLeft_Click();
    void mnuAlignRight_Click();
    void mnuAlignTop_Click();
    void mnuAlignBottom_Click();
    void mnuAlignHeight_Click();
    void mnuAlignWidth_Click();
    void mnuOrderBringToFront_Click();
    void mnuOrderSendToBack_Click();
    void mnuFormatLockControl_Click();

    // Large fonts on or off.
    void ToggleLargeFonts();

    // The layout file of the command bar in the per-user data folder.
    static QString layoutFilePath();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void dispatch(const QString &id);
    void queueEditCommand(int code);
    void SetSelectionFontName(const QString &name);
    void SetSelectionFontSize(const QString &sizeText);
    void ToggleSelectionBold();
    void ToggleSelectionItalic();
    void ToggleSelectionUnderline();
    void toggleSelectionFont(const QString &toolId, const QString &rowId, void (DesignerLink::*change)(bool));
    void applyPositionBox(const QString &id);
    void refuseBox(const QString &id, const QString &message);
    void showAppliedText(const QString &id, const QString &text);
    QLineEdit *toolLine(const QString &id) const;
    void repaintActive();
    void fillFontList();
    void setLargeFontLook(bool large);
    bool queryClose();
    void unloadWindow();
    void bringWindowListEntryToFront(const QString &id);
    void listWindow(QMdiSubWindow *sub);

    QMdiArea *m_mdiArea = nullptr;
    CommandBar *m_commandBar = nullptr;
    QTimer *m_timerEdit = nullptr;
    int mintEditCommand = 0;
    bool mbToolEdited = false;
    QHash<QString, QString> m_rememberedTexts;  // the six boxes' texts at their last focus
};
