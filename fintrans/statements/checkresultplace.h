#pragma once

// Where the check result window stands, in twips, kept in the sister product's settings
// ("CheckResult": "left", "top", "width", "height") so that it opens where the user left it.

namespace fintrans {

struct CheckResultPlace final
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const CheckResultPlace &) const = default;
};

// The stored place on a screen of this size (twips): a missing or empty value takes its
// default (centred at the design size, 8355 x 7605), a value that is no number gives 0, and
// the window is kept within reach (left and top at most the screen less 2000, width and
// height at most the screen less 500).
CheckResultPlace loadCheckResultPlace(int screenWidth, int screenHeight);
void saveCheckResultPlace(const CheckResultPlace &place);

} // namespace fintrans
