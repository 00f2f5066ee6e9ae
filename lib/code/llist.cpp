#include "llist.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

LLIST::LLIST(LLIST&& other) noexcept
    : count(other.count), head(other.head), tail(other.tail), cursor(other.cursor) {
    other.init();
}

LLIST& LLIST::operator=(LLIST&& other) noexcept {
    if (this != &other) {
        clear();
        count = other.count;
        head = other.head;
        tail = other.tail;
        cursor = other.cursor;
        other.init();
    }
    return *this;
}

void LLIST::init() {
    count = 0;
    head = tail = cursor = nullptr;
}

void* LLIST::add_copy(const void* data, int32_t length) {
    if (length < 0 || length > max_length || count >= max_count || (length > 0 && !data)) return nullptr;
    auto* node = new (std::nothrow) LLIST_NODE;
    if (!node) return nullptr;
    // A block of at least one byte, so that even an empty copy has data.
    node->data = std::malloc(length > 0 ? static_cast<size_t>(length) : 1);
    if (!node->data) {
        delete node;
        return nullptr;
    }
    if (length > 0) std::memcpy(node->data, data, static_cast<size_t>(length));
    node->length = static_cast<int16_t>(length);
    node->prev = tail;
    if (tail) tail->next = node;
    else head = node;
    tail = node;
    ++count;
    return node->data;
}

void* LLIST::get_next() {
    if (!cursor) return nullptr;
    void* data = cursor->data;
    cursor = cursor->next;
    return data;
}

void* LLIST::get_prev() {
    if (!cursor) return nullptr;
    void* data = cursor->data;
    cursor = cursor->prev;
    return data;
}

void* LLIST::get_current() const { return cursor ? cursor->data : nullptr; }

int LLIST::remove_matching(const void* data) {
    for (LLIST_NODE* node = head; node; node = node->next) {
        if (node->length == 0 || (data && std::memcmp(node->data, data, static_cast<size_t>(node->length)) == 0))
            return remove_node(node);
    }
    return 0;
}

int LLIST::remove_node(LLIST_NODE* node) {
    if (!node) return 0;
    if (cursor == node) cursor = node->next;
    if (node->prev) node->prev->next = node->next;
    else head = node->next;
    if (node->next) node->next->prev = node->prev;
    else tail = node->prev;
    --count;
    std::free(node->data);
    delete node;
    return 1;
}

void LLIST::free_nodes() {
    for (LLIST_NODE* node = head; node;) {
        LLIST_NODE* next = node->next;
        std::free(node->data);
        delete node;
        node = next;
    }
    init();
}

void LLIST::clear() { free_nodes(); }

void LLIST::copy_from(LLIST& other) {
    if (&other == this) return;
    clear();
    other.rewind();
    while (LLIST_NODE* node = other.cursor) {
        if (!node->data) break;
        other.cursor = node->next;
        if (!add_copy(node->data, node->length)) break;
    }
    other.cursor = nullptr;
}
