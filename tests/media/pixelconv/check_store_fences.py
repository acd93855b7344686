#!/usr/bin/env python3
"""Checks that every entry point that reaches a streaming store has a store
fence: each pixel-conversion kernel, or each operation of the frame
transform's classes (MxTransform and its variants, MxTransform<Level>).

Streaming stores are weakly ordered: another thread that reads an entry
point's output after the call could see old bytes unless a store fence
follows them. The media code places that fence by construction: an object
declared first in the kernel or operation (media/blocks/
streamed_stores_fence.h) fences on every way out, after all that the
function did. The order of the code is therefore not this check's to
follow; it asks only whether an entry point that may stream has the fence,
an sfence in its own code, where the object's always-inlined destructor
puts it at every optimisation level.

What an entry point reaches: what its code calls, jumps to or takes the
address of, and so on from there, short of another entry point, which is
checked on its own and fences its own stores (FieldToFrameUyvy8 calls
FieldsToFrameUyvy8, inlined or not; a constructor that a Debug build keeps
takes the virtual table of every operation). Taking the address of an
object in the program's data (a layout of step code, a virtual table, the
linker's .refptr slot of a symbol) reaches every function or object whose
address it holds; an address inside an object, what the object holds from
there on. An object runs to the next symbol, so literals that follow the
last object of a file count as its tail and hold nothing. The end of a
file's own data is no reference to the data that the next file places
there.

It reads x86_64 programs, the build whose tests run: the i686 build
compiles the same media source, which has no code of its own for either
target.

usage: check_store_fences.py <objdump> <program> [kernels|transform]
"""
import bisect
import re
import subprocess
import sys

# On demangled names: a kernel is a function of a level's namespace that
# takes the job alone; an operation, a member function of MxTransform or of
# a class named MxTransform<Level>. Code inside one (a lambda) or split off
# one ("[clone .isra.0]") is no entry point.
ENTRY_POINTS = {
    "kernels": re.compile(r"^Znapi::PixelConversions::\w+::\w+"
                          r"\(Znapi::PixelConversions::PixelConversionJob const\*\)$"),
    "transform": re.compile(r"^Znapi::Qlx1_0::MxTransform\w*::\w+\([^()]*\)$"),
}
# objdump -d: a function's header, and an address with the symbol at or
# before it ("140001010 <f+0x10>").
FUNCTION = re.compile(r"^([0-9a-f]+) <(.*)>:$")
INSTRUCTION = re.compile(r"^\s*([0-9a-f]+):\t(.*)$")
REFERENCE = re.compile(r"([0-9a-f]+) <([^+>]+)(?:\+0x[0-9a-f]+)?>")
# objdump -h: index, name, size, VMA, LMA, file offset.
SECTION = re.compile(r"^\s*(\d+) (\S+)\s+([0-9a-f]+)\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)\s")
# objdump -t: section number (from 1; negative for a file record), storage
# class, auxiliary entries, value within the section, name; a section's
# piece from one input file gives its length in the auxiliary entry.
SYMBOL = re.compile(r"^\[\s*\d+\]\(sec\s+(-?\d+)\).*\(scl\s+(\d+)\) \(nx (\d+)\) 0x([0-9a-f]+) (.+)$")
PIECE_LENGTH = re.compile(r"^AUX scnlen 0x([0-9a-f]+)")
FILE_RECORD = 103
DATA_SECTIONS = {".data", ".rdata"}
X86_64_FORMAT = "pei-x86-64"
POINTER_BYTES = 8
# Symbols that name a section, or a piece of one, mark where unnamed data
# (literals, the linker's .refptr slots) begins; they name no object.
SECTION_SYMBOL = re.compile(r"^\.")
# Stores with a non-temporal hint: movnt* but the load movntdqa, and the
# masked moves of MMX and SSE2 (the AVX vmaskmovps/pd are ordinary stores).
STREAMING = re.compile(r"^v?(?:movnt(?!dqa)\w+|maskmovq|maskmovdqu)$")
FENCE = "sfence"
MAX_SHOWN = 3   # functions with streaming stores that a message names


