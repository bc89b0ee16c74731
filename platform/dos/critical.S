// The critical-error handler (INT 24h: a drive not ready, a write-protected
// disk), set by the first disk operation of a program, so that programs
// without any carry none of it. DOS restores 24h from the PSP at exit.

        .code16
        .section .text.critical,"ax",@progbits

// extern "C" void dosCatchCriticalErrors(): sets the handler, once.
        .globl  dosCatchCriticalErrors
dosCatchCriticalErrors:
        cmpb    $0, criticalSet
        jne     1f
        movb    $1, criticalSet
        pushl   %ebp                    // a TSR on INT 21h may change any high word
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movw    $criticalHandler, %dx
        movw    $0x2524, %ax
        int     $0x21
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
1:      retl

// The answer that brings the error back to the program, which reports it
// and ends through dosExit. AH says what DOS allows: bit 3 Fail, bit 5
// Ignore (the call then looks done). DOS's Abort would end the program past
// dosExit, so where neither is allowed the handler first gives back the
// break vector, the text mode and a silent speaker itself. Retry is never
// answered: a disk that stays bad would hang the program.
criticalHandler:
        movb    $3, %al                 // Fail
        testb   $0x08, %ah
        jnz     9f
        movb    $0, %al                 // Ignore
        testb   $0x20, %ah
        jnz     9f
        pushaw
        pushw   %ds
        inb     $0x61, %al              // speaker off
        andb    $0xFC, %al
        outb    %al, $0x61
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    %cs:dosOldBreakVector, %ax
        movw    %cs:dosOldBreakVector+2, %bx
        cli
        movw    %ax, 0x1b*4
        movw    %bx, 0x1b*4+2
        sti
        movb    $0x0f, %ah              // a graphics mode gives way to text mode 3
        int     $0x10
        cmpb    $3, %al
        jbe     7f
        cmpb    $7, %al
        je      7f
        movw    $0x0003, %ax
        int     $0x10
7:      popw    %ds
        popaw
        movb    $2, %al                 // Abort
9:      iret

        .section .bss.critical,"aw",@nobits
criticalSet:
        .skip   1
        .section .note.GNU-stack,"",@progbits
