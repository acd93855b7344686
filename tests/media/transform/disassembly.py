"""The instructions of the frame transform's functions in a program or library.

Shared by the checks that read its disassembly.
"""
import re
import subprocess


def transform_instructions(objdump, binary):
    """Yields (function, mnemonic) for every instruction of every function of
    namespace Znapi::Qlx1_0, and (function, None) once for each function."""
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", binary], check=True,
                             capture_output=True, text=True).stdout
    function = None
    for line in listing.splitlines():
        header = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if header:
            function = header.group(1)
            if "Qlx1_0" in function:
                yield function, None
            continue
        if function is None or "Qlx1_0" not in function:
            continue
        parts = line.split("\t")
        if len(parts) < 2 or not parts[1].split():
            continue
        yield function, parts[1].split()[0]
