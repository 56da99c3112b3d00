#!/usr/bin/env python3
"""Checks that the committed generated files are what their generators make today.

The dictionaries, the care-level library, the sounds and the desktop entry with its metadata
are written by scripts in tools/ and committed. This runs those scripts on a copy of tools/ in a
temporary folder (they write beside their own folder, so the tree is never touched) and
compares every output with the committed file: a file edited by hand, a generator changed
without its output, an output missing or a stray file among the outputs each fail the check,
named one to a line.

    python3 tools/check-generated.py [ROOT] [GENERATOR ...]

ROOT is the tree to check (by default the one this script is in); naming generators (for
example make-dictionaries) checks only those. Exits 0 when everything matches, 1 otherwise.
"""
import filecmp
import pathlib
import shutil
import subprocess
import sys
import tempfile

# Each generator with the committed files it makes, as patterns relative to the root. The two
# sound scripts share a folder (and the "shower" sound, which make-game-sounds.py writes last),
# so they run in this order and are compared together.
GENERATORS = [
    ("make-dictionaries", ["localization/dictionaries/*.txt"]),
    ("make-care-library", ["assets/library/care-*.json", "assets/art/care/horse*_body.svg",
                           "assets/art/care/horse*_head.svg"]),
    ("make-sounds", ["assets/sounds/*.wav"]),
    ("make-game-sounds", ["assets/sounds/*.wav"]),
    ("make-desktop-files", ["desktop/*.desktop", "desktop/*.metainfo.xml.in"]),
]


def files(root, patterns):
    return {p.relative_to(root).as_posix() for pattern in patterns for p in root.glob(pattern)
            if p.is_file()}


def check(root, chosen):
    """The faults found, one text each; empty when the committed files are current."""
    unknown = set(chosen) - {name for name, _ in GENERATORS}
    if unknown:
        return [f"no such generator: {name}" for name in sorted(unknown)]
    run = [(name, patterns) for name, patterns in GENERATORS if not chosen or name in chosen]
    faults = []
    with tempfile.TemporaryDirectory(prefix="hs-generated-") as temp:
        fresh = pathlib.Path(temp)
        shutil.copytree(root / "tools", fresh / "tools")
        patterns = sorted({p for _, ps in run for p in ps})
        for pattern in patterns:
            (fresh / pattern).parent.mkdir(parents=True, exist_ok=True)
        for name, _ in run:
            result = subprocess.run([sys.executable, str(fresh / "tools" / f"{name}.py")],
                                    cwd=fresh, capture_output=True, text=True)
            if result.returncode != 0:
                faults.append(f"{name}.py failed:\n{result.stdout}{result.stderr}")
        if faults:
            return faults
        made, committed = files(fresh, patterns), files(root, patterns)
        for path in sorted(made | committed):
            if path not in committed:
                faults.append(f"missing (its generator makes it): {path}")
            elif path not in made:
                faults.append(f"not made by any generator: {path}")
            elif not filecmp.cmp(fresh / path, root / path, shallow=False):
                faults.append(f"differs from what its generator makes: {path}")
    return faults


def main(argv):
    root = pathlib.Path(argv[1]).resolve() if len(argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent
    faults = check(root, argv[2:])
    for fault in faults:
        print(fault)
    if faults:
        print("Run the generator in tools/ and commit its output, or change the generator "
              "rather than the file.")
        return 1
    print("generated files are current")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
