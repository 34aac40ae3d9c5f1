#!/usr/bin/env python3
"""keel's benchmark: the workloads in bench/workloads/ built against keel
and against the libraries a user would otherwise pick (musl, dietlibc,
glibc static; Debian's libz.a beside the peers for the zlib workload), run
under qemu-arm in interleaved rounds, all on one CPU. Prints one table:
per workload the wall time (the median of each round's ratio) and the
guest instruction count of each library as a ratio to musl, and keel's
count of translated blocks run (qemu's unit of work, which follows time
closely), after checking that every library printed the same output.

  bench/run.py [--rounds N] [--only W,W] [--docs]
      --docs also writes docs/performance.svg (the chart) and the table
      into docs/performance.md between its "bench-table" markers.
  bench/run.py --profile WORKLOAD [--blocks]
      instructions (or translated blocks) per function of keel's image
      (and the client) for one workload, most first.
  bench/run.py --profile WORKLOAD --host [--lib LIB]
      the host instructions qemu runs for it (valgrind), per guest function
      and block, and in qemu's look-ups of the next block.

bench/setup.sh must have run (make bench does both)."""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, os.environ.get("BUILD", "build"))
OUT = os.path.join(BUILD, "bench")
WORK = os.path.join(ROOT, "bench", "workloads")
PLUGIN = os.path.join(OUT, "insn_count.so")
SDK = os.path.join(BUILD, "sdk")
ARM_GCC = "arm-linux-gnueabihf-gcc"
DIET = "/usr/lib/arm-linux-gnueabihf/diet/lib-arm"
LIBZ = "/usr/lib/arm-linux-gnueabihf/libz.a"
CFLAGS = ["-O2", "-w"]

WORKLOADS = [
    ("snprintf", "snprintf of mixed integers"),
    ("malloc", "malloc/free churn"),
    ("memcpy", "memcpy of 64 KiB blocks"),
    ("memset", "memset, 1 B to 64 KiB"),
    ("strlen", "strlen of long strings"),
    ("memchr", "memchr and strchr"),
    ("strcmp", "strcmp of long strings"),
    ("stdio", "stdio: 64 MiB of lines, fputs then fgets"),
    ("sscanf", "sscanf of mixed fields"),
    ("qsort_ints", "qsort of 1M ints"),
    ("qsort_strings", "qsort of 200k strings"),
    ("divide64", "64- and 32-bit division loop"),
    ("divide64_nodiv", "the same on a Cortex-A9 (no udiv/sdiv)"),
    ("divide32", "32-bit unsigned division (__aeabi_uidivmod)"),
    ("divide32_nodiv", "the same on a Cortex-A9 (no udiv/sdiv)"),
    ("zlib", "zlib compress2 -6 + uncompress, 32 MiB"),
    ("hello", "hello: exec to exit"),
]
LIBS = ["keel", "musl", "glibc", "dietlibc"]
# Workloads that reuse another's program on another emulated processor.
SOURCE = {"divide64_nodiv": "divide64", "divide32_nodiv": "divide32"}
CPU = {"divide64_nodiv": "cortex-a9", "divide32_nodiv": "cortex-a9"}


def gcc_include():
    return subprocess.check_output([ARM_GCC, "-print-file-name=include"], text=True).strip()


def compile_command(lib, source, exe, zlib):
    if lib == "keel":
        return [os.path.join(SDK, "bin", "keel-cc")] + CFLAGS + ["-o", exe, source]
    zinc = ["-I", os.path.join(OUT, "zlib-include")] if zlib else []
    libz = [LIBZ] if zlib else []
    if lib == "musl":
        return ["arm-linux-musleabihf-gcc"] + CFLAGS + ["-static"] + zinc + ["-o", exe, source] + libz
    if lib == "glibc":
        return [ARM_GCC] + CFLAGS + ["-static"] + zinc + ["-o", exe, source] + libz
    if lib == "dietlibc":
        return ([ARM_GCC] + CFLAGS + ["-static", "-nostdlib", "-nostdinc", "-isystem", "/usr/include/diet",
                "-isystem", gcc_include()] + zinc +
                ["-o", exe, os.path.join(DIET, "start.o"), source] + libz +
                [os.path.join(DIET, "libc.a"), "-lgcc", os.path.join(DIET, "libc.a")])
    raise ValueError(lib)


