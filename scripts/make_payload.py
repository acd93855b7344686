#!/usr/bin/env python3
"""Writes a payload folder for the installer build.

  make_payload.py standin DIR   the small stand-in kit committed in
                                installer/payload (run again to refresh it)
  make_payload.py large DIR     a 200 MB kit with files up to 20 MB, for the
                                build and extraction tests of large payloads

The folder mirrors the installed tree (RIZEDUZ/...) and holds the agreement
text EULA.txt beside it. Contents are deterministic: the same command writes
the same bytes.
"""
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "installer", "resources", "payload_files.def")
ENTRY = re.compile(r'^ZN_PAYLOAD_FILE\(L"([^"]*)",\s*L"([^"]*)",\s*(\d+),')

EULA_PDF = "End User License Agreement ZNAPI-TS October 2012.pdf"
MiB = 1024 * 1024


def table_paths():
    paths = []
    with open(TABLE, encoding="utf-8") as table:
        for line in table:
            match = ENTRY.match(line.strip())
            if match:
                paths.append(os.path.join(match.group(1).replace("\\\\", "/"),
                                          match.group(2)))
    return paths


def pdf(title, lines):
    """A small, valid one-page PDF with the given text lines."""
    text = ["BT", "/F1 18 Tf", "72 720 Td", f"({title}) Tj", "/F1 11 Tf"]
    for line in lines:
        text += ["0 -20 Td", f"({line}) Tj"]
    text.append("ET")
    stream = "\n".join(text).encode("latin-1")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
        b"/Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ]
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n" % (len(objects) + 1)
    out += b"0000000000 65535 f \n"
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    return bytes(out)


def eula_text():
    lines = [
        "ZNAPI-TS END USER LICENSE AGREEMENT (stand-in text for builds and tests)",
        "",
        "1. This kit is licensed, not sold, to the person who installs it.",
        "2. The kit may be used to build programs that analyse transport streams.",
        "3. The kit comes without warranty of any kind.",
        "",
    ]
    text = "\r\n".join(lines).encode("ascii")
    # Every byte from 0x80 to 0xFF, so the dialog's widening can be checked.
    text += b"Bytes 80-BF: " + bytes(range(0x80, 0xC0)) + b"\r\n"
    text += b"Bytes C0-FF: " + bytes(range(0xC0, 0x100)) + b"\r\n"
    text += "Accents: na\u00efve caf\u00e9 \u00a9 2012\r\n".encode("latin-1")
    return text


def header_text():
    return (b"// RIZEDUZ.h - stand-in kit header\r\n"
            b"#pragma once\r\n\r\n"
            b"namespace Rizeduz {\r\n"
            b"int Version();\r\n"
            b"}\r\n")


def binary(rng, size, magic=b""):
    body = rng.randbytes(max(0, size - len(magic)))
    return (magic + body)[:size]


def standin_contents(path, index, rng):
    name = os.path.basename(path)
    if name == EULA_PDF:
        return pdf("ZNAPI-TS End User License Agreement",
                   ["Stand-in agreement document.", "October 2012"])
    if name == "ZNAPI-TS.pdf":
        return pdf("ZNAPI-TS Manual", ["Stand-in manual.",
                                       "See RIZEDUZ.h for the interface."])
    if name.endswith(".h"):
        return header_text()
    if name.endswith(".chm"):
        return binary(rng, 777, b"ITSF")
    if name.endswith(".dll"):
        return binary(rng, 2048 + 333 * index, b"MZ")
    # Libraries: varied sizes, odd and even, with a one-byte file among them.
    sizes = [1, 2, 3, 5, 64, 255, 1000, 1023, 4097, 9999, 12288, 31, 17, 4,
             100, 101, 2049, 513, 7, 6, 65537, 32768, 999, 8]
    return binary(rng, sizes[index % len(sizes)], b"!<arch>\n")


def large_contents(path, index, rng):
    name = os.path.basename(path)
    if name.endswith(".lib") and index < 10:
        # Ten files of 20 MB, half of them one byte short of it.
        return rng.randbytes(20 * MiB - (index % 2))
    return standin_contents(path, index, rng)


def write(folder, contents):
    rng = random.Random(20121016)
    library_index = 0
    for path in table_paths():
        target = os.path.join(folder, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        data = contents(path, library_index, rng)
        if path.endswith((".lib", ".dll")):
            library_index += 1
        with open(target, "wb") as out:
            out.write(data)
    with open(os.path.join(folder, "EULA.txt"), "wb") as out:
        out.write(eula_text())


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("standin", "large"):
        sys.exit(__doc__)
    write(sys.argv[2], standin_contents if sys.argv[1] == "standin" else large_contents)


if __name__ == "__main__":
    main()
