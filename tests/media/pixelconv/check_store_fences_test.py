#!/usr/bin/env python3
"""The store-fence checks on inputs written for them. The program's: on
listings in the form objdump gives, an entry point that streams through
code it calls or hands its walk, with or without its fence. The sources':
on a function's lines, the fence object declared in different places. Each
rule of the checks has a case here that turns red without it.

The demangler is the one beside $OBJDUMP (the build's), else c++filt."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_store_fence_sources as sources  # noqa: E402
import check_store_fences as check  # noqa: E402

CXXFILT = check.cxxfilt_beside(os.environ.get("OBJDUMP", "objdump"))

OPERATION = ("_ZN5Znapi6Qlx1_011MxTransform14Merge2siUyvy16ERKSt6vectorINS0_12MxPlaneDescrE"
             "SaIS3_EERKS3_")
SPELLED_OPERATION = ("Znapi::Qlx1_0::MxTransform::Merge2siUyvy16(std::vector<Znapi::Qlx1_0::"
                     "MxPlaneDescr, std::allocator<Znapi::Qlx1_0::MxPlaneDescr> > const&, "
                     "Znapi::Qlx1_0::MxPlaneDescr const&)")
# Another operation of the same object (it fences its own stores), the
# operation of a variant that no list names, and a mutable lambda of the
# operation.
OTHER_OPERATION = ("_ZN5Znapi6Qlx1_011MxTransform18FieldsToFrameUyvy8ERKSt6vectorINS0_12"
                   "MxPlaneDescrESaIS3_EERKS3_")
NEW_VARIANT_OPERATION = ("_ZN5Znapi6Qlx1_017MxTransformAvx51214Merge2siUyvy16ERKSt6vectorINS0_"
                         "12MxPlaneDescrESaIS3_EERKS3_")
LAMBDA = ("_ZZN5Znapi6Qlx1_011MxTransform14Merge2siUyvy16ERKSt6vectorINS0_12MxPlaneDescrE"
          "SaIS3_EERKS3_ENUlvE_clEv")
KERNEL = "_ZN5Znapi16PixelConversions5Ssse36Copy10EPKNS0_18PixelConversionJobE"
# A kernel file's helper that takes the job alone, in an anonymous namespace.
KERNEL_HELPER = ("_ZN5Znapi16PixelConversions5Ssse312_GLOBAL__N_19CopyLinesEPKNS0_18"
                 "PixelConversionJobE")

BASE = 0x140001000
FUNCTION_SPACING = 0x100
INSTRUCTION_BYTES = 4
X86_64_TABLE = "file format pei-x86-64"

# The walk calls its step code through the pointer it is given.
HELPERS = {
    "Merge2siLines": [".line:", "call *%rax", "sub $0x1,%ebx", "jne .line", "ret"],
    "StreamingSteps": ["movntdq %xmm0,(%rcx)", "ret"],
    "OrdinarySteps": ["movdqu %xmm0,(%rcx)", "ret"],
    "FencedCopy": ["movntdq %xmm0,(%rcx)", "sfence", "ret"],
}


def addresses(functions):
    """The address of each function and of each label (".name") in it."""
    at = {}
    for k, (name, body) in enumerate(functions):
        address = BASE + FUNCTION_SPACING * k
        at[name] = address
        for line in body:
            if line.endswith(":"):
                at[name + line[:-1]] = address
            else:
                address += INSTRUCTION_BYTES
    return at


def listing(functions, data=None):
    """objdump -d text of (name, lines) pairs. A line "x:" labels the next
    one; a branch names a function or a label of its own function, and
    "lea NAME[+0xN],%reg" takes an address in a function or in an object
    of `data` (name -> address)."""
    at = {**addresses(functions), **(data or {})}
    text = []
    for name, body in functions:
        text += ["", f"{at[name]:016x} <{name}>:"]
        address = at[name]
        for line in body:
            if line.endswith(":"):
                continue
            mnemonic, _, operands = line.partition(" ")
            if operands.startswith("."):
                target = at[name + operands]
                operands = f"{target:x} <{name}+{target - at[name]:#x}>"
            elif operands in at:
                operands = f"{at[operands]:x} <{operands}>"
            elif mnemonic == "lea":
                taken, register = operands.split(",")
                symbol, _, offset = taken.partition("+")
                target = at[symbol] + int(offset or "0", 16)
                operands = f"0x0(%rip),{register}        # {target:x} <{taken}>"
            text.append(f"   {address:x}:\t{mnemonic:<6} {operands}".rstrip())
            address += INSTRUCTION_BYTES
    return "\n".join(text) + "\n"


def verdict(functions, kind="transform"):
    """The faults that the check finds in the functions and the helpers."""
    functions = functions + list(HELPERS.items())
    program = check.read_program(listing(functions), X86_64_TABLE, b"")
    return check.faults(program, kind, CXXFILT)[1]


def operation(body):
    return [(OPERATION, body)]


class EntryPointsAndTheirFence(unittest.TestCase):
    def test_an_entry_point_that_reaches_a_streaming_store_must_fence(self):
        walk = ["lea StreamingSteps,%r8", "call Merge2siLines"]
        cases = [
            ("the walk's step code streams, the fence follows", False,
             operation(walk + ["sfence", "ret"])),
            ("the walk's step code streams, no fence", True, operation(walk + ["ret"])),
            ("the walk's step code stores ordinarily, no fence", False,
             operation(["lea OrdinarySteps,%r8", "call Merge2siLines", "ret"])),
            ("a streaming helper entered by a tail jump, no fence", True,
             operation(["jmp StreamingSteps"])),
            # The fence is the entry point's own: one in a function that it
            # calls does not stand for it.
            ("the only fence lies in a function that it calls", True,
             operation(["call FencedCopy", "ret"])),
            # The other operation is checked on its own, inlined or not.
            ("it calls another operation, which streams and fences", False,
             operation(["call " + OTHER_OPERATION, "ret"]) +
             [(OTHER_OPERATION, walk + ["sfence", "ret"])]),
            ("an operation of a variant that no list names, no fence", True,
             [(NEW_VARIANT_OPERATION, walk + ["ret"])]),
            ("a lambda that streams for its fenced operation", False,
             operation(["call " + LAMBDA, "sfence", "ret"]) + [(LAMBDA, walk + ["ret"])]),
        ]
        for name, fails, functions in cases:
            with self.subTest(name):
                self.assertEqual(bool(verdict(functions)), fails, verdict(functions))

    def test_a_kernel_that_reaches_a_streaming_store_must_fence(self):
        copy = ["movntdq %xmm0,(%rcx)", "ret"]
        cases = [
            ("the kernel streams, no fence", True, [(KERNEL, copy)]),
            ("a helper that takes the job streams for its fenced kernel", False,
             [(KERNEL, ["call " + KERNEL_HELPER, "sfence", "ret"]), (KERNEL_HELPER, copy)]),
        ]
        for name, fails, functions in cases:
            with self.subTest(name):
                found = verdict(functions, "kernels")
                self.assertEqual(bool(found), fails, found)

    def test_streaming_stores_are_the_non_temporal_ones(self):
        cases = [
            ("movntdq", True), ("vmovntdq", True), ("movnti", True), ("movntps", True),
            ("maskmovdqu", True), ("vmaskmovdqu", True), ("maskmovq", True),
            # A load with a non-temporal hint, and the AVX masked stores,
            # which are ordinary stores.
            ("movntdqa", False), ("vmaskmovps", False), ("vmaskmovpd", False),
            ("movdqu", False),
        ]
        for mnemonic, fails in cases:
            with self.subTest(mnemonic):
                found = verdict(operation([f"{mnemonic} %xmm0,(%rcx)", "ret"]))
                self.assertEqual(bool(found), fails, found)

    def test_the_report_names_the_entry_point_and_the_stores_as_the_source_does(self):
        found = verdict(operation(["lea StreamingSteps,%r8", "call Merge2siLines", "ret"]))
        self.assertEqual(found, [f"{SPELLED_OPERATION}: no store fence, but reaches the "
                                 f"streaming stores of StreamingSteps"])

    def test_only_x86_64_programs_are_read(self):
        with self.assertRaises(ValueError):
            check.read_program(listing(operation(["ret"])), "file format pei-i386", b"")


RDATA = 0x140010000
RDATA_OFFSET = 0x400


def piece_symbols(index, file, text_start, text_size, rdata_piece, rdata_start, rdata_size,
                  rdata_object):
    """objdump -t lines of an input file: its record, its piece of .text and
    its piece of .rdata, which begins with one named object."""
    return [f"[{index:3}](sec -2)(fl 0x00)(ty    0)(scl 103) (nx 1) 0x0000000000000000 {file}",
            "File ",
            f"[{index + 2:3}](sec  1)(fl 0x00)(ty    0)(scl   3) (nx 1) {text_start:#018x} .text",
            f"AUX scnlen {text_size:#x} nreloc 0 nlnno 0",
            f"[{index + 4:3}](sec  2)(fl 0x00)(ty    0)(scl   3) (nx 1) {rdata_start:#018x} "
            f"{rdata_piece}",
            f"AUX scnlen {rdata_size:#x} nreloc 0 nlnno 0",
            f"[{index + 6:3}](sec  2)(fl 0x00)(ty    0)(scl   3) (nx 0) {rdata_start:#018x} "
            f"{rdata_object}"]


class ReferencesIntoData(unittest.TestCase):
    def test_a_reference_reaches_what_the_data_holds_from_its_address_on(self):
        # interleave.cpp's .rdata is a 16-byte array; merge.cpp's follows it:
        # a layout that holds streaming step code in its second word, then
        # literals. The operation loops up to the address that it takes and
        # calls through a pointer.
        def looping(taken):
            return (OPERATION, [f"lea {taken},%rbx", ".next:", "call *(%rax)", "add $0x4,%rax",
                                "cmp %rbx,%rax", "jne .next", "ret"])

        at = addresses([looping("Layout")] + list(HELPERS.items()))
        image = bytearray(RDATA_OFFSET + 0x30)
        image[RDATA_OFFSET + 0x18:RDATA_OFFSET + 0x20] = at["StreamingSteps"].to_bytes(8, "little")
        operation_piece = (0, FUNCTION_SPACING)
        other_piece = (FUNCTION_SPACING, FUNCTION_SPACING * len(HELPERS))
        own, shared = ".rdata", ".rdata$Layout"
        cases = [
            ("the end of the own array, where the layout starts", "interleave.cpp", "Layout",
             own, False),
            ("the end of the own array, where a shared (comdat) layout starts",
             "interleave.cpp", "Layout", shared, True),
            ("the layout, from its own file", "merge.cpp", "Layout", own, True),
            ("the layout's step code", "merge.cpp", "Layout+0x8", own, True),
            ("a literal after the layout", "merge.cpp", "Layout+0x10", own, False),
        ]
        for name, file_of_operation, taken, layout_piece, fails in cases:
            with self.subTest(name):
                interleave_code, merge_code = (
                    (operation_piece, other_piece) if file_of_operation == "interleave.cpp"
                    else (other_piece, operation_piece))
                table = "\n".join(
                    [X86_64_TABLE,
                     f"  0 .text         00001000  {BASE:016x}  {BASE:016x}  00000200  2**4",
                     f"  1 .rdata        00000030  {RDATA:016x}  {RDATA:016x}  "
                     f"{RDATA_OFFSET:08x}  2**4", "SYMBOL TABLE:"] +
                    piece_symbols(0, "interleave.cpp", *interleave_code, own, 0, 0x10,
                                  "kEntryOfSample") +
                    piece_symbols(10, "merge.cpp", *merge_code, layout_piece, 0x10, 0x20,
                                  "Layout"))
                functions = [looping(taken)] + list(HELPERS.items())
                data = {"kEntryOfSample": RDATA, "Layout": RDATA + 0x10}
                program = check.read_program(listing(functions, data), table, bytes(image))
                _, found = check.faults(program, "transform", CXXFILT)
                self.assertEqual(bool(found), fails, found)


class FenceSources(unittest.TestCase):
    def test_only_the_fence_object_declared_first_fences(self):
        opening = ("void MxTransform::Scale2Uyvy8(const MxPlaneDescr& src,\n"
                   "                               const MxPlaneDescr& dst) {")
        walk = "    ScaleLines(src, dst, ScaleFormat::Uyvy8, 2, nullptr);"
        declared = "    const Blocks::StreamedStoresFence fence;"
        cases = [
            ("declared first", False, [declared, walk]),
            ("declared after the walk", True, [walk, declared]),
            ("declared in an inner block", True,
             ["    if (dst.Width > 0) {", "    " + declared, "    " + walk, "    }"]),
            ("made as a temporary", True, [walk, "    Blocks::StreamedStoresFence{};"]),
            ("the intrinsic", True, [walk, "    _mm_sfence();"]),
            ("the compiler's built-in", True, [walk, "    __builtin_ia32_sfence();"]),
            ("the instruction written out", True,
             [walk, '    asm volatile("sfence" ::: "memory");']),
            ("a comment that names the instruction", False,
             [declared, "    // Its destructor issues the sfence.", walk]),
        ]
        for name, fails, body in cases:
            with self.subTest(name):
                found = sources.faults("scale_ops.cpp", "\n".join([opening, *body, "}"]))
                self.assertEqual(bool(found), fails, found)


if __name__ == "__main__":
    unittest.main()
