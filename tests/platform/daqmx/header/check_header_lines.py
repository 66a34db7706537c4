"""Reads NIDAQmx.h line by line, as the tools that bind the driver without a C compiler do, and
checks it against the library's exported functions.

Usage: check_header_lines.py NIDAQMX_H LIBRARY

Fails (exit 1), listing each fault, when an exported DAQmx function (the simulator's own DAQmxSim
controls aside, which have their own header) has no one-line declaration, when a one-line
declaration names a function the library does not export, when a declaration is spread over
several lines, or when a constant's value is not a plain number or text.
"""

import ast
import re
import subprocess
import sys

# The patterns of such tools: one function or one constant per line.
FUNCTION = re.compile(r"^\s*int32\s+__CFUNC\s+(\w+)\s*\((.*)\);")
CONSTANT = re.compile(r"#define\s+(\w+)\s+(.*)")
# A line that starts a function declaration, however it is laid out.
DECLARATION_START = re.compile(r"^\s*int32\s+(__CFUNC\s+)?DAQmx\w*\s*\(")


def header_faults(lines):
    functions, faults = {}, []
    for number, line in enumerate(lines, 1):
        match = FUNCTION.match(line)
        if match:
            name = match.group(1)
            if name in functions:
                faults.append(f"line {number}: {name} declared twice")
            functions[name] = match.group(2)
        elif DECLARATION_START.match(line):
            faults.append(f"line {number}: not a one-line declaration: {line.strip()}")
        constant = CONSTANT.match(line)
        if constant and constant.group(1).startswith("DAQmx"):
            try:
                value = ast.literal_eval(constant.group(2).strip())
            except (ValueError, SyntaxError):
                value = None
            if not isinstance(value, (int, float, str)):
                faults.append(f"line {number}: {constant.group(1)} has no plain value")
    return functions, faults


def exported_functions(library):
    symbols = subprocess.run(["nm", "-D", "--defined-only", library], check=True,
                             capture_output=True, text=True).stdout.split("\n")
    names = set()
    for symbol in symbols:
        fields = symbol.split()
        if len(fields) == 3 and fields[1] == "T" and fields[2].startswith("DAQmx"):
            names.add(fields[2])
    return {n for n in names if not n.startswith("DAQmxSim")}


def main(header, library):
    with open(header, encoding="utf-8") as f:
        functions, faults = header_faults(f.read().split("\n"))
    exported = exported_functions(library)
    faults += [f"{n}: exported, not declared" for n in sorted(exported - functions.keys())]
    faults += [f"{n}: declared, not exported" for n in sorted(functions.keys() - exported)]
    if not exported:
        faults.append(f"{library} exports no DAQmx function")
    for fault in faults:
        print(fault)
    print(f"{len(functions)} functions declared, {len(exported)} exported")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
