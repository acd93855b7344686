#!/usr/bin/env python3
"""Checks what the built installer program must hold, for targets that cannot
be run here (the shipped i686 program) as much as for the others:

  check_program.py --nm NM --exe PROGRAM --architecture x86|amd64 --ranks HEADER

- its static objects are built in the required order, read from the table
  of static initialisers: the device library's by the ranks of HEADER
  (platform/startup_ranks.h), in the order of STARTUP_ORDER below, each rank
  from one file only and no object of the library without one; then the
  installer's application object and its folder string last. Each object
  registers its destruction as it is built, so exit runs this order
  backwards;
- its manifest names the processor architecture of the build.
"""
import argparse
import re
import struct
import subprocess
import sys

APPLICATION_OBJECT = "CInstallerApp"
FOLDER_STRING = "g_extractFolder"

# The device library's steps of start-up, in their order; the tables that are
# constant data have no step.
STARTUP_ORDER = [
    "ZN_RANK_STARTUP_OBSERVER",
    "ZN_RANK_PLATFORM_FACADE",
    "ZN_RANK_GLOBAL_EVENT_WATCHER",
    "ZN_RANK_ANC_BUFFERS",
    "ZN_RANK_PROPERTY_DEFAULTS",
    "ZN_RANK_ANC_DID_TABLES",
    "ZN_RANK_REGISTER_BLOCK_MAPS",
    "ZN_RANK_MEDIA_UTILITY",
    "ZN_RANK_FRACTION_CONSTANTS",
    "ZN_RANK_TRANSFORM_VARIANTS",
    "ZN_RANK_TRANSFORM_VARIANT",
    "ZN_RANK_PIXEL_CONVERSIONS",
    "ZN_RANK_KERNEL_CHOICE",
]
# Steps a program may lack: the observer is in test programs only.
OPTIONAL_STEPS = {"ZN_RANK_STARTUP_OBSERVER"}

# A static initialiser: _GLOBAL__sub_I[.rank]_<its file's first object>.
INITIALISER = re.compile(r"_GLOBAL__sub_I(?:\.(\d+))?_(\S+)")
# Objects of the device library, by their mangled names.
LIBRARY_OBJECT = re.compile(r"Znapi|PixelConversions|Qlx1_0")


