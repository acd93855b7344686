#!/usr/bin/env python3
"""Checks the layers of platform/ by the includes of its files:

  check_platform_layers.py <platform dir> <base header>...

- a base header includes no header of the project outside the base;
- no file of the platform services (platform/, not platform/dal/) includes
  a header of the device access (platform/dal/), which builds on them.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"(platform/[^"]+)"', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8"))


def main():
    platform = pathlib.Path(sys.argv[1])
    base = {f"platform/{name}" for name in sys.argv[2:]}
    faults = []
    for name in sorted(base):
        path = platform.parent / name
        if not path.is_file():
            faults.append(f"{name}: missing")
            continue
        faults += [f"{name}: includes {h}, outside the base" for h in includes(path)
                   if h not in base]
    services = sorted(p for p in platform.iterdir() if p.suffix in (".h", ".cpp"))
    for path in services:
        faults += [f"platform/{path.name}: includes {h} of the device access"
                   for h in includes(path) if h.startswith("platform/dal/")]
    for fault in faults:
        print(fault)
    print(f"{len(base)} base headers and {len(services)} service files checked, "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
