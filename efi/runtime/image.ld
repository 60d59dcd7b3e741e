/* Code and data in page-aligned sections from 0x1000 on, so that the addresses serve as a PE image's. */
ENTRY(UefiEntry)

SECTIONS {
  . = 0x1000;
  .text : { *(.text .text.*) }

  . = ALIGN(0x1000);
  .rodata : { *(.rodata .rodata.*) }

  . = ALIGN(0x1000);
  .data : {
    kFirstConstructor = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    kEndOfConstructors = .;
    *(.data .data.* .got .got.*)
  }
  .bss : { *(.bss .bss.* COMMON) }

  /* Only the converter reads these. */
  . = ALIGN(0x1000);
  .rela.dyn : { *(.rela.*) }
  .dynamic : { *(.dynamic) }
  .dynsym : { *(.dynsym) }
  .dynstr : { *(.dynstr) }

  /DISCARD/ : { *(.eh_frame .eh_frame_hdr .gcc_except_table* .note.* .comment .hash .gnu.hash .fini_array*) }
}
