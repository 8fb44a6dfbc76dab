"""scripts/build-dist in a small checkout made up here, whose builds are
stand-ins of a few bytes each: it builds every artefact from nothing in
folders of its own, gathers them with SHA256SUMS and BUILT-WITH (the tools,
and the Debian packages that the builds' files come from), in the same order
in any locale; it empties a folder that it made before (an older version's
files too) or an empty one, and leaves any other folder, the checkout itself
or a file as it was, with an error; a build that fails, or an archive that
cannot be made, leaves the last release in place; and outside a git checkout
it stops before it builds anything.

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
ARTEFACTS = ["BUILT-WITH", "SHA256SUMS", f"munvelak-{VERSION}-linux-arm64.tar.gz",
             f"munvelak-{VERSION}-linux-x86_64.tar.gz", f"munvelak-{VERSION}-web.zip",
             f"munvelak-{VERSION}-windows-x86_64.zip", f"munvelak-{VERSION}.tar.gz",
             f"munvelak_{VERSION}_amd64.deb"]

# The builds that build-dist asks for, as stand-ins: each writes what CMake
# would record (the compiler, the version, the terminfo library, the font)
# and its artefact, and fails where FAIL_BUILD names its preset. Every build
# is noted in the log that BUILD_LOG names.
FAKE_BUILD = r"""#!/bin/sh
# build-quietly -B DIR PRESET WHAT [ARGS...], or build-package DIR
if [ "$(basename "$0")" = build-package ]; then dir=$1 preset=package; else dir=$2 preset=$3; fi
echo "$preset $dir" >>"$BUILD_LOG"
[ "$preset" = "${FAIL_BUILD:-}" ] && { echo "$preset failed" >&2; exit 1; }
[ -e "$dir/CMakeCache.txt" ] && { echo "$dir was not emptied" >&2; exit 1; }
mkdir -p "$dir/CMakeFiles/3.25.1"
tools=$(cd "$(dirname "$0")/../tools" && pwd)
echo "set(CMAKE_CXX_COMPILER \"$tools/$preset-c++\")" >"$dir/CMakeFiles/3.25.1/CMakeCXXCompiler.cmake"
printf 'CMAKE_PROJECT_VERSION:STATIC=%s\nTINFO_LIBDIR:INTERNAL=/lib/%s\nMUNVELAK_WEB_FONT:FILEPATH=/fonts/vga.ttf\n' \
  "$VERSION" "$preset" >"$dir/CMakeCache.txt"
case $preset in
  package) echo deb >"$dir/munvelak_${VERSION}_amd64.deb" ;;
  web) mkdir -p "$dir/site" "$dir/page-tools/node_modules/esbuild" && echo '<html></html>' >"$dir/site/index.html"
       echo '{"name": "esbuild", "version": "0.1.2"}' >"$dir/page-tools/node_modules/esbuild/package.json" ;;
  windows) echo zip >"$dir/munvelak-$VERSION-windows-x86_64.zip" ;;
  portable) echo tar >"$dir/munvelak-$VERSION-linux-x86_64.tar.gz" ;;
  portable-arm64) echo tar >"$dir/munvelak-$VERSION-linux-arm64.tar.gz" ;;
esac
"""

# A compiler that tells its version, and where its parts and libraries are.
FAKE_COMPILER = r"""#!/bin/sh
case $1 in
  --version) echo "$(basename "$0") 12.0 (made up)"; echo 'more words' ;;
  -print-prog-name=*) echo "/gcc/$(basename "$0")/${1#*=}" ;;
  -print-file-name=*) echo "/gcc/$(basename "$0")/${1#*=}" ;;
