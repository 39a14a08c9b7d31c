#!/bin/sh
# run.sh PIMBO DATA_DIR CASE: saves made by one run survive a run that cannot write them.
#   second-copy  another process holds the saves' lock
#   read-only    the data folder is mounted read-only (needs a private mount namespace)
#   full-disk    the data folder is a full file system (likewise)
# Exits 77 (skipped) where the machine does not allow private mounts.
set -u
pimbo=$1 data=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
run() { "$pimbo" --headless --seed 1 --data-dir "$data" "$@"; }
rm -rf "$data" && mkdir -p "$data" || exit 1
case $case in
second-copy)
    run --fresh --script "$here/set_five_coins.scn" || exit 1
    flock "$data/prefs.db.lock" "$pimbo" --headless --seed 1 --data-dir "$data" --script "$here/cannot_save.scn" || exit 1
    ;;
read-only)
    run --fresh --script "$here/set_five_coins.scn" || exit 1
    unshare -m true 2>/dev/null || exit 77
    unshare -m sh -c "mount --bind -o ro '$data' '$data' && exec '$pimbo' --headless --seed 1 --data-dir '$data' --script '$here/cannot_save.scn'" || exit 1
    ;;
full-disk)
    unshare -m true 2>/dev/null || exit 77
    unshare -m sh -c "
        mount -t tmpfs -o size=512k tmpfs '$data' || exit 77
        '$pimbo' --headless --seed 1 --data-dir '$data' --script '$here/set_five_coins.scn' || exit 1
        dd if=/dev/zero of='$data/filler' bs=4k 2>/dev/null
        exec '$pimbo' --headless --seed 1 --data-dir '$data' --script '$here/cannot_save.scn'" || exit $?
    exit 0
    ;;
*) echo "unknown case $case"; exit 2 ;;
esac
run --script "$here/five_coins_kept.scn"
