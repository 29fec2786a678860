// Random operation sequences on two cursor lists checked step by step against a reference model
// (a vector plus a cursor index), with an element type that counts its live instances.
#include "foundation/zq_dList.h"

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Element whose constructions and destructions are counted, to catch leaks and double frees.
struct Counted {
    // The three constructors add one and the destructor takes one away, so this equals the number
    // of Counted objects in existence, temporaries included.
    static int live;
    int value;

    // Stored values start at 0, so -1 marks a default element; popFront on an empty list is
    // expected to return one with this value.
    Counted() : value(-1) { ++live; }
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    // Assignment creates and ends no object, so the counter stays as it is.
    Counted& operator=(const Counted& other)
    {
        value = other.value;
        return *this;
    }
    ~Counted() { --live; }
};
int Counted::live = 0;

typedef zq_dList<Counted> List;

// What a list should hold: its values in order and the index of the cursor (-1: no cursor).
struct Model {
    std::vector<int> values;
    int cursor = -1;

    // Takes an index from 0 to the size. The first element of an empty list receives the cursor,
    // even after a reset; otherwise the cursor stays on its element. With {5, 6} and cursor 1,
    // inserting at 0 moves the cursor to 2, while inserting at 2 leaves it at 1. A cursor of -1 on
    // a non-empty list stays -1.
    void insertAt(int index, int value)
    {
        const bool wasEmpty = values.empty();
        values.insert(values.begin() + index, value);
        if (wasEmpty)
            cursor = 0;
        else if (cursor >= index)
            ++cursor;
    }
    // Removing the element under the cursor moves the cursor back to its predecessor, so the next
    // advance lands on the successor. With {5, 6, 7} and cursor 1, removing index 1 leaves {5, 7}
    // with cursor 0, and advancing then reaches 7. Removing the first element gives -1, from which
    // advancing goes to the new first.
    void removeAt(int index)
    {
        if (cursor == index)
            cursor = index - 1;
        else if (cursor > index)
            --cursor;
        values.erase(values.begin() + index);
        if (values.empty())
            cursor = -1;
    }
    // False means the list is empty or the step wrapped round, in which case the cursor rests on
    // the first element. Starting from -1 with three elements, four calls give true, true, true,
    // false and end at index 0.
    bool advance()
    {
        if (values.empty())
            return false;
        if (cursor < 0) {
            cursor = 0;
            return true;
        }
        cursor = (cursor + 1) % static_cast<int>(values.size());
        return cursor != 0;
    }
    // The source's cursor is not carried over: a non-empty copy starts on its first element.
    void assign(const Model& other)
    {
        // Without this return, assigning a model to itself would move its cursor to the first
        // element, which the list is expected not to do.
        if (&other == this)
            return;
        values = other.values;
        cursor = values.empty() ? -1 : 0;
    }
};

// Expects an index below the size; the links form a ring, so a larger one would wrap round instead
// of failing.
List::Node* nodeAt(const List& list, int index)
{
    List::Node* node = list.first;
    for (int i = 0; i < index; ++i)
        node = node->next;
    return node;
}

// Empty string when the list agrees with the model and its links are consistent.
std::string mismatch(const List& list, const Model& model)
{
    // Differences are collected rather than returned at the first one, except where a null pointer
    // would make the walk below impossible.
    std::ostringstream out;
    const int n = static_cast<int>(model.values.size());
    if (list.size != n)
        out << "size " << list.size << " expected " << n << "; ";
    if (n == 0) {
        if (list.first || list.last || list.current)
            out << "empty list with non-null pointers; ";
        return out.str();
    }
    if (!list.first || !list.last) {
        out << "null first or last; ";
        return out.str();
    }
    if (list.first->prev != list.last || list.last->next != list.first)
        out << "ring not closed; ";
    const List::Node* node = list.first;
    // The -2 stands for a cursor that is set but not met during the walk. No model cursor has that
    // value, so a cursor pointing outside the ring is reported.
    int cursorIndex = list.current == nullptr ? -1 : -2;
    // Bounded by the model's count, not by the ring, so a ring of the wrong length cannot make it
    // run forever.
    for (int i = 0; i < n; ++i, node = node->next) {
        if (node->next->prev != node)
            out << "broken back link at " << i << "; ";
        if (node->entity.value != model.values[i])
            out << "value " << node->entity.value << " at " << i << " expected " << model.values[i] << "; ";
        if (node == list.current)
            cursorIndex = i;
        if (i == n - 1 && node != list.last)
            out << "last is not the n-th node; ";
    }
    // After n steps round a ring of n nodes the walk must be back where it started.
    if (node != list.first)
        out << "ring longer than size; ";
    if (cursorIndex != model.cursor)
        out << "cursor at " << cursorIndex << " expected " << model.cursor << "; ";
    return out.str();
}

