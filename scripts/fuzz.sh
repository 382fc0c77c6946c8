#!/usr/bin/env bash
# The fuzz targets of the file readers: a native clang build with
# AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer (build/fuzz).
#
#   scripts/fuzz.sh build                 installs clang if missing, builds the targets
#   scripts/fuzz.sh run TARGET RUNS       a bounded run over the kept corpus alone, with a fixed
#                                         seed, so that it gives the same inputs each time; fails
#                                         on any finding, a drawing accepted but not saved again
#                                         too (./test does this)
#   scripts/fuzz.sh campaign [RUNS] [TARGET...]
#                                         the long campaign: each target (all by default) for
#                                         RUNS inputs (default 1000000; 0 runs until stopped),
#                                         KV_FUZZ_JOBS processes per target (default 1), going
#                                         on after a finding; logs in build/fuzz/campaign (a
#                                         drawing accepted but not saved again counts only with
#                                         KV_FUZZ_STRICT set)
#   scripts/fuzz.sh seeds                 adds the drawings, projects and lists that the Wine
#                                         tests saved to the seed corpora (after ./test)
#
# Targets: prj, modulelist, menu, dwg, dxf, dxfbin (binary .dxf). Seeds and findings are kept in
# fuzz/corpus/TARGET; what a run learns goes to build/fuzz/corpus/TARGET.
# A finding is written to build/fuzz/findings: once mended, add it to
# fuzz/corpus/TARGET as "found-..." (a .dwg resealed, as the target reads it)
# with a regression test; one that work in progress will mend is kept in
# fuzz/known/TARGET, outside the corpus that ./test runs.
set -euo pipefail
. "$(dirname "$0")/common.sh"

FUZZ_SRC=$KV_ROOT/fuzz
FUZZ_BUILD=$KV_BUILD/fuzz
TARGETS=(prj modulelist menu dwg dxf dxfbin)

fuzz_build() {
    kv_install_packages
    if [ ! -f "$FUZZ_BUILD/CMakeCache.txt" ]; then
        CC=clang CXX=clang++ cmake -S "$FUZZ_SRC" -B "$FUZZ_BUILD" >&2
    fi
    cmake --build "$FUZZ_BUILD" -j "$(nproc)" >&2
}

# The options of every run of the target: its dictionary, limits that make
# a hang or a runaway allocation a finding, and the scratch folder.
fuzz_options() {
    local t=$1
    OPTIONS=(-timeout=10 -rss_limit_mb=2560 -malloc_limit_mb=1024 -print_final_stats=1
             -artifact_prefix="$FUZZ_BUILD/findings/$t-")
    local dict=$FUZZ_SRC/dict/${t%bin}.dict
    [ -f "$dict" ] && OPTIONS+=(-dict="$dict")
    mkdir -p "$FUZZ_BUILD/findings" "$FUZZ_BUILD/corpus/$t"
}

# The targets' scratch files, in memory where there is room, gone when this
# script ends.
fuzz_scratch() {
    local base=/tmp
    [ -w /dev/shm ] && base=/dev/shm
    KV_FUZZ_SCRATCH=$(mktemp -d "$base/kvfuzz.XXXXXX")
    export KV_FUZZ_SCRATCH
    trap 'rm -rf "$KV_FUZZ_SCRATCH"' EXIT
}

fuzz_run() {
    local t=$1 runs=$2
    local bin=$FUZZ_BUILD/fuzz_$t
    [ -x "$bin" ] || { kv_log "no $bin: run scripts/fuzz.sh build (./test does)"; exit 1; }
    fuzz_options "$t"
    # What the run learns goes to a folder of its own, emptied first.
    local learnt=$FUZZ_BUILD/run/$t
    rm -rf "$learnt"
    mkdir -p "$learnt"
    KV_FUZZ_STRICT=1 "$bin" "${OPTIONS[@]}" -seed=1 -runs="$runs" -max_total_time=120 "$learnt" "$FUZZ_SRC/corpus/$t"
}

