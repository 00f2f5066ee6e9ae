#include "allocation_hook.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocation_count{0};
std::atomic<std::size_t> refused_size{0};
std::atomic<int> refusals_left{0};
std::atomic<int> refusal_count{0};

constexpr int kFreesKept = 1 << 20;
std::array<const void*, kFreesKept> frees{};
std::atomic<int> free_count{0};
std::atomic<bool> recording{false};

bool refuse(std::size_t n) {
    if (refusals_left.load(std::memory_order_relaxed) <= 0 || refused_size.load(std::memory_order_relaxed) != n)
        return false;
    if (refusals_left.fetch_sub(1) <= 0) return false;
    refusal_count.fetch_add(1);
    return true;
}

void note_free(const void* p) {
    if (!p || !recording.load(std::memory_order_relaxed)) return;
    int at = free_count.fetch_add(1, std::memory_order_relaxed);
    if (at < kFreesKept) frees[static_cast<size_t>(at)] = p;
}

}  // namespace

namespace allocation_hook {

long allocations() { return allocation_count.load(); }

void refuse_nothrow(std::size_t size, int count) {
    refusal_count = 0;
    refused_size = size;
    refusals_left = count;
}
int refused() { return refusal_count.load(); }
void stop_refusing() { refusals_left = 0; }

void start_recording_frees() {
    free_count = 0;
    recording = true;
}

std::vector<const void*> stop_recording_frees() {
    recording = false;
    int n = free_count.load();
    if (n > kFreesKept) n = kFreesKept;
    return std::vector<const void*>(frees.begin(), frees.begin() + n);
}

}  // namespace allocation_hook

// The replacements pair malloc with free themselves, so every plain, array and
// nothrow form is replaced: a form left to the runtime (the sanitizer's own
// allocator, say) would hand its blocks to these deletes.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    if (refuse(n)) return nullptr;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept {
    note_free(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
