#pragma once

// The entry window of document 5, 様式３-５ 国土交通省退職者の再就職状況: whether the document
// applies; its content is entered in the prefecture special-input sheet, which a button opens.

#include "documentwindow.h"

#include <array>

class QPushButton;
class QRadioButton;

class frm3_5Taisyoku : public DocumentWindow
{
    Q_OBJECT

public:
    explicit frm3_5Taisyoku(QWidget *parent = nullptr);
    ~frm3_5Taisyoku() override;

    std::array<QRadioButton *, 2> optUmu{};  // 0 無, 1 有
    QPushButton *cmdSprad = nullptr;

private:
    void ShowApplicable();
};
