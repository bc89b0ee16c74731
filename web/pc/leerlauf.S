// LEERLAUF.COM: a resident answer to INT 2Fh AX=1680h ("release time slice")
// for the web demo's emulated PC, where a processor that never halts costs
// the visitor's machine a whole core. The menu makes the call on every pass
// of its poll loops that found no key and no button; plain DOS returns at
// once, so the loop spins.
//
// Each timer tick (55 ms) is one time slice. The call returns at once while
// the tick is younger than SLICE counts of the timer, and halts the
// processor until the next interrupt once the slice is used up: the timer,
// a key or the mouse wakes it. Halting on every call would be cheaper still,
// but the menu paces the information dialog's insect by loop passes (a step
// every 151), and 18 passes a second would freeze it; within the slice the
// loop runs as on a PC that is merely slow.
//
// The age of the tick is read from the timer's channel 0, counting down from
// its reload at 1.19 MHz. In the BIOS's mode 3 a real 8254 counts by two and
// runs down twice per tick, which makes the slice half as long and lets it
// come twice a tick; both stay far below the whole tick. Only 8086
// instructions: it loads on any PC.
//
// Built by web/make_web.sh with Debian's binutils; loaded by the demo
// floppy's start files before the menu. Exit code 0 loaded, 1 already there.

#include "resident.inc"
        .arch   i8086
        .code16
        .text
        .globl  _start
_start:
        jmp     install

// Counts of the 1.19 MHz timer that the loop may run per tick: 3.4 ms of
// 55 ms, for an insect of some 12 pixels a second in the browser at about
// a sixth of a core.
        .set    SLICE, 4000

previous:
        .word   0, 0                    // the INT 2Fh handler before this one
        // Just before the handler: the signature a second start looks for.
signature:
        .ascii  "LEERLAUF"
handler:
        cmpw    $0x1680, %ax
        je      idle
        ljmp    *%cs:previous
idle:
        // Latch channel 0 and read it, low byte first, with interrupts off
        // so that no other reader comes between.
        pushfw
        cli
        xorb    %al, %al
        outb    %al, $0x43
        inb     $0x40, %al
        movb    %al, %ah
        inb     $0x40, %al
        xchgb   %al, %ah
        popfw
        negw    %ax                     // counts since the reload
        cmpw    $SLICE, %ax
        jb      done
        sti
        hlt
done:
        movw    $0x1600, %ax            // AL 0: the call is supported
        iret
resident_end:

// ---- not resident ---------------------------------------------------------

install:
        FIND_LOADED 0x2F
        jne     load
        movw    $already, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4C01, %ax
        int     $0x21
load:
        STAY_RESIDENT 0x2F

loaded:
        .ascii  "LEERLAUF: Der Prozessor ruht, wenn ein Programm auf Eingaben wartet.\r\n$"
already:
        .ascii  "LEERLAUF ist schon geladen.\r\n$"
