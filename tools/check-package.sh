#!/usr/bin/env bash
# Makes the Debian package (cpack -G DEB in a Release build of its own, with the program in
# /usr/games), checks it with lintian and the desktop's validators, unpacks it into a throwaway
# root and plays the unpacked game's screen tour there, headless, in a fresh home:
#   - every screen is drawn, byte for byte as the build's own program draws it, so the
#     installed game finds its assets from where it lies;
#   - the home holds nothing of the game afterwards outside the XDG data, cache and state homes;
#   - apt could install it: its dependencies resolve on this machine (a simulation).
# Skips, saying so, where the packaging tools are missing (tools/packages.txt lists them).
#
#   tools/check-package.sh [BUILD_DIR]      (default build/package; the .deb is left there)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/package}"
jobs="${HS_JOBS:-$(nproc)}"

for tool in cpack dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "check-package: $tool is missing; the package is not checked"
        exit 0
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-package: $*" >&2
    exit 1
}

echo "check-package: building"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DHS_DEBIAN_LAYOUT=ON \
    -DBUILD_TESTING=OFF -DHS_BENCHMARKS=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$build" -j "$jobs" --target horsestable make_icons debian_docs >"$work/build.log" ||
    { cat "$work/build.log"; fail "the build failed"; }
rm -f "$build"/horsestable_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$build"/horsestable_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no horsestable_*.deb"
deb="$(cd "$(dirname "${debs[0]}")" && pwd)/$(basename "${debs[0]}")"
echo "check-package: made $deb"
dpkg-deb -f "$deb" Depends

# Errors and warnings both fail; the overrides the package ships say why each is there.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian found faults"

root="$work/root"
dpkg-deb -x "$deb" "$root"
program="$root/usr/games/horsestable"
[ -x "$program" ] || fail "no program at /usr/games/horsestable"
desktop-file-validate "$root/usr/share/applications/com.quillmoor.horsestable.desktop" ||
    fail "the installed desktop entry does not validate"
appstreamcli validate-tree --no-net "$root" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "the installed metadata does not validate with its entry"; }

# A fresh home each: the tour is a first start, and shows what it leaves behind.
tour() {
    local program="$1" home="$2" shots="$3"
    mkdir -p "$home" "$shots"
    env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
        -u XDG_DOCUMENTS_DIR -u XDG_PICTURES_DIR HOME="$home" \
        "$program" --screenshots "$shots" >"$home.log" 2>&1 ||
        { cat "$home.log"; fail "$program --screenshots failed"; }
}
tour "$program" "$work/home" "$work/installed"
tour "$build/horsestable" "$work/build-home" "$work/built"
expected="$(cd docs/screenshots && ls game-*.png)"
drawn="$(cd "$work/installed" && ls)"
[ "$drawn" = "$expected" ] ||
    fail "the installed game drew other screens than docs/screenshots holds:
$(diff <(echo "$expected") <(echo "$drawn") || true)"
for shot in $drawn; do
    cmp -s "$work/installed/$shot" "$work/built/$shot" ||
        fail "the installed game draws $shot unlike the build's own program"
done
echo "check-package: the installed game drew $(echo "$drawn" | wc -l) screens"

left="$(cd "$work/home" && find . -type f -not -path './.local/share/*' -not -path './.cache/*' \
    -not -path './.local/state/*')"
[ -z "$left" ] || fail "the game left files outside the XDG homes:
$left"

if command -v apt-get >/dev/null; then
    apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log"; fail "apt could not install the package"; }
    echo "check-package: apt could install it ($(grep -c '^Inst ' "$work/apt.log") package(s))"
fi
echo "check-package: the package is good"
