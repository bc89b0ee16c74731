// Inside the dos build: what the start-up code leaves behind, and the few
// machine accesses every device file needs (far memory through FS, ports).
// GCC never uses FS itself, so it may be loaded freely; DS, ES and SS stay
// on the program's segment because the compiled code relies on them.
#pragma once
#include "platform/types.h"

extern "C" {
// PSP:80h as it was at start: count byte, then the characters.
extern u8 dosCommandTail[128];
// The program's path from the environment block, zero-terminated.
extern char dosProgramPath[128];
// Set by the INT 1Bh/23h handlers.
extern volatile u8 dosBreakFlag;
// Restores the break vector and ends through INT 21h 4Ch.
[[noreturn]] void dosExit(u32 code);
}

inline u8 FarGet8(u16 seg, u16 off) {
    u8 v;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0" : "=q"(v) : "r"(seg), "r"(u32(off)) : "memory");
    return v;
}

inline u16 FarGet16(u16 seg, u16 off) {
    u16 v;
    asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%2), %0" : "=r"(v) : "r"(seg), "r"(u32(off)) : "memory");
    return v;
}

inline void FarSet8(u16 seg, u16 off, u8 v) {
    asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)" : : "r"(seg), "r"(u32(off)), "q"(v) : "memory");
}

inline void FarSet16(u16 seg, u16 off, u16 v) {
    asm volatile("movw %w0, %%fs\n\tmovw %2, %%fs:(%1)" : : "r"(seg), "r"(u32(off)), "r"(v) : "memory");
}

inline u8 PortIn8(u16 port) {
    u8 v;
    asm volatile("inb %w1, %0" : "=a"(v) : "Nd"(port));
    return v;
}

inline void PortOut8(u16 port, u8 v) {
    asm volatile("outb %0, %w1" : : "a"(v), "Nd"(port));
}

inline void PortOut16(u16 port, u16 v) {
    asm volatile("outw %0, %w1" : : "a"(v), "Nd"(port));
}

// The BIOS data area.
enum : u16 { BiosDataSeg = 0x40 };
