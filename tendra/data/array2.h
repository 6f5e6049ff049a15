#pragma once

#include <array>
#include <cstddef>

// A fixed two-dimensional array stored the way the data file stores it: the first index
// varies fastest, so cell (i, j) sits at i + Rows * j and the cells run (0,0), (1,0), (0,1), ...
template<typename T, std::size_t Rows, std::size_t Cols>
struct Array2 final
{
    std::array<T, Rows * Cols> cells{};

    T &operator()(std::size_t row, std::size_t col) { return cells[row + Rows * col]; }
    const T &operator()(std::size_t row, std::size_t col) const { return cells[row + Rows * col]; }
    bool operator==(const Array2 &) const = default;
};

template<typename Io, typename T, std::size_t Rows, std::size_t Cols>
void layout(Io &io, Array2<T, Rows, Cols> &r)
{
    io.fixedArray(r.cells);
}
