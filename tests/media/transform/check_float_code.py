#!/usr/bin/env python3
"""Checks that the frame transform computes floating point with SSE alone.

The colour conversions are defined in single precision, each operation rounded
as written. Both targets give the same bytes only while every function of
namespace Znapi::Qlx1_0 uses SSE arithmetic: an x87 instruction (mnemonics
starting with "f") computes with other precision on i686, and a fused
multiply-add (vfmadd and kin) rounds once where the code rounds twice.

usage: check_float_code.py <objdump> <program or library>
"""
import re
import subprocess
import sys

FUSED = ("vfmadd", "vfmsub", "vfnmadd", "vfnmsub")


def main():
    objdump, binary = sys.argv[1], sys.argv[2]
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", binary], check=True,
                             capture_output=True, text=True).stdout
    function = None
    checked = set()
    faults = {}
    for line in listing.splitlines():
        header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if header:
            function = header.group(1)
            continue
        if function is None or "Qlx1_0" not in function:
            continue
        checked.add(function)
        parts = line.split("\t")
        if len(parts) < 2 or not parts[1].split():
            continue
        mnemonic = parts[1].split()[0]
        if mnemonic.startswith("f") or mnemonic.startswith(FUSED):
            faults.setdefault(function, mnemonic)
    for function, mnemonic in sorted(faults.items()):
        print(f"{function}: {mnemonic} is not SSE arithmetic")
    print(f"{len(checked)} functions checked, {len(faults)} with other floating point")
    return 1 if faults or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
