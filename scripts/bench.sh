#!/usr/bin/env bash
# Builds and runs the benchmarks (all, or those named: scripts/bench.sh
# dbscope_bench) under Wine and Xvfb; each prints its ratios.
set -euo pipefail
. "$(dirname "$0")/common.sh"

kv_install_packages
kv_build
kv_wine_prefix

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
    for exe in "$KV_BUILD"/bench/*.exe; do names+=("$(basename "$exe" .exe)"); done
fi
# Z:\ is Wine's root drive.
dist_win="Z:$(printf '%s' "$KV_BUILD/dist" | tr / '\\')"
cat > "$KV_BUILD/bench-under-wine.sh" <<SCRIPT
#!/usr/bin/env bash
export WINEPATH='$dist_win'
for name in ${names[*]}; do
    echo "== \$name"
    # A benchmark that measures an outside library as its baseline has a
    # driver of its own, run by Debian's python3, which starts the exe.
    if [ -f "$KV_ROOT/bench/\$name.py" ]; then
        /usr/bin/python3 "$KV_ROOT/bench/\$name.py" "$KV_BUILD"
    else
        wine "$KV_BUILD/bench/\$name.exe"
    fi
done
wineserver -k || true
SCRIPT
chmod +x "$KV_BUILD/bench-under-wine.sh"
xvfb-run "${KV_XVFB_ARGS[@]}" "$KV_BUILD/bench-under-wine.sh"
