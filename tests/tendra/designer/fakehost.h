/*
 * Plays the shell for a designer window: whatever the designer sets lands in public maps and
 * flags, which a test reads back or presets directly. A tool that was never set reads as state 0
 * or an empty text.
 */
#pragma once

// A designer host that remembers what the designer asked of the shell.

#include <designerhost.h>

#include <QHash>
#include <QString>

class FakeHost final : public DesignerHost
{
public:
    QHash<QString, bool> enabled;
    QHash<QString, int> states;
    QHash<QString, QString> texts;
    bool styleChanged = false;
    bool locked = false;
    qint32 pageCount = 1;

    void setToolEnabled(const QString &id, bool on) override { enabled[id] = on; }
    int toolState(const QString &id) const override { return states.value(id); }
    void setToolState(const QString &id, int state) override { states[id] = state; }
    QString toolText(const QString &id) const override { return texts.value(id); }
    void setToolText(const QString &id, const QString &text) override { texts[id] = text; }
    void markStyleChanged() override { styleChanged = true; }
    bool lockControls() const override { return locked; }
    // The lock follows the last state stored for this tool, so a state of 0, or none at all,
    // unlocks.
    void applyLockTool() override { locked = states.value(QStringLiteral("IDM_MNUFMTROCK")) != 0; }
    qint32 sheetPageCount(const design::CDesignSheet &) const override { return pageCount; }
};
