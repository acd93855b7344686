#!/usr/bin/env python3
"""Checks the store fences of the media code at the source: only the object
of media/blocks/streamed_stores_fence.h fences, and a kernel or operation
declares it as the first statement of its body. Its destructor then fences
after all that the function does; a fence of the function's own, or the
object declared further down or in an inner block, could come before some
of its streaming stores, or on one path only. Whether every kernel and
operation that may stream declares it is check_store_fences.py's question,
asked of the program.

usage: check_store_fence_sources.py <media folder>
"""
import pathlib
import re
import sys

from check_store_fences import report

FENCE_HEADER = pathlib.PurePosixPath("blocks/streamed_stores_fence.h")
RAW_FENCE = re.compile(r"\b(?:_mm_sfence|__builtin_ia32_sfence|sfence)\b")
FENCE_OBJECT = re.compile(r"\bStreamedStoresFence\b")
# At the indentation of a function's body (namespaces are not indented).
DECLARATION = "    const Blocks::StreamedStoresFence fence;"


def faults(name, text):
    """A line for each fence of a source file that is not the object
    declared first in a function's body."""
    found = []
    lines = text.splitlines()
    for k, line in enumerate(lines):
        code = line.split("//")[0]
        if RAW_FENCE.search(code):
            found.append(f"{name}:{k + 1}: a store fence of its own; declare the fence object "
                         f"first in the function instead")
        elif FENCE_OBJECT.search(code) and not (
                line == DECLARATION and k > 0 and lines[k - 1].endswith("{")):
            found.append(f"{name}:{k + 1}: the fence object other than as "
                         f"`{DECLARATION.strip()}` first in a function's body")
    return found


def main():
    root = pathlib.Path(sys.argv[1])
    sources = sorted(path for pattern in ("*.h", "*.cpp") for path in root.rglob(pattern)
                     if path.relative_to(root).as_posix() != str(FENCE_HEADER))
    found = [line for path in sources
             for line in faults(path.relative_to(root).as_posix(), path.read_text())]
    return report(found, sources, f"{len(sources)} media sources checked, {len(found)} fences "
                                  f"other than the object declared first")


if __name__ == "__main__":
    sys.exit(main())
