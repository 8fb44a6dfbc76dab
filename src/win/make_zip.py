#!/usr/bin/python3
"""Packs the Windows program as a zip that is the same, byte for byte, for the
same sources: members in a fixed order, with fixed modes and the time from
SOURCE_DATE_EPOCH (else the last commit's, else 1980), text with Windows line
ends.

Usage: make_zip.py --out ZIP --folder NAME --version VERSION --exe munvelak.exe
                   --readme README.txt --license LICENSE --source-dir DIR
"""

import argparse
import os
import subprocess
import time
import zipfile

EARLIEST_ZIP_TIME = 315532800  # 1980-01-01, the first time a zip can hold


def source_date(source_dir):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return EARLIEST_ZIP_TIME


def windows_text(data):
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def main():
    parser = argparse.ArgumentParser()
    for option in ("--out", "--folder", "--version", "--exe", "--readme", "--license",
                   "--source-dir"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()

    stamp = time.gmtime(max(source_date(args.source_dir), EARLIEST_ZIP_TIME))[:6]
    with open(args.readme, "rb") as readme:
        readme_text = readme.read().replace(b"@VERSION@", args.version.encode())
    with open(args.license, "rb") as license_file:
        license_text = license_file.read()
    with open(args.exe, "rb") as exe:
        program = exe.read()
    members = sorted([("LICENSE.txt", windows_text(license_text)),
                      ("README.txt", windows_text(readme_text)),
                      ("munvelak.exe", program)])

    partial = args.out + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name, data in members:
            info = zipfile.ZipInfo(f"{args.folder}/{name}", date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # as made on Windows: no Unix modes to differ
            info.external_attr = 0
            archive.writestr(info, data, compresslevel=9)
    os.replace(partial, args.out)


if __name__ == "__main__":
    main()
