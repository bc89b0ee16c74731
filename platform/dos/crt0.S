// Start-up code of every COM file. DOS loads the file at 100h with CS = DS =
// ES = SS = the PSP's segment; the compiled code relies on that and on the
// upper half of ESP being zero, so neither changes after this point (far
// memory goes through FS). The program's memory block is shrunk to the end
// of the stack so that the rest is free for reservations (48h).

#undef i386                             // the preprocessor's, not the architecture's
#include "common/exit_code_list.h"
// Every exit code as an assembler symbol, from the programs' one table.
#define DOS_EXIT_SYMBOL(who, name, code) .equ name, code;
        MIRSANT_EXIT_CODES(DOS_EXIT_SYMBOL)
        .code16
        .section .text.crt0,"ax",@progbits
        .globl  _start
_start:
        // The compiled code needs a 386. Until the check has passed only 8086
        // instructions may run (no operand- or address-size prefix, no near
        // conditional jump): an 8086 would run garbage and a 286 hang on the
        // first 32-bit one. The assembler holds us to that. With FLAGS bits
        // 12-15 set, a 286 in real mode reads them all back clear and an
        // 8086 reads bit 15 set, which a 386 never does.
        .arch   i8086
        cld
        pushfw
        pushfw
        popw    %ax
        orb     $0xF0, %ah
        pushw   %ax
        popfw
        pushfw
        popw    %ax
        popfw                           // the flags as they were
        andb    $0xF0, %ah
        jz      tooOld                  // 286
        js      tooOld                  // 8086
        // The program's path in the environment, and with it the integrity
        // check and every data file, needs DOS 3.0 or later.
        movb    $0x30, %ah
        int     $0x21
        cmpb    $3, %al
        jae     machineOk
// One line and ExitOldMachine for the batch file. DOS 1 knows no 4Ch, comes
// back from it and ends through INT 20h.
tooOld:
        movw    $tooOldText, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $(0x4c00 + ExitOldMachine), %ax
        int     $0x21
        int     $0x20

machineOk:
        .arch   i386
        // The block DOS gave us must reach the stack top (PSP:2 holds the
        // segment just past the block).
        movw    0x02, %ax
        movw    %cs, %bx
        subw    %bx, %ax
        cmpw    $__com_paragraphs, %ax
        jae     1f
        movw    $noMemoryText, %dx
        movb    $0x09, %ah              // write $-terminated string
        int     $0x21
        movw    $(0x4c00 + ExitNoMemory), %ax
        int     $0x21
1:
        movl    $__stack_top, %esp

        // Zero BSS (it lies past the file image, so DOS left whatever was
        // there), and mark the stack with A5h so that a probe (MEMPROBE in
        // tests/dosbox) can see afterwards how deep it went.
        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        movw    $__stack_top, %cx
        subw    %di, %cx
        movb    $0xa5, %al
        rep stosb

        // The initialised data as loaded, before anything changes them, for
        // the image check (ImgPiece).
        movw    $__data_start, %si
        movw    $__data_copy, %di
        movw    $__data_end, %cx
        subw    %si, %cx
        rep movsb

        // 4Ah: shrink our block to code, data and stack.
        movw    $__com_paragraphs, %bx
        movb    $0x4a, %ah
        int     $0x21

        // The command tail (PSP:80h, count byte then up to 127 characters)
        // before anything can use the default transfer area over it.
        movw    $0x80, %si
        movw    $dosCommandTail, %di
        movw    $128, %cx
        rep movsb

        // The program's path: after the environment strings' double zero
        // and the string count word (DOS 3 and later).
        movw    0x2c, %ax
        testw   %ax, %ax
        jz      4f
        pushw   %ds
        movw    %ax, %ds
        xorw    %si, %si
2:      lodsb
        orb     (%si), %al
        jnz     2b
        addw    $3, %si                 // second zero and the count word
        movw    $dosProgramPath, %di
        movw    $127, %cx
3:      lodsb
        stosb
        testb   %al, %al
        loopnz  3b
        movb    $0, %es:(%di)           // a cut path still ends
        popw    %ds
4:
        // Break handlers: Ctrl+Break (1Bh) and DOS's Ctrl+C (23h) only note
        // the break; the console acts on it. 1Bh is restored at exit (DOS
        // restores 23h from the PSP itself).
        movw    $0x351b, %ax
        int     $0x21
        movw    %bx, dosOldBreakVector
        movw    %es, dosOldBreakVector+2
        pushw   %ds
        popw    %es
        movw    $dosBreakHandler, %dx
        movw    $0x251b, %ax
        int     $0x21
        movw    $0x2523, %ax
        int     $0x21


        // Constructors of global objects, should the program have any.
        movw    $__init_array_start, %si
5:      cmpw    $__init_array_end, %si
        jae     6f
        calll   *(%si)
        addw    $4, %si
        jmp     5b
6:
        calll   _Z11ProgramMainv         // void ProgramMain()
        xorl    %eax, %eax
        pushl   %eax
        calll   dosExit

// extern "C" [[noreturn]] void dosExit(u8 code): 4Ch after the vectors are
// back and the speaker is off (a break in the middle of a beep must not
// leave the tone on after the program).
        .globl  dosExit
dosExit:
        movb    4(%esp), %bl
        inb     $0x61, %al
        andb    $0xFC, %al
        outb    %al, $0x61
        pushw   %ds
        ldsw    %cs:dosOldBreakVector, %dx
        movw    $0x251b, %ax
        int     $0x21
        popw    %ds
        movb    %bl, %al
        movb    $0x4c, %ah
        int     $0x21

dosBreakHandler:
        movb    $1, %cs:dosBreakFlag
        iret


        .section .rodata.crt0,"a",@progbits
noMemoryText:
        .ascii  "Nicht genug Speicher.\r\n$"
tooOldText:
        .ascii  "Das Programm braucht einen 386 und DOS 3.0.\r\n$"

        .section .bss.crt0,"aw",@nobits
        .globl  dosCommandTail, dosProgramPath, dosBreakFlag, dosOldBreakVector
dosCommandTail:
        .skip   128
dosProgramPath:
        .skip   128
dosBreakFlag:
        .skip   1
        .balign 2
dosOldBreakVector:
        .skip   4

        .section .note.GNU-stack,"",@progbits
