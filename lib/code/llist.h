#pragma once
#include <cstdint>

// A doubly linked list whose nodes own byte copies of what is added, walked
// with a cursor kept in the list. It holds at most 32,767 nodes of at most
// 32,767 bytes each.
struct LLIST_NODE {
    void* data = nullptr;  // heap block owned by the node
    int16_t length = 0;    // bytes in the block
    LLIST_NODE* next = nullptr;
    LLIST_NODE* prev = nullptr;
};

class LLIST {
public:
    static constexpr int32_t max_count = 32767;
    static constexpr int32_t max_length = 32767;

    int16_t count = 0;
    LLIST_NODE* head = nullptr;
    LLIST_NODE* tail = nullptr;
    LLIST_NODE* cursor = nullptr;  // the node the next get_next returns; null at the end

    LLIST() = default;
    ~LLIST() { clear(); }
    LLIST(const LLIST&) = delete;
    LLIST& operator=(const LLIST&) = delete;
    LLIST(LLIST&& other) noexcept;
    LLIST& operator=(LLIST&& other) noexcept;

    // Makes the header empty without freeing anything.
    void init();
    // Appends a node holding a copy of length bytes of data; returns the copy,
    // or null (list unchanged) when memory runs out, the list is full or the
    // length is outside 0-32,767.
    void* add_copy(const void* data, int32_t length);
    // Sets the cursor to the head, before a walk.
    void rewind() { cursor = head; }
    // The data at the cursor, moving the cursor to the next (previous) node;
    // null at the end.
    void* get_next();
    void* get_prev();
    // The data at the cursor without moving; null at the end.
    void* get_current() const;
    // Removes the first node, from the head, whose bytes equal the first
    // bytes of data (a node of length 0 always matches); 1, or 0 when none.
    int remove_matching(const void* data);
    // Unlinks and frees a node of this list; a cursor on it moves to its next.
    int remove_node(LLIST_NODE* node);
    // Frees every node and its data; the list is empty afterwards.
    void free_nodes();
    void clear();
    // Clears this list and appends a copy of every node of the other, walking
    // the other's own cursor from its head; stops at a node without data. The
    // other's cursor is left at the end.
    void copy_from(LLIST& other);
};
