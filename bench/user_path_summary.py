#!/usr/bin/env python3
"""Pools the samples of bench/user_path_series.sh per build: min / median / p90 of each kind of
click (frame, process CPU, GUI-thread CPU; the leave and the next question to their last damage), the ratio of each
median to the floor's median of the same build, and new / old. Usage: user_path_summary.py DIR"""
import collections
import glob
import os
import statistics
import sys


def pct(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]


def main(folder):
    samples = {"old": collections.defaultdict(list), "new": collections.defaultdict(list)}
    loads = collections.defaultdict(list)
    runs = collections.Counter()
    for path in sorted(glob.glob(os.path.join(folder, "*.txt"))):
        which = os.path.basename(path).split("-")[0]
        if which not in samples:
            continue
        runs[which] += 1
        for line in open(path, encoding="utf-8", errors="replace"):
            f = line.rstrip("\n").split("\t")
            if line.startswith("load "):
                loads[which].append(float(line.split()[1]))
            elif f[0] == "sample" and len(f) >= 8:
                kind = f[1]
                frame, cpu, gui, settled, cpu_settled, gui_settled = map(float, f[2:8])
                if kind in ("leave", "next"):
                    samples[which][kind].append((settled, cpu_settled, gui_settled))
                else:
                    samples[which][kind].append((frame, cpu, gui))
    for which in ("old", "new"):
        if runs[which]:
            print(f"{which}: {runs[which]} runs, load average (1 min) at their start "
                  f"{min(loads[which]):.1f}-{max(loads[which]):.1f}")
    kinds = sorted(set(samples["old"]) | set(samples["new"]))
    print(f"{'kind':22} {'build':5} {'n':>4}  {'wall min/med/p90 ms':22} {'x floor':>7}  "
          f"{'process CPU min/med/p90':24} {'GUI CPU min/med/p90':22} {'new/old':>7}")
    for kind in kinds:
        for which in ("old", "new"):
            rows = samples[which].get(kind)
            if not rows:
                continue
            floor = samples[which].get("floor")
            floor_med = statistics.median(r[0] for r in floor) if floor else 0
            cols = list(zip(*rows))
            three = lambda c: f"{pct(c, 0):.2f}/{statistics.median(c):.2f}/{pct(c, 0.9):.2f}"
            ratio = statistics.median(cols[0]) / floor_med if floor_med else 0
            vs = ""
            if which == "new" and samples["old"].get(kind):
                vs = f"{statistics.median(cols[0]) / statistics.median(r[0] for r in samples['old'][kind]):.2f}"
            print(f"{kind:22} {which:5} {len(rows):4}  {three(cols[0]):22} {ratio:7.2f}  "
                  f"{three(cols[1]):24} {three(cols[2]):22} {vs:>7}")


if __name__ == "__main__":
    main(sys.argv[1])
