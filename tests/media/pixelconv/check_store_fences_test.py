#!/usr/bin/env python3
"""The store-fence check on listings written for it, in the form objdump
gives: an operation whose walk streams through the step code that the
operation hands it, with the fence in different places."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_store_fences as check  # noqa: E402

OPERATION = ("_ZN5Znapi6Qlx1_011MxTransform14Merge2siUyvy16ERKSt6vectorINS0_12MxPlaneDescrE"
             "SaIS3_EERKS3_")
BASE = 0x140001000
FUNCTION_SPACING = 0x100
INSTRUCTION_BYTES = 4

# The walk calls its step code through the pointer it is given.
HELPERS = {
    "Merge2siLines": [".line:", "call *%rax", "sub $0x1,%ebx", "jne .line", "ret"],
    "StreamingSteps": ["movntdq %xmm0,(%rcx)", "ret"],
    "OrdinarySteps": ["movdqu %xmm0,(%rcx)", "ret"],
    "FencedCopy": ["movntdq %xmm0,(%rcx)", "sfence", "ret"],
    "UnfencedCopy": ["movntdq %xmm0,(%rcx)", "ret"],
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


def verdict(body, table="", image=b""):
    functions = [(OPERATION, body)] + list(HELPERS.items())
    _, found = check.faults(check.read_program(listing(functions), table, image), "transform")
    return found


class OrderOfTheFence(unittest.TestCase):
    def test_the_fence_must_follow_every_path_from_the_streaming_walk(self):
        cases = [
            ("fence after the walk", False,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "sfence", "ret"]),
            ("fence moved before the walk", True,
             ["lea StreamingSteps,%r8", "sfence", "call Merge2siLines", "ret"]),
            ("no fence", True,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "ret"]),
            ("walk as a tail jump after the fence", True,
             ["lea StreamingSteps,%r8", "sfence", "jmp Merge2siLines"]),
            ("fence on one branch only", True,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "test %eax,%eax", "je .out",
              "sfence", ".out:", "ret"]),
            ("fence on both branches", False,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "test %eax,%eax", "je .other",
              "sfence", "ret", ".other:", "sfence", "ret"]),
            ("fence placed below the return, reached by a jump", False,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "jmp .fence", ".done:", "ret",
              ".fence:", "sfence", "jmp .done"]),
            ("return placed below the fence, reached before it", True,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "test %eax,%eax", "jne .done",
              "sfence", ".done:", "ret"]),
            ("streaming store inlined after the fence", True,
             ["sfence", "movntdq %xmm0,(%rdx)", "ret"]),
            ("call through a pointer after the fence", True,
             ["lea StreamingSteps,%r8", "call Merge2siLines", "sfence", "call *%rdi", "ret"]),
            ("a helper that fences before it returns", False,
             ["call FencedCopy", "ret"]),
            ("a helper that returns unfenced", True,
             ["call UnfencedCopy", "ret"]),
            ("walk over step code with ordinary stores, no fence", False,
             ["lea OrdinarySteps,%r8", "call Merge2siLines", "ret"]),
        ]
        for name, fails, body in cases:
            with self.subTest(name):
                self.assertEqual(bool(verdict(body)), fails, verdict(body))

    def test_the_report_names_the_walk_that_the_fence_comes_before(self):
        found = verdict(["lea StreamingSteps,%r8", "sfence", "call Merge2siLines", "ret"])
        self.assertEqual(len(found), 1)
        self.assertTrue(found[0].startswith(OPERATION + ":"), found[0])
        self.assertIn("the call at +0x8 to Merge2siLines", found[0])


RDATA = 0x140010000
RDATA_OFFSET = 0x400


def piece_symbols(index, file, text_start, text_size, rdata_start, rdata_size, rdata_object):
    """objdump -t lines of an input file: its record, its piece of .text and
    its piece of .rdata, which begins with one named object."""
    return [f"[{index:3}](sec -2)(fl 0x00)(ty    0)(scl 103) (nx 1) 0x0000000000000000 {file}",
            "File ",
            f"[{index + 2:3}](sec  1)(fl 0x00)(ty    0)(scl   3) (nx 1) {text_start:#018x} .text",
            f"AUX scnlen {text_size:#x} nreloc 0 nlnno 0",
            f"[{index + 4:3}](sec  2)(fl 0x00)(ty    0)(scl   3) (nx 1) {rdata_start:#018x} .rdata",
            f"AUX scnlen {rdata_size:#x} nreloc 0 nlnno 0",
            f"[{index + 6:3}](sec  2)(fl 0x00)(ty    0)(scl   3) (nx 0) {rdata_start:#018x} "
            f"{rdata_object}"]


class ReferencesIntoData(unittest.TestCase):
    def test_a_reference_reaches_what_the_data_holds_from_its_address_on(self):
        # interleave.cpp's .rdata is a 16-byte array; merge.cpp's follows it:
        # a layout that holds streaming step code in its second word, then
        # literals. The operation loops up to the address that it takes and
        # calls through a pointer.
        def operation(taken):
            return (OPERATION, [f"lea {taken},%rbx", ".next:", "call *(%rax)", "add $0x4,%rax",
                                "cmp %rbx,%rax", "jne .next", "ret"])

        at = addresses([operation("Layout")] + list(HELPERS.items()))
        image = bytearray(RDATA_OFFSET + 0x30)
        image[RDATA_OFFSET + 0x18:RDATA_OFFSET + 0x20] = at["StreamingSteps"].to_bytes(8, "little")
        operation_piece = (0, FUNCTION_SPACING)
        other_piece = (FUNCTION_SPACING, FUNCTION_SPACING * len(HELPERS))
        cases = [
            ("the end of the own array, where the layout starts", "interleave.cpp", "Layout", False),
            ("the layout, from its own file", "merge.cpp", "Layout", True),
            ("the layout's step code", "merge.cpp", "Layout+0x8", True),
            ("a literal after the layout", "merge.cpp", "Layout+0x10", False),
        ]
        for name, file_of_operation, taken, fails in cases:
            with self.subTest(name):
                interleave_code, merge_code = (
                    (operation_piece, other_piece) if file_of_operation == "interleave.cpp"
                    else (other_piece, operation_piece))
                table = "\n".join(
                    ["file format pei-x86-64",
                     f"  0 .text         00001000  {BASE:016x}  {BASE:016x}  00000200  2**4",
                     f"  1 .rdata        00000030  {RDATA:016x}  {RDATA:016x}  "
                     f"{RDATA_OFFSET:08x}  2**4", "SYMBOL TABLE:"] +
                    piece_symbols(0, "interleave.cpp", *interleave_code, 0, 0x10,
                                  "kEntryOfSample") +
                    piece_symbols(10, "merge.cpp", *merge_code, 0x10, 0x20, "Layout"))
                functions = [operation(taken)] + list(HELPERS.items())
                data = {"kEntryOfSample": RDATA, "Layout": RDATA + 0x10}
                program = check.read_program(listing(functions, data), table, bytes(image))
                _, found = check.faults(program, "transform")
                self.assertEqual(bool(found), fails, found)


class JumpTables(unittest.TestCase):
    def test_a_switch_goes_only_to_the_cases_of_its_table(self):
        # Called after the operation's fence: a jump through the table is no
        # call through a pointer, but each case is a path of its own.
        switch = ["lea Cases,%rdx", "movslq (%rdx,%rcx,4),%rax", "add %rdx,%rax", "jmp *%rax",
                  ".first:", "mov $0x1,%eax", "ret", ".second:"]
        cases = [
            ("cases with ordinary stores", False, ["movdqu %xmm0,(%rcx)", "ret"]),
            ("a case that streams", True, ["movntdq %xmm0,(%rcx)", "ret"]),
        ]
        for name, fails, second_case in cases:
            with self.subTest(name):
                functions = [(OPERATION, ["lea StreamingSteps,%r8", "call Merge2siLines",
                                          "sfence", "call Switch", "ret"]),
                             ("Switch", switch + second_case)] + list(HELPERS.items())
                at = addresses(functions)
                image = bytearray(RDATA_OFFSET + 0x10)
                for k, case in enumerate(("Switch.first", "Switch.second")):
                    offset = at[case] - RDATA
                    image[RDATA_OFFSET + 4 * k:RDATA_OFFSET + 4 * k + 4] = \
                        offset.to_bytes(4, "little", signed=True)
                table = "\n".join(
                    ["file format pei-x86-64",
                     f"  1 .rdata        00000010  {RDATA:016x}  {RDATA:016x}  "
                     f"{RDATA_OFFSET:08x}  2**4"])
                program = check.read_program(listing(functions, {"Cases": RDATA}), table,
                                             bytes(image))
                _, found = check.faults(program, "transform")
                self.assertEqual(bool(found), fails, found)


if __name__ == "__main__":
    unittest.main()
