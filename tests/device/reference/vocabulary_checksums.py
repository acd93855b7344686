#!/usr/bin/env python3
"""Canonical dumps and CRC-32 checksums of the device vocabulary tables.

The data beside this script is a transcription of the tables made apart from
the C++ one; the device tests build the same dumps from the compiled tables
and compare checksums. Usage:

  vocabulary_checksums.py                 print "table checksum" lines
  vocabulary_checksums.py --dump TABLE    print one table's dump
  vocabulary_checksums.py --header FILE   write the checksums as a C++ header

Dump lines end with a newline; flags are 0 or 1; lists are comma-separated,
"-" when empty.
"""

import argparse
import math
import os
import re
import sys
import zlib

sys.dont_write_bytecode = True  # leave no cache beside the data in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import capability_data  # noqa: E402
import fraction_data  # noqa: E402
import io_config_data  # noqa: E402
import k9vtx_data  # noqa: E402
import property_data  # noqa: E402
import register_block_data  # noqa: E402


def joined(values):
    return ",".join(str(v) for v in values) if values else "-"


# Capability table: "number name first second members".

def capability_names():
    entries = re.findall(r'(\d+) "([^"]+)"', capability_data.ENTRIES)
    return {int(number): name for number, name in entries}


def number_of(names, name):
    matches = [number for number, n in names.items() if n == name]
    assert len(matches) == 1, name
    return matches[0]


def numbers_between(names, first, last):
    low, high = number_of(names, first), number_of(names, last)
    return [number for number in sorted(names) if low <= number <= high]


def capability_groups(names):
    groups = {}
    for entries, members in capability_data.GROUPS:
        if isinstance(members, tuple):
            numbers = numbers_between(names, *members)
        else:
            numbers = [number_of(names, m) for m in members]
        for entry in entries:
            groups[number_of(names, entry)] = sorted(numbers)
    return groups


def capability_flags(names):
    first_clear = {number_of(names, n) for n in capability_data.FIRST_FLAG_CLEAR_NAMES}
    first_clear |= set(numbers_between(names, *capability_data.FIRST_FLAG_CLEAR_RANGE))
    second = {number_of(names, n) for n in capability_data.SECOND_FLAG_NAMES}
    for first, last in capability_data.SECOND_FLAG_RANGES:
        second |= set(numbers_between(names, first, last))
    return {number: (int(number not in first_clear), int(number in second)) for number in names}


def dump_capabilities():
    names = capability_names()
    groups = capability_groups(names)
    flags = capability_flags(names)
    return "".join(f"{n} {names[n]} {flags[n][0]} {flags[n][1]} {joined(groups.get(n, []))}\n"
                   for n in sorted(names))


# IO-configuration table: "position name capability boolean group first second children".

def io_config_entries():
    """Rows of (name, flags) in table order."""
    d = io_config_data
    names = capability_names()
    rows = [(name, d.FLAGS_GROUP) for name, _ in d.GROUPS]
    rows += [(name, d.FLAGS_BOOLEAN_GROUP) for name in d.BOOLEAN_GROUPS]
    rows += [(name, d.FLAGS_BOOLEAN_VALUE) for name in d.BOOLEAN_VALUES]
    rows += [(name, d.FLAGS_BOTH if name in d.BOTH_FLAG_NAMES else d.FLAGS_FIRST)
             for name in d.DIRECTIONS]
    rows += [(name, d.FLAGS_SECOND) for name in d.SUB_VALUES]
    standards = dict(d.GROUPS)["IOSTD"]
    rows += [(name, d.FLAGS_FIRST) for name in standards]
    rows += [(names[n], d.FLAGS_SECOND) for n in numbers_between(names, *d.VIDEO_STANDARDS)]
    rows += [(name, d.FLAGS_FIRST) for name in d.LAST_VALUES]
    return rows


def io_config_children(positions):
    d = io_config_data
    names = capability_names()
    groups = capability_groups(names)
    children = {}
    for name, values in d.GROUPS:
        children[name] = values
    for name in d.BOOLEAN_GROUPS:
        children[name] = d.BOOLEAN_VALUES
    for name, values in d.SUB_VALUE_CHILDREN:
        children[name] = values
    for name in d.STANDARD_CARRIERS:
        children[name] = [names[n] for n in groups[number_of(names, name)]]
    return {name: sorted(positions[v] for v in values) for name, values in children.items()}


def dump_io_config():
    rows = io_config_entries()
    positions = {name: i for i, (name, _) in enumerate(rows)}
    assert len(positions) == len(rows)
    children = io_config_children(positions)
    by_name = {name: number for number, name in capability_names().items()}
    lines = []
    for position, (name, flags) in enumerate(rows):
        capability = by_name.get(name, -1)
        flag_text = " ".join(str(f) for f in flags)
        lines.append(f"{position} {name} {capability} {flag_text} "
                     f"{joined(children.get(name, []))}\n")
    return "".join(lines)


# Property defaults: "name value type index".