# One target's share of a campaign: runs until it has tried its inputs; a
# finding is kept in the findings folder and the run goes on after it.
campaign_worker() {
    local t=$1 runs=$2 log=$3
    local bin=$FUZZ_BUILD/campaign/bin/fuzz_$t done=0 n
    fuzz_options "$t"
    : >"$log"
    while [ "$runs" -lt 0 ] || [ "$done" -lt "$runs" ]; do
        "$bin" "${OPTIONS[@]}" -runs=$([ "$runs" -lt 0 ] && echo -1 || echo $((runs - done))) \
            "$FUZZ_BUILD/corpus/$t" "$FUZZ_SRC/corpus/$t" >>"$log" 2>&1 || true
        n=$(grep -a 'stat::number_of_executed_units' "$log" | tail -1 | grep -o '[0-9]*$' || true)
        done=$((done + ${n:-0}))
        echo "== $t: $done inputs so far" >>"$log"
        [ "${n:-0}" -gt 0 ] || break
    done
    echo "== $t: $done inputs in all" >>"$log"
}

fuzz_campaign() {
    local runs=${1:-1000000}
    shift || true
    [ "$runs" != 0 ] || runs=-1
    local targets=("$@")
    [ ${#targets[@]} -gt 0 ] || targets=("${TARGETS[@]}")
    local jobs=${KV_FUZZ_JOBS:-1}
    # Each process's share, rounded up so that together they run them all.
    local share=$(( runs < 0 ? -1 : (runs + jobs - 1) / jobs ))
    fuzz_build
    # The campaign runs copies, so that a build meanwhile does not touch them.
    mkdir -p "$FUZZ_BUILD/campaign/bin"
    local pids=()
    for t in "${targets[@]}"; do
        cp "$FUZZ_BUILD/fuzz_$t" "$FUZZ_BUILD/campaign/bin/"
        for j in $(seq "$jobs"); do
            kv_log "$t: $([ "$share" -lt 0 ] && echo endless || echo "$share") inputs, log in $FUZZ_BUILD/campaign/$t-$j.log"
            campaign_worker "$t" "$share" "$FUZZ_BUILD/campaign/$t-$j.log" &
            pids+=($!)
        done
    done
    wait "${pids[@]}"
    for t in "${targets[@]}"; do
        local total=0 n
        for j in $(seq "$jobs"); do
            n=$(grep -a "inputs in all" "$FUZZ_BUILD/campaign/$t-$j.log" | grep -o '[0-9]* inputs' | grep -o '[0-9]*' || true)
            total=$((total + ${n:-0}))
        done
        kv_log "$t: $total inputs; findings: $(ls "$FUZZ_BUILD/findings" | grep -c "^$t-" || true)"
    done
}

# One copy of each distinct file, named after its content.
fuzz_seeds() {
    local tests=$KV_BUILD/tests
    add_seed() {
        local t=$1 f=$2 ext=$3
        mkdir -p "$FUZZ_SRC/corpus/$t"
        cp "$f" "$FUZZ_SRC/corpus/$t/host-$(sha1sum <"$f" | cut -c1-12)$ext"
    }
    while IFS= read -r -d '' f; do
        case "${f,,}" in
            *.dwg) add_seed dwg "$f" .dwg ;;
            *.dxf) add_seed dxf "$f" .dxf ;;
            *.prj) add_seed prj "$f" .prj ;;
            */modulelist.dat) add_seed modulelist "$f" .dat ;;
            */menu.dat | */mf_*.dat) add_seed menu "$f" .dat ;;
        esac
    done < <(find "$tests" -type f -size -256k -print0)
}

case "${1:-}" in
    build) fuzz_build ;;
    run) fuzz_scratch; fuzz_run "$2" "$3" ;;
    campaign) shift; fuzz_scratch; fuzz_campaign "$@" ;;
    seeds) fuzz_seeds ;;
    *) sed -n '2,25p' "$0" >&2; exit 2 ;;
esac
