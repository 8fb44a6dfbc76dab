"""scripts/archive-folder on small folders: a zip and a gzipped tar whose
bytes depend on the files alone, not on the order they were made in, their
times, the umask or the folder; members sorted, dated SOURCE_DATE_EPOCH (else
the source's own time), modes 755 and 644, no owner, a gzip header with no
name and no time; and the modes come out as ordinary ones when unpacked.

Usage: archive_folder_test.py ARCHIVE_FOLDER_SCRIPT
"""

import calendar
import os
import stat
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

SCRIPT = None
EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC
# Relative path -> (content, executable); folders are made on the way.
FILES = {
    "index.html": (b"<html></html>\n", False),
    "b/zeta.txt": (b"z\n", False),
    "b/alpha.txt": (b"a\n", False),
    "a-b.txt": (b"dash\n", False),
    "tool": (b"#!/bin/sh\n", True),
    "c/d/e.bin": (bytes(range(256)) * 4, False),
    "m.js": (b"1;\n", False),
}
SORTED_MEMBERS = ["top", "top/a-b.txt", "top/b", "top/b/alpha.txt", "top/b/zeta.txt", "top/c",
                  "top/c/d", "top/c/d/e.bin", "top/index.html", "top/m.js", "top/tool"]
FOLDERS = {"top", "top/b", "top/c", "top/c/d"}
KINDS = (".zip", ".tar.gz")