esac
"""

# dpkg-query -S FILE: a package named for the file's folder and name (none
# for a path under /nowhere); -W -f FORMAT PACKAGE...: each with version 1.0.
FAKE_DPKG_QUERY = r"""#!/bin/sh
case $1 in
  -S) case $2 in /nowhere/*) exit 1 ;; esac
      echo "pkg$(echo "$2" | tr '/+.' '-p-'): $2" ;;
  -W) shift 3; for p in "$@"; do echo "$p 1.0"; done ;;
esac
"""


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


def sorting_locale(folder):
    """A locale whose order is not C's (en_US sorts "-" and "_" alike), made
    with localedef into a folder of its own, which keeps it for the next run
    (localedef takes seconds); None where it cannot be made."""
    locale = os.path.join(folder, "en_US.UTF-8")
    if not os.path.isdir(locale):
        os.makedirs(folder, exist_ok=True)
        making = tempfile.mkdtemp(dir=folder)
        made = subprocess.run(["localedef", "-i", "en_US", "-f", "UTF-8", os.path.join(making, "en_US.UTF-8")],
                              capture_output=True)
        if made.returncode in (0, 1) and os.path.isdir(os.path.join(making, "en_US.UTF-8")):
            try:
                os.rename(os.path.join(making, "en_US.UTF-8"), locale)
            except OSError:
                pass  # another run put it there first
        shutil.rmtree(making, ignore_errors=True)
    return folder if os.path.isdir(locale) else None


class BuildDistTest(unittest.TestCase):
    def setUp(self):
        work = tempfile.TemporaryDirectory()
        self.addCleanup(work.cleanup)
        self.work = work.name
        self.root = os.path.join(self.work, "checkout")
        for script in ("build-dist", "archive-folder", "source-date-epoch"):
            os.makedirs(os.path.join(self.root, "scripts"), exist_ok=True)
            shutil.copy(os.path.join(SCRIPTS, script), os.path.join(self.root, "scripts"))
        for script in ("build-quietly", "build-package"):
            write(os.path.join(self.root, "scripts", script), FAKE_BUILD, 0o755)
        write(os.path.join(self.root, "scripts", "ensure-deps"), "#!/bin/sh\n", 0o755)
        write(os.path.join(self.root, "CMakePresets.json"),
              '{"buildPresets": [{"name": "web", "environment": {"NODE_PATH": "/made/up"}}]}\n')
        write(os.path.join(self.root, "CMakeLists.txt"), "project(munvelak)\n")
        for preset in ("package", "web", "windows", "portable", "portable-arm64"):
            write(os.path.join(self.root, "tools", f"{preset}-c++"), FAKE_COMPILER, 0o755)
        self.tools = os.path.join(self.work, "tools")
        write(os.path.join(self.tools, "dpkg-query"), FAKE_DPKG_QUERY, 0o755)
        self.build_log = os.path.join(self.work, "builds.log")
        git = ["git", "-C", self.root, "-c", "user.name=t", "-c", "user.email=t@t"]
        subprocess.run(git[:3] + ["init", "-q"], check=True)
        subprocess.run(git + ["add", "CMakePresets.json", "CMakeLists.txt", "scripts"], check=True)
        subprocess.run(git + ["commit", "-q", "-m", "made up"], check=True)

    def build_dist(self, out, **settings):
        env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS")}
        env.update(SOURCE_DATE_EPOCH="1700000000", VERSION=VERSION, BUILD_LOG=self.build_log)
        env["PATH"] = self.tools + os.pathsep + env["PATH"]
        env.update(settings)
        return subprocess.run(["scripts/build-dist", out], cwd=self.root, env=env,
                              capture_output=True, text=True)

    def builds(self):
        if not os.path.exists(self.build_log):
            return []
        with open(self.build_log) as log:
            return log.read().split()[::2]

    def expect_built(self, out, **settings):
        result = self.build_dist(out, **settings)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(os.path.join(self.root, out))), ARTEFACTS)
        subprocess.run(["sha256sum", "--quiet", "-c", "SHA256SUMS"], cwd=os.path.join(self.root, out),
                       check=True)
        return result

    def test_a_new_path_gets_the_artefacts_and_the_tools_that_made_them(self):
        self.expect_built("dist")
        self.assertEqual(self.builds(), ["package", "web", "windows", "portable", "portable-arm64"])
        with open(os.path.join(self.root, "dist", "SHA256SUMS")) as sums:
            self.assertEqual([line.split()[1] for line in sums],
                             [name for name in ARTEFACTS if name != "SHA256SUMS"])
        with open(os.path.join(self.root, "dist", "BUILT-WITH")) as built_with:
            lines = built_with.read().splitlines()
        self.assertIn("compiler: package-c++ 12.0 (made up)", lines)
        self.assertIn("emscripten: web-c++ 12.0 (made up)", lines)
        self.assertIn("esbuild: 0.1.2", lines)
        self.assertIn("mingw-w64: windows-c++ 12.0 (made up)", lines)
        for tool in ("CMake", "dpkg", "Python", "git", "gzip"):
            self.assertTrue([line for line in lines if line.startswith(tool + ": ")], tool)
        self.assertNotIn("more words", lines, "one line a tool")
        # What went into the programs: each build's C and C++ libraries and
        # terminfo library, mingw-w64's runtime, the page's font and tools.
        for package in ("pkg-gcc-package-cpp-libc-so", "pkg-gcc-package-cpp-libstdcpp-so",
                        "pkg-gcc-portable-cpp-libc-a", "pkg-gcc-portable-arm64-cpp-libstdcpp-a",
                        "pkg-lib-portable-arm64-libtinfo-a", "pkg-lib-portable-libtinfo-a",
                        "pkg-gcc-windows-cpp-libmsvcrt-a", "pkg-gcc-windows-cpp-libwinpthread-a",
                        "pkg-fonts-vga-ttf", "python3-fonttools", "python3-brotli"):
            self.assertIn(f"  {package} 1.0", lines)
        packages = lines[lines.index("and the Debian packages whose files went into them:") + 1:]
        self.assertEqual(packages, sorted(set(packages)), "each package once, in order")

    def test_every_build_starts_from_nothing(self):
        self.expect_built("dist")
        # A build left from before (an older library in it, say) is not reused.
        write(os.path.join(self.root, "build-dist", "portable", "left-over.o"), "old\n")
        self.expect_built("dist")
        self.assertFalse(os.path.exists(os.path.join(self.root, "build-dist", "portable", "left-over.o")))

    def test_the_sums_are_in_the_same_order_in_any_locale(self):
        # The build tree keeps the locale from run to run (LOCALE_CACHE).
        locales = sorting_locale(os.environ.get("LOCALE_CACHE") or os.path.join(self.work, "locales"))
        if locales is None:
            self.skipTest("localedef could not make en_US.UTF-8 here")
        self.expect_built("dist")
        with open(os.path.join(self.root, "dist", "SHA256SUMS")) as sums:
            in_c = sums.read()
        self.expect_built("dist", LOCPATH=locales, LC_ALL="en_US.UTF-8")
        with open(os.path.join(self.root, "dist", "SHA256SUMS")) as sums:
            self.assertEqual(sums.read(), in_c)

    def test_outside_a_checkout_it_stops_before_building(self):
        shutil.rmtree(os.path.join(self.root, ".git"))
        result = self.build_dist("dist")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("no git checkout: a release is made from a git checkout", result.stderr)
        self.assertEqual(self.builds(), [])
        self.assertFalse(os.path.exists(os.path.join(self.root, "dist")))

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
        for preset in ("package", "web", "windows", "portable-arm64"):
            with self.subTest(failing=preset):
                result = self.build_dist("dist", FAIL_BUILD=preset)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("build-dist: ", result.stderr)
                self.assertEqual(snapshot(os.path.join(self.root, "dist")), before)
        # A page that cannot be archived (a zip holds no symbolic link) fails
        # once everything is built, while the artefacts are gathered.
        with self.subTest(failing="the web page's archive"):
            site = os.path.join(self.root, "scripts", "build-quietly")
            with open(site, "a") as build:
                build.write('if [ "$preset" = web ]; then ln -s index.html "$dir/site/link.html"; fi\n')
            result = self.build_dist("dist")
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("symbolic link", result.stderr)
            self.assertEqual(snapshot(os.path.join(self.root, "dist")), before)

    def test_anything_else_is_left_as_it_was(self):
        def stray_file(folder):
            self.expect_built(folder)
            write(os.path.join(self.root, folder, "notes.txt"), "mine\n")

        def lookalike_file(folder):
            self.expect_built(folder)
            write(os.path.join(self.root, folder, "munvelak-notes.txt"), "mine\n")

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
        cases = {"a stray file": stray_file, "a file named like an artefact": lookalike_file,
                 "a stray folder": stray_folder,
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
    SCRIPTS = sys.argv.pop(1)
    unittest.main(verbosity=2)
