#pragma once

// Modal dialogs of the document windows are run through one function, so that a test can
// stand in for the user: with a runner set, it gets the dialog instead of exec().

#include <functional>

class QDialog;

namespace documents {

using ModalRunner = std::function<int(QDialog &dialog)>;
void setModalRunner(ModalRunner runner);
int runModal(QDialog &dialog);

} // namespace documents
