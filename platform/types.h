// Fixed-width integer types for program code. Both builds use the i386 ABI
// (the dos build is -m16 code generated for a 32-bit int), so int is 32 bits.
#pragma once

typedef unsigned char u8;
typedef signed char i8;
typedef unsigned short u16;
typedef short i16;
typedef unsigned int u32;
typedef int i32;

// A real-mode address of memory outside the program's own segment: the
// buffers reserved from DOS, the VGA font table. On the host, seg names a
// block of the simulated heap and off is an offset into it.
struct FarPtr {
    u16 seg;
    u16 off;
};
