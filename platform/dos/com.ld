/* The COM layout: one segment, the file image from 100h (after the PSP),
   then BSS and the stack. __com_paragraphs is the size the start-up code
   shrinks the program's block to. The image ends with the seal, four bytes
   the build fills with the CRC-32 of the bytes before them; the start-up
   code keeps a copy of the initialised data as loaded in BSS, since the
   program changes them before it checks itself. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The menu's deepest use, measured by MEMPROBE, is about 1.2 KB. */
STACK_BYTES = 0x1800;

SECTIONS
{
    . = 0x100;
    __image_start = .;
    .text : {
        KEEP(*(.text.crt0))
        *(.text.startup .text.startup.*)
        *(.text .text.*)
    }
    .rodata : {
        *(.rodata .rodata.*)
    }
    .data : {
        __data_start = .;
        . = ALIGN(4);
        __init_array_start = .;
        KEEP(*(SORT(.init_array.*)))
        KEEP(*(.init_array .ctors))
        __init_array_end = .;
        *(.data .data.*)
        __data_end = .;
    }
    .seal : {
        LONG(0)
        __image_end = .;
    }
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.*)
        *(COMMON)
        __data_copy = .;
        . += __data_end - __data_start;
        __bss_end = .;
    }
    . = ALIGN(16);
    . = . + STACK_BYTES;
    __stack_top = .;
    __com_paragraphs = __stack_top / 16;

    /DISCARD/ : {
        *(.eh_frame .eh_frame_hdr .comment .note .note.* .fini_array* .dtors .got .got.plt .rel.* .interp)
    }
}

ASSERT(__stack_top <= 0xFFF0, "program, data and stack exceed one 64 KB segment")
