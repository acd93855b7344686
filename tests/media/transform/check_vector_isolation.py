#!/usr/bin/env python3
"""Checks that vector code stays in its own functions.

Every function of the checked namespaces of Znapi (Qlx1_0, the frame
transform, and Blocks, the vector blocks it shares with other media code,
unless others are named, such as PixelConversions for the pixel-conversion
kernels) may use only the instructions of its level: SSE2 (the baseline of
both targets) outside the level namespaces, and SSSE3, SSE4.1 or AVX2 inside
Ssse3::, Sse41:: or Avx2::. A function above its level means that code
compiled for a higher level reached code that runs on any processor (an
inline helper shared with a vector file, for instance).

usage: check_vector_isolation.py <objdump> <program> [namespace,...]
"""
import sys

from disassembly import namespace_instructions

SSSE3 = {"pshufb", "palignr", "pabsb", "pabsw", "pabsd", "phaddw", "phaddd", "phaddsw",
         "phsubw", "phsubd", "phsubsw", "pmaddubsw", "pmulhrsw", "psignb", "psignw", "psignd"}
SSE41 = {"pblendw", "pblendvb", "blendps", "blendpd", "blendvps", "blendvpd", "dpps", "dppd",
         "extractps", "insertps", "movntdqa", "mpsadbw", "packusdw", "pcmpeqq", "pextrb",
         "pextrd", "pextrq", "pinsrb", "pinsrd", "pinsrq", "pmaxsb", "pmaxsd", "pmaxud",
         "pmaxuw", "pminsb", "pminsd", "pminud", "pminuw", "pmuldq", "pmulld", "ptest",
         "roundps", "roundpd", "roundss", "roundsd", "phminposuw"}
LEVEL_NAMES = ["SSE2", "SSSE3", "SSE4.1", "AVX2"]
NAMESPACE_LEVELS = [("5Ssse3", 1), ("5Sse41", 2), ("4Avx2", 3)]


def instruction_level(mnemonic):
    if mnemonic.startswith("v"):
        return 3
    if mnemonic in SSE41 or mnemonic.startswith(("pmovsx", "pmovzx")):
        return 2
    if mnemonic in SSSE3:
        return 1
    return 0


def allowed_level(symbol):
    for marker, level in NAMESPACE_LEVELS:
        if marker in symbol:
            return level
    return 0


def main():
    objdump, program = sys.argv[1], sys.argv[2]
    namespaces = (sys.argv[3] if len(sys.argv) > 3 else "Qlx1_0,Blocks").split(",")
    checked = set()
    faults = {}
    for function, mnemonic in namespace_instructions(objdump, program, namespaces):
        checked.add(function)
        if mnemonic is None:
            continue
        level = instruction_level(mnemonic)
        if level > allowed_level(function):
            faults.setdefault(function, (level, mnemonic))
    for function, (level, mnemonic) in sorted(faults.items()):
        print(f"{function}: {mnemonic} needs {LEVEL_NAMES[level]}, "
              f"above the level of its namespace")
    print(f"{len(checked)} functions checked, {len(faults)} above their level")
    return 1 if faults or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
