// Known-answer cases of the cursor list: cursor placement after each operation, passes with
// removal under the cursor, copies and the empty-list corners.
#include "foundation/zq_dList.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Counts nodes by size because the list is a ring whose links never become null, and reads them
// without moving the cursor.
std::vector<int> contentsOf(const zq_dList<int>& list)
{
    std::vector<int> values;
    const zq_dList<int>::Node* node = list.first;
    for (int i = 0; i < list.size; ++i, node = node->next)
        values.push_back(node->entity);
    return values;
}

// The cursor of the result stands on the first value, since the first add selects its node.
zq_dList<int> listOf(const std::vector<int>& values)
{
    zq_dList<int> list;
    for (int v : values)
        list.add(v);
    return list;
}

void expectEmpty(const zq_dList<int>& list)
{
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list.first, nullptr);
    EXPECT_EQ(list.last, nullptr);
    EXPECT_EQ(list.current, nullptr);
}

} // namespace

TEST(dListCursor, AddOnEmptyListSelectsTheNewNodeAndLaterAddsLeaveTheCursor)
{
    zq_dList<int> list;
    // add returns the address of the stored entity, the same one getEntity gives while the cursor
    // is on that node.
    int* stored = list.add(7);
    ASSERT_NE(list.getEntity(), nullptr);
    EXPECT_EQ(list.getEntity(), stored);
    EXPECT_EQ(*list.getEntity(), 7);
    list.add(8);
    list.addHead(6);
    // A new head does not draw the cursor: it stays on the node holding 7, now the second.
    EXPECT_EQ(*list.getEntity(), 7);
    EXPECT_EQ(contentsOf(list), (std::vector<int>{6, 7, 8}));
}

TEST(dListCursor, AddHeadOnEmptyListSelectsTheNewNode)
{
    zq_dList<int> list;
    list.addHead(3);
    EXPECT_EQ(list.first, list.last);
    EXPECT_EQ(list.current, list.first);
    // A single node is its own neighbour on both sides, which closes the ring.
    EXPECT_EQ(list.first->next, list.first);
    EXPECT_EQ(list.first->prev, list.first);
}

TEST(dListCursor, PassVisitsInOrderAndEndsOnTheFirstNode)
{
    zq_dList<int> list = listOf({1, 2, 3});
    std::vector<int> seen;
    // After a reset the cursor is on no node, so the first advance selects the first node and the
    // loop misses nothing. The advance past the last node returns false and leaves the cursor on
    // the first.
    list.resetCursor();
    while (list.advanceCursor())
        seen.push_back(*list.getEntity());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.current, list.first);

    zq_dList<int> empty;
    empty.resetCursor();
    EXPECT_FALSE(empty.advanceCursor());
    EXPECT_EQ(empty.getEntity(), nullptr);
}

