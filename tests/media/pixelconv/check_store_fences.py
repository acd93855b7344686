#!/usr/bin/env python3
"""Checks that every entry point that can store non-temporally also fences
those stores: each pixel-conversion kernel, or each operation of the frame
transform and its variants.

Streaming stores are weakly ordered: another thread that reads an entry
point's output after the call could see old bytes unless a store fence
follows them. An entry point reaches a function when it calls, jumps to or
takes the address of it (line routines are passed by address, directly or
through the linker's .refptr slot of the symbol), and so on from there; an
entry point that reaches a non-temporal store must reach a store fence too.

usage: check_store_fences.py <objdump> <program> [kernels|transform]
"""
import re
import subprocess
import sys

ENTRY_POINTS = {
    "kernels": re.compile(r"^_ZN5Znapi16PixelConversions.*EPKNS0_18PixelConversionJobE$"),
    # The operations of MxTransform and of its variants (not their destructors).
    "transform": re.compile(r"^_ZN5Znapi6Qlx1_0(?:11MxTransform|16MxTransformSsse3|"
                            r"16MxTransformSse41|15MxTransformAvx2)\d+[A-Z]\w*E"),
}
REFERENCE = re.compile(r"<([^+>]+)(?:\+0x[0-9a-f]+)?>")
# The slot through which MinGW code takes the address of a symbol that may
# lie in another object.
REFPTR = ".refptr."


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
        current[1].update(name[len(REFPTR):] if name.startswith(REFPTR) else name
                          for name in REFERENCE.findall(line))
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
    kind = sys.argv[3] if len(sys.argv) > 3 else "kernels"
    entries = [name for name in functions if ENTRY_POINTS[kind].match(name)]
    faults = []
    for entry in sorted(entries):
        mnemonics = set()
        for function in reached(functions, entry):
            mnemonics |= functions[function][0]
        streams = any(m.lstrip("v").startswith("movnt") for m in mnemonics)
        if streams and "sfence" not in mnemonics:
            faults.append(entry)
            print(f"{entry}: non-temporal stores without a store fence")
    print(f"{len(entries)} entry points ({kind}) checked, {len(faults)} without a fence after "
          f"streaming stores")
    return 1 if faults or not entries else 0


if __name__ == "__main__":
    sys.exit(main())
