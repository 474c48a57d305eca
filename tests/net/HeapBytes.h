// The bytes the process holds on its heap right now, for tests that bound what a client may
// cost. Live allocations only: freed memory that the allocator keeps (or that AddressSanitizer
// holds in quarantine) does not count, so the figure follows what the program itself keeps.
#pragma once

#include <malloc.h>

#include <cstddef>

// GCC ships the sanitizer runtime without its interface headers; the runtime's own function.
#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace velmoc::test {

inline std::size_t HeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace velmoc::test
