// SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bytes a test process holds from malloc, for tests of what is left behind.
#include <cstddef>
#include <cstdint>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define TRELVANO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRELVANO_ASAN 1
#endif
#endif
#ifdef TRELVANO_ASAN
// From the sanitizer runtime (gcc ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace trelvano {

// Bytes in use right now (not merely kept by the allocator). Under
// AddressSanitizer its own allocator counts them.
inline std::int64_t HeapInUse() {
#ifdef TRELVANO_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return static_cast<std::int64_t>(m.uordblks + m.hblkhd);
#endif
}

}  // namespace trelvano
