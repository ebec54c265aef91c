#!/usr/bin/env python3
"""Makes the Windows package as `make package-windows` does and checks what it holds: the
programs, the licence and the readme in one folder, the texts in Windows' line ends, and
programs that import nothing but Windows' own DLLs, each with its version record.

    check_package.py CMAKE BUILD_FOLDER ZIP OBJDUMP PROGRAM...
"""
import os
import re
import subprocess
import sys
import zipfile

# What a static mingw-w64 program may import: the system's own libraries.
SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll"}


def main():
    cmake, build, zip_path, objdump, *programs = sys.argv[1:]
    subprocess.run([cmake, "--build", build, "--target", "package-windows"], check=True,
                   stdout=subprocess.DEVNULL)
    folder = re.sub(r"\.zip$", "", zip_path.rsplit("/", 1)[-1])
    failures = []
    with zipfile.ZipFile(zip_path) as package:
        names = sorted(n for n in package.namelist() if not n.endswith("/"))
        expected = sorted(f"{folder}/{n}" for n in ["LICENSE.txt", "README.txt"] + [p + ".exe" for p in programs])
        if names != expected:
            failures.append(f"the package holds {names}, not {expected}")
        for text in ("LICENSE.txt", "README.txt"):
            data = package.read(f"{folder}/{text}")
            if data.count(b"\n") != data.count(b"\r\n"):
                failures.append(f"{text} has line ends other than CR LF")
        unpacked = f"{build}/package-check"
        os.makedirs(unpacked, exist_ok=True)
        for program in programs:
            path = f"{unpacked}/{program}.exe"
            with open(path, "wb") as out:
                out.write(package.read(f"{folder}/{program}.exe"))
            headers = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
            imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers)}
            if not imports or not imports <= SYSTEM_DLLS:
                failures.append(f"{program}.exe imports {sorted(imports - SYSTEM_DLLS) or 'nothing'}")
            if "The .rsrc Resource Directory section" not in headers or "ID: 0x000010" not in headers:
                failures.append(f"{program}.exe has no version record")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
