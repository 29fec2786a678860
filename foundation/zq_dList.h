// The library's circular doubly linked list with one built-in cursor: it owns its nodes (and, for
// lists of values, its elements), and lets a pass remove the element under the cursor.
#pragma once

#include <type_traits>

template <class T>
struct zq_dListNode {
    zq_dListNode* prev;
    zq_dListNode* next;
    T entity;

    explicit zq_dListNode(const T& e) : prev(nullptr), next(nullptr), entity(e) {}
};

// Iteration protocol: resetCursor(), then while (advanceCursor()) work on getEntity(). killCurrent()
// inside such a pass is safe; the next advanceCursor() continues with the node that followed.
// A second walk during a pass goes over the nodes directly: first, then next, for size steps.
// The fields are public for such walks; callers treat them as read-only.
template <class T>
class zq_dList {
public:
    typedef zq_dListNode<T> Node;

    Node* first;
    Node* last;
    Node* current;
    int size;

    zq_dList() : first(nullptr), last(nullptr), current(nullptr), size(0) {}
    zq_dList(const zq_dList& other) : zq_dList() { copyFrom(other); }
    zq_dList& operator=(const zq_dList& other)
    {
        copyFrom(other);
        return *this;
    }
    virtual ~zq_dList() { clearNodes(); }

    // Frees every node (and element); the list stays usable and empty.
    virtual void removeAll() { clearNodes(); }

    // Appends a copy of e; the cursor moves only when the list was empty.
    T* add(const T& e)
    {
        Node* node = new Node(e);
        if (size == 0) {
            linkAsOnlyNode(node);
        } else {
            linkBetween(node, last, first);
            last = node;
        }
        ++size;
        return &node->entity;
    }

    // Prepends a copy of e; the cursor moves only when the list was empty.
    T* addHead(const T& e)
    {
        Node* node = new Node(e);
        if (size == 0) {
            linkAsOnlyNode(node);
        } else {
            linkBetween(node, last, first);
            first = node;
        }
        ++size;
        return &node->entity;
    }

    // Inserts a copy of e after n, or at the front when n is null. A node n that is not in this
    // list inserts nothing. The cursor does not move (unless the list was empty).
    void insertAfter(const T& e, Node* n)
    {
        if (n == nullptr) {
            addHead(e);
            return;
        }
        if (!contains(n))
            return;
        Node* node = new Node(e);
        linkBetween(node, n, n->next);
        if (n == last)
            last = node;
        ++size;
    }

    // Removes the first node and returns a copy of its element; an empty list gives T().
    T popFront()
    {
        if (size == 0)
            return T();
        T front(first->entity);
        kill(first);
        return front;
    }

    // Removes node n, which must belong to this list. A cursor on n steps back to the previous
    // node, or becomes null when n was the first node.
    void kill(Node* n)
    {
        if (n == nullptr || size == 0)
            return;
        if (n == current)
            current = (n == first) ? nullptr : n->prev;
        if (size == 1) {
            first = last = current = nullptr;
        } else {
            if (n == first)
                first = n->next;
            if (n == last)
                last = n->prev;
            n->prev->next = n->next;
            n->next->prev = n->prev;
        }
        delete n;
        --size;
    }

    void killCurrent()
    {
        if (current != nullptr && size != 0)
            kill(current);
    }

    T* getEntity() const { return current != nullptr ? &current->entity : nullptr; }

    // Lists of pointers only: the pointer under the cursor, null without a cursor.
    T getEntityValue() const
    {
        static_assert(std::is_pointer<T>::value, "getEntityValue is for lists of pointers");
        return current != nullptr ? current->entity : nullptr;
    }

    // Makes this list a copy of other (whose cursor is untouched); the cursor ends on the first
    // node, or null when other is empty. Copying a list into itself leaves it as it is.
    void copyFrom(const zq_dList& other)
    {
        if (&other == this)
            return;
        if (size != 0)
            removeAll();
        Node* node = other.first;
        for (int i = 0; i < other.size; ++i, node = node->next)
            add(node->entity);
    }

    void resetCursor() { current = nullptr; }

    // Moves the cursor to the next node (to the first one after a reset); false once the pass
    // has come round to the first node again, where the cursor is then left.
    bool advanceCursor()
    {
        if (size == 0)
            return false;
        if (current == nullptr) {
            current = first;
            return true;
        }
        current = current->next;
        return current != first;
    }

private:
    void clearNodes()
    {
        Node* node = first;
        for (int i = 0; i < size; ++i) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        first = last = current = nullptr;
        size = 0;
    }

    void linkAsOnlyNode(Node* node)
    {
        node->prev = node->next = node;
        first = last = current = node;
    }

    static void linkBetween(Node* node, Node* before, Node* after)
    {
        node->prev = before;
        node->next = after;
        before->next = node;
        after->prev = node;
    }

    bool contains(const Node* n) const
    {
        const Node* node = first;
        for (int i = 0; i < size; ++i, node = node->next)
            if (node == n)
                return true;
        return false;
    }
};
