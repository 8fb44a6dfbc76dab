"""scripts/ensure-deps against a package database made up here: a package
counts as installed only for the machine's own architecture (or for all), also
when the same package is installed for a foreign one beside it.

dpkg, dpkg-query and id are stand-ins on PATH; id says the caller is no root,
so that nothing is installed and the missing packages are only named.

Usage: ensure_deps_test.py ENSURE_DEPS_SCRIPT
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

# dpkg-query -W -f=FORMAT PACKAGE: the format filled in for each installed
# instance of the package, one after the other; status 1 for one it does not
# know. A shell script: it is called for every package of every case.
FAKE_DPKG_QUERY = r"""#!/bin/sh
for argument; do
  case $argument in -f=*) form=${argument#-f=} ;; esac
  package=$argument
done
known=1
while IFS='|' read -r name architecture status; do
  [ "$name" = "$package" ] || continue
  known=0
  # shellcheck disable=SC2059 # the format is dpkg-query's, with its \n
  printf "$(printf '%s' "$form" | sed "s/\${Architecture}/$architecture/; s/\${Status}/$status/")"
done <"$FAKE_PACKAGES"
exit $known
"""


class EnsureDeps(unittest.TestCase):

    def run_with(self, installed):
        """installed: {package: [(architecture, status), ...]} for every package
        of the build group; returns (exit status, standard error)."""
        folder = tempfile.mkdtemp(prefix="munvelak-ensure-deps-")
        tools = {"dpkg-query": FAKE_DPKG_QUERY,
                 "dpkg": "#!/bin/sh\necho amd64\n",
                 "id": "#!/bin/sh\necho 1000\n"}
        for name, text in tools.items():
            path = os.path.join(folder, name)
            with open(path, "w") as tool:
                tool.write(text)
            os.chmod(path, 0o755)
        table = os.path.join(folder, "packages")
        with open(table, "w") as packages:
            for package, instances in installed.items():
                for architecture, status in instances:
                    packages.write(f"{package}|{architecture}|{status}\n")
        environment = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"],
                           FAKE_PACKAGES=table)
        result = subprocess.run([SCRIPT, "build"], capture_output=True, text=True,
                                env=environment, timeout=60)
        return result.returncode, result.stderr

    def test_installed_for_this_machine_or_not(self):
        done = "install ok installed"
        others = {name: [("amd64", done)] for name in ("cmake", "g++", "make", "pkg-config")}
        cases = [
            ("for this machine alone", [("amd64", done)], 0),
            ("for this machine and a foreign one", [("amd64", done), ("arm64", done)], 0),
            ("for a foreign one first, then this machine", [("arm64", done), ("amd64", done)], 0),
            ("for all architectures", [("all", done)], 0),
            ("for a foreign one alone", [("arm64", done)], 1),
            ("removed, its configuration kept", [("amd64", "deinstall ok config-files")], 1),
            ("not known at all", None, 1),
        ]
        for name, instances, expected in cases:
            with self.subTest(name):
                installed = dict(others)
                if instances is not None:
                    installed["libncurses-dev"] = instances
                status, stderr = self.run_with(installed)
                self.assertEqual(status, expected, stderr)
                if expected:
                    self.assertIn("sudo apt-get install -y libncurses-dev\n", stderr)
                else:
                    self.assertEqual(stderr, "")


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main(verbosity=2)
