"""Where the host's time goes when qemu-arm runs a workload: valgrind's
callgrind counts every host instruction qemu executes, in the code it
translated and in qemu itself, and qemu's own log of each translation
(-d in_asm,out_asm) says which guest block each stretch of translated
code stands for. The counts are exact and repeat from run to run, unlike
times on a shared machine, and they show what guest instruction counts
cannot: the price of each translated block of guest code, and of qemu's
look-up of the next block after every indirect jump, return, or jump into
another page (cpu_get_tb_cpu_state and the helper that calls it), which
no guest instruction stands for.

Run through bench/run.py --profile WORKLOAD --host [--lib LIB]."""
import bisect
import collections
import re
import subprocess

GUEST_LINE = re.compile(r"\s*0x([0-9a-f]+):\s")
# A cost line of callgrind's output with --dump-instr=yes: instruction
# position, line position, then the counts (Ir first).
COST_LINE = re.compile(r"^(0x[0-9a-f]+|[+-]\d+|\*)\s+(?:0x[0-9a-f]+|[+-]?\d+|\*)\s+(\d+)")
NAMED = re.compile(r"^c?fn=\((\d+)\)(?: (.*))?$")


def translated_blocks(log):
    """(first host address, last host address, first guest address) of
    every block qemu translated, from its in_asm/out_asm log."""
    blocks, guest, host, part = [], [], [], None
    with open(log, errors="replace") as f:
        for line in f:
            if line.startswith("IN:"):
                if guest and host:
                    blocks.append((host[0], host[-1], guest[0]))
                guest, host = [], []
                part = guest
                continue
            if line.startswith("OUT:"):
                part = host
                continue
            m = GUEST_LINE.match(line)
            if m and part is not None:
                part.append(int(m.group(1), 16))
    if guest and host:
        blocks.append((host[0], host[-1], guest[0]))
    return sorted(blocks)


def host_costs(out):
    """Host instructions per host address, per function of qemu's, and the
    calls each function makes to each other one, from callgrind's file."""
    at = collections.Counter()
    by_function = collections.Counter()
    calls = collections.Counter()
    names, function, callee, position, after_call = {}, None, None, 0, False
    with open(out) as f:
        for line in f:
            m = NAMED.match(line.rstrip("\n"))
            if m:
                key, name = m.groups()
                if name:
                    names[key] = name
                if line.startswith("fn="):
                    function = key
                else:
                    callee = key
                continue
            if line.startswith("calls="):
                calls[(function, callee)] += int(line.split()[0][6:])
                after_call = True
                continue
            m = COST_LINE.match(line)
            if not m:
                continue
            p = m.group(1)
            position = int(p, 16) if p.startswith("0x") else position if p == "*" else position + int(p)
            if after_call:  # the inclusive cost of the call just named
                after_call = False
                continue
            at[position] += int(m.group(2))
            by_function[function] += int(m.group(2))
    named = lambda key: names.get(key, key)
    return at, {named(k): v for k, v in by_function.items()}, {
        (named(a), named(b)): n for (a, b), n in calls.items()}


def guest_symbols(elves):
    """Sorted (address, name) of the functions of the given ARM files;
    of several names for one address, the shortest (malloc, not its
    namespaced twin)."""
    best = {}
    for elf in elves:
        out = subprocess.check_output(["arm-linux-gnueabihf-nm", "--defined-only", "-C", elf], text=True)
        for line in out.splitlines():
            address, kind, name = line.split(" ", 2)
            if kind in "tTW":
                a = int(address, 16) & ~1
                if a not in best or len(name) < len(best[a]):
                    best[a] = name
    return sorted(best.items())


def report(out, log, elves, top=25):
    at, by_function, calls = host_costs(out)
    blocks = translated_blocks(log)
    starts = [b[0] for b in blocks]
    per_block = collections.Counter()
    entries = collections.Counter()
    translated = 0
    for address, cost in at.items():
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and blocks[i][0] <= address <= blocks[i][1]:
            per_block[blocks[i][2]] += cost
            translated += cost
            if address == blocks[i][0]:  # a block's first instruction runs once per entry
                entries[blocks[i][2]] += cost
    state = "cpu_get_tb_cpu_state"
    callers = {a: n for (a, b), n in calls.items() if b == state}
    helper = max(callers, key=callers.get) if callers else None
    lookups = callers.get(helper, 0)
    lookup_cost = by_function.get(state, 0) + by_function.get(helper, 0)
    total = sum(at.values())

    symbols = guest_symbols(elves)
    addresses = [s[0] for s in symbols]
    per_function = collections.Counter()
    for guest, cost in per_block.items():
        i = bisect.bisect_right(addresses, guest) - 1
        per_function[symbols[i][1] if i >= 0 else hex(guest)] += cost

    def share(n):
        return f"{n:>15,} {100 * n / total:5.1f} %"
    print(f"host instructions, all          {share(total)}")
    print(f"  in translated guest code      {share(translated)}")
    print(f"  in qemu's block look-ups      {share(lookup_cost)}   "
          f"({lookups:,} look-ups, {lookup_cost / max(lookups, 1):.0f} each)")
    print(f"  in qemu otherwise             {share(total - translated - lookup_cost)}")
    print("\ntranslated code per guest function:")
    for name, cost in per_function.most_common(top):
        print(f"  {share(cost)}  {name}")
    print("\nthe costliest translated blocks (host instructions per entry):")
    for guest, cost in per_block.most_common(top):
        n = entries.get(guest, 0)
        each = f"{cost / n:6.1f} x {n:>11,}" if n else " " * 20
        i = bisect.bisect_right(addresses, guest) - 1
        where = f"{symbols[i][1]}+{guest - symbols[i][0]:#x}" if i >= 0 else ""
        print(f"  {share(cost)}  {each}  {guest:#010x} {where}")
