#include "MDIMain.h"

#include <QMdiArea>

MDIMain::MDIMain(QWidget *parent)
    : QMainWindow(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Tendra"));
    setCentralWidget(m_mdiArea);
    resize(1024, 768);
}
