#pragma once
// The game tests' own operator new and delete (allocation_hook.cpp): every
// allocation of the test program is counted, a test may make the next
// nothrow allocations of one size fail, as when memory runs out, and may
// keep the order in which blocks are freed.
#include <cstddef>
#include <vector>

namespace allocation_hook {

// Every allocation of the program so far.
long allocations();

// The next `count` nothrow allocations of exactly `size` bytes return null;
// the count of those refused so far comes back from refused().
void refuse_nothrow(std::size_t size, int count = 1);
int refused();
// Ends any refusal still armed.
void stop_refusing();

// Between start and stop, the addresses given to operator delete are kept in
// order (at most a fixed number; the rest are dropped).
void start_recording_frees();
std::vector<const void*> stop_recording_frees();

}  // namespace allocation_hook