class Program:
    def __init__(self):
        self.reaches = {}    # symbol -> symbols it reaches directly
        self.code = {}       # function -> [instruction text]
        self.at = {}         # address -> symbols
        self.objects = {}    # data section number -> {address: names}
        self.code_pieces = []   # (start, end, input file) of code, sorted
        self.data_ends = {}     # address -> input files whose data ends there
        self.data_starts = {}   # address -> input files whose own data starts there
        self.sections = {}   # data section number -> (VMA, file offset, size)
        self.extents = []    # (start, end, names) of data: to the next symbol
        self.image = b""

    def file_of(self, address):
        k = bisect.bisect_right(self.code_pieces, (address, float("inf"))) - 1
        if k >= 0 and address < self.code_pieces[k][1]:
            return self.code_pieces[k][2]
        return None

    def resolve(self, address, label, file):
        """The symbols that a reference from code of an input file reaches:
        a function, or what the data holds from the address to the end of
        the object that it lies in (a pool of literals after the last object
        of a file holds nothing). A reference to the end of the file's own
        data, where another file's data starts, is the end of the own data
        (a loop's bound), which holds nothing: this toolchain reaches another
        file's data, other than shared (comdat) data, only through its
        .refptr slot."""
        if file is not None and file in self.data_ends.get(address, ()) and \
                self.data_starts.get(address, {file}) - {file}:
            return []
        k = bisect.bisect_right(self.extents, (address, float("inf"))) - 1
        if k < 0 or address >= self.extents[k][1]:
            return [label]
        return self.held(address, self.extents[k][1])

    def held(self, start, end):
        """The symbols whose addresses the pointer-aligned words of the
        program's data from start to end hold."""
        symbols = set()
        first = start + -start % POINTER_BYTES
        for address in range(first, end - POINTER_BYTES + 1, POINTER_BYTES):
            symbols.update(self.at.get(self.pointer_at(address), []))
        return symbols

    def pointer_at(self, address):
        """The pointer that the program's data holds at an address, if any."""
        for vma, offset, size in self.sections.values():
            if vma <= address <= vma + size - POINTER_BYTES:
                start = offset + address - vma
                return int.from_bytes(self.image[start:start + POINTER_BYTES], "little")
        return None

    def with_instruction(self, matches):
        """The functions with an instruction whose mnemonic matches."""
        return {function for function, lines in self.code.items()
                if any(matches(text.split()[0]) for text in lines)}


def read_program(listing, table, image):
    """The program from objdump -d (the listing), objdump -h -t (the table)
    and its bytes."""
    if X86_64_FORMAT not in table:
        raise ValueError(f"not an x86_64 program ({X86_64_FORMAT}): this check reads x86_64 code")
    program = Program()
    program.sections = read_table(program, table)
    program.image = image
    function = None
    starts = {}
    for line in listing.splitlines():
        header = FUNCTION.match(line)
        if header:
            function = header.group(2)
            address = int(header.group(1), 16)
            starts[function] = address
            program.code.setdefault(function, [])
            program.reaches.setdefault(function, set())
            program.at.setdefault(address, []).append(function)
            continue
        instruction = INSTRUCTION.match(line)
        if function is not None and instruction and instruction.group(2).split():
            program.code[function].append(instruction.group(2))
    read_data(program)
    for function, lines in program.code.items():
        file = program.file_of(starts[function])
        for text in lines:
            for address, label in REFERENCE.findall(text):
                program.reaches[function].update(program.resolve(int(address, 16), label, file))
    return program


def read_table(program, table):
    """Sections, the pieces that input files give them, and data objects;
    returns the data sections as number -> (VMA, file offset, size)."""
    vmas = {}
    sections = {}
    file = None
    lines = table.splitlines()
    for i, line in enumerate(lines):
        section = SECTION.match(line)
        symbol = SYMBOL.match(line)
        if section:
            number = int(section.group(1)) + 1
            vma, size, offset = (int(section.group(k), 16) for k in (4, 3, 5))
            vmas[number] = (section.group(2), vma)
            if section.group(2) in DATA_SECTIONS:
                sections[number] = (vma, offset, size)
            continue
        if not symbol:
            continue
        number, storage, name = int(symbol.group(1)), int(symbol.group(2)), symbol.group(5)
        if storage == FILE_RECORD:
            file = i
        if number not in vmas:
            continue
        kind, vma = vmas[number]
        address = vma + int(symbol.group(4), 16)
        length = PIECE_LENGTH.match(lines[i + 1]) if i + 1 < len(lines) else None
        if length and SECTION_SYMBOL.match(name):
            read_piece(program, kind, name, address, address + int(length.group(1), 16), file)
        if number in sections:
            names = program.objects.setdefault(number, {}).setdefault(address, [])
            if not SECTION_SYMBOL.match(name):
                names.append(name)
                program.at.setdefault(address, []).append(name)
    program.code_pieces.sort()
    return sections


