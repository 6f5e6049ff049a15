#pragma once

// The issued-shares dialog (発行株式数の入力) without its widgets: the share count of the current
// period, the capital per share and the dividend per share in yen and sen.

#include <QString>

#include <array>

namespace fintrans {

// The dividend per share, rounded to sen first and then split, so that 12.999 yen is 13 yen
// 00 sen (never 12 yen 00 sen). The yen part is "#,###" (empty for 0), the sen part two digits.
// The appropriation sheet shows the same split.
struct PerShareAmount final
{
    QString yen;
    QString sen;
};
PerShareAmount DividendPerShare(double dividends, double shares);

class KabushikiInput final
{
public:
    // Fills the dialog from the statements (`fromKessan`: the dividends of the appropriation
    // sheet's lines instead of the posted statement).
    void setFromKessan(bool fromKessan);
    bool FromKessan() const { return m_fromKessan; }

    long HaitouYen() const;
    long HaitouSen() const;

    // Typing in txtKabusuu.
    void setKabusuu(const QString &text);
    // 閉じる, Enter, Esc and the close box: stores the share count.
    void cmdClose_Click();

    QString txtKabusuu;
    std::array<QString, 2> lblShihon{QStringLiteral("*"), QStringLiteral("*")};
    std::array<QString, 3> lblHaitou{QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*")};
    bool dividendsVisible = true;

private:
    void UpdatePerShare();

    bool m_fromKessan = false;
    double mdblShihon = 0;
    double mdblHaitou = 0;
};

} // namespace fintrans