class Program:
    def __init__(self, path):
        with open(path, "rb") as exe:
            self.data = exe.read()
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            sys.exit(f"{path}: not a PE file")
        coff = pe + 4
        sections, = struct.unpack_from("<H", self.data, coff + 2)
        optional_size, = struct.unpack_from("<H", self.data, coff + 16)
        optional = coff + 20
        magic, = struct.unpack_from("<H", self.data, optional)
        self.pointer_size = 8 if magic == 0x20B else 4
        self.image_base = (struct.unpack_from("<Q", self.data, optional + 24)[0]
                           if self.pointer_size == 8
                           else struct.unpack_from("<I", self.data, optional + 28)[0])
        directories = optional + (112 if self.pointer_size == 8 else 96)
        self.resource_rva, _ = struct.unpack_from("<II", self.data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, table + 40 * i + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit(f"address {rva:#x} lies in no section")

    def pointer(self, rva):
        fmt = "<Q" if self.pointer_size == 8 else "<I"
        return struct.unpack_from(fmt, self.data, self.offset(rva))[0]

    def resource(self, path):
        """The bytes of the resource at (type, name), in its first language."""
        root = self.offset(self.resource_rva)
        directory = root
        for key in list(path) + [None]:
            named, ids = struct.unpack_from("<HH", self.data, directory + 12)
            entries = [struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                       for i in range(named + ids)]
            match = [target for name, target in entries if key is None or name == key]
            if not match:
                return None
            target = match[0]
            if target & 0x80000000:
                directory = root + (target & 0x7FFFFFFF)
            else:
                rva, size = struct.unpack_from("<II", self.data, root + target)
                return self.data[self.offset(rva):self.offset(rva) + size]
        return None


def symbols(nm, exe):
    table = {}
    for line in subprocess.run([nm, exe], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            table.setdefault(int(parts[0], 16), []).append(parts[2])
    return table


def read_ranks(header):
    with open(header) as text:
        return {name: int(value) for name, value
                in re.findall(r"^#define (ZN_RANK_\w+) (\d+)", text.read(), re.M)}


def run_order(program, nm, exe):
    """The static initialisers' names, in the order the run time calls them."""
    table = symbols(nm, exe)
    names = {name: address for address, entries in table.items() for name in entries}
    start = names.get("__CTOR_LIST__", names.get("___CTOR_LIST__"))
    if start is None:
        return None
    constructors = []
    address = start - program.image_base + program.pointer_size  # after the -1
    while True:
        pointer = program.pointer(address)
        if pointer == 0:
            break
        constructors.append(" ".join(table.get(pointer, [f"{pointer:#x}"])))
        address += program.pointer_size
    # The run time calls the list from its end to its start.
    return list(reversed(constructors))


def check_ranks(ranks):
    errors = [f"{name} is not in {STARTUP_ORDER}" for name in ranks if name not in STARTUP_ORDER]
    errors += [f"the ranks header lacks {name}" for name in STARTUP_ORDER if name not in ranks]
    values = [ranks[name] for name in STARTUP_ORDER if name in ranks]
    if values != sorted(set(values)):
        errors.append("the ranks do not rise in the order of start-up: "
                      + ", ".join(f"{name} {ranks.get(name)}" for name in STARTUP_ORDER))
    return errors


def check_static_order(order, ranks):
    step_of_rank = {value: name for name, value in ranks.items()}
    steps, unranked, errors = [], [], []
    for names in order:
        found = INITIALISER.search(names)
        if found is None:
            continue
        rank, first_object = found.group(1), found.group(2)
        if rank is None:
            unranked.append(names)
            if LIBRARY_OBJECT.search(first_object):
                errors.append(f"a static object of the library has no rank: {names}")
        elif int(rank) not in step_of_rank:
            errors.append(f"rank {int(rank)} is not one of the ranks header: {names}")
        else:
            steps.append(step_of_rank[int(rank)])
    expected = [step for step in STARTUP_ORDER
                if step in steps or step not in OPTIONAL_STEPS]
    if steps != expected:
        errors.append("the library's steps of start-up are " + ", ".join(steps)
                      + "; expected, each from one file, " + ", ".join(expected))
    last_two = unranked[-2:]
    if (len(last_two) != 2 or APPLICATION_OBJECT not in last_two[0]
            or FOLDER_STRING not in last_two[1]):
        errors.append("static objects are not built with the application object and then the "
                      "folder string last")
    if errors:
        errors += ["the order is:"] + ["  " + names for names in order]
    return errors


def check_manifest(program, architecture):
    manifest = program.resource([24, 1])
    if manifest is None:
        return ["no manifest"]
    errors = []
    if not manifest.startswith(b"\xef\xbb\xbf"):
        errors.append("the manifest has no UTF-8 byte-order mark")
    found = re.findall(rb'processorArchitecture="([^"]*)"', manifest)
    if found != [architecture.encode()]:
        errors.append(f"the manifest names {found}, not {architecture}")
    return errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--architecture", required=True)
    parser.add_argument("--ranks", required=True)
    args = parser.parse_args()
    program = Program(args.exe)
    ranks = read_ranks(args.ranks)
    errors = check_ranks(ranks)
    order = run_order(program, args.nm, args.exe)
    if order is None:
        errors.append("no constructor list")
    else:
        errors += check_static_order(order, ranks)
    errors += check_manifest(program, args.architecture)
    if errors:
        sys.exit(f"{args.exe}:\n" + "\n".join(errors))


if __name__ == "__main__":
    main()
