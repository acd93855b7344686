#!/usr/bin/env python3
"""Checks that no entry point can return while streaming stores that it made
are still unfenced: each pixel-conversion kernel, or each operation of the
frame transform and its variants.

Streaming stores are weakly ordered: another thread that reads an entry
point's output after the call could see old bytes unless a store fence
follows them.

What an entry point reaches: what it calls, jumps to or takes the address
of, and so on from there. Taking the address of an object in the program's
data (a constant layout of line routines, a virtual table, the linker's
.refptr slot of a symbol) reaches every function or object whose address it
holds; an address inside an object, what the object holds from there on.
An object runs to the next symbol, so literals that follow the last object
of a file count as its tail and hold nothing. The end of a file's own data
is no reference to the data that the next file places there. A call or
jump through a register may enter any function that the entry point
reaches and whose address is taken (held in data, or named by an
instruction other than a branch to it).

Order: each function is read as the paths through its instructions, along
its branches (those of its .cold part too) and the cases of its jump
tables. A path is unfenced after a streaming store, or after a call to a
function that can return unfenced, and fenced again by sfence. A function
can return unfenced when a path from its start comes unfenced to a ret, or
to a jump that leaves the function (a tail call: unfenced too if what it
enters can return unfenced). Code that no branch or preceding instruction
leads to (a landing pad, a case of a table not read) is entered in every
state that a call or an indirect jump of the function leaves. "After" is
thus along every path, not at a higher address: a fence placed below the
return that a jump leads through before it counts, a fence that one branch
skips does not, and a fence before the walk leaves the walk's stores
unfenced at the return. An entry point fails when it can return
unfenced. No path counts as fenced unless an sfence lies on it, and what
the check cannot follow counts as able to leave stores unfenced: a call
through a pointer when a function it may enter can, code that nothing
leads to when a call or jump before it can.

usage: check_store_fences.py <objdump> <program> [kernels|transform]
"""
import bisect
import re
import subprocess
import sys
from typing import NamedTuple

