#!/usr/bin/env python3
"""Checks the layering of the source tree; run by ctest.

1. Only platform/ knows the system: no file outside it includes a header of SDL, cairo, pixman,
   Pango, GLib/GIO, libcurl, SQLite or ICU. The platform's own tests (tests/platform/), the benchmark
   that measures the renderer against plain SDL and the plain-SDL anchors in bench/anchors/ are
   the exceptions: they check the runtime against the system it wraps.
2. platform/ folders depend only on folders beneath them: a file in platform/<folder>/ includes
   only its own folder and folders lower in the picture of "Inside the runtime" in
   docs/ARCHITECTURE.md (folders on one line of the picture are beside each other and must not
   include each other), and CMakeLists.txt links each hs_platform_<folder> the same way. Every
   folder is in the picture and in CMakeLists.txt, and no source sits loose in platform/.
3. The product folders keep the order of the picture under "Layers" in docs/ARCHITECTURE.md,
   whose bottom line is platform/: a file of a product folder includes only its own folder and
   the folders beneath it, and CMakeLists.txt links its hs_<folder> (an hs_product_folder line)
   to each of them, hs_platform or one of its parts for platform/, and to nothing that is not
   beneath it. No file of platform/ includes a product folder. Every product folder is in the
   picture and in CMakeLists.txt.

Usage: check-layers.py [SOURCE_ROOT]    (default: the tree this script is in)
       check-layers.py --self-test      (the check finds each kind of fault in a made-up tree)
Prints one line per fault and exits 1 when there is any.
"""

import os
import re
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
SKIPPED_DIRS = {".git"}
SYSTEM_HEADER = re.compile(
    r"^(SDL2?/|SDL[_.]|cairo[-./]|pixman[-.]|pango/|glib[-./]|gio/|gobject/|curl/|sqlite3|unicode/)")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
ALLOWED_SYSTEM_INCLUDES = ("tests/platform/", "bench/RenderBench.cpp", "bench/anchors/")
PICTURE_HEADING = "### Inside the runtime"
PICTURE_LINE = re.compile(r"^((?:[a-z_]+/(?:\s+|$))+)")
CMAKE_FOLDER = re.compile(r"^\s*hs_platform_folder\((\w+)([^)]*)\)", re.MULTILINE)
PRODUCT_HEADING = "## Layers"
CMAKE_PRODUCT = re.compile(r"^\s*hs_product_folder\((\w+)([^)]*)\)", re.MULTILINE)


def source_files(root):
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        # Build trees (build/, build-*) and hidden folders sit at the top of the tree.
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not (
            rel_folder == "." and (d.startswith("build") or d.startswith("."))))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def read_text(root, rel, faults):
    try:
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        faults.append(f"{rel}: cannot read it ({e.strerror})")
        return None


def picture_levels(text, heading, faults):
    """The folders of the picture under the heading, bottom line first: {folder: level}."""
    if text is None:
        return {}
    start = re.search("^" + re.escape(heading) + "$", text, re.MULTILINE)
    block = re.search(r"```\n(.*?)```", text[start.end():], re.DOTALL) if start else None
    if not block:
        faults.append(f"docs/ARCHITECTURE.md: no picture of the folders under \"{heading}\"")
        return {}
    lines = []
    for line in block.group(1).splitlines():
        m = PICTURE_LINE.match(line)
        if m:
            lines.append(m.group(1).split())
    levels = {}
    for level, names in enumerate(reversed(lines)):
        for name in names:
            levels[name.rstrip("/")] = level
    return levels


def linked(deps):
    """The folders an hs_..._folder line links: hs_platform and its parts count as platform."""
    return {"platform" if d == "platform" or d.startswith("platform_") else d
            for d in re.findall(r"\bhs_(\w+)", deps)}