def build(workloads):
    """Builds every workload for every library; returns {(w, lib): exe}
    for those that built (a peer without some function is left out)."""
    zinc = os.path.join(OUT, "zlib-include")
    os.makedirs(zinc, exist_ok=True)
    for h in ("zlib.h", "zconf.h"):
        for d in ("/usr/include", "/usr/include/arm-linux-gnueabihf"):
            if os.path.exists(os.path.join(d, h)):
                shutil.copy(os.path.join(d, h), zinc)
    exes = {}
    for w in workloads:
        for lib in LIBS:
            exe = os.path.join(OUT, lib, w)
            os.makedirs(os.path.dirname(exe), exist_ok=True)
            cmd = compile_command(lib, os.path.join(WORK, SOURCE.get(w, w) + ".c"), exe, w == "zlib")
            r = subprocess.run(cmd, capture_output=True, text=True)
            if r.returncode != 0:
                print(f"bench: {w} does not build against {lib}: {r.stderr.strip().splitlines()[-1:]}",
                      file=sys.stderr)
                continue
            exes[(w, lib)] = exe
    return exes


def qemu(lib, extra=(), w=None):
    cmd = ["qemu-arm"] + (["-cpu", CPU[w]] if w in CPU else [])
    if lib == "keel":
        cmd += ["-L", os.path.join(SDK, "sysroot")]
    return cmd + list(extra)


def arguments(w):
    return [os.path.join(OUT, f"stdio-{os.getpid()}.txt")] if w == "stdio" else []