// Numbering starts at 0, so OPERATION_COUNT equals the number of operations, 18, and serves as the
// modulus when drawing one. New operations belong before it. Failure messages print the number: op
// 6 is KILL.
enum Operation {
    ADD, ADD_HEAD, INSERT_AFTER, INSERT_AFTER_NULL, INSERT_AFTER_FOREIGN, POP_FRONT, KILL, KILL_NULL,
    KILL_CURRENT, RESET_CURSOR, ADVANCE_CURSOR, GET_ENTITY, COPY_FROM_OTHER, COPY_FROM_SELF, ASSIGN_OTHER,
    ASSIGN_SELF, COPY_CONSTRUCT, REMOVE_ALL, OPERATION_COUNT
};

// A failed ASSERT returns from this function alone, which is why the calling test has to ask for
// HasFatalFailure afterwards.
void runSequence(unsigned seed, int steps)
{
    // The standard fixes the output of mt19937 for a given seed, so a seed from a failure message
    // replays the same sequence.
    std::mt19937 random(seed);
    List lists[2];
    Model models[2];
    // Shared by both lists and never reused, so a misplaced or duplicated element shows up by its
    // value.
    int nextValue = 0;
    for (int step = 0; step < steps; ++step) {
        const int which = random() % 2;
        List& list = lists[which];
        Model& model = models[which];
        // The size before the operation; the cases below rely on it after the list has already
        // changed.
        const int n = static_cast<int>(model.values.size());
        // Grow more often than shrink while lists are small so that long lists are exercised too.
        int op = random() % OPERATION_COUNT;
        // Three of four REMOVE_ALL draws become ADD, so a list is cleared in about one step of 72.
        if (op == REMOVE_ALL && random() % 4 != 0)
            op = ADD;
        const int index = n > 0 ? static_cast<int>(random() % n) : 0;
        std::ostringstream what;
        what << "seed " << seed << " step " << step << " list " << which << " op " << op << " index " << index;
        switch (op) {
        case ADD: {
            const int v = nextValue++;
            Counted* stored = list.add(Counted(v));
            ASSERT_EQ(stored->value, v) << what.str();
            model.insertAt(n, v);
            break;
        }
        case ADD_HEAD: {
            const int v = nextValue++;
            Counted* stored = list.addHead(Counted(v));
            ASSERT_EQ(stored->value, v) << what.str();
            model.insertAt(0, v);
            break;
        }
        case INSERT_AFTER:
            if (n == 0)
                break;
            list.insertAfter(Counted(nextValue), nodeAt(list, index));
            model.insertAt(index + 1, nextValue++);
            break;
        case INSERT_AFTER_NULL:
            list.insertAfter(Counted(nextValue), nullptr);
            model.insertAt(0, nextValue++);
            break;
        // A node of the other list is no valid position: neither model changes, so the insertion
        // must be refused and both lists stay intact.
        case INSERT_AFTER_FOREIGN:
            if (lists[1 - which].size > 0)
                list.insertAfter(Counted(nextValue++), lists[1 - which].first);
            break;
        case POP_FRONT: {
            // The popped element is a copy local to this block, gone before the live count is
            // compared.
            const Counted front = list.popFront();
            ASSERT_EQ(front.value, n > 0 ? model.values[0] : -1) << what.str();
            if (n > 0)
                model.removeAt(0);
            break;
        }
        case KILL:
            if (n == 0)
                break;
            list.kill(nodeAt(list, index));
            model.removeAt(index);
            break;
        case KILL_NULL:
            list.kill(nullptr);
            break;
        // Without a cursor this must leave the list alone; otherwise the cursor falls back as in
        // removeAt.
        case KILL_CURRENT:
            list.killCurrent();
            if (model.cursor >= 0)
                model.removeAt(model.cursor);
            break;
        case RESET_CURSOR:
            list.resetCursor();
            model.cursor = -1;
            break;
        case ADVANCE_CURSOR:
            ASSERT_EQ(list.advanceCursor(), model.advance()) << what.str();
            break;
        case GET_ENTITY:
            if (model.cursor < 0)
                ASSERT_EQ(list.getEntity(), nullptr) << what.str();
            else
                ASSERT_EQ(list.getEntity()->value, model.values[model.cursor]) << what.str();
            break;
        case COPY_FROM_OTHER:
            list.copyFrom(lists[1 - which]);
            model.assign(models[1 - which]);
            break;
        // Copying a list onto itself must keep both its elements and its cursor, so the model is
        // not touched.
        case COPY_FROM_SELF:
            list.copyFrom(list);
            break;
        case ASSIGN_OTHER:
            list = lists[1 - which];
            model.assign(models[1 - which]);
            break;
        case ASSIGN_SELF: {
            List& alias = list;
            list = alias;
            break;
        }
        case COPY_CONSTRUCT: {
            // The copy has to be destroyed at the end of this block, or its elements would spoil
            // the live count below.
            const List copy(list);
            Model copyModel;
            copyModel.assign(model);
            ASSERT_EQ(mismatch(copy, copyModel), "") << what.str() << " (the copy)";
            break;
        }
        case REMOVE_ALL:
            list.removeAll();
            model.values.clear();
            model.cursor = -1;
            break;
        }
        // Both lists are compared whichever one was changed, so damage to the other through a copy
        // or a foreign node is found at the same step.
        for (int k = 0; k < 2; ++k)
            ASSERT_EQ(mismatch(lists[k], models[k]), "") << what.str() << " checking list " << k;
        // Temporaries, popped elements and copies have ended by now, so the lists' own elements
        // are what may remain.
        ASSERT_EQ(Counted::live, lists[0].size + lists[1].size) << what.str();
    }
}

} // namespace

