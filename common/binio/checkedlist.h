#pragma once

// Lists whose allocation can fail for want of memory. Qt's list reports a failed allocation in
// some of its members only: growing it (append, resize) throws std::bad_alloc, but the sized
// constructor, reserve() and the copy a shared list makes of itself before it is written to take
// the empty block the allocator gave back and write into it, which ends the process. A list
// sized from a file, or written while a copy of it is held, is made through these, so that
// memory running out is a std::bad_alloc the call that needed it can report.

#include <QList>

#include <new>
#include <utility>

namespace util {

// A list of `size` default elements.
template<typename T>
QList<T> sizedList(qsizetype size)
{
    QList<T> list;
    list.resize(size);
    return list;
}

// Room for `size` elements in an empty list.
template<typename T>
void reserveList(QList<T> &list, qsizetype size)
{
    if (!list.isEmpty() || size <= 0)
        return;
    list.reserve(size);
    if (list.capacity() < size)
        throw std::bad_alloc();
}

// Makes `list` a list of its own before its elements are written to; a list that shares its
// elements with a copy copies them first.
template<typename T>
void ownList(QList<T> &list)
{
    if (list.isDetached() || list.isEmpty())
        return;
    QList<T> own;
    own.append(list.cbegin(), list.cend());
    list = std::move(own);
}

} // namespace util
