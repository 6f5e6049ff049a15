/*
 * One process-wide runner, empty until set, decides how dialogs run; setting an empty one brings
 * exec() back.
 */
#include "modalrun.h"

#include <QDialog>

namespace documents {

namespace {

ModalRunner &runner()
{
    static ModalRunner instance;
    return instance;
}

} // namespace

void setModalRunner(ModalRunner value)
{
    runner() = std::move(value);
}

int runModal(QDialog &dialog)
{
    if (runner())
        return runner()(dialog);
    return dialog.exec();
}

} // namespace documents