def make_folder(folder, order, file_mode, program_mode, seconds):
    for relative in order:
        content, executable = FILES[relative]
        path = os.path.join(folder, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(content)
        os.chmod(path, program_mode if executable else file_mode)
        os.utime(path, (seconds, seconds))
    for parent, _, _ in os.walk(folder):
        os.chmod(parent, 0o700 if file_mode == 0o600 else 0o775)


def archive(folder, out, top="top", epoch=EPOCH):
    env = dict(os.environ)
    env.pop("SOURCE_DATE_EPOCH", None)
    if epoch is not None:
        env["SOURCE_DATE_EPOCH"] = str(epoch)
    return subprocess.run([SCRIPT, folder, out, top], env=env, capture_output=True, text=True)


def listing(path):
    """(name, mode, seconds since 1970, owner) of each member, in the archive's order."""
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            return [(info.filename.rstrip("/"), info.external_attr >> 16,
                     calendar.timegm(info.date_time + (0, 0, 0)),
                     info.create_system) for info in archive.infolist()]
    with tarfile.open(path) as archive:
        return [(info.name, info.mode | (stat.S_IFDIR if info.isdir() else stat.S_IFREG),
                 info.mtime, (info.uid, info.gid, info.uname, info.gname))
                for info in archive.getmembers()]


class ArchiveFolderTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.addCleanup(self.work.cleanup)

    def path(self, *parts):
        return os.path.join(self.work.name, *parts)

    def test_the_same_files_made_otherwise_give_the_same_bytes_in_sorted_order(self):
        names = list(FILES)
        make_folder(self.path("one"), names, 0o600, 0o700, 1000000000)
        make_folder(self.path("elsewhere", "two"), names[::-1], 0o664, 0o775, 1600000000)
        for kind in KINDS:
            with self.subTest(kind=kind):
                first, second = self.path("one" + kind), self.path("two" + kind)
                for folder, out in ((self.path("one"), first),
                                    (self.path("elsewhere", "two"), second)):
                    result = archive(folder, out)
                    self.assertEqual(result.returncode, 0, result.stderr)
                with open(first, "rb") as a, open(second, "rb") as b:
                    self.assertTrue(a.read() == b.read(), "the two archives differ")
                self.assertEqual([name for name, *_ in listing(first)], SORTED_MEMBERS)
                self.assertEqual(os.listdir(self.work.name).count(f"one{kind}.partial"), 0)

    def test_members_have_the_epoch_the_two_modes_and_no_owner(self):
        make_folder(self.path("site"), list(FILES), 0o600, 0o700, 1000000000)
        for kind, owner in ((".zip", 3), (".tar.gz", (0, 0, "", ""))):
            with self.subTest(kind=kind):
                out = self.path("site" + kind)
                self.assertEqual(archive(self.path("site"), out).returncode, 0)
                for name, mode, seconds, who in listing(out):
                    expected = (stat.S_IFDIR | 0o755 if name in FOLDERS else
                                stat.S_IFREG | (0o755 if name == "top/tool" else 0o644))
                    self.assertEqual((name, oct(mode), seconds, who),
                                     (name, oct(expected), EPOCH, owner))

    def test_gzip_header_has_no_name_and_no_time(self):
        make_folder(self.path("site"), list(FILES), 0o600, 0o700, 1000000000)
        self.assertEqual(archive(self.path("site"), self.path("site.tar.gz")).returncode, 0)
        with open(self.path("site.tar.gz"), "rb") as packed:
            header = packed.read(10)
        self.assertEqual(header[:3], b"\x1f\x8b\x08")
        self.assertEqual(header[3], 0, "no name, comment or extra field")
        self.assertEqual(header[4:8], b"\0\0\0\0", "no time")

    def test_unpacked_files_get_ordinary_modes(self):
        make_folder(self.path("site"), list(FILES), 0o600, 0o700, 1000000000)
        commands = {".zip": ["unzip", "-q"], ".tar.gz": ["tar", "--no-same-owner", "-xzf"]}
        for kind, command in commands.items():
            with self.subTest(kind=kind):
                out, into = self.path("site" + kind), self.path("unpacked" + kind)
                self.assertEqual(archive(self.path("site"), out).returncode, 0)
                os.mkdir(into)
                subprocess.run(["sh", "-c", 'umask 022 && cd "$1" && shift && exec "$@"', "-",
                                into] + command + [out], check=True)
                modes = {}
                for parent, folders, files in os.walk(os.path.join(into, "top")):
                    for name in folders + files:
                        path = os.path.join(parent, name)
                        modes[os.path.relpath(path, into)] = stat.S_IMODE(os.stat(path).st_mode)
                self.assertEqual(modes["top/tool"], 0o755)
                self.assertEqual(modes["top/c/d"], 0o755)
                self.assertEqual(modes["top/index.html"], 0o644)
                self.assertEqual(modes["top/c/d/e.bin"], 0o644)

    def test_without_the_variable_the_source_date_is_taken(self):
        make_folder(self.path("site"), ["m.js"], 0o644, 0o755, 1000000000)
        source_date = subprocess.run(
            [os.path.join(os.path.dirname(SCRIPT), "source-date-epoch")],
            env={k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"},
            capture_output=True, text=True, check=True).stdout.strip()
        for kind in KINDS:
            with self.subTest(kind=kind):
                out = self.path("site" + kind)
                self.assertEqual(archive(self.path("site"), out, epoch=None).returncode, 0)
                seconds = listing(out)[0][2]
                # A zip keeps even seconds only.
                self.assertLessEqual(abs(seconds - int(source_date)), 1 if kind == ".zip" else 0)

    def test_refused_a_link_another_kind_and_no_folder(self):
        make_folder(self.path("site"), ["m.js"], 0o644, 0o755, 1000000000)
        os.symlink("m.js", self.path("site", "link.js"))
        cases = ((self.path("site"), self.path("site.zip"), "symbolic link"),
                 (self.path("site"), self.path("site.tar.gz"), "symbolic link"),
                 (self.path("site"), self.path("site.tar.bz2"), "neither"),
                 (self.path("none"), self.path("none.zip"), "no folder"))
        for folder, out, message in cases:
            with self.subTest(out=out, message=message):
                result = archive(folder, out)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertFalse(os.path.exists(out) or os.path.exists(out + ".partial"))


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main(verbosity=2)
