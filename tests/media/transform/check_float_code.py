#!/usr/bin/env python3
"""Checks that the frame transform computes floating point with SSE alone.

The colour conversions are defined in single precision, each operation rounded
as written. Both targets give the same bytes only while every function of
namespace Znapi::Qlx1_0 uses SSE arithmetic: an x87 instruction (mnemonics
starting with "f") computes with other precision on i686, and a fused
multiply-add (vfmadd and kin) rounds once where the code rounds twice.

usage: check_float_code.py <objdump> <program or library>
"""
import sys

from disassembly import transform_instructions

FUSED = ("vfmadd", "vfmsub", "vfnmadd", "vfnmsub")


def main():
    objdump, binary = sys.argv[1], sys.argv[2]
    checked = set()
    faults = {}
    for function, mnemonic in transform_instructions(objdump, binary):
        checked.add(function)
        if mnemonic is not None and mnemonic.startswith(("f",) + FUSED):
            faults.setdefault(function, mnemonic)
    for function, mnemonic in sorted(faults.items()):
        print(f"{function}: {mnemonic} is not SSE arithmetic")
    print(f"{len(checked)} functions checked, {len(faults)} with other floating point")
    return 1 if faults or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