TEST(dListCursor, KillCurrentDuringAPass)
{
    // Removal moves the cursor back to the predecessor, so the next advance reaches the successor
    // and no node is skipped or seen twice. Removing the first node leaves a null cursor, from
    // which the advance selects the new first node, here 2.
    struct Case {
        int removed;
        std::vector<int> visited;
        std::vector<int> remaining;
    } cases[] = {
        {1, {1, 2, 3, 4}, {2, 3, 4}},
        {4, {1, 2, 3, 4}, {1, 2, 3}},
        {2, {1, 2, 3, 4}, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        zq_dList<int> list = listOf({1, 2, 3, 4});
        std::vector<int> visited;
        list.resetCursor();
        while (list.advanceCursor()) {
            visited.push_back(*list.getEntity());
            if (*list.getEntity() == c.removed)
                list.killCurrent();
        }
        EXPECT_EQ(visited, c.visited) << "removing " << c.removed;
        EXPECT_EQ(contentsOf(list), c.remaining) << "removing " << c.removed;
    }
}

TEST(dListCursor, KillingEveryNodeDuringAPassEmptiesTheList)
{
    zq_dList<int> list = listOf({1, 2, 3});
    int visits = 0;
    list.resetCursor();
    while (list.advanceCursor()) {
        ++visits;
        // The removed node is the first one in each round, so the cursor becomes null and the next
        // advance starts at the new head until the list is empty.
        list.killCurrent();
    }
    EXPECT_EQ(visits, 3);
    expectEmpty(list);
}

TEST(dListKill, OnlyNodeLeavesAnEmptyList)
{
    zq_dList<int> list = listOf({5});
    list.kill(list.first);
    expectEmpty(list);
    // Killing a null node, or the current one of an empty list, has no effect.
    list.kill(nullptr);
    list.killCurrent();
    expectEmpty(list);
}

TEST(dListKill, CursorStepsBackOrBecomesNull)
{
    zq_dList<int> list = listOf({1, 2, 3});
    list.current = list.first->next;
    list.kill(list.current);
    ASSERT_NE(list.current, nullptr);
    EXPECT_EQ(list.current->entity, 1);

    // The cursor is on the first node now. It becomes null instead of following the ring back to
    // the last node, which would end a running pass too early.
    list.kill(list.current);
    EXPECT_EQ(list.current, nullptr);
    EXPECT_EQ(contentsOf(list), (std::vector<int>{3}));
}

TEST(dListInsertAfter, Table)
{
    // A null node means insertion at the head, and a node of another list is refused without
    // change. Inserting after index 2 must also move last to the new node.
    struct Case {
        int afterIndex; // -1: null node; 3: a node of another list
        std::vector<int> expected;
        int expectedLast;
    } cases[] = {
        {2, {1, 2, 3, 9}, 9},
        {0, {1, 9, 2, 3}, 3},
        {-1, {9, 1, 2, 3}, 3},
        {3, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        zq_dList<int> list = listOf({1, 2, 3});
        zq_dList<int> stranger = listOf({0});
        zq_dList<int>::Node* at = nullptr;
        if (c.afterIndex == 3)
            at = stranger.first;
        else if (c.afterIndex >= 0) {
            at = list.first;
            for (int i = 0; i < c.afterIndex; ++i)
                at = at->next;
        }
        // Compares the node itself, not its value: insertion into a filled list leaves the cursor
        // where it was.
        zq_dList<int>::Node* cursorBefore = list.current;
        list.insertAfter(9, at);
        EXPECT_EQ(contentsOf(list), c.expected) << "after index " << c.afterIndex;
        EXPECT_EQ(list.last->entity, c.expectedLast) << "after index " << c.afterIndex;
        EXPECT_EQ(list.current, cursorBefore) << "after index " << c.afterIndex;
    }

    zq_dList<int> empty;
    // On an empty list the inserted node becomes the current one, as with add.
    empty.insertAfter(4, nullptr);
    EXPECT_EQ(contentsOf(empty), (std::vector<int>{4}));
    EXPECT_EQ(empty.current, empty.first);
}

TEST(dListPopFront, CursorOnFirstBecomesNullAndEmptyListGivesDefault)
{
    zq_dList<int> list = listOf({1, 2});
    ASSERT_EQ(list.current, list.first);
    EXPECT_EQ(list.popFront(), 1);
    EXPECT_EQ(list.current, nullptr);
    // Works from the head, so the null cursor left by the previous call does not matter.
    EXPECT_EQ(list.popFront(), 2);
    expectEmpty(list);
    // An empty list gives 0, which a stored 0 would also give; a caller has to look at size to
    // tell them apart.
    EXPECT_EQ(list.popFront(), 0);
    expectEmpty(list);

    zq_dList<int*> pointers;
    EXPECT_EQ(pointers.popFront(), nullptr);
}

TEST(dListCopy, CopyFromEmptyListEmptiesTheTarget)
{
    zq_dList<int> target = listOf({1, 2});
    zq_dList<int> empty;
    // The nodes the target held before must go, not merely be left in place because there is
    // nothing to copy.
    target.copyFrom(empty);
    expectEmpty(target);
}

TEST(dListCopy, CopyLeavesSourceAloneAndCursorOnFirst)
{
    zq_dList<int> source = listOf({1, 2, 3});
    // Puts the source cursor on the last node to show that its position is not copied: the target
    // starts on its own first node.
    source.current = source.last;
    zq_dList<int> target = listOf({8});
    target.copyFrom(source);
    EXPECT_EQ(contentsOf(target), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(target.current, target.first);
    EXPECT_EQ(source.current, source.last);
    EXPECT_EQ(contentsOf(source), (std::vector<int>{1, 2, 3}));
    EXPECT_NE(target.first, source.first);
}

TEST(dListCopy, SelfCopyAndSelfAssignmentKeepTheList)
{
    zq_dList<int> list = listOf({1, 2, 3});
    // Clearing the target before reading the source would lose the values here, as both are the
    // same list. The assignment through alias meets the same case.
    list.copyFrom(list);
    EXPECT_EQ(contentsOf(list), (std::vector<int>{1, 2, 3}));
    zq_dList<int>& alias = list;
    list = alias;
    EXPECT_EQ(contentsOf(list), (std::vector<int>{1, 2, 3}));
}

TEST(dListCopy, CopyConstructorAndAssignmentAreDeep)
{
    zq_dList<int> source = listOf({4, 5});
    zq_dList<int> constructed(source);
    zq_dList<int> assigned;
    assigned = source;
    // Changed after copying, so a node shared with either copy would show 40 instead of 4.
    source.first->entity = 40;
    EXPECT_EQ(contentsOf(constructed), (std::vector<int>{4, 5}));
    EXPECT_EQ(contentsOf(assigned), (std::vector<int>{4, 5}));
    EXPECT_EQ(constructed.current, constructed.first);
}

TEST(dListPointers, ListOfPointersDoesNotOwnThePointees)
{
    int a = 1, b = 2;
    zq_dList<int*> list;
    // The list stores addresses of local variables, so deleting a pointee on removal would be an
    // error.
    list.add(&a);
    list.add(&b);
    EXPECT_EQ(list.getEntityValue(), &a);
    list.resetCursor();
    // With no current node the value returned is a null pointer, which for pointer lists looks the
    // same as a stored null.
    EXPECT_EQ(list.getEntityValue(), nullptr);
    list.removeAll();
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(a + b, 3);
}

TEST(dListArrays, ArraysOfListsAreUsable)
{
    // List i receives i + 1 values, so cells[3] ends with four. The array form of delete runs the
    // destructor of each list.
    zq_dList<int>* cells = new zq_dList<int>[4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j <= i; ++j)
            cells[i].add(j);
    EXPECT_EQ(cells[3].size, 4);
    delete[] cells;
}
