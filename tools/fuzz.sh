#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a given time and prints, per target, the
# executions and the coverage it reached.
#   tools/fuzz.sh SECONDS [BUILD_DIR] [PARALLEL]
# BUILD_DIR (default build/fuzz) is configured and built as the top of CMakeLists.txt says;
# every executable in BUILD_DIR/fuzz is a target. Corpora grow in BUILD_DIR/corpus/<target>,
# starting from fuzz/corpus/<target> when that exists. Fails when a target finds a fault; its
# input is kept in BUILD_DIR/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: tools/fuzz.sh SECONDS [BUILD_DIR] [PARALLEL]}"
build="${2:-build/fuzz}"
parallel="${3:-4}"
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"

targets=()
for t in "$build"/fuzz/*; do
    [[ -x "$t" && -f "$t" ]] && targets+=("$t")
done
if [[ ${#targets[@]} -eq 0 ]]; then
    echo "no fuzz targets in $build/fuzz" >&2
    exit 1
fi

run() {
    local target="$1" name corpus log
    name="$(basename "$target")"
    corpus="$build/corpus/$name"
    log="$build/logs/$name.log"
    mkdir -p "$corpus"
    [[ -d "fuzz/corpus/$name" ]] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    # Leaks are checked at exit; the font caches the libraries keep are suppressed in the
    # targets themselves.
    if "$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$name-" "$corpus" >"$log" 2>&1; then
        status=ok
    else
        status=FAILED
    fi
    local runs cov ft
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    cov="$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
    ft="$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)"
    printf '%-26s %-6s executions %-12s coverage %-6s features %s\n' "$name" "$status" \
        "${runs:-?}" "${cov:-?}" "${ft:-?}"
    [[ "$status" == ok ]]
}

failed=0
pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=($!)
    if [[ ${#pids[@]} -ge "$parallel" ]]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [[ $failed -ne 0 ]]; then
    echo "a fuzz target failed; see $build/logs and $build/crashes" >&2
    exit 1
fi
