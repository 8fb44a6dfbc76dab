"""scripts/build-dist in a small checkout made up here, whose builds are a few
bytes each: it gathers the artefacts with SHA256SUMS and BUILT-WITH, empties
a folder that it made before (an older version's files too) or an empty one,
and leaves any other folder, the checkout itself or a file as it was, with an
error; a build that fails, or an archive that cannot be made, leaves the last
release in place.

Usage: build_dist_test.py SCRIPTS_DIR
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = None
VERSION = "9.9.9"
ARTEFACTS = ["BUILT-WITH", "SHA256SUMS", f"munvelak-{VERSION}-web.zip", f"munvelak-{VERSION}.tar.gz",
             f"munvelak_{VERSION}_amd64.deb"]


def write(path, text, mode=0o644):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, mode)


def snapshot(folder):
    """Every path under the folder with the hash of what a file holds."""
    found = {}
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.join(parent, name)
            if os.path.isfile(path):
                with open(path, "rb") as source:
                    found[os.path.relpath(path, folder)] = hashlib.sha256(source.read()).hexdigest()
            else:
                found[os.path.relpath(path, folder)] = "folder"
    return found


class BuildDistTest(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.work = work.name
        self.root = os.path.join(self.work, "checkout")
        for script in ("build-dist", "archive-folder", "source-date-epoch"):
            os.makedirs(os.path.join(self.root, "scripts"), exist_ok=True)
            shutil.copy(os.path.join(SCRIPTS, script), os.path.join(self.root, "scripts"))
        write(os.path.join(self.root, "Makefile"), "dist:\n\ttrue\n")
        write(os.path.join(self.root, "CMakeLists.txt"), "project(munvelak)\n")
        for build, compiler in (("build-package", "c++ 12.0 (made up)"),
                                ("build-web", "em++ 3.0 (made up)")):
            fake = os.path.join(self.root, build, "compiler")
            write(fake, f"#!/bin/sh\necho '{compiler}'\necho 'more words'\n", 0o755)
            write(os.path.join(self.root, build, "CMakeCache.txt"),
                  f"CMAKE_PROJECT_VERSION:STATIC={VERSION}\n")
            write(os.path.join(self.root, build, "CMakeFiles", "3.25.1", "CMakeCXXCompiler.cmake"),
                  f'set(CMAKE_CXX_COMPILER "{fake}")\nset(CMAKE_CXX_COMPILER_ARG1 "")\n')
        # The web page's font and font tools, which this machine need not have.
        self.tools = os.path.join(self.work, "tools")
        write(os.path.join(self.tools, "dpkg-query"), "#!/bin/sh\necho 'fonts-pc 1.0 (made up), '\n",
              0o755)
        write(os.path.join(self.root, "build-package", f"munvelak_{VERSION}_amd64.deb"), "deb\n")
        write(os.path.join(self.root, "build-web", "site", "index.html"), "<html></html>\n")
        git = ["git", "-C", self.root, "-c", "user.name=t", "-c", "user.email=t@t"]
        subprocess.run(git[:3] + ["init", "-q"], check=True)
        subprocess.run(git + ["add", "Makefile", "CMakeLists.txt", "scripts"], check=True)
        subprocess.run(git + ["commit", "-q", "-m", "made up"], check=True)

    def build_dist(self, out):
        env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS")}
        env["SOURCE_DATE_EPOCH"] = "1700000000"
        env["PATH"] = self.tools + os.pathsep + env["PATH"]
        return subprocess.run(["scripts/build-dist", out], cwd=self.root, env=env,
                              capture_output=True, text=True)

    def expect_built(self, out):
        result = self.build_dist(out)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(os.path.join(self.root, out))), ARTEFACTS)
        subprocess.run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=os.path.join(self.root, out),
                       check=True)
        return result

    def test_a_new_path_gets_the_artefacts_and_the_tools_that_made_them(self):
        self.expect_built("dist")
        with open(os.path.join(self.root, "dist", "SHA256SUMS")) as sums:
            self.assertEqual(sorted(line.split()[1] for line in sums),
                             [name for name in ARTEFACTS if name != "SHA256SUMS"])
        with open(os.path.join(self.root, "dist", "BUILT-WITH")) as built_with:
            lines = built_with.read().splitlines()
        self.assertIn("compiler: c++ 12.0 (made up)", lines)
        self.assertIn("emscripten: em++ 3.0 (made up)", lines)
        self.assertIn("the web page's font and font tools: fonts-pc 1.0 (made up)", lines)
        for tool in ("CMake", "dpkg", "Python", "git", "gzip"):
            self.assertTrue([line for line in lines if line.startswith(tool + ": ")], tool)
        self.assertNotIn("more words", lines, "one line a tool")

    def test_its_own_folder_or_an_empty_one_is_emptied(self):
        self.expect_built("dist")
        for stale in ("munvelak-9.9.8-web.zip", "munvelak_9.9.8_amd64.deb"):
            write(os.path.join(self.root, "dist", stale), "older\n")
        os.mkdir(os.path.join(self.work, "empty"))
        for out in ("dist", os.path.join(self.work, "empty")):
            with self.subTest(out=out):
                self.expect_built(out)

    def test_a_failed_build_leaves_the_last_release_in_place(self):
        self.expect_built("dist")
        before = snapshot(os.path.join(self.root, "dist"))
        for missing in ("build-web/CMakeFiles", "build-web/site/index.html"):
            with self.subTest(missing=missing):
                shutil.move(os.path.join(self.root, missing), os.path.join(self.work, "aside"))
                result = self.build_dist("dist")
                shutil.move(os.path.join(self.work, "aside"), os.path.join(self.root, missing))
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("build-dist: ", result.stderr)
                self.assertEqual(snapshot(os.path.join(self.root, "dist")), before)
        # A page that cannot be archived (a zip holds no symbolic link) fails
        # once everything is built, while the artefacts are gathered.
        with self.subTest(failing="the web page's archive"):
            link = os.path.join(self.root, "build-web", "site", "link.html")
            os.symlink("index.html", link)
            result = self.build_dist("dist")
            os.remove(link)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("symbolic link", result.stderr)
            self.assertEqual(snapshot(os.path.join(self.root, "dist")), before)

    def test_anything_else_is_left_as_it_was(self):
        def stray_file(folder):
            self.expect_built(folder)
            write(os.path.join(self.root, folder, "notes.txt"), "mine\n")

        def stray_folder(folder):
            self.expect_built(folder)
            os.mkdir(os.path.join(self.root, folder, "munvelak-1.0.zip"))

        def hidden_file(folder):
            self.expect_built(folder)
            write(os.path.join(self.root, folder, ".keep"), "")

        def no_sums(folder):
            write(os.path.join(self.root, folder, f"munvelak_{VERSION}_amd64.deb"), "mine\n")

        def a_file(folder):
            write(os.path.join(self.root, folder), "mine\n")

        # The checkout last: a fault there would take the others' scripts with it.
        cases = {"a stray file": stray_file, "a stray folder": stray_folder,
                 "a hidden file": hidden_file, "no SHA256SUMS": no_sums, "a file": a_file,
                 "the checkout": "."}
        for case, make in cases.items():
            with self.subTest(case=case):
                out = make if isinstance(make, str) else case.replace(" ", "-")
                if not isinstance(make, str):
                    make(out)
                before = snapshot(self.work)
                result = self.build_dist(out)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("build-dist: ", result.stderr)
                self.assertIn("left as it is" if case != "a file" else "not a folder", result.stderr)
                self.assertEqual(snapshot(self.work), before)


if __name__ == "__main__":
    SCRIPTS = sys.argv[1]
    unittest.main(argv=sys.argv[:1], verbosity=2)
