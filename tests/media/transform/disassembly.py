"""The instructions of the functions of one namespace in a program or library.

Shared by the checks that read the disassembly of the frame transform
(namespace Qlx1_0) and of the pixel-conversion kernels (PixelConversions).
"""
import re
import subprocess


def namespace_instructions(objdump, binary, namespaces):
    """Yields (function, mnemonic) for every instruction of every function of
    the namespaces Znapi::<namespace> (one name or several), and
    (function, None) once for each function."""
    if isinstance(namespaces, str):
        namespaces = [namespaces]
    # Mangled names hold <length><name>.
    markers = [f"5Znapi{len(ns)}{ns}" for ns in namespaces]
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", binary], check=True,
                             capture_output=True, text=True).stdout
    function = None
    for line in listing.splitlines():
        header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if header:
            function = header.group(1)
            if any(marker in function for marker in markers):
                yield function, None
            continue
        if function is None or not any(marker in function for marker in markers):
            continue
        parts = line.split("\t")
        if len(parts) < 2 or not parts[1].split():
            continue
        yield function, parts[1].split()[0]


def transform_instructions(objdump, binary):
    """The instructions of namespace Znapi::Qlx1_0."""
    return namespace_instructions(objdump, binary, "Qlx1_0")
