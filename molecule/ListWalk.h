// Read-only walks over a zq_dList that leave the list's cursor alone, so that they may nest and
// run on const molecules. Each walk visits at most size nodes, so a broken ring cannot loop forever.
#pragma once

#include "foundation/zq_dList.h"

namespace Q {
namespace GeometryTier {

template <class T>
int entryCount(const zq_dList<T>& list)
{
    return list.size;
}

// The first element of a non-empty list.
template <class T>
const T& firstEntry(const zq_dList<T>& list)
{
    return list.first->entity;
}

// Calls visit(const T&) for every element from the first node on, in list order.
template <class T, class Visit>
void forEachEntry(const zq_dList<T>& list, Visit visit)
{
    auto node = list.first;
    for (int i = 0; i < list.size && node != nullptr; ++i, node = node->next)
        visit(node->entity);
}

// Calls visit(T&) for every element, in list order.
template <class T, class Visit>
void forEachEntryMutable(zq_dList<T>& list, Visit visit)
{
    auto node = list.first;
    for (int i = 0; i < list.size && node != nullptr; ++i, node = node->next)
        visit(node->entity);
}

} // namespace GeometryTier
} // namespace Q
