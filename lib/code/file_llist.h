#pragma once
#include "llist.h"

#include <cstdint>

// Chains of fixed-size records kept in a working file. Each node is the
// record followed by the int32 (little-endian) file offset of the next node,
// -1 at the end. A chain is named by two offsets its owner keeps: first and
// last (the node written most recently). Both -1: empty. First set and last
// -1: rewound, so the next writes reuse the old nodes in order before
// anything is appended. Several chains may share one file.
class FILE_LLIST {
public:
    char* path = nullptr;     // owned copy of the file's path
    int32_t record_size = 0;  // bytes per record

    // Keeps a copy of the path; when that cannot be made the game ends.
    FILE_LLIST(const char* file_path, int32_t size_of_record);
    ~FILE_LLIST();
    FILE_LLIST(const FILE_LLIST&) = delete;
    FILE_LLIST& operator=(const FILE_LLIST&) = delete;

    // Writes one record into the chain and updates first and last. 1 when
    // written; a failure is reported and gives 0.
    int add_node(int32_t* first, int32_t* last, const void* record);
    // Writes every record of the list (each node's data is one record) in
    // list order. Rewriting a rewound chain takes the list's first record out
    // of the list. 1 when written; a failure is reported and gives 0.
    int add_node(int32_t* first, int32_t* last, LLIST* list);
    // Sets last to -1 and keeps first, so that the next writes rewrite the chain.
    static void rewind(int32_t* first, int32_t* last);
    // Reads the chain from first up to and including last into a new list of
    // record copies that the caller owns; null for an empty chain (last -1)
    // and on any failure (reported).
    LLIST* get_nodes(int32_t first, int32_t last);
};
