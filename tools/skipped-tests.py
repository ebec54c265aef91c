#!/usr/bin/env python3
"""Lists the tests that a CTest run skipped, each with the reason it gave.

    tools/skipped-tests.py RESULTS.xml

RESULTS.xml is what `ctest --output-junit` wrote. CTest itself shows a skipped test only as
"Skipped"; its reason is in the test's output: for a GoogleTest case, the message given to
GTEST_SKIP, and for a script, what it printed before it ended with its skip code. A
GoogleTest program that CTest runs as one test (the Windows build's, under Wine) passes
with cases skipped inside it: those are listed too, as PROGRAM: CASE.
"""
import sys
import xml.etree.ElementTree as ElementTree


def skipped_cases(lines):
    """The GoogleTest cases skipped in an output, each with its message.

    GoogleTest writes "FILE:LINE: Skipped", then the message, then "[  SKIPPED ] NAME (TIME)".
    """
    cases = []
    for i, line in enumerate(lines):
        if line.endswith(": Skipped"):
            message = []
            name = None
            for later in lines[i + 1:]:
                if later.startswith("[  SKIPPED ]"):
                    name = later[len("[  SKIPPED ]"):].strip().split(" (")[0]
                    break
                if later:
                    message.append(later)
            cases.append((name, " ".join(message) or "(no reason given)"))
    return cases


def reason(output):
    lines = [line.strip() for line in output.splitlines()]
    cases = skipped_cases(lines)
    if cases:
        return cases[0][1]
    return " ".join(line for line in lines if line) or "(no reason given)"


def main():
    if len(sys.argv) != 2:
        print("usage: tools/skipped-tests.py RESULTS.xml", file=sys.stderr)
        return 2
    skipped = []
    for case in ElementTree.parse(sys.argv[1]).getroot().iter("testcase"):
        output = case.findtext("system-out") or ""
        if case.find("skipped") is not None:
            skipped.append((case.get("name"), reason(output)))
        else:
            lines = [line.strip() for line in output.splitlines()]
            for name, why in skipped_cases(lines):
                skipped.append((f"{case.get('name')}: {name}", why))
    if skipped:
        print(f"{len(skipped)} tests skipped:")
        for name, why in skipped:
            print(f"  {name}: {why}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
