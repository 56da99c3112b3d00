#!/usr/bin/env python3
"""Tests of tools/check-generated.py on a copy of the dictionaries: a dictionary file edited by
hand, one deleted and a stray one added must each fail the check and be named; the untouched
copy must pass, so that the failures come from the edits.

    python3 tests/tools/check-generated-test.py SOURCE_ROOT
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else
                      pathlib.Path(__file__).resolve().parents[2]).resolve()
DICTIONARIES = "localization/dictionaries"
EDITED = f"{DICTIONARIES}/LocalizationGAMETITLE_DE.txt"


def hand_edit(root):
    path = root / EDITED
    text = path.read_bytes().decode("utf-8")
    assert "IDS_TR_PLAY=" in text
    path.write_bytes(text.replace("IDS_TR_PLAY=", "IDS_TR_PLAY=Los ", 1).encode("utf-8"))


def delete(root):
    (root / EDITED).unlink()


def add_stray(root):
    shutil.copy(root / EDITED, root / DICTIONARIES / "LocalizationGAMETITLE_XX.txt")


class CheckGeneratedTest(unittest.TestCase):
    def run_check(self, change):
        with tempfile.TemporaryDirectory(prefix="hs-check-generated-") as temp:
            root = pathlib.Path(temp)
            shutil.copytree(SOURCE / "tools", root / "tools")
            shutil.copytree(SOURCE / DICTIONARIES, root / DICTIONARIES)
            if change:
                change(root)
            return subprocess.run(
                [sys.executable, str(SOURCE / "tools" / "check-generated.py"), str(root),
                 "make-dictionaries"], capture_output=True, text=True)

    def test_untouched_copy_passes(self):
        result = self.run_check(None)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_changes_by_hand_fail_and_are_named(self):
        cases = [
            (hand_edit, f"differs from what its generator makes: {EDITED}"),
            (delete, f"missing (its generator makes it): {EDITED}"),
            (add_stray, f"not made by any generator: {DICTIONARIES}/LocalizationGAMETITLE_XX.txt"),
        ]
        for change, report in cases:
            with self.subTest(change=change.__name__):
                result = self.run_check(change)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(report, result.stdout.splitlines())


if __name__ == "__main__":
    unittest.main()
