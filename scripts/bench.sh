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
    wine "$KV_BUILD/bench/\$name.exe"
done
wineserver -k || true
SCRIPT
chmod +x "$KV_BUILD/bench-under-wine.sh"
xvfb-run "${KV_XVFB_ARGS[@]}" "$KV_BUILD/bench-under-wine.sh"
