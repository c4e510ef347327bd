#!/usr/bin/env bash
# Makes the Windows setup program from a built Corvalina.exe (NSIS, on any system).
#
#   packaging/windows/make-installer.sh <Corvalina.exe> <major.minor> <setup.exe>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
usage="usage: make-installer.sh <Corvalina.exe> <major.minor> <setup.exe>"
exe=$(realpath "${1:?$usage}")
version=${2:?$usage}
out=$(realpath -m "${3:?$usage}")
[[ $version =~ ^[0-9]+\.[0-9]+$ ]] || { echo "make-installer.sh: version '$version' is not <major>.<minor>" >&2; exit 2; }
[ -f "$exe" ] || { echo "make-installer.sh: no program at $exe" >&2; exit 2; }
mkdir -p "$(dirname "$out")"
exec makensis -V2 -NOCD -DEXE="$exe" -DVERSION="$version" -DICON="$(realpath "$here/../../assets/corvalina.ico")" \
  -DOUTFILE="$out" "$here/Corvalina.nsi"
