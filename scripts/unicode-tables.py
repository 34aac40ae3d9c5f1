#!/usr/bin/env python3
"""unicode-tables.py UCD_DIR OUTPUT: keel's wide-character tables from the
Unicode Character Database (Debian's unicode-data package, fetched by
scripts/fetch-unicode-data.sh).

Every code point gets one byte of facts, stored in a three-level table:
the code point's top bits pick a chunk, its middle bits a block of the
chunk, its low bits the byte in the block; identical blocks and chunks
are stored once. The byte holds the classes that are not derived from
others (upper, lower, alpha, space, blank, control, printable) and the
column width class. Case mappings (the simple ones of UnicodeData.txt) are
runs of code points sharing one difference to their mapping, every
character or every second one, searched by bisection.

What each class means, from the UCD's properties:
- alpha: Alphabetic, and the decimal digits other than 0-9 (the digit
  class holds 0-9 alone, so other scripts' digits count as letters, as in
  glibc); upper and lower: Uppercase and Lowercase, plus the title-case
  letters (Lt) in both, which have mappings to either side.
- space: White_Space, except the no-break spaces (U+00A0, U+2007, U+202F),
  which must not split words; blank: those of them that separate words on
  a line (tab and the space separators, Zs).
- control: Cc, and the line and paragraph separators (Zl, Zp).
- printable: every assigned character that is not a control, surrogate or
  line/paragraph separator: letters, marks, numbers, punctuation, symbols,
  spaces, format characters and private use.
- width: 0 for the null character, for nonspacing and enclosing marks (Mn,
  Me), format characters (Cf, but for U+00AD SOFT HYPHEN, which shows as a
  hyphen at a line's end) and the Hangul medial vowels and final
  consonants (U+1160..U+11FF, U+D7B0..U+D7FF), which join the syllable
  before them; 2 for East Asian Wide and Fullwidth characters, and for the
  unassigned code points of the blocks kept for CJK ideographs
  (U+3400..U+4DBF, U+4E00..U+9FFF, U+F900..U+FAFF, U+20000..U+3FFFD),
  which will be wide when assigned; -1 for what is not printable; 1 else.
"""
import sys

# The byte of facts: six class bits and the width code in the top two
# bits (0: one column, 1: none, 2: two) of a printable character; a
# character that is not printable takes -1 columns. Blank is not stored:
# it is a space that is no control character, or the tab.
UPPER, LOWER, ALPHA, SPACE, CNTRL, PRINT = (1 << i for i in range(6))
WIDTH_SHIFT = 6
LIMIT = 0x110000