def check_product_cmake(cmake, levels, root, faults):
    """The product folders of the picture against their hs_product_folder lines; the links of each
    folder's library, {folder: folders linked}."""
    declared = {m.group(1): linked(m.group(2)) for m in CMAKE_PRODUCT.finditer(cmake or "")}
    for folder in sorted(levels):
        if folder == "platform":
            continue
        if not os.path.isdir(os.path.join(root, folder)):
            faults.append(f"docs/ARCHITECTURE.md: {folder}/ is in the picture of \"Layers\" "
                          "but no folder of the tree")
        if cmake is not None and folder not in declared:
            faults.append(f"CMakeLists.txt: {folder}/ has no hs_product_folder line")
    for folder, deps in declared.items():
        if folder not in levels:
            faults.append(f"{folder}/: not in the picture of \"Layers\" in docs/ARCHITECTURE.md")
            continue
        for dep in sorted(deps):
            if dep in levels and levels[dep] >= levels[folder]:
                faults.append(f"CMakeLists.txt: hs_{folder} links hs_{dep}, which is not beneath it")
    return declared


def check_product_include(rel, number, header, levels, links, faults):
    own = rel.split("/")[0]
    target = header.split("/")[0] if "/" in header else None
    if own not in levels or target not in levels or target == own:
        return
    if levels[target] >= levels[own]:
        where = "beside" if levels[target] == levels[own] else "above"
        faults.append(f"{rel}:{number}: {own}/ includes {header}, which is {where} it")
    elif own in links and target not in links[own]:
        lib = "hs_platform" if target == "platform" else f"hs_{target}"
        faults.append(f"{rel}:{number}: {own}/ includes {header}, but hs_{own} does not link {lib}")


def check(root):
    faults = []
    architecture = read_text(root, "docs/ARCHITECTURE.md", faults)
    levels = picture_levels(architecture, PICTURE_HEADING, faults)
    product_levels = picture_levels(architecture, PRODUCT_HEADING, faults)
    if product_levels and product_levels.get("platform") != 0:
        faults.append("docs/ARCHITECTURE.md: the picture of \"Layers\" does not end with platform/")

    platform_dir = os.path.join(root, "platform")
    folders = sorted(d for d in os.listdir(platform_dir)
                     if os.path.isdir(os.path.join(platform_dir, d))) if os.path.isdir(
                         platform_dir) else []
    if levels:
        for folder in folders:
            if folder not in levels:
                faults.append(f"platform/{folder}/: not in the picture of docs/ARCHITECTURE.md")

    cmake_path = os.path.join(root, "CMakeLists.txt")
    try:
        with open(cmake_path, encoding="utf-8") as f:
            cmake = f.read()
    except OSError:
        cmake = None
    product_links = check_product_cmake(cmake, product_levels, root, faults)
    if cmake is not None:
        declared = {m.group(1): m.group(2) for m in CMAKE_FOLDER.finditer(cmake)}
        for folder in folders:
            if folder not in declared:
                faults.append(f"CMakeLists.txt: platform/{folder}/ has no hs_platform_folder line")
        for folder, deps in declared.items():
            for dep in re.findall(r"\bhs_platform_(\w+)", deps):
                if folder in levels and dep in levels and levels[dep] >= levels[folder]:
                    faults.append(f"CMakeLists.txt: hs_platform_{folder} links hs_platform_{dep},"
                                  " which is not beneath it")

    for rel, path in source_files(root):
        parts = rel.split("/")
        in_platform = parts[0] == "platform"
        if in_platform and len(parts) == 2:
            faults.append(f"{rel}: in no folder of platform/")
        own = parts[1] if in_platform and len(parts) > 2 else None
        system_allowed = in_platform or rel.startswith(ALLOWED_SYSTEM_INCLUDES)
        for number, header in includes(path):
            if not system_allowed and SYSTEM_HEADER.match(header):
                faults.append(f"{rel}:{number}: includes <{header}>; only platform/ knows the system")
            check_product_include(rel, number, header, product_levels, product_links, faults)
            if own and header.startswith("platform/"):
                target = header.split("/")[1] if header.count("/") >= 2 else None
                if target is None or target == own or own not in levels or target not in levels:
                    continue
                if levels[target] >= levels[own]:
                    where = "beside" if levels[target] == levels[own] else "above"
                    faults.append(f"{rel}:{number}: platform/{own}/ includes {header}, "
                                  f"which is {where} it")
    return faults


