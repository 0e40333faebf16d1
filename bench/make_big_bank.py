#!/usr/bin/env python3
"""Writes a bank F times the size of a given one (default 10) for the memory and speed benches.

    bench/make_big_bank.py SOURCE_DATA_FOLDER DEST_DATA_FOLDER [F]

Every question set (step file 2888NN.mxy, question file 2888(NN+50).mxy) gets its questions
F times over. Each copy shows its own pictures: the background and the five layer pictures of
its step lines are copied under new six-character names ("Z" + copy digit + four digits), so
the bank holds about F times as many distinct pictures. Everything else in the folder is
copied as it is (the copies' tabbed-dialog pages keep their pictures).
"""
import os
import shutil
import sys

# Columns (from 1) of the picture names in a step line: background, then layers 1-5.
PICTURE_COLUMNS = [12, 28, 44, 60, 145, 161]
KEEP = "888888"


def lines_of(path):
    with open(path, "rb") as f:
        data = f.read()
    return data.replace(b"\r\n", b"\n").replace(b"\r", b"\n").split(b"\n")[:-1] if data else []


def write_lines(path, lines):
    with open(path, "wb") as f:
        for line in lines:
            f.write(line + b"\r\n")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    src, dst = sys.argv[1], sys.argv[2]
    factor = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    if os.path.exists(dst):
        shutil.rmtree(dst)
    shutil.copytree(src, dst)
    renamed = {}
    counters = {}

    def new_name(old, copy):
        key = (old, copy)
        if key not in renamed:
            n = counters.get(copy, 0)
            counters[copy] = n + 1
            name = "Z%d%04d" % (copy, n)
            shutil.copyfile(os.path.join(src, old + ".mxy"), os.path.join(dst, name + ".mxy"))
            renamed[key] = name
        return renamed[key]

    for nn in range(50):
        step_file = os.path.join(src, "2888%02d.mxy" % nn)
        question_file = os.path.join(src, "2888%02d.mxy" % (nn + 50))
        if not (os.path.exists(step_file) and os.path.exists(question_file)):
            continue
        steps = lines_of(step_file)
        questions = [q for q in lines_of(question_file) if q.strip()]
        # One question's step lines: its count is in columns 5-6 of its question line.
        blocks, at = [], 0
        for q in questions:
            count = int(q[4:6])
            blocks.append(steps[at:at + count])
            at += count
        out_steps, out_questions = [], []
        for copy in range(factor):
            for q, block in zip(questions, blocks):
                out_questions.append(q)
                for line in block:
                    if copy:
                        line = bytearray(line)
                        for col in PICTURE_COLUMNS:
                            old = bytes(line[col - 1:col + 5]).decode("latin-1")
                            if len(old) == 6 and old != KEEP and os.path.exists(os.path.join(src, old + ".mxy")):
                                line[col - 1:col + 5] = new_name(old, copy).encode("latin-1")
                        line = bytes(line)
                    out_steps.append(line)
        write_lines(os.path.join(dst, "2888%02d.mxy" % nn), out_steps)
        write_lines(os.path.join(dst, "2888%02d.mxy" % (nn + 50)), out_questions)
    print("%s: %d question sets x %d, %d pictures copied" % (dst, len(set(k for k in range(50) if os.path.exists(os.path.join(src, "2888%02d.mxy" % k)))), factor, len(renamed)))


if __name__ == "__main__":
    main()
