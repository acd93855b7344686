#!/usr/bin/env python3
"""Checks what the built installer program must hold, for targets that cannot
be run here (the shipped i686 program) as much as for the others:

  check_program.py --nm NM --exe PROGRAM --architecture x86|amd64

- its static objects are built in the required order: the installer's
  application object and then its folder string come last, after those of
  the run time and of the device library;
- its manifest names the processor architecture of the build.
"""
import argparse
import re
import struct
import subprocess
import sys

APPLICATION_OBJECT = "CInstallerApp"
FOLDER_STRING = "g_extractFolder"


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


def check_static_order(program, nm, exe):
    table = symbols(nm, exe)
    names = {name: address for address, entries in table.items() for name in entries}
    start = names.get("__CTOR_LIST__", names.get("___CTOR_LIST__"))
    if start is None:
        return ["no constructor list"]
    constructors = []
    address = start - program.image_base + program.pointer_size  # after the -1
    while True:
        pointer = program.pointer(address)
        if pointer == 0:
            break
        constructors.append(" ".join(table.get(pointer, [f"{pointer:#x}"])))
        address += program.pointer_size
    # The run time calls the list from its end to its start.
    run_order = list(reversed(constructors))
    last_two = run_order[-2:]
    if (len(last_two) != 2 or APPLICATION_OBJECT not in last_two[0]
            or FOLDER_STRING not in last_two[1]):
        return ["static objects are not built with the application object and then the "
                "folder string last; the order is:"] + ["  " + name for name in run_order]
    return []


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
    args = parser.parse_args()
    program = Program(args.exe)
    errors = check_static_order(program, args.nm, args.exe)
    errors += check_manifest(program, args.architecture)
    if errors:
        sys.exit(f"{args.exe}:\n" + "\n".join(errors))


if __name__ == "__main__":
    main()
