/* The functions clients call most often, in the 2 KiB before the export
   table (included by image.ld). Every slot of these lies in the same page
   as they do, so the slot's branch to the function stays within a page,
   which qemu chains to the function directly; a branch into another page
   costs it a look-up of the next block on every call, about 5 ns, as much
   as a small malloc's own work. tests/startup/hot_code_pages.sh checks
   that each is in the page of its slot. strcmp was here too, until
   free's checks of its block left no room (startup/hot_code.ld). */
*(.text._ZN4keel6mallocEj)
*(.text._ZN4keel4freeEPv)
*(.text._ZN4keel6memcpyEPvPKvj)
*(.text._ZN4keel12_GLOBAL__N_115copy_aligned_upERPhRPKhj)
*(.text._ZN4keel12_GLOBAL__N_124copy_unaligned_blocks_upERPhRPKhj)
*(.text._ZN4keel12_GLOBAL__N_112copy_up_longEPvPKvj)
*(.text._ZN4keel6memsetEPvij)
*(.text._ZN4keel6strlenEPKc)
