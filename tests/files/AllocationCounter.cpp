// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the global operator new and delete with versions built on malloc and free, and adds up
// the requested sizes while a TAllocationScope is alive. The new operators here go through
// Allocate, which updates the shared atomics. The scope's constructor resets and switches on those
// counters and its destructor stops them, so scopes must not overlap.
std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gTotal{0};
std::atomic<std::int64_t> gLargest{0};

void* Allocate(std::size_t size) {
    if (gCounting.load(std::memory_order_relaxed)) {
        const auto n = static_cast<std::int64_t>(size);
        gTotal += n;
        std::int64_t largest = gLargest.load();
        // A failed exchange reloads largest, so the loop ends once another thread has stored a
        // value of at least n.
        while (n > largest && !gLargest.compare_exchange_weak(largest, n)) {
        }
    }
    // malloc(0) may return null, which operator new would report as bad_alloc.
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

// The whole test program allocates through these.
void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace trelvano {

TAllocationScope::TAllocationScope() {
    // Frees are not subtracted: the total is bytes requested, not bytes still held.
    gTotal = 0;
    gLargest = 0;
    gCounting = true;
}

TAllocationScope::~TAllocationScope() { gCounting = false; }

std::int64_t TAllocationScope::Total() const { return gTotal.load(); }
std::int64_t TAllocationScope::Largest() const { return gLargest.load(); }

}  // namespace trelvano
