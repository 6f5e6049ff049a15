#pragma once

// The question before a run whose values do not all print whole and clear of the rules: every
// box the check named, grouped by sheet and printed page in a list that scrolls, so that the
// clerk can find each one on the form; OK prints all the same, Cancel prints nothing.

#include <QDialog>
#include <QList>

class QTreeWidget;

namespace print {

struct UnfitSheetReport;

class UnfitTextsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit UnfitTextsDialog(const QList<UnfitSheetReport> &report, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }

private:
    QTreeWidget *m_list = nullptr;
};

} // namespace print
