#!/usr/bin/env python3
"""Checks that every pixel-conversion kernel whose stores may be non-temporal
ends them with a store fence.

Non-temporal stores are weakly ordered: another thread that reads a line
after the kernel has returned could see older data unless a store fence
follows them. A function of Znapi::PixelConversions that executes such a
store itself, or calls (directly or through other functions) one that does,
must hold an sfence (the fences sit at the end of the kernels' runs of
streamed stores and after their calls of the streaming blocks).

usage: check_store_fences.py <objdump> <program>
"""
import re
import subprocess
import sys

NAMESPACE = "5Znapi16PixelConversions"
NON_TEMPORAL = re.compile(r"^v?movnt")
CALL = re.compile(r"<([^>+]+)>")


def listings(objdump, program):
    """function -> [(mnemonic, operands)] in address order."""
    text = subprocess.run([objdump, "-d", "--no-show-raw-insn", program], check=True,
                          capture_output=True, text=True).stdout
    functions = {}
    current = None
    for line in text.splitlines():
        header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if header:
            current = functions.setdefault(header.group(1), [])
            continue
        parts = line.split("\t")
        if current is None or len(parts) < 2 or not parts[1].split():
            continue
        fields = parts[1].split(None, 1)
        current.append((fields[0], fields[1] if len(fields) > 1 else ""))
    return functions


def callee(mnemonic, operands):
    if not mnemonic.startswith(("call", "jmp")):
        return None
    target = CALL.search(operands)
    return target.group(1) if target else None


def streaming_functions(functions):
    """Functions that store non-temporally, themselves or through callees."""
    streaming = {name for name, code in functions.items()
                 if any(NON_TEMPORAL.match(m) for m, _ in code)}
    changed = True
    while changed:
        changed = False
        for name, code in functions.items():
            if name not in streaming and any(callee(m, o) in streaming for m, o in code):
                streaming.add(name)
                changed = True
    return streaming


def main():
    objdump, program = sys.argv[1], sys.argv[2]
    functions = listings(objdump, program)
    streaming = streaming_functions(functions)
    checked = 0
    faults = []
    for name, code in sorted(functions.items()):
        if NAMESPACE not in name or name not in streaming:
            continue
        checked += 1
        # Code layout puts blocks in any order, so the check asks only for a
        # fence in the function; a tail jump to another kernel function
        # hands the fence on to it (checked in its turn).
        hands_on = any(m.startswith("jmp") and NAMESPACE in (callee(m, o) or "") and callee(m, o) in streaming
                       for m, o in code)
        if not hands_on and not any(m == "sfence" for m, _ in code):
            faults.append(name)
    for name in faults:
        print(f"{name}: non-temporal stores without a store fence after them")
    print(f"{checked} functions with non-temporal stores checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
