// Tests of the entity pointer list of the diagram cores: appends during a pass, order-keeping
// removal, and the interface that the cores' users iterate with.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/EntityPointerList.h"

namespace {

// Reads the entries in iteration order, so comparing the result also checks the order. The
// pointers must be non-null and their targets still alive.
std::vector<int> valuesOf(const EntityPointerList<int>& list)
{
    std::vector<int> values;
    for (int* entry : list)
        values.push_back(*entry);
    return values;
}

} // namespace

TEST(EntityPointerList, PassGoesOnToEntriesAppendedDuringIt)
{
    int values[6] = {0, 1, 2, 3, 4, 5};
    EntityPointerList<int> list;
    list.push_back(&values[0]);
    list.push_back(&values[1]);
    std::vector<int> seen;
    // A range-based for calls end() just once, before the first entry, yet the pass must reach
    // what is added later. Here 0 appends 3 and 1 appends 4; neither of those is below 3, so the
    // pass ends after four entries.
    for (int* entry : list) {
        seen.push_back(*entry);
        if (*entry < 3)
            list.push_back(&values[*entry + 3]);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_EQ(*list.front(), 0);
    EXPECT_EQ(*list.back(), 4);
    EXPECT_EQ(*list[2], 3);
}

TEST(EntityPointerList, RemovalKeepsTheOrderOfTheOthers)
{
    int values[5] = {0, 1, 2, 3, 4};
    EntityPointerList<int> list;
    for (int& v : values)
        list.push_back(&v);
    // With this entry &values[2] is in the list twice, and remove must take out both and return 2.
    // Removing a pointer that is no longer there returns 0.
    list.push_back(&values[2]);
    EXPECT_EQ(list.remove(&values[2]), 2u);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(list.removeIf([](const int* v) { return *v % 2 == 1; }), 2u);
    EXPECT_EQ(valuesOf(list), (std::vector<int>{0, 4}));
    EXPECT_EQ(list.remove(&values[3]), 0u);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.begin() == list.end());
}

TEST(EntityPointerList, EmptyListHasNoEntries)
{
    const EntityPointerList<int> list;
    EXPECT_TRUE(list.begin() == list.end());
    EXPECT_EQ(list.size(), 0u);
}
