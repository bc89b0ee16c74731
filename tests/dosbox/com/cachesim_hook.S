// CACHESIM's resident part: the INT 21h and INT 2Fh hooks and the log.
// The hooks run on the caller's stack with unknown DS, so they reach their
// data through CS.

        .code16
        .section .text.cachesim,"ax",@progbits

// extern "C" [[noreturn]] void cacheInstall(): hooks both vectors and stays
// resident with the whole COM image (INT 21h 31h).
        .globl  cacheInstall
cacheInstall:
        movw    $0x352f, %ax
        int     $0x21
        movw    %bx, old2f
        movw    %es, old2f+2
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, old21
        movw    %es, old21+2
        pushw   %ds
        popw    %es
        movw    $hook2f, %dx
        movw    $0x252f, %ax
        int     $0x21
        movw    $hook21, %dx
        movw    $0x2521, %ax
        int     $0x21
        movw    $__com_paragraphs, %dx
        movw    $0x3100, %ax
        int     $0x21

hook21:
        cmpb    $0x0d, %ah
        jne     1f
        pushw   %ax
        movb    $'D', %al
        callw   record
        popw    %ax
1:      ljmpw   *%cs:old21

hook2f:
        cmpw    $0x4a10, %ax
        jne     9f
        cmpw    $1, %bx                 // the check (0) and the commit (1) only
        ja      9f
        cmpw    $0xebab, %cx
        jne     refuse
        testw   %bx, %bx
        jne     2f
        movb    $'C', %al
        callw   record
        movw    $0x4a10, %ax
        cmpb    $0, %cs:cacheSilent
        jne     9f
        movw    $0xbabe, %ax
        iret
2:      cmpw    $1, %bx
        jne     9f
        movb    $'W', %al
        callw   record
        movw    $0x4a10, %ax
        iret
9:      ljmpw   *%cs:old2f

// A check or commit without CX=EBABh: what the compressed-disk driver does
// with one. It says so and ends the caller, from inside its INT 2Fh call.
refuse:
        movb    $'X', %al
        callw   record
        pushw   %cs
        popw    %ds
        movw    $refuseText, %dx
        movb    $0x09, %ah
        int     $0x21
        movw    $0x4c00, %ax
        int     $0x21

// Appends the letter in AL and rewrites C:\CACHE.TXT. Keeps every register.
record:
        pushaw
        pushw   %ds
        pushw   %cs
        popw    %ds
        movw    count, %bx
        cmpw    $32, %bx
        jae     8f
        movb    %al, letters(%bx)
        incw    count
        movw    $0x3c00, %ax            // create or truncate
        xorw    %cx, %cx
        movw    $logName, %dx
        pushfw
        lcallw  *old21
        jc      8f
        movw    %ax, %bx
        movw    $0x4000, %ax            // write the letters
        movw    count, %cx
        movw    $letters, %dx
        pushfw
        lcallw  *old21
        movw    $0x3e00, %ax            // close
        pushfw
        lcallw  *old21
8:      popw    %ds
        popaw
        retw

        .section .rodata.cachesim,"a",@progbits
logName:
        .asciz  "C:\\CACHE.TXT"
refuseText:
        .ascii  "CACHESIM: INT 2Fh 4A10h ohne CX=EBABh, Programm beendet.\r\n$"

        .section .bss.cachesim,"aw",@nobits
        .balign 2
        .globl  cacheSilent
old21:
        .skip   4
old2f:
        .skip   4
count:
        .skip   2
letters:
        .skip   32
cacheSilent:
        .skip   1
        .section .note.GNU-stack,"",@progbits
