// The four memory functions GCC calls even in freestanding code (structure
// copies, zeroing). String instructions, so the compiler cannot turn them
// into calls of themselves.
#include "platform/types.h"

extern "C" {

void* memcpy(void* dst, const void* src, u32 n) {
    void* d = dst;
    asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(n) : : "memory");
    return dst;
}

void* memmove(void* dst, const void* src, u32 n) {
    if (dst <= src || static_cast<const u8*>(src) + n <= dst) return memcpy(dst, src, n);
    // Overlap with the destination above: copy from the end down.
    void* d = static_cast<u8*>(dst) + n - 1;
    const void* s = static_cast<const u8*>(src) + n - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(d), "+S"(s), "+c"(n) : : "memory");
    return dst;
}

void* memset(void* dst, int c, u32 n) {
    void* d = dst;
    asm volatile("rep stosb" : "+D"(d), "+c"(n) : "a"(c) : "memory");
    return dst;
}

int memcmp(const void* a, const void* b, u32 n) {
    const u8* p = static_cast<const u8*>(a);
    const u8* q = static_cast<const u8*>(b);
    for (; n; --n, ++p, ++q)
        if (*p != *q) return *p - *q;
    return 0;
}
}
