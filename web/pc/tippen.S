// TIPPEN.COM: taps on the web page's picture as absolute pointing, for the
// web demo's emulated PC. A PS/2 mouse only reports movements, and the page
// cannot know where the mouse driver's pointer is (the menu moves it, and
// confines it to a dialog); a touch screen's driver tells the mouse driver
// where to put it instead. Here the page posts the tapped point in the BIOS's
// inter-application area, 0040:00F0:
//     F0  "TIPP"  a point is waiting
//     F4  word    x, in the screen's pixels
//     F6  word    y
// and the next "get position and buttons" call (INT 33h AX=3, which the
// menu makes on every pass of its loops) first sets the driver's position
// there (AX=4, which clamps it to the range the program set), then answers
// as usual. The page sends the button press once the point has been taken.
//
// Built by web/make_web.sh with Debian's binutils; loaded by the demo
// floppy's start files after the mouse driver. Exit code 0 loaded, 1
// already there, 2 no mouse driver. Only 8086 instructions.

#include "resident.inc"
        .arch   i8086
        .code16
        .text
        .globl  _start
_start:
        jmp     install

        .set    AREA, 0xF0              // in segment 40h
previous:
        .word   0, 0                    // the INT 33h handler before this one
        // Just before the handler: the signature a second start looks for.
signature:
        .ascii  "TIPPEN"
handler:
        cmpw    $3, %ax
        jne     chain
        pushw   %ds
        pushw   %cx
        pushw   %dx
        movw    $0x40, %cx
        movw    %cx, %ds
        cmpw    $0x4954, AREA           // "TI"
        jne     restore
        cmpw    $0x5050, AREA + 2       // "PP"
        jne     restore
        movw    $0, AREA                // taken: the page may post the next
        movw    $0, AREA + 2
        movw    AREA + 4, %cx
        movw    AREA + 6, %dx
        movw    $4, %ax                 // 4: set the position to CX, DX
        pushfw
        lcall   *%cs:previous
        movw    $3, %ax
restore:
        popw    %dx
        popw    %cx
        popw    %ds
chain:
        ljmp    *%cs:previous
resident_end:

// ---- not resident ---------------------------------------------------------

install:
        FIND_LOADED 0x33
        movw    $already, %dx
        movw    $0x4C01, %ax
        je      refuse
        // Without a mouse driver there is nothing to pass the point to.
        movw    %es, %cx
        orw     %bx, %cx
        jnz     load
        movw    $nodriver, %dx
        movw    $0x4C02, %ax
refuse:
        pushw   %ax
        movb    $0x09, %ah
        int     $0x21
        popw    %ax
        int     $0x21
load:
        STAY_RESIDENT 0x33

loaded:
        .ascii  "TIPPEN: Ein Tippen ins Bild setzt den Mauszeiger dorthin.\r\n$"
already:
        .ascii  "TIPPEN ist schon geladen.\r\n$"
nodriver:
        .ascii  "TIPPEN: Kein Maustreiber geladen.\r\n$"