def dump_property_defaults():
    return "".join(f"{name} {value} {type_code} {index}\n"
                   for name, value, type_code, index in property_data.DEFAULTS)


# Register blocks: "F field" lines, then "V field = values" lines.

def dump_register_block(kind):
    fields, values = register_block_data.BLOCKS[kind]
    lines = []
    for field in fields:
        expanded = register_block_data.COMMON if field == "common" else [field]
        lines += [f"F {f}\n" for f in expanded]
    lines += [f"V {field} = {joined(names)}\n" for field, names in values]
    return "".join(lines)


# Fraction constants: "numerator/denominator", reduced.

def dump_fraction_constants():
    lines = []
    for numerator, denominator in fraction_data.FRACTIONS:
        g = math.gcd(numerator, denominator)
        lines.append(f"{numerator // g}/{denominator // g}\n")
    return "".join(lines)


# Structure ids: "code index id c0 c1 c2 c3" with the id and characters in hex.

def dump_struct_ids():
    lines = []
    for code, indexes in k9vtx_data.STRUCT_IDS:
        chars = code.encode("ascii").ljust(4, b"\0")
        struct_id = int.from_bytes(chars, "big")
        assert struct_id == k9vtx_data.STATED_IDS[code], code
        char_text = " ".join(f"{c:02X}" for c in chars)
        lines += [f"{code} {index} {struct_id:08X} {char_text}\n" for index in indexes]
    return "".join(lines)


# Structure descriptors: "fields params status", then
# "name offset flags kind minimum maximum count values" per field, the range
# as signed 32-bit values.

KINDS = {"unsigned": 0, "signed": 1, "boolean": 2, "one": 3}


def signed32(value):
    return value - (1 << 32) if value >= (1 << 31) else value


def parse_field(text, status):
    match = re.fullmatch(r'"([A-Z0-9_]+)" (\d+)(?: f(\d+) (.*))?', text.strip())
    name, offset, flags, spec = match.groups()
    if status:
        assert flags is None, text
        return (name, int(offset), 6, 0, 0, 0, [])
    words = spec.split(" ", 1)
    kind = KINDS[words[0]]
    if kind in (0, 1):
        low, high = (int(v) for v in re.fullmatch(r"(-?\d+) to (-?\d+)", words[1]).groups())
        return (name, int(offset), int(flags), kind, signed32(low), signed32(high), [])
    if kind == 2:
        return (name, int(offset), int(flags), kind, 0, 1, [])
    values = [int(v) for v in words[1].removeprefix("of ").split(", ")]
    return (name, int(offset), int(flags), kind, 0, 0, values)


def split_fields(text):
    return [part for part in text.split(";") if part.strip()]


def dump_descriptor(class_name):
    params, status = k9vtx_data.CLASSES[class_name]
    fields = [(name, offset, 5, 0, 0, 0, []) for name, offset in k9vtx_data.HEADER]
    fields += [parse_field(f, False) for f in split_fields(params)]
    fields += [parse_field(f, True) for f in split_fields(status)]
    total, num_params, num_status = k9vtx_data.COUNTS[class_name]
    assert (len(fields), len(split_fields(params)), len(split_fields(status))) == \
        (total, num_params, num_status), class_name
    lines = [f"{total} {num_params} {num_status}\n"]
    for name, offset, flags, kind, low, high, values in fields:
        lines.append(f"{name} {offset} {flags} {kind} {low} {high} {len(values)} "
                     f"{joined(values)}\n")
    return "".join(lines)


def all_dumps():
    dumps = {
        "capabilities": dump_capabilities(),
        "io_config": dump_io_config(),
        "property_defaults": dump_property_defaults(),
        "fraction_constants": dump_fraction_constants(),
        "k9vtx_struct_ids": dump_struct_ids(),
    }
    for kind in sorted(register_block_data.BLOCKS):
        dumps[f"register_block_{kind}"] = dump_register_block(kind)
    for class_name in k9vtx_data.COUNTS:
        dumps[class_name] = dump_descriptor(class_name)
    return dumps


def checksum(text):
    return zlib.crc32(text.encode("ascii")) & 0xFFFFFFFF


def header_text(dumps):
    lines = ["// Generated by vocabulary_checksums.py: CRC-32 of each table's canonical dump.",
             "#pragma once", "", "#include <cstdint>", "",
             "struct ReferenceChecksum {", "    const char* table;", "    uint32_t crc;", "};",
             "", "constexpr ReferenceChecksum kReferenceChecksums[] = {"]
    lines += [f'    {{"{name}", 0x{checksum(text):08X}u}},' for name, text in dumps.items()]
    lines += ["};", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dump", metavar="TABLE")
    parser.add_argument("--header", metavar="FILE")
    args = parser.parse_args()
    dumps = all_dumps()
    if args.dump:
        sys.stdout.write(dumps[args.dump])
    elif args.header:
        with open(args.header, "w", newline="\n") as out:
            out.write(header_text(dumps))
    else:
        for name, text in dumps.items():
            print(f"{name} {checksum(text):08X}")


if __name__ == "__main__":
    main()
