#pragma once
#include <cstdint>

namespace qxp {
// Total physical memory in bytes.
uint64_t physical_memory_bytes();
// Memory a program can still take: available physical memory plus free swap.
uint64_t available_memory_bytes();
// Free bytes available to this user on the file system holding the path
// (the current folder when empty); false when the query fails.
bool free_disk_bytes(const char* path, uint64_t* bytes);
// The processor's speed class: 0 fast, 1 medium, 2 slow. Every processor this
// build runs on counts as fast.
int32_t cpu_speed_class();
}
