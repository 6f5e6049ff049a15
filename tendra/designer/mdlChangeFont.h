#pragma once

// The command bar's font tools applied to every selected label, data box, digit-box grid and
// check item of the current designer page. The style is marked changed when a font changed.

#include <QString>

namespace mdlChangeFont {

void ChangeFontName(const QString &name);  // nothing without a designer window
void ChangeFontSize(float size);           // two decimals, 1 ... 400 points
void ChangeFontBold(bool on);
void ChangeFontItalic(bool on);
void ChangeFontUnderline(bool on);

} // namespace mdlChangeFont
