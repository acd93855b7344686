#!/usr/bin/env python3
"""Checks that the frame transform's vector code stays in its own functions.

Every function of namespace Znapi::Qlx1_0 (the transform) and Znapi::Blocks
(the vector blocks it shares with other media code) may use only the
instructions of its level: SSE2 (the baseline of both targets) outside the
level namespaces, and SSSE3, SSE4.1 or AVX2 inside Ssse3::, Sse41:: or Avx2::. A function above its
level means that code compiled for a higher level reached code that runs on
any processor (an inline helper shared with a vector file, for instance).

usage: check_vector_isolation.py <objdump> <program>
"""
import re
import subprocess
import sys

SSSE3 = {"pshufb", "palignr", "pabsb", "pabsw", "pabsd", "phaddw", "phaddd", "phaddsw",
         "phsubw", "phsubd", "phsubsw", "pmaddubsw", "pmulhrsw", "psignb", "psignw", "psignd"}
SSE41 = {"pblendw", "pblendvb", "blendps", "blendpd", "blendvps", "blendvpd", "dpps", "dppd",
         "extractps", "insertps", "movntdqa", "mpsadbw", "packusdw", "pcmpeqq", "pextrb",
         "pextrd", "pextrq", "pinsrb", "pinsrd", "pinsrq", "pmaxsb", "pmaxsd", "pmaxud",
         "pmaxuw", "pminsb", "pminsd", "pminud", "pminuw", "pmuldq", "pmulld", "ptest",
         "roundps", "roundpd", "roundss", "roundsd", "phminposuw"}
LEVEL_NAMES = ["SSE2", "SSSE3", "SSE4.1", "AVX2"]
# Mangled namespace names: <length><name>.
CHECKED_NAMESPACES = ("6Qlx1_0", "5Znapi6Blocks")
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
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", program], check=True,
                             capture_output=True, text=True).stdout
    function = None
    checked = set()
    faults = {}
    for line in listing.splitlines():
        header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if header:
            function = header.group(1)
            continue
        if function is None or not any(ns in function for ns in CHECKED_NAMESPACES):
            continue
        checked.add(function)
        parts = line.split("\t")
        if len(parts) < 2:
            continue
        mnemonic = parts[1].split()[0] if parts[1].split() else ""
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
