#!/bin/sh
# Runs bench_user_path_bench of two builds interleaved (old, new, old, new, ...) on one X
# display, each run with its own HOME and XDG_RUNTIME_DIR, and pools the samples per build:
#
#   bench/user_path_series.sh OLD_BUILD NEW_BUILD :N PAIRS OUT_FOLDER [bench options, e.g. --openbox]
#
# OUT_FOLDER gets one file per run (old-1.txt, new-1.txt, ...) with the load average at its
# start; bench/user_path_summary.py OUT_FOLDER prints the pooled table.
set -eu
old=$1 new=$2 display=$3 pairs=$4 out=$5
shift 5
mkdir -p "$out"
i=1
while [ "$i" -le "$pairs" ]; do
    for which in old new; do
        if [ "$which" = old ]; then build=$old; else build=$new; fi
        scratch=$(mktemp -d)
        mkdir -m 700 "$scratch/run" "$scratch/home"
        file="$out/$which-$i.txt"
        echo "load $(cut -d' ' -f1-3 /proc/loadavg) at $(date -u +%H:%M:%S)" > "$file"
        XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home" \
            "$build/bench/bench_user_path_bench" --xvfb="$display" "$@" >> "$file" 2>&1 || echo "run failed" >> "$file"
        rm -rf "$scratch"
    done
    i=$((i + 1))
done