def self_test():
    """Builds a small tree with one fault of each kind and checks that each is found."""
    product_picture = ("## Layers\n\n```\n"
                       "game/          the game\n"
                       "shop/  chat/   beside each other\n"
                       "words/         texts\n"
                       "platform/      the runtime\n"
                       "   a backend\n```\n\n")
    runtime_picture = ("### Inside the runtime\n\n```\n"
                       "app/         the application\n"
                       "audio/  web/\n"
                       "             services\n"
                       "core/        basics\n```\n")
    picture = "# Architecture\n\n" + product_picture + runtime_picture
    product_cmake = ("hs_product_folder(words hs_platform)\n"
                     "hs_product_folder(shop hs_platform_app hs_words)\n"
                     "hs_product_folder(chat hs_platform)\n"
                     "hs_product_folder(game hs_platform hs_shop hs_chat hs_words)\n")
    # The fixture's system includes are spelled out by this helper, so this file itself never
    # holds a line that includes a system library.
    def system(*headers):
        return "".join("#include <%s>\n" % h for h in headers)

    files = {
        "docs/ARCHITECTURE.md": picture,
        "CMakeLists.txt": ("hs_platform_folder(core)\nhs_platform_folder(audio hs_platform_core)\n"
                           "hs_platform_folder(web hs_platform_core)\n"
                           "hs_platform_folder(app hs_platform_audio hs_platform_web)\n"
                           + product_cmake),
        "platform/core/Log.cpp": '#include "platform/core/Log.h"\n#include <cstdio>\n',
        "platform/audio/Sound.cpp": '#include "platform/core/Log.h"\n' + system("SDL.h"),
        "platform/app/App.cpp": '#include "platform/audio/Sound.h"\n#include "platform/web/Web.h"\n',
        "words/Words.cpp": '#include "words/Words.h"\n#include "platform/core/Log.h"\n',
        "shop/Shop.cpp": '#include "words/Words.h"\n#include "platform/app/App.h"\n',
        "chat/Chat.cpp": '#include "platform/core/Log.h"\n',
        "game/Game.cpp": ('#include "platform/app/App.h"\n#include <string>\n'
                          '#include "shop/Shop.h"\n#include "chat/Chat.h"\n#include "words/Words.h"\n'),
        "tests/platform/audio/SoundTest.cpp": system("SDL.h"),
        "tests/game/GameTest.cpp": '#include "game/Game.h"\n#include "tests/support/Helper.h"\n',
        "build/gen/Made.cpp": system("cairo.h"),
    }
    faulty = {
        "game/Bad.cpp": system("cairo.h", "SDL2/SDL.h", "glib.h", "gio/gio.h", "curl/curl.h",
                               "sqlite3.h", "pango/pangocairo.h", "unicode/ucasemap.h"),
        "tests/support/Helper.cpp": system("cairo.h"),
        "platform/core/Up.cpp": '#include "platform/app/App.h"\n',
        "platform/web/Side.cpp": '#include "platform/audio/Sound.h"\n',
        "platform/Loose.cpp": "\n",
        "platform/extra/Extra.cpp": "\n",
        "platform/core/Product.cpp": '#include "words/Words.h"\n',
        "words/Up.cpp": '#include "game/Game.h"\n',
        "chat/Side.cpp": '#include "shop/Shop.h"\n',
        "chat/Unlinked.cpp": '#include "words/Words.h"\n',
    }
    expected = [
        "game/Bad.cpp:1:", "game/Bad.cpp:2:", "game/Bad.cpp:3:", "game/Bad.cpp:4:",
        "game/Bad.cpp:5:", "game/Bad.cpp:6:", "game/Bad.cpp:7:", "game/Bad.cpp:8:",
        "tests/support/Helper.cpp:1:",
        "platform/core/Up.cpp:1: platform/core/ includes platform/app/App.h, which is above it",
        "platform/web/Side.cpp:1: platform/web/ includes platform/audio/Sound.h, which is beside it",
        "platform/Loose.cpp: in no folder", "platform/extra/: not in the picture",
        "CMakeLists.txt: platform/extra/ has no hs_platform_folder line",
        "platform/core/Product.cpp:1: platform/ includes words/Words.h, which is above it",
        "words/Up.cpp:1: words/ includes game/Game.h, which is above it",
        "chat/Side.cpp:1: chat/ includes shop/Shop.h, which is beside it",
        "chat/Unlinked.cpp:1: chat/ includes words/Words.h, but hs_chat does not link hs_words",
    ]
    # Faults of the declarations alone, each made on its own in a copy of the sound tree.
    declarations = [
        ("CMakeLists.txt", "hs_platform_folder(web hs_platform_core)",
         "hs_platform_folder(web hs_platform_app)",
         "CMakeLists.txt: hs_platform_web links hs_platform_app, which is not beneath it"),
        ("CMakeLists.txt", "hs_product_folder(words hs_platform)",
         "hs_product_folder(words hs_platform hs_chat)",
         "CMakeLists.txt: hs_words links hs_chat, which is not beneath it"),
        ("CMakeLists.txt", "hs_product_folder(shop hs_platform_app hs_words)",
         "hs_product_folder(shop hs_platform_app hs_words hs_chat)",
         "CMakeLists.txt: hs_shop links hs_chat, which is not beneath it"),
        ("CMakeLists.txt", "hs_product_folder(shop hs_platform_app hs_words)", "hs_product_folder(shop hs_words)",
         "shop/Shop.cpp:2: shop/ includes platform/app/App.h, but hs_shop does not link hs_platform"),
        ("CMakeLists.txt", "hs_product_folder(chat hs_platform)\n", "",
         "CMakeLists.txt: chat/ has no hs_product_folder line"),
        ("CMakeLists.txt", "hs_product_folder(chat hs_platform)\n",
         "hs_product_folder(chat hs_platform)\nhs_product_folder(toys hs_platform)\n",
         "toys/: not in the picture of \"Layers\""),
        ("docs/ARCHITECTURE.md", "words/         texts\n", "words/  toys/  texts\n",
         "docs/ARCHITECTURE.md: toys/ is in the picture of \"Layers\" but no folder of the tree"),
        ("docs/ARCHITECTURE.md", "platform/      the runtime\n", "",
         "docs/ARCHITECTURE.md: the picture of \"Layers\" does not end with platform/"),
        ("docs/ARCHITECTURE.md", product_picture, "",
         "docs/ARCHITECTURE.md: no picture of the folders under \"## Layers\""),
    ]

    def write(root, tree):
        for rel, text in tree.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    ok = True
    with tempfile.TemporaryDirectory() as root:
        write(root, files)
        clean = check(root)
        if clean:
            ok = False
            print("self-test: a sound tree was faulted:", *clean, sep="\n  ")
        write(root, faulty)
        found = check(root)
        for want in expected:
            if not any(f.startswith(want) for f in found):
                ok = False
                print(f"self-test: not found: {want}")
        if len(found) != len(expected):
            ok = False
            print("self-test: faults found:", *found, sep="\n  ")
    for rel, old, new, want in declarations:
        assert old in files[rel], old
        with tempfile.TemporaryDirectory() as root:
            write(root, {**files, rel: files[rel].replace(old, new)})
            found = check(root)
            if not any(f.startswith(want) for f in found):
                ok = False
                print(f"self-test: not found: {want}", *found, sep="\n  ")
    print("self-test passed" if ok else "self-test FAILED")
    return 0 if ok else 1


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layering fault(s)")
        return 1
    print("layers sound")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
