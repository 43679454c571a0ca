#!/usr/bin/env python3
"""An independent Shell sort with Knuth's gaps over the grid's key rules.

Reads a case file: the first line holds the sort positions as "type:descending"
(type 0 text, 1 number), each further line "row" and one row's cells, all
separated by tabs.
Prints the rows' original numbers (from 0) in the order the sort leaves them,
so that rows with equal keys can be checked against the grid's order.
"""
import sys


def make_key(text, kind):
    if kind == 1:
        text = text.strip()
        return None if text == "" else float(text)
    return text.lower()


def position_after(a, b, kind, descending):
    """(decided, after) for one position: whether a must come after b."""
    if kind == 1:
        if a is None:
            return True, descending
        if b is None:
            return True, not descending
        order = (a > b) - (a < b)
    else:
        order = (a[:3] > b[:3]) - (a[:3] < b[:3])
        if order == 0:
            order = (a > b) - (a < b)
    if order == 0:
        return False, False
    return True, (order < 0) if descending else (order > 0)


def after(row_a, row_b, positions):
    for p, (kind, descending) in enumerate(positions):
        decided, result = position_after(row_a[p], row_b[p], kind, descending)
        if decided:
            return result
    return False


def shell_sort(keys, positions):
    order = list(range(len(keys)))
    gap = 1
    while gap <= len(keys):
        gap = 3 * gap + 1
    while gap > 1:
        gap //= 3
        for j in range(gap, len(order)):
            pivot = order[j]
            if not after(keys[order[j - gap]], keys[pivot], positions):
                continue
            d = j - gap
            while d >= 0 and after(keys[order[d]], keys[pivot], positions):
                order[d + gap] = order[d]
                d -= gap
            order[d + gap] = pivot
    return order


def main(path):
    with open(path, encoding="utf-8") as case:
        lines = case.read().split("\n")
    positions = [(int(kind), desc == "1") for kind, desc in (item.split(":") for item in lines[0].split())]
    rows = [line.split("\t")[1:] for line in lines[1:] if line.startswith("row")]
    keys = [[make_key(cells[p], kind) for p, (kind, _) in enumerate(positions)] for cells in rows]
    print(" ".join(str(row) for row in shell_sort(keys, positions)))


if __name__ == "__main__":
    main(sys.argv[1])
