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
// INT 1Bh as it was before the program (put back by dosExit).
extern u32 dosOldBreakVector;
// Sets the critical-error handler (critical.S), once; every disk operation
// calls it first.
void dosCatchCriticalErrors();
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

// An INT in inline assembly. A BIOS, the DOS kernel or a resident program
// may hand back any 32-bit register with a changed high word (and some
// BIOSes change BP), while the compiler keeps 32-bit pointers in them: EBP
// goes on the stack whole, and every asm around DOS_INT lists each of EAX,
// EBX, ECX, EDX, ESI and EDI as an output or a clobber, never as an input
// alone.
#define DOS_INT(n) "pushl %%ebp\n\tint $" #n "\n\tpopl %%ebp"
// Smaller forms for calls whose results are AX, CX or DX alone (and the
// flags): every register comes back whole from the stack, the result words
// put into its copy first, so the asm needs no clobbers at all.
#define DOS_INT_KEEPING(n, results) "pushal\n\tint $" #n "\n\t" results "popal"
#define DOS_AX_OUT "movw %%ax, 28(%%esp)\n\t"
#define DOS_CX_DX_OUT "movw %%cx, 24(%%esp)\n\tmovw %%dx, 20(%%esp)\n\t"

// The BIOS data area.
enum : u16 { BiosDataSeg = 0x40 };
