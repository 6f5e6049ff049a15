#pragma once

#include <array>

namespace review {

// A fixed two-dimensional array (0 To Rows - 1, 0 To Columns - 1) kept, like the files that
// store it, with the first index varying fastest: element (i, j) is cell i + Rows * j.
template<typename T, int Rows, int Columns>
struct Grid final
{
    static constexpr int rows = Rows;
    static constexpr int columns = Columns;

    std::array<T, std::size_t(Rows) * Columns> cells{};

    T &operator()(int i, int j) { return cells[std::size_t(i) + std::size_t(Rows) * j]; }
    const T &operator()(int i, int j) const { return cells[std::size_t(i) + std::size_t(Rows) * j]; }

    bool operator==(const Grid &) const = default;
};

template<typename Io, typename T, int Rows, int Columns>
void layout(Io &io, Grid<T, Rows, Columns> &grid)
{
    io.fixedArray(grid.cells);
}

} // namespace review