ENTRY_POINTS = {
    "kernels": re.compile(r"^_ZN5Znapi16PixelConversions.*EPKNS0_18PixelConversionJobE$"),
    # The operations of MxTransform and of its variants (not their destructors).
    "transform": re.compile(r"^_ZN5Znapi6Qlx1_0(?:11MxTransform|16MxTransformSsse3|"
                            r"16MxTransformSse41|15MxTransformAvx2)\d+[A-Z]\w*E"),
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
# Symbols that name a section, or a piece of one, mark where unnamed data
# (literals) begins; they name no object.
SECTION_SYMBOL = re.compile(r"^\.(?!refptr\.)")
PREFIX = re.compile(r"^(?:rep\w*|lock|notrack|bnd|data16|addr32|[cdefgs]s|rex(?:\.\w+)?)$")
COLD_PART = ".cold"


def split_instruction(text):
    """The mnemonic, without prefixes or an operand size, and the operands."""
    words = text.split()
    while len(words) > 1 and PREFIX.match(words[0]):
        words.pop(0)
    mnemonic = words[0] if words else ""
    if mnemonic in ("callq", "jmpq", "retq"):
        mnemonic = mnemonic[:-1]
    return mnemonic, " ".join(words[1:])


def branches(mnemonic):
    return mnemonic == "call" or re.match(r"^(?:j|loop)", mnemonic) is not None


def streams(mnemonic):
    """Stores with a non-temporal hint (movntdqa is a load)."""
    bare = mnemonic[1:] if mnemonic.startswith("v") else mnemonic
    return (bare.startswith("movnt") and bare != "movntdqa") or bare.startswith("maskmov")


class Step(NamedTuple):
    """One instruction as the order rule reads it."""
    address: int
    kind: str                  # below
    callees: frozenset = frozenset()  # what a call or a jump out may enter
    anywhere: bool = False     # through a register: any function reached
    target: int = None         # a branch's destination within the function
    cases: tuple = ()          # a jump table's destinations

# kind: "fence", "stream", "call", "ret", "jump" (within), "branch" (within,
# else the next), "out" (a jump that leaves), "branch-out" (leaves, else the
# next), "pointer-jump" (through a register: leaves, or a jump table's case),
# "table" (a jump table read from the data: its cases), "stop" (no next),
# "nop" or "" (the next).


class Program:
    def __init__(self):
        self.reaches = {}    # symbol -> symbols it reaches directly
        self.code = {}       # function -> [(address, instruction text)]
        self.at = {}         # address -> symbols
        self.objects = {}    # data section number -> {address: names}
        self.read_only = set()
        self.address_taken = set()  # functions a pointer may hold
        self.code_pieces = []   # (start, end, input file) of code, sorted
        self.data_ends = {}     # address -> input files whose data ends there
        self.data_starts = {}   # address -> input files whose own data starts there
        self.sections = {}   # data section number -> (VMA, file offset, size)
        self.extents = []    # (start, end, names) of data: to the next symbol
        self.image = b""
        self.width = 8       # of a pointer
        self._flows = {}

    def file_of(self, address):
        k = bisect.bisect_right(self.code_pieces, (address, float("inf"))) - 1
        if k >= 0 and address < self.code_pieces[k][1]:
            return self.code_pieces[k][2]
        return None

    def resolve(self, address, label, file):
        """The symbols that a reference from code of an input file reaches:
        a function, an object as a whole from its start, and from inside
        an object what it holds from there to its end (a pool of literals
        after the last object of a file holds nothing). A reference to the
        end of the file's own data, where another file's data starts, is
        the end of the own data (a loop's bound), which holds nothing: this
        toolchain reaches another file's data, other than shared (comdat)
        data, only through its .refptr slot."""
        if file is not None and file in self.data_ends.get(address, ()) and \
                self.data_starts.get(address, {file}) - {file}:
            return []
        k = bisect.bisect_right(self.extents, (address, float("inf"))) - 1
        if k < 0 or address >= self.extents[k][1]:
            return [label]
        start, end, names = self.extents[k]
        return names if address == start and names else self.held(address, end)

    def held(self, start, end):
        """The symbols whose addresses the pointer-aligned words of the
        program's data from start to end hold."""
        symbols = set()
        for address in range(start + -start % self.width, end - self.width + 1, self.width):
            symbols.update(self.at.get(self.word(address, self.width, signed=False), []))
        return symbols

    def flow(self, function):
        """The steps of a function and of its .cold part."""
        if function not in self._flows:
            lines = self.code.get(function, []) + self.code.get(function + COLD_PART, [])
            own = {address for address, _ in lines}
            steps = []
            for k, (address, text) in enumerate(lines):
                step = self._step(address, text, own)
                cases = self._jump_table(lines[max(0, k - 4):k], text, own)
                steps.append(Step(address, "table", cases=cases) if cases else step)
            self._flows[function] = steps
        return self._flows[function]

    def _jump_table(self, before, text, own):
        """The cases of a jump through a table of 32-bit offsets from its
        start: "lea table(%rip),B; movslq (B,I,4),R; add B,R; jmp *R". The
        cases are every entry up to the first that leads out of the function:
        the table's own entries all lead in, and any more only add paths."""
        mnemonic, operands = split_instruction(text)
        register = re.fullmatch(r"\*(%\w+)", operands)
        if mnemonic != "jmp" or not register:
            return ()
        base = table = None
        for _, line in reversed(before):
            mnemonic, operands = split_instruction(line)
            if mnemonic == "add" and operands.endswith("," + register.group(1)):
                base = operands.split(",")[0]
            elif mnemonic == "lea" and base and re.match(rf"\S*\(%rip\),{base} ", operands + " "):
                table = int(REFERENCE.search(operands).group(1), 16)
                break
        cases = []
        while table is not None:
            entry = self.word(table + 4 * len(cases), 4)
            case = None if entry is None else table + entry
            if case not in own:
                break
            cases.append(case)
        return tuple(cases)

    def word(self, address, width, signed=True):
        """The word of the program's data at an address, if any."""
        for vma, offset, size in self.sections.values():
            if vma <= address <= vma + size - width:
                start = offset + address - vma
                return int.from_bytes(self.image[start:start + width], "little", signed=signed)
        return None

    def _step(self, address, text, own):
        mnemonic, operands = split_instruction(text)
        if mnemonic == "sfence":
            return Step(address, "fence")
        if streams(mnemonic):
            return Step(address, "stream")
        if mnemonic.startswith("ret"):
            return Step(address, "ret")
        if mnemonic in ("ud2", "int3", "hlt"):
            return Step(address, "stop")
        if mnemonic.startswith("nop"):
            return Step(address, "nop")
        jump = mnemonic == "jmp"
        if branches(mnemonic):
            if operands.startswith("*"):
                callees, anywhere = self._through_memory(operands)
                kind = "pointer-jump" if jump else "call"
                return Step(address, kind, callees, anywhere)
            reference = REFERENCE.match(operands)
            target = int(reference.group(1), 16) if reference else None
            if mnemonic != "call" and target in own:
                return Step(address, "jump" if jump else "branch", target=target)
            callees = frozenset(self.at.get(target, [reference.group(2)] if reference else []))
            kind = "call" if mnemonic == "call" else "out" if jump else "branch-out"
            return Step(address, kind, callees, anywhere=reference is None)
        return Step(address, "")

    def _through_memory(self, operands):
        """What a call or jump through memory may enter: the functions that a
        constant slot holds; none for an imported function's slot (no code
        of this program); any for a writable slot or a register."""
        reference = REFERENCE.search(operands)
        if "(%rip)" not in operands or not reference:
            return frozenset(), True
        slot = reference.group(2)
        held = frozenset(self.reaches.get(slot, ()) & self.code.keys())
        return held, slot in self.reaches and slot not in self.read_only


def read_program(listing, table, image):
    """The program from objdump -d (the listing), objdump -h -t (the table)
    and its bytes."""
    program = Program()
    program.sections = read_table(program, table)
    program.image = image
    program.width = 8 if "pei-x86-64" in table else 4
    function = None
    for line in listing.splitlines():
        header = FUNCTION.match(line)
        if header:
            function = header.group(2)
            address = int(header.group(1), 16)
            program.code.setdefault(function, [])
            program.reaches.setdefault(function, set())
            program.at.setdefault(address, []).append(function)
            continue
        instruction = INSTRUCTION.match(line)
        if function is not None and instruction and instruction.group(2).split():
            program.code[function].append((int(instruction.group(1), 16), instruction.group(2)))
    read_data(program)
    for function, lines in program.code.items():
        file = program.file_of(lines[0][0]) if lines else None
        for _, text in lines:
            mnemonic, operands = split_instruction(text)
            # A branch's own target is entered, not taken as an address.
            direct = branches(mnemonic) and not operands.startswith("*")
            for k, (address, label) in enumerate(REFERENCE.findall(text)):
                names = program.resolve(int(address, 16), label, file)
                program.reaches[function].update(names)
                if k or not direct:
                    program.address_taken.update(names)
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
                if kind == ".rdata":
                    program.read_only.add(name)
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
        program.address_taken.update(held)
        for name in names:
            program.reaches.setdefault(name, set()).update(held)


def reached(program, start):
    seen = {start}
    pending = [start]
    while pending:
        for target in program.reaches[pending.pop()]:
            if target in program.reaches and target not in seen:
                seen.add(target)
                pending.append(target)
    return seen


def unfenced_returns(steps, leaves_unfenced):
    """The addresses of the steps after which some path comes to a return
    unfenced. `leaves_unfenced(step)`: whether the call or jump of a step
    can come back, or end the function, unfenced."""
    if not steps:
        return set()
    index = {step.address: i for i, step in enumerate(steps)}
    following = []
    for i, step in enumerate(steps):
        nexts = [] if step.kind in ("ret", "stop", "out", "pointer-jump", "jump") else [i + 1]
        if step.kind in ("jump", "branch"):
            nexts.append(index[step.target])
        if step.kind == "table":
            nexts = [index[case] for case in step.cases]
        following.append([j for j in nexts if j < len(steps)])
    named = {j for nexts in following for j in nexts}
    unnamed = [j for j, step in enumerate(steps) if j and j not in named and step.kind != "nop"]
    states = {0: frozenset()}
    found = set()
    entered = None
    while True:
        pending = list(states)
        while pending:
            i = pending.pop()
            step, state = steps[i], states[i]
            if step.kind == "fence":
                state = frozenset()
            elif step.kind == "stream" or (step.kind == "call" and leaves_unfenced(step)):
                state = state | {step.address}
            if step.kind in ("ret", "out", "branch-out", "pointer-jump"):
                found |= state | ({step.address} if leaves_unfenced(step) else set())
            for j in following[i]:
                merged = states.get(j, frozenset()) | state
                if j not in states or merged != states[j]:
                    states[j] = merged
                    pending.append(j)
        # Code that nothing leads to starts as any call, or any jump through
        # a pointer, leaves.
        now = frozenset().union(*(states[i] | ({steps[i].address} if steps[i].kind == "call"
                                                and leaves_unfenced(steps[i]) else set())
                                   for i in states if steps[i].kind in ("call", "pointer-jump")))
        if now == entered:
            return found
        entered = now
        for j in unnamed:
            states[j] = states.get(j, frozenset()) | entered


def unfenced_functions(program, functions, through_pointers):
    """The functions that can return unfenced, when a call through a
    pointer can or cannot (through_pointers)."""
    unfenced = set()
    callers = {}
    for function in functions:
        for step in program.flow(function):
            for callee in step.callees:
                callers.setdefault(callee, set()).add(function)

    def leaves_unfenced(step):
        return bool(step.callees & unfenced) or (step.anywhere and through_pointers)

    pending = list(functions)
    while pending:
        function = pending.pop()
        if function not in unfenced and unfenced_returns(program.flow(function), leaves_unfenced):
            unfenced.add(function)
            pending.extend(callers.get(function, ()))
    return unfenced, leaves_unfenced


def faults(program, kind):
    """The entry points of the kind, and a line for each that can return
    unfenced."""
    entries = sorted(name for name in program.code
                     if ENTRY_POINTS[kind].match(name) and not name.endswith(COLD_PART))
    reach = {entry: reached(program, entry) for entry in entries}
    functions = set().union(set(), *reach.values()) & program.code.keys()
    direct = unfenced_functions(program, functions, False)
    through_pointers = None
    found = []
    for entry in entries:
        # A pointer can lead to an unfenced return only if the entry point
        # reaches a function that it may hold and that can return unfenced
        # with no such pointer.
        unfenced, leaves_unfenced = direct
        if unfenced & reach[entry] & program.address_taken:
            through_pointers = through_pointers or unfenced_functions(program, functions, True)
            unfenced, leaves_unfenced = through_pointers
        if entry in unfenced:
            steps = program.flow(entry)
            sources = unfenced_returns(steps, leaves_unfenced)
            found.append(f"{entry}: can return with streaming stores unfenced after " +
                         ", ".join(describe(step, steps[0].address) for step in steps
                                   if step.address in sources))
    return entries, found


def describe(step, start):
    offset = f"+{step.address - start:#x}"
    if step.kind == "stream":
        return f"the streaming store at {offset}"
    if step.callees:
        return f"the {'call' if step.kind == 'call' else 'jump'} at {offset} to " + \
            ", ".join(sorted(step.callees))
    return f"the {'call' if step.kind == 'call' else 'jump'} through a pointer at {offset}"


def objdump_output(objdump, *arguments):
    return subprocess.run([objdump, *arguments], check=True, capture_output=True,
                          text=True).stdout


def main():
    objdump, path = sys.argv[1], sys.argv[2]
    kind = sys.argv[3] if len(sys.argv) > 3 else "kernels"
    with open(path, "rb") as file:
        image = file.read()
    program = read_program(objdump_output(objdump, "-d", "--no-show-raw-insn", path),
                           objdump_output(objdump, "-h", "-t", path), image)
    entries, found = faults(program, kind)
    for line in found:
        print(line)
    print(f"{len(entries)} entry points ({kind}) checked, {len(found)} that can return with "
          f"streaming stores unfenced")
    return 1 if found or not entries else 0


if __name__ == "__main__":
    sys.exit(main())
