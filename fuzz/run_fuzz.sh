#!/bin/sh
# Runs one libFuzzer target for a bounded time: target corpus-dir seed-dir seconds.
set -e
target=$1 corpus=$2 seeds=$3 seconds=$4
mkdir -p "$corpus"
if [ -d "$seeds" ]; then
  exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" "$seeds"
fi
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 "$corpus"