def run_once(w, lib, exe):
    cmd = qemu(lib, (), w) + [exe, "1"] + arguments(w)
    start = time.perf_counter()
    r = subprocess.run(cmd, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if r.returncode != 0:
        raise RuntimeError(f"{w} against {lib} failed with status {r.returncode}: {r.stderr[-300:]}")
    return elapsed, r.stdout


def count_instructions(w, lib, exe, symbols=None, blocks=False):
    out = os.path.join(OUT, f"count-{lib}-{w}.txt")
    arg = f"{PLUGIN},out={out}" + (f",symbols={symbols}" if symbols else "") + (",blocks=1" if blocks else "")
    subprocess.run(qemu(lib, ["-plugin", arg], w) + [exe, "1"] + arguments(w),
                   check=True, capture_output=True)
    with open(out) as f:
        return f.read()


def count_system_calls(w, lib, exe):
    log = os.path.join(OUT, f"strace-{lib}-{w}.txt")
    subprocess.run(qemu(lib, ["-strace", "-D", log], w) + [exe, "1"] + arguments(w),
                   check=True, capture_output=True)
    with open(log) as f:
        return sum(1 for line in f if re.match(r"^\d+ \w+\(", line))


def ratio(x, base):
    return x / base if base else float("nan")


def count_ratio(counts, w, lib):
    """lib's count (instructions or blocks) over musl's, or None."""
    c, base = counts.get((w, lib)), counts.get((w, "musl"))
    return c / base if c and base else None


def time_ratio(times, w, lib, base="musl"):
    """The median over rounds of lib's time over base's time in the same
    round: the two ran one after the other, so a machine that slows down
    or speeds up between rounds moves both alike."""
    pairs = list(zip(times.get((w, lib), []), times.get((w, base), [])))
    return statistics.median(t / b for t, b in pairs) if pairs else None


def machine():
    cpu = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    qv = subprocess.check_output(["qemu-arm", "--version"], text=True).splitlines()[0]
    return f"{cpu}, {os.cpu_count()} CPUs, {qv}"


def pin_to_one_cpu():
    """Runs every timed program on one CPU. The CPUs of a virtual machine
    need not run at the same speed (on the machine of docs/performance.md
    one runs the same program 1.7 times slower than the other), and a ratio
    of two runs means something only when both ran on the same one.
    BENCH_CPU picks it; the default is the lowest the bench may use."""
    allowed = sorted(os.sched_getaffinity(0))
    cpu = int(os.environ.get("BENCH_CPU", allowed[0]))
    os.sched_setaffinity(0, {cpu})
    return cpu


def table(times, counts, blocks, syscalls, workloads):
    peers = [lib for lib in LIBS if lib != "musl"]
    head = "| workload | musl time (s) | musl instructions | " + " | ".join(
        f"{lib} time | {lib} instr." + (" | keel blocks" if lib == "keel" else "") for lib in peers) + " |"
    rows = [head, "|---|---:|---:|---:|" + "---:|---:|" * len(peers)]
    for w, title in WORKLOADS:
        if w not in workloads:
            continue
        base_t = statistics.median(times[(w, "musl")]) if times.get((w, "musl")) else None
        base_i = counts.get((w, "musl"))
        cells = [title, f"{base_t:.3f}" if base_t else "–", f"{base_i:,}" if base_i else "–"]
        for lib in peers:
            shown = [time_ratio(times, w, lib), count_ratio(counts, w, lib)]
            if lib == "keel":
                shown.append(count_ratio(blocks, w, lib))
            cells += [f"{r:.2f}" if r else "–" for r in shown]
        rows.append("| " + " | ".join(cells) + " |")
    if "hello" in workloads:
        rows.append("")
        rows.append("| hello, absolute | " + " | ".join(LIBS) + " |")
        rows.append("|---|" + "---:|" * len(LIBS))
        rows.append("| guest instructions exec→exit | " +
                    " | ".join(f"{counts.get(('hello', lib), 0):,}" for lib in LIBS) + " |")
        rows.append("| system calls | " +
                    " | ".join(str(syscalls.get(('hello', lib), '–')) for lib in LIBS) + " |")
    if "zlib" in workloads and counts.get(("zlib", "glibc")):
        kt = time_ratio(times, "zlib", "keel", "glibc") or float("nan")
        ki = ratio(counts.get(("zlib", "keel"), 0), counts.get(("zlib", "glibc")))
        rows.append("")
        rows.append(f"zlib, keel against glibc + Debian's libz.a: time {kt:.2f}, instructions {ki:.2f}.")
    return "\n".join(rows)


COLOURS = {"keel": "#1f77b4", "glibc": "#ff7f0e", "dietlibc": "#2ca02c", "musl": "#888888"}


def svg_chart(times, counts, workloads, path):
    """Horizontal bars: per workload the time and the instruction ratio
    of each library to musl (the grey line at 1)."""
    peers = [lib for lib in LIBS if lib != "musl"]
    rows = [(w, t) for w, t in WORKLOADS if w in workloads and w != "hello"]
    cap = 4.0
    bar, gap, left, width = 9, 14, 250, 300
    group = len(peers) * bar + gap
    height = 70 + len(rows) * group
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{left + 2 * width + 80}" height="{height}" '
           'font-family="sans-serif" font-size="11">',
           '<rect width="100%" height="100%" fill="white"/>']
    for col, (label, ratio_of) in enumerate((
            ("time / musl", lambda w, lib: time_ratio(times, w, lib)),
            ("guest instructions / musl", lambda w, lib: count_ratio(counts, w, lib)))):
        x0 = left + col * (width + 40)
        out.append(f'<text x="{x0}" y="18" font-weight="bold">{label} (bars cut at {cap:g}×)</text>')
        one = x0 + width / cap
        for tick in range(0, int(cap) + 1):
            x = x0 + tick * width / cap
            out.append(f'<line x1="{x}" y1="28" x2="{x}" y2="{height - 20}" stroke="#ddd"/>')
            out.append(f'<text x="{x}" y="{height - 6}" text-anchor="middle">{tick}×</text>')
        out.append(f'<line x1="{one}" y1="28" x2="{one}" y2="{height - 20}" stroke="#888" stroke-width="2"/>')
        for r, (w, title) in enumerate(rows):
            y = 34 + r * group
            if col == 0:
                out.append(f'<text x="{left - 8}" y="{y + group / 2}" text-anchor="end">{title}</text>')
            for k, lib in enumerate(peers):
                q = ratio_of(w, lib)
                if not q:
                    continue
                length = min(q, cap) * width / cap
                out.append(f'<rect x="{x0}" y="{y + k * bar}" width="{length:.1f}" height="{bar - 1}" '
                           f'fill="{COLOURS[lib]}"><title>{lib} {title}: {q:.2f}×</title></rect>')
                out.append(f'<text x="{x0 + length + 3:.1f}" y="{y + k * bar + bar - 2}" font-size="8">{q:.2f}</text>')
    for k, lib in enumerate(peers):
        out.append(f'<rect x="{10 + k * 90}" y="{height - 16}" width="10" height="10" fill="{COLOURS[lib]}"/>')
        out.append(f'<text x="{24 + k * 90}" y="{height - 7}">{lib}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def host_profile(w, lib, exe):
    """Host instructions per guest function and block (bench/host_profile.py)."""
    import host_profile
    out = os.path.join(OUT, f"callgrind-{lib}-{w}.out")
    log = os.path.join(OUT, f"qemu-{lib}-{w}.log")
    subprocess.run(["valgrind", "--tool=callgrind", "--smc-check=all", "--dump-instr=yes",
                    f"--callgrind-out-file={out}"] + qemu(lib, ["-d", "in_asm,out_asm", "-D", log], w) +
                   [exe, "1"] + arguments(w), check=True, capture_output=True)
    elves = [exe] + ([os.path.join(BUILD, "keel.elf")] if lib == "keel" else [])
    host_profile.report(out, log, elves)


def profile(w, blocks=False, host=False, lib="keel"):
    exes = build([w])
    exe = exes[(w, lib)]
    if host:
        host_profile(w, lib, exe)
        return
    symbols = os.path.join(OUT, "symbols.txt")
    with open(symbols, "w") as f:
        for elf in (os.path.join(BUILD, "keel.elf"), exe):
            f.write(subprocess.check_output(["arm-linux-gnueabihf-nm", "-S", "--defined-only", "-C", elf],
                                            text=True))
    text = count_instructions(w, "keel", exe, symbols, blocks)
    print("\n".join(text.splitlines()[:30]))
    print(text.splitlines()[-1])


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--rounds", type=int, default=int(os.environ.get("BENCH_ROUNDS", "3")))
    p.add_argument("--only", default=os.environ.get("BENCH_ONLY", ""))
    p.add_argument("--docs", action="store_true")
    p.add_argument("--profile")
    p.add_argument("--blocks", action="store_true")
    p.add_argument("--host", action="store_true")
    p.add_argument("--lib", default="keel", choices=LIBS)
    a = p.parse_args()
    if a.profile:
        profile(a.profile, a.blocks, a.host, a.lib)
        return
    workloads = [w for w, _ in WORKLOADS if not a.only or w in a.only.split(",")]
    exes = build(workloads)

    print(f"bench: counting instructions ({len(exes)} programs)", file=sys.stderr)
    counts, blocks, syscalls, outputs = {}, {}, {}, {}
    for (w, lib), exe in sorted(exes.items()):
        counts[(w, lib)], blocks[(w, lib)] = map(int, count_instructions(w, lib, exe).split()[:2])
        if w == "hello":
            syscalls[(w, lib)] = count_system_calls(w, lib, exe)

    cpu = pin_to_one_cpu()
    times = {key: [] for key in exes}
    rng = random.Random(1)
    for round_ in range(a.rounds):
        print(f"bench: round {round_ + 1} of {a.rounds}", file=sys.stderr)
        for w in workloads:
            libs = [lib for lib in LIBS if (w, lib) in exes]
            rng.shuffle(libs)
            for lib in libs:
                elapsed, output = run_once(w, lib, exes[(w, lib)])
                times[(w, lib)].append(elapsed)
                outputs.setdefault((w, lib), output)

    mismatched = []
    for w in workloads:
        seen = {outputs[(w, lib)] for lib in LIBS if (w, lib) in outputs}
        if len(seen) > 1:
            mismatched.append(w)
            print(f"bench: {w}: the libraries disagree: " +
                  ", ".join(f"{lib}={outputs[(w, lib)].strip()}" for lib in LIBS if (w, lib) in outputs),
                  file=sys.stderr)
    text = table(times, counts, blocks, syscalls, workloads)
    summary = (f"Machine: {machine()}\nDate: {time.strftime('%Y-%m-%d %H:%M %Z')}, {a.rounds} rounds, "
               f"every run on CPU {cpu}; musl's time is the median, each ratio the median of the rounds' ratios.\nOutputs: " + ("all libraries printed the same checksum for every workload."
                                          if not mismatched else "MISMATCH in " + ", ".join(mismatched)))
    print(summary)
    print(text)
    with open(os.path.join(OUT, "table.md"), "w") as f:
        f.write(summary + "\n\n" + text + "\n")
    chart = os.path.join(OUT, "performance.svg")
    svg_chart(times, counts, workloads, chart)
    if a.docs:
        shutil.copy(chart, os.path.join(ROOT, "docs", "performance.svg"))
        doc = os.path.join(ROOT, "docs", "performance.md")
        with open(doc) as f:
            content = f.read()
        new = re.sub(r"(<!-- bench-table -->\n).*?(<!-- /bench-table -->)",
                     lambda m: m.group(1) + summary.replace("\n", "  \n") + "\n\n" + text + "\n" + m.group(2),
                     content, flags=re.S)
        with open(doc, "w") as f:
            f.write(new)
    print(f"bench: chart in {chart}", file=sys.stderr)


if __name__ == "__main__":
    main()