def ranges_of(path, wanted=None):
    """(first, last, value) from a UCD property file."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [x.strip() for x in line.split(";")]
            span, value = fields[0], fields[1]
            if wanted is not None and value != wanted:
                continue
            first, _, last = span.partition("..")
            yield int(first, 16), int(last or first, 16), value


def load(ucd):
    category = ["Cn"] * LIMIT
    upper_map, lower_map = {}, {}
    with open(f"{ucd}/UnicodeData.txt", encoding="utf-8") as f:
        pending = None
        for line in f:
            fields = line.rstrip("\n").split(";")
            code, name, gc = int(fields[0], 16), fields[1], fields[2]
            if name.endswith(", First>"):
                pending = code
                continue
            first = pending if name.endswith(", Last>") else code
            pending = None
            for c in range(first, code + 1):
                category[c] = gc
            if fields[12]:
                upper_map[code] = int(fields[12], 16)
            if fields[13]:
                lower_map[code] = int(fields[13], 16)

    def property_set(path, name):
        found = set()
        for first, last, _ in ranges_of(path, name):
            found.update(range(first, last + 1))
        return found

    derived = f"{ucd}/DerivedCoreProperties.txt"
    alphabetic = property_set(derived, "Alphabetic")
    uppercase = property_set(derived, "Uppercase")
    lowercase = property_set(derived, "Lowercase")
    white_space = property_set(f"{ucd}/PropList.txt", "White_Space")
    prepended = property_set(f"{ucd}/PropList.txt", "Prepended_Concatenation_Mark")
    wide = set()
    for first, last, value in ranges_of(f"{ucd}/EastAsianWidth.txt"):
        if value in ("W", "F"):
            wide.update(range(first, last + 1))
    return (category, upper_map, lower_map, alphabetic, uppercase, lowercase, white_space,
            prepended, wide)


NO_BREAK = {0x00A0, 0x2007, 0x202F}


def facts(data):
    (category, upper_map, lower_map, alphabetic, uppercase, lowercase, white_space,
     prepended, wide) = data
    visible_format = prepended | {0x00AD}
    table = bytearray(LIMIT)
    for c in range(LIMIT):
        gc = category[c]
        bits = 0
        if c in uppercase or lower_map.get(c, c) != c:
            bits |= UPPER
        if c in lowercase or upper_map.get(c, c) != c:
            bits |= LOWER
        if c in alphabetic or (gc == "Nd" and not 0x30 <= c <= 0x39):
            bits |= ALPHA
        if c in white_space and c not in NO_BREAK:
            bits |= SPACE
        if gc in ("Cc", "Zl", "Zp"):
            bits |= CNTRL
        if gc not in ("Cc", "Cs", "Cn", "Zl", "Zp"):
            bits |= PRINT
            if (gc in ("Mn", "Me") or (gc == "Cf" and c not in visible_format)
                    or 0x1160 <= c <= 0x11FF or 0xD7B0 <= c <= 0xD7FF):
                bits |= 1 << WIDTH_SHIFT
            elif c in wide:
                bits |= 2 << WIDTH_SHIFT
        table[c] = bits
    return table


def three_levels(table, chunk_shift, block_shift):
    """The table as chunk indexes, block indexes and distinct blocks."""
    block_size, chunk_size = 1 << block_shift, 1 << (chunk_shift - block_shift)
    blocks, block_ids, block_index = [], {}, []
    for start in range(0, LIMIT, block_size):
        block = bytes(table[start:start + block_size])
        if block not in block_ids:
            block_ids[block] = len(blocks)
            blocks.append(block)
        block_index.append(block_ids[block])
    chunks, chunk_ids, chunk_index = [], {}, []
    for start in range(0, len(block_index), chunk_size):
        chunk = tuple(block_index[start:start + chunk_size])
        if chunk not in chunk_ids:
            chunk_ids[chunk] = len(chunks)
            chunks.append(chunk)
        chunk_index.append(chunk_ids[chunk])
    index_bytes = 1 if len(blocks) <= 256 else 2
    size = len(chunk_index) + len(chunks) * chunk_size * index_bytes + len(blocks) * block_size
    return size, chunk_index, chunks, blocks, index_bytes


def case_runs(mapping):
    """Runs of code points that map by one difference, every character
    (stride 1) or every second one (stride 2), at most 1024 long."""
    runs = []
    for c in sorted(mapping):
        delta = mapping[c] - c
        if runs:
            first, stride, count, run_delta = runs[-1]
            last = first + (count - 1) * stride
            if run_delta == delta and count < 1024:
                if count == 1 and c - first in (1, 2):
                    runs[-1] = (first, c - first, 2, delta)
                    continue
                if c == last + stride:
                    runs[-1] = (first, stride, count + 1, delta)
                    continue
        runs.append((c, 1, 1, delta))
    return runs


def c_array(kind, name, values, per_line=16):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return f"inline constexpr {kind} {name}[{len(values)}] = {{\n" + "\n".join(lines) + "\n};\n"


def main():
    ucd, output = sys.argv[1], sys.argv[2]
    data = load(ucd)
    table = facts(data)
    best = min((three_levels(table, chunk, block) + (chunk, block)
                for chunk in range(10, 17) for block in range(4, 10) if block < chunk),
               key=lambda found: found[0])
    size, chunk_index, chunks, blocks, index_bytes, chunk_shift, block_shift = best
    upper_runs = case_runs({c: m for c, m in data[1].items()})
    lower_runs = case_runs({c: m for c, m in data[2].items()})
    case_bytes = 8 * (len(upper_runs) + len(lower_runs))
    with open(f"{ucd}/VERSION") as f:
        package = f.read().strip()
    unicode_version = package.split("-")[0]

    def packed_runs(runs):
        return [f"{{{first} | {stride - 1}u << 21 | {count - 1}u << 22, {delta}}}"
                for first, stride, count, delta in runs]

    out = [
        f"// Generated by scripts/unicode-tables.py from Debian's unicode-data {package}:",
        f"// Unicode {unicode_version}. Not in the source tree: the build makes it.",
        f"// Character facts: {size} bytes in three levels (code point >> {chunk_shift},",
        f"// then >> {block_shift}); case mappings: {len(upper_runs)} + {len(lower_runs)} runs, "
        f"{case_bytes} bytes.",
        "#pragma once",
        "",
        "#include <stdint.h>",
        "",
        "namespace keel::unicode {",
        f'inline constexpr char version[] = "{unicode_version}";',
        f"inline constexpr unsigned CHUNK_SHIFT = {chunk_shift};",
        f"inline constexpr unsigned BLOCK_SHIFT = {block_shift};",
        f"inline constexpr unsigned TABLE_BYTES = {size + case_bytes};",
        "",
        "// A run: first code point (bits 0-20), stride less one (bit 21), count",
        "// less one (bits 22-31); every member maps to itself plus delta.",
        "struct case_run {",
        "    uint32_t packed;",
        "    int32_t delta;",
        "};",
        "",
        c_array("uint8_t", "chunk_index", chunk_index),
        c_array("uint8_t" if index_bytes == 1 else "uint16_t", "block_index",
                [b for chunk in chunks for b in chunk]),
        c_array("uint8_t", "block_facts", [v for block in blocks for v in block]),
        c_array("case_run", "to_upper_runs", packed_runs(upper_runs), 4),
        c_array("case_run", "to_lower_runs", packed_runs(lower_runs), 4),
        "}  // namespace keel::unicode",
        "",
    ]
    with open(output, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
