// MEMPROBE's machine part: runs a program through INT 21h 4B00h with an
// INT 21h hook that, when the program ends (4Ch), walks the MCB chain and
// adds up the blocks it still owns, before DOS frees them.

        .code16
        .section .text.memprobe,"ax",@progbits

// extern "C" u16 probeExec(const char* path, void* paramBlock): 0 or the
// DOS error. Arguments as the compiler passes them (32-bit, on the stack).
        .globl  probeExec
probeExec:
        pushl   %ebp
        pushl   %esi
        pushl   %edi
        pushl   %ebx
        movw    20(%esp), %dx           // path
        movw    24(%esp), %bx           // parameter block
        // Hook INT 21h.
        pushw   %bx
        pushw   %dx
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, oldInt21
        movw    %es, oldInt21+2
        pushw   %ds
        popw    %es
        movw    $hook, %dx
        movw    $0x2521, %ax
        int     $0x21
        popw    %dx
        popw    %bx
        // DOS 2 lost SS:SP in EXEC; keep them where CS reaches.
        movw    %sp, %cs:savedSp
        movw    $0x4b00, %ax
        int     $0x21
        cli
        movw    %cs, %cx
        movw    %cx, %ss
        movw    %cs:savedSp, %sp
        sti
        movw    %cx, %ds
        movw    %cx, %es
        cld
        movl    $0, %ecx
        jnc     1f
        movw    %ax, %cx
1:      pushl   %ecx
        pushw   %ds
        ldsw    oldInt21, %dx
        movw    $0x2521, %ax
        int     $0x21
        popw    %ds
        popl    %eax
        popl    %ebx
        popl    %edi
        popl    %esi
        popl    %ebp
        retl

hook:
        cmpb    $0x4c, %ah
        je      2f
        ljmpw   *%cs:oldInt21
2:      pushaw
        pushw   %ds
        pushw   %es
        movb    $0x62, %ah              // current PSP: the ending program
        pushfw
        lcallw  *%cs:oldInt21
        movw    %bx, %dx
        movw    %bx, %cs:probeChildPsp
        movw    %bx, %es
        movw    %es:0x2c, %di           // its environment
        movb    $0x52, %ah              // list of lists: the first MCB before it
        pushfw
        lcallw  *%cs:oldInt21
        movw    %es:-2(%bx), %ax
3:      movw    %ax, %es
        movw    %es:3, %cx              // size in paragraphs
        cmpw    %dx, %es:1              // owner
        jne     6f
        incw    %ax                     // the block itself
        cmpw    %dx, %ax
        jne     4f
        addw    %cx, %cs:probeProgramParas
        jmp     5f
4:      cmpw    %di, %ax
        jne     7f
        addw    %cx, %cs:probeEnvironmentParas
        jmp     5f
7:      addw    %cx, %cs:probeOtherParas
        incw    %cs:probeOtherBlocks
5:      decw    %ax
6:      movb    %es:0, %bl
        addw    %cx, %ax
        incw    %ax
        cmpb    $'Z', %bl
        jne     3b
        popw    %es
        popw    %ds
        popaw
        ljmpw   *%cs:oldInt21

        .section .bss.memprobe,"aw",@nobits
        .balign 2
        .globl  probeProgramParas, probeEnvironmentParas, probeOtherParas, probeOtherBlocks, probeChildPsp
oldInt21:
        .skip   4
savedSp:
        .skip   2
probeProgramParas:
        .skip   2
probeEnvironmentParas:
        .skip   2
probeOtherParas:
        .skip   2
probeOtherBlocks:
        .skip   2
probeChildPsp:
        .skip   2
        .section .note.GNU-stack,"",@progbits
