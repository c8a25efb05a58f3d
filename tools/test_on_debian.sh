#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs README's test command as a newcomer would on a fresh machine of another Debian release:
# in a minimal chroot of that release, made from the archive this machine's apt uses, on a clean
# clone of this checkout's HEAD. Then it builds the whole tree once more with that release's
# clang, warnings as errors and both sanitizers on, and runs its tests, so that a fault only
# clang sees cannot pass.
#   tools/test_on_debian.sh [--fresh] RELEASE        RELEASE: 12, 13, unstable or a code name
# Needs root (mmdebstrap, chroot, mounts). The minimal system is made once and kept, with the
# packages apt downloads, under $HOOPWEND_DEBIAN_CACHE (default /var/cache/hoopwend-debian);
# --fresh makes it anew. Each run works in a copy of it, removed afterwards, so that every run
# installs what it needs as on a new machine.
# The run has mount, PID, IPC and UTS namespaces of its own: its mounts and every process
# started inside end with it, however it ends. Its window servers live in the chroot's own
# /tmp and runtime folders and pick a free display themselves, apart from any on the machine.
set -euo pipefail

# Inside the namespaces (the script runs itself there): mounts what a system needs and runs the
# commands in the chroot, as root with a login's plain environment.
if [[ ${1:-} == --inside ]]; then
    root=$2
    mount -t proc proc "$root/proc"
    mount -t sysfs -o ro sysfs "$root/sys"
    mount -t tmpfs -o mode=755 dev "$root/dev"
    for device in null zero full random urandom tty; do
        touch "$root/dev/$device"
        mount --bind "/dev/$device" "$root/dev/$device"
    done
    mkdir "$root/dev/pts" "$root/dev/shm"
    mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
    ln -s pts/ptmx "$root/dev/ptmx"
    ln -s /proc/self/fd "$root/dev/fd"
    for stream in 0:stdin 1:stdout 2:stderr; do ln -s "/proc/self/fd/${stream%%:*}" "$root/dev/${stream#*:}"; done
    mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmp "$root/tmp"
    mount -t tmpfs -o mode=755 run "$root/run"
    mount --bind "$3" "$root/var/cache/apt/archives"
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" /bin/bash -euo pipefail -c "$4"
fi

fresh=
if [[ ${1:-} == --fresh ]]; then
    fresh=1
    shift
fi
case ${1:-} in
    12 | bookworm) release=bookworm ;;
    13 | trixie) release=trixie ;;
    unstable | sid) release=sid ;;
    *) echo "usage: $0 [--fresh] 12|13|unstable" >&2; exit 2 ;;
esac
if [[ $(id -u) -ne 0 ]]; then
    echo "$0: needs root, for mmdebstrap, chroot and mounts" >&2
    exit 1
fi
# What it needs of this machine, installed as build.sh installs packages.
if ! command -v mmdebstrap >/dev/null; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y mmdebstrap
fi
repository=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)

cache=${HOOPWEND_DEBIAN_CACHE:-/var/cache/hoopwend-debian}
base=$cache/$release
packages=$cache/$release-packages
mkdir -p "$cache" "$packages/partial"
if [[ -n $fresh ]]; then rm -rf --one-file-system "$base"; fi
if [[ ! -e $base/.complete ]]; then
    # The Debian archive this machine's apt reads from, for the release asked for.
    debian_archive() {
        apt-get indextargets --format '$(REPO_URI)' 'Label: Debian' 'Created-By: Packages' |
            sort -u | head -n 1
    }
    mirror=$(debian_archive)
    if [[ -z $mirror ]]; then apt-get update && mirror=$(debian_archive); fi
    [[ -n $mirror ]] || { echo "$0: apt reads from no Debian archive here" >&2; exit 1; }
    rm -rf --one-file-system "$base"
    # The archive may be a frozen copy, whose Release files have passed their Valid-Until date
    # (unstable's are valid for a week); their signatures are still checked.
    mmdebstrap --variant=minbase --aptopt='Acquire::Check-Valid-Until "false"' \
        "$release" "$base" "deb $mirror $release main"
    touch "$base/.complete"
fi

work=$(mktemp -d "$cache/run-$release.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
root=$work/root
echo "test_on_debian: copying the minimal $release system to $root"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf"
git clone --quiet --no-local "$repository" "$root/root/hoopwend"

# README's test command, then the same tree with the release's clang, warnings as errors and
# both sanitizers on.
commands='
cd /root/hoopwend
echo "test_on_debian: Debian $(cat /etc/debian_version), README'"'"'s test command"
time ./build.sh test
echo "test_on_debian: the tree with clang, warnings as errors, sanitizers on"
DEBIAN_FRONTEND=noninteractive apt-get install -y clang >/dev/null
clang++ --version | head -n 1
cmake --preset clang
time cmake --build --preset clang
time ctest --preset clang -j "$((2 * $(nproc)))"
'
status=0
unshare --mount --pid --ipc --uts --fork --kill-child --propagation private \
    "$(realpath "$0")" --inside "$root" "$packages" "$commands" || status=$?
echo "test_on_debian: Debian $release: exit status $status"
exit "$status"
