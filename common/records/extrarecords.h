#pragma once

// Further company and application items that both the data file and the review data file keep
// and write back: texts, values and numbers taken over with the review data.

#include <variant.h>

#include <QString>

#include <array>

struct CompanyExtra final
{
    std::array<QString, 21> Texts;    // further free items of the company window, 0-6 edited
    std::array<vb::Variant, 21> Values;
    std::array<qint32, 21> Numbers{};
    bool operator==(const CompanyExtra &) const = default;
};

struct ApplicationExtra final
{
    std::array<QString, 51> Texts;    // 0 licensed trades, 1 trades bid for: 28 entries joined by "#"
    std::array<vb::Variant, 51> Values;
    std::array<qint32, 51> Numbers{};  // 1 holders of the core-engineer course certificate
    bool operator==(const ApplicationExtra &) const = default;
};

template<typename Io>
void layout(Io &io, CompanyExtra &r)
{
    io.fixedArray(r.Texts);
    io.fixedArray(r.Values);
    io.fixedArray(r.Numbers);
}

template<typename Io>
void layout(Io &io, ApplicationExtra &r)
{
    io.fixedArray(r.Texts);
    io.fixedArray(r.Values);
    io.fixedArray(r.Numbers);
}
