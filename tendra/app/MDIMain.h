#pragma once

#include <QMainWindow>

class QMdiArea;

// The program's main window: one multiple-document area under a single command bar.
class MDIMain final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDIMain(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdiArea; }

private:
    QMdiArea *m_mdiArea = nullptr;
};
