/* The loops the image spends most of its time in, first in .text and in a
   fixed layout (included by image.ld). qemu ends a translated block at a
   page boundary and does not chain a jump from one page into another, so
   a loop that straddles a boundary costs it a look-up of the next block
   on every pass; left to link order, which function straddles one moves
   with every change elsewhere. tests/startup/hot_code_pages.sh checks
   that no function named here crosses a 4 KiB page.

   The export table's page is left to the table alone: it grows by a slot
   for every new function, and a loop placed behind it would move, and
   straddle a page, with every name added. The padding is the room for
   the next slots (a page holds 1,024 of them).

   zlib's compression and decompression loops and its checksum. */
. = ALIGN(4096);
*(.text.longest_match)
*(.text.deflate_slow)
*(.text.slide_hash)
*(.text.fill_window)
*(.text.inflate_fast)
*(.text.adler32_z)
. = ALIGN(4096);
/* The integer conversions of formatted output and input. */
*(.text._ZN4keel12_GLOBAL__N_113output_numberERNS0_13format_outputEybjjii)
*(.text._ZN4keel9vsnprintfEPcjPKcSt9__va_list)
*(.text._ZN4keel12_GLOBAL__N_112place_digitsEPcS1_yjPKc)
*(.text._ZN4keel13parse_integerERNS_12input_sourceEij)
*(.text._ZN4keel10skip_spaceERNS_12input_sourceEj)
. = ALIGN(4096);
/* zlib's block output, the memory and string routines that are not in
   slot_page_code.ld (strcmp left that page when free's checks grew it),
   sorting, stream lines (moved here when %ls and %lc made vsnprintf's page
   too full for them). */
*(.text.compress_block)
*(.text._ZN4keel6strcmpEPKcS1_)
*(.text._ZN4keel6memchrEPKvij)
*(.text._ZN4keel6strchrEPKci)
*(.text._ZN4keel7memccpyEPvPKvij)
*(.text._ZN4keel5qsortEPvjjPFiPKvS2_E)
*(.text._ZN4keel12_GLOBAL__N_114exchange_wordsEPvS1_j)
*(.text._ZN4keel5fgetsEPciP11keel_stream)
*(.text._ZN4keel5fputsEPKcP11keel_stream)
