#!/usr/bin/env python3
"""Checks that every pixel-conversion kernel that can store non-temporally
also fences those stores.

Streaming stores are weakly ordered: another thread that reads a kernel's
output after the call could see old bytes unless a store fence follows them.
A kernel reaches a function when it calls, jumps to or takes the address of
it (line routines are passed by address), and so on from there; a kernel
that reaches a non-temporal store must reach a store fence too.

usage: check_store_fences.py <objdump> <program>
"""
import re
import subprocess
import sys

KERNEL = re.compile(r"^_ZN5Znapi16PixelConversions.*EPKNS0_18PixelConversionJobE$")
REFERENCE = re.compile(r"<([^+>]+)(?:\+0x[0-9a-f]+)?>")


def read_functions(objdump, program):
    """Maps each function to (mnemonics, referenced functions)."""
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", program], check=True,
                             capture_output=True, text=True).stdout
    functions = {}
    current = None
    for line in listing.splitlines():
        header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if header:
            current = functions.setdefault(header.group(1), (set(), set()))
            continue
        parts = line.split("\t")
        if current is None or len(parts) < 2 or not parts[1].split():
            continue
        current[0].add(parts[1].split()[0])
        current[1].update(REFERENCE.findall(line))
    return functions


def reached(functions, start):
    seen = {start}
    pending = [start]
    while pending:
        for target in functions[pending.pop()][1]:
            if target in functions and target not in seen:
                seen.add(target)
                pending.append(target)
    return seen


def main():
    functions = read_functions(sys.argv[1], sys.argv[2])
    kernels = [name for name in functions if KERNEL.match(name)]
    faults = []
    for kernel in sorted(kernels):
        mnemonics = set()
        for function in reached(functions, kernel):
            mnemonics |= functions[function][0]
        streams = any(m.lstrip("v").startswith("movnt") for m in mnemonics)
        if streams and "sfence" not in mnemonics:
            faults.append(kernel)
            print(f"{kernel}: non-temporal stores without a store fence")
    print(f"{len(kernels)} kernels checked, {len(faults)} without a fence after streaming stores")
    return 1 if faults or not kernels else 0


if __name__ == "__main__":
    sys.exit(main())