def read_piece(program, section, name, start, end, file):
    if section == ".text":
        program.code_pieces.append((start, end, file))
    elif section in DATA_SECTIONS and end > start:
        program.data_ends.setdefault(end, set()).add(file)
        # Shared (comdat) data, ".rdata$name", is any file's own.
        if "$" not in name:
            program.data_starts.setdefault(start, set()).add(file)


def read_data(program):
    """Each named object of the data sections runs to the next symbol of its
    section and reaches what it holds."""
    for number, (vma, _, size) in program.sections.items():
        objects = program.objects.get(number, {})
        starts = sorted(objects)
        for start, end in zip(starts, starts[1:] + [vma + size]):
            program.extents.append((start, end, objects[start]))
    program.extents.sort()
    for start, end, names in program.extents:
        held = program.held(start, end)
        for name in names:
            program.reaches.setdefault(name, set()).update(held)


def reached(program, start, entries):
    """What an entry point reaches, short of the other entry points."""
    seen = {start}
    pending = [start]
    while pending:
        for target in program.reaches[pending.pop()]:
            if target in program.reaches and target not in seen and target not in entries:
                seen.add(target)
                pending.append(target)
    return seen


def demangled(names, cxxfilt):
    """Each name as the C++ source spells it (names that are not mangled
    stay as they are)."""
    names = list(names)
    if not names:
        return {}
    spelled = subprocess.run([cxxfilt], input="\n".join(names) + "\n", check=True,
                             capture_output=True, text=True).stdout.splitlines()
    return dict(zip(names, spelled))


def faults(program, kind, cxxfilt):
    """The entry points of the kind, and a line for each that reaches a
    streaming store and has no fence."""
    spelled = demangled(program.code, cxxfilt)
    entries = {name for name in program.code if ENTRY_POINTS[kind].match(spelled[name])}
    streaming = program.with_instruction(STREAMING.match)
    fenced = program.with_instruction(FENCE.__eq__)
    found = []
    for entry in sorted(entries - fenced, key=spelled.get):
        sources = sorted(spelled[f] for f in reached(program, entry, entries) & streaming)
        if sources:
            shown = "; ".join(sources[:MAX_SHOWN]) + \
                (f"; and {len(sources) - MAX_SHOWN} more" if len(sources) > MAX_SHOWN else "")
            found.append(f"{spelled[entry]}: no store fence, but reaches the streaming stores "
                         f"of {shown}")
    return sorted(spelled[entry] for entry in entries), found


def cxxfilt_beside(objdump):
    """The demangler of the objdump's binutils."""
    return re.sub(r"objdump(\.exe)?$", r"c++filt\1", objdump)


def objdump_output(objdump, *arguments):
    return subprocess.run([objdump, *arguments], check=True, capture_output=True,
                          text=True).stdout


def report(found, checked, summary):
    """Prints the faults and the summary; the exit status fails on a fault,
    or when nothing was checked."""
    for line in found:
        print(line)
    print(summary)
    return 1 if found or not checked else 0


def main():
    objdump, path = sys.argv[1], sys.argv[2]
    kind = sys.argv[3] if len(sys.argv) > 3 else "kernels"
    with open(path, "rb") as file:
        image = file.read()
    program = read_program(objdump_output(objdump, "-d", "--no-show-raw-insn", path),
                           objdump_output(objdump, "-h", "-t", path), image)
    entries, found = faults(program, kind, cxxfilt_beside(objdump))
    return report(found, entries, f"{len(entries)} entry points ({kind}) checked, {len(found)} "
                                  f"that reach streaming stores without a store fence")


if __name__ == "__main__":
    sys.exit(main())