TEST(dListModel, RandomSequencesAgreeWithTheReference)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        runSequence(seed, 2000);
        ASSERT_FALSE(HasFatalFailure());
        // Both lists went out of scope inside runSequence, so their destructors must have released
        // the remaining elements.
        EXPECT_EQ(Counted::live, 0) << "seed " << seed;
    }
}

// Deleting during a pass must neither skip nor repeat an element. Killing the current one moves
// the cursor back, so the next advance reaches the successor; killing the first leaves no cursor,
// and the advance then takes the new first.
TEST(dListModel, PassWithRandomRemovalsVisitsEveryNodeOnce)
{
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        List list;
        // Gives 0 to 11 elements, so empty lists are tried too.
        const int n = random() % 12;
        for (int i = 0; i < n; ++i)
            list.add(Counted(i));
        std::vector<int> visited, kept;
        // The first add already placed the cursor on element 0; without the reset the first
        // advance would move on to element 1.
        list.resetCursor();
        while (list.advanceCursor()) {
            // Copied before killCurrent can destroy the element.
            const int v = list.getEntity()->value;
            visited.push_back(v);
            if (random() % 2)
                list.killCurrent();
            else
                kept.push_back(v);
        }
        std::vector<int> all;
        for (int i = 0; i < n; ++i)
            all.push_back(i);
        EXPECT_EQ(visited, all) << "trial " << trial;
        Model model;
        for (int v : kept)
            model.values.push_back(v);
        // The advance that ends the pass wraps round and leaves the cursor on the first surviving
        // element.
        model.cursor = kept.empty() ? -1 : 0;
        EXPECT_EQ(mismatch(list, model), "") << "trial " << trial;
    }
    EXPECT_EQ(Counted::live, 0);
}
