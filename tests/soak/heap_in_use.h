#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MUNVELAK_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MUNVELAK_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef MUNVELAK_HEAP_FROM_SANITIZER
// The address sanitizer's own count of the bytes allocated and not yet freed.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace munvelak::testing {

// The bytes of heap memory the program holds now. Under the address sanitizer
// the C library's heap is not used, so its allocator is asked instead.
inline std::size_t HeapBytesInUse() {
#ifdef MUNVELAK_HEAP_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace munvelak::testing
