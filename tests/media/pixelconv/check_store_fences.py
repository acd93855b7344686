#!/usr/bin/env python3
"""Checks that every entry point that can store non-temporally also fences
those stores: each pixel-conversion kernel, or each operation of the frame
transform and its variants.

Streaming stores are weakly ordered: another thread that reads an entry
point's output after the call could see old bytes unless a store fence
follows them. An entry point reaches a function when it calls, jumps to or
takes the address of it, and so on from there; an entry point that reaches a
non-temporal store must reach a store fence too. Taking the address of an
object in the program's data (a constant layout of line routines, a virtual
table, the linker's .refptr slot of a symbol) reaches every function or
object whose address it holds.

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
FUNCTION = re.compile(r"^([0-9a-f]+) <(.*)>:$")
# objdump -h: index, name, size, VMA, LMA, file offset.
SECTION = re.compile(r"^\s*(\d+) (\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)\s")
# objdump -t: section number (from 1), value within the section, name.
SYMBOL = re.compile(r"^\[\s*\d+\]\(sec\s+(\d+)\).* 0x([0-9a-f]+) (.+)$")
DATA_SECTIONS = {".data", ".rdata"}
# Symbols that name a section, or a piece of one, mark where unnamed data
# (literals) begins; they name no object.
SECTION_SYMBOL = re.compile(r"^\.(?!refptr\.)")


def objdump_output(objdump, *arguments):
    return subprocess.run([objdump, *arguments], check=True, capture_output=True,
                          text=True).stdout


def read_code(objdump, program, symbols):
    """Adds each function as (mnemonics, referenced symbols) and returns
    the functions by address."""
    at = {}
    current = None
    for line in objdump_output(objdump, "-d", "--no-show-raw-insn", program).splitlines():
        header = FUNCTION.match(line)
        if header:
            current = symbols.setdefault(header.group(2), (set(), set()))
            at.setdefault(int(header.group(1), 16), []).append(header.group(2))
            continue
        parts = line.split("\t")
        if current is None or len(parts) < 2 or not parts[1].split():
            continue
        current[0].add(parts[1].split()[0])
        current[1].update(REFERENCE.findall(line))
    return at


def read_data(objdump, program, symbols, at):
    """Adds each named object of the data sections as (no mnemonics, the
    symbols whose addresses its pointer-aligned words hold). An object runs
    to the next symbol of its section."""
    listing = objdump_output(objdump, "-h", "-t", program)
    width = 8 if "pei-x86-64" in listing else 4
    sections = {}  # number -> (VMA, file offset, size)
    objects = {}   # number -> {address: [names]}
    for line in listing.splitlines():
        section = SECTION.match(line)
        symbol = SYMBOL.match(line)
        if section and section.group(2) in DATA_SECTIONS:
            vma, size, offset = (int(section.group(i), 16) for i in (4, 3, 5))
            sections[int(section.group(1)) + 1] = (vma, offset, size)
        elif symbol and int(symbol.group(1)) in sections:
            number, name = int(symbol.group(1)), symbol.group(3)
            address = sections[number][0] + int(symbol.group(2), 16)
            names = objects.setdefault(number, {}).setdefault(address, [])
            if not SECTION_SYMBOL.match(name):
                names.append(name)
                at.setdefault(address, []).append(name)
    with open(program, "rb") as file:
        image = file.read()
    for number, (vma, offset, size) in sections.items():
        starts = sorted(objects.get(number, {}))
        for start, end in zip(starts, starts[1:] + [vma + size]):
            held = set()
            for address in range(start + -start % width, end - width + 1, width):
                word = image[offset + address - vma:offset + address - vma + width]
                held.update(at.get(int.from_bytes(word, "little"), []))
            for name in objects[number][start]:
                symbols.setdefault(name, (set(), set()))[1].update(held)


def reached(symbols, start):
    seen = {start}
    pending = [start]
    while pending:
        for target in symbols[pending.pop()][1]:
            if target in symbols and target not in seen:
                seen.add(target)
                pending.append(target)
    return seen


def main():
    symbols = {}
    at = read_code(sys.argv[1], sys.argv[2], symbols)
    read_data(sys.argv[1], sys.argv[2], symbols, at)
    kind = sys.argv[3] if len(sys.argv) > 3 else "kernels"
    entries = [name for name in symbols if ENTRY_POINTS[kind].match(name)]
    faults = []
    for entry in sorted(entries):
        mnemonics = set()
        for symbol in reached(symbols, entry):
            mnemonics |= symbols[symbol][0]
        streams = any(m.lstrip("v").startswith("movnt") for m in mnemonics)
        if streams and "sfence" not in mnemonics:
            faults.append(entry)
            print(f"{entry}: non-temporal stores without a store fence")
    print(f"{len(entries)} entry points ({kind}) checked, {len(faults)} without a fence after "
          f"streaming stores")
    return 1 if faults or not entries else 0


if __name__ == "__main__":
    sys.exit(main())
