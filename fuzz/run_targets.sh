#!/bin/sh
# Fuzzes every target of a fuzz build (make fuzz): run_targets.sh BUILD_DIR
# SECONDS JOBS fuzzes JOBS targets at a time, each for SECONDS, from its
# corpus, its seeds and the inputs kept in tests/data/fuzz/<target>/. Each
# target's output goes to BUILD_DIR/logs/<target>.log, what it finds to
# BUILD_DIR/crashes/; the end of the log of a target that found something
# is printed, and the run fails.
set -eu
build=$1
seconds=$2
jobs=$3
mkdir -p "$build/crashes" "$build/logs"
targets=$("$build/bin/quel_fuzz_seeds" --list)
for target in $targets; do mkdir -p "$build/corpus/$target" "tests/data/fuzz/$target"; done
export build seconds
# shellcheck disable=SC2016
printf '%s\n' $targets | xargs -P "$jobs" -I '{}' sh -c '
  target={}
  if QUEL_FUZZ_TARGET=$target "$build/bin/quel_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$build/crashes/$target-" "$build/corpus/$target" "$build/seeds/$target" \
       "tests/data/fuzz/$target" >"$build/logs/$target.log" 2>&1; then
    echo "$target: nothing found ($(grep -c "" "$build/logs/$target.log") log lines)"
  else
    echo "$target: FOUND something, see $build/logs/$target.log"
    tail -n 40 "$build/logs/$target.log"
    exit 1
  fi'
