// SCRAMBLE's machine part: hooks on INT 10h, 16h, 21h and 33h that pass each
// call on and then put fresh garbage into the high words of EAX, EBX, ECX,
// EDX, ESI, EDI and EBP, as a BIOS, DOS kernel or TSR of a real PC may. The
// low words and the status flags come back as the handler left them.

        .code16
        .section .text.scramble,"ax",@progbits

// Found just before the INT 21h hook: the sign that SCRAMBLE is resident.
signature:
        .ascii  "SCRAMBLE"
hook21:
        sti
        pushfw
        lcallw  *%cs:old21
        jmp     finish
hook10:
        sti
        pushfw
        lcallw  *%cs:old10
        jmp     finish
hook16:
        sti
        pushfw
        lcallw  *%cs:old16
        jmp     finish
hook33:
        sti
        pushfw
        lcallw  *%cs:old33

// Stack: the caller's IP, CS and flags. The handler's status flags (CF, PF,
// AF, ZF, SF, OF) go into the caller's flags image; IF and TF stay the
// caller's.
finish:
        pushw   %bp
        movw    %sp, %bp
        pushw   %ax
        pushfw
        popw    %ax
        andw    $0x08D5, %ax
        andw    $0xF72A, 6(%bp)
        orw     %ax, 6(%bp)
        popw    %ax
        popw    %bp
        .irp    reg, ax, bx, cx, dx, si, di, bp
        addw    $0x9E37, %cs:noise
        rorl    $16, %e\reg
        movw    %cs:noise, %\reg
        rorl    $16, %e\reg
        .endr
        iret

// extern "C" bool scrResident(): true when INT 21h already leads to a hook of ours.
        .globl  scrResident
scrResident:
        pushl   %esi
        pushl   %edi
        pushw   %es
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, %di
        subw    $8, %di
        movw    $signature, %si
        movw    $8, %cx
        cld
        repe cmpsb
        popw    %es
        movl    $0, %eax
        jne     1f
        incw    %ax
1:      popl    %edi
        popl    %esi
        retl

// extern "C" void scrInstall(): hooks the four vectors (33h only when a mouse
// driver is there: an empty vector must stay empty) and stays resident.
        .globl  scrInstall
scrInstall:
        .irp    n, 10, 16, 21, 33
        movw    $0x35\n, %ax
        int     $0x21
        movw    %bx, old\n
        movw    %es, old\n+2
        .endr
        pushw   %ds
        popw    %es
        movw    old33, %ax
        orw     old33+2, %ax
        jz      2f
        movw    $hook33, %dx
        movw    $0x2533, %ax
        int     $0x21
2:      .irp    n, 10, 16, 21
        movw    $hook\n, %dx
        movw    $0x25\n, %ax
        int     $0x21
        .endr
        movw    $__com_paragraphs, %dx
        movw    $0x3100, %ax
        int     $0x21

// One call with every high word zero: bit set in checkBits when any high
// word came back changed.
        .macro  probe num, function, bit
        xorl    %eax, %eax
        xorl    %ebx, %ebx
        xorl    %ecx, %ecx
        xorl    %edx, %edx
        xorl    %esi, %esi
        xorl    %edi, %edi
        xorl    %ebp, %ebp
        movw    $\function, %ax
        int     $\num
        .irp    reg, eax, ebx, ecx, edx, esi, edi, ebp
        shrl    $16, %\reg
        .endr
        orl     %ebx, %eax
        orl     %ecx, %eax
        orl     %edx, %eax
        orl     %esi, %eax
        orl     %edi, %eax
        orl     %ebp, %eax
        jz      3f
        orw     $\bit, %cs:checkBits
3:
        .endm

// extern "C" u16 scrCheck(): bit 0 INT 10h, 1 INT 16h, 2 INT 21h, 3 INT 33h,
// set for each whose call came back with a high word changed.
        .globl  scrCheck
scrCheck:
        pushl   %ebp
        pushl   %esi
        pushl   %edi
        pushl   %ebx
        movw    $0, %cs:checkBits
        probe   0x10, 0x0F00, 1         // current video mode
        probe   0x16, 0x0100, 2         // key waiting?
        probe   0x21, 0x3000, 4         // DOS version
        probe   0x33, 0x0003, 8         // mouse position
        movzwl  %cs:checkBits, %eax
        popl    %ebx
        popl    %edi
        popl    %esi
        popl    %ebp
        retl

        .section .data.scramble,"aw",@progbits
        .balign 2
noise:
        .word   0x5A3C
checkBits:
        .word   0
old10:  .long   0
old16:  .long   0
old21:  .long   0
old33:  .long   0
        .section .note.GNU-stack,"",@progbits
