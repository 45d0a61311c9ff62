#!/usr/bin/env bash
# Builds the Debian package from build/ and, as root (as CI runs), installs
# it, uses the installed programs as a desktop would, and removes it again.
# Without root the package is only built.
set -euo pipefail
cd "$(dirname "$0")/.."

rm -f build/kinbox_*.deb
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log; exit 1; }
debs=(build/kinbox_*.deb)
deb=${debs[0]}
echo "Package: $deb ($(dpkg-deb --field "$deb" Version))"
echo "Depends: $(dpkg-deb --field "$deb" Depends)"

if [ "$(id -u)" -ne 0 ]; then
  echo "Not root: the package is built but not installed."
  exit 0
fi

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@" >/dev/null
}

work=$(mktemp -d)
kinbox_pid=""
cleanup() {
  if [ -n "$kinbox_pid" ]; then pkill -KILL -P "$kinbox_pid" || true; fi
  if dpkg-query -W -f='${Status}' kinbox 2>/dev/null | grep -q "install ok installed"; then
    apt_get purge kinbox || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

apt_get install --reinstall "./$deb"
dpkg-query -L kinbox >"$work/files"
fail() {
  echo "Package check failed: $*" >&2
  exit 1
}

# The tool, and its drawing helper found from the tool's own folder.
python3 bench/make_chart_fixture.py "$work/chart.sav" 6 3 2
case "$(kinbox-tool check "$work/chart.sav")" in
  "boxes 6, lines 3, memos 2, "*) ;;
  *) fail "kinbox-tool check" ;;
esac
kinbox-tool svg "$work/chart.sav" "$work/chart.svg" || fail "kinbox-tool svg"
grep -q '<svg' "$work/chart.svg" || fail "kinbox-tool svg wrote no drawing"
version=$(dpkg-deb --field "$deb" Version)
[ "$(kinbox --version)" = "kinbox $version" ] || fail "kinbox --version"
[ "$(kinbox-tool --version)" = "kinbox-tool $version" ] || fail "kinbox-tool --version"

# What the desktop reads.
desktop-file-validate /usr/share/applications/org.example.kinbox.desktop ||
  fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/org.example.kinbox.metainfo.xml >/dev/null ||
  fail "appstreamcli validate"
[ "$(xdg-mime query filetype "$work/chart.sav")" = "application/x-kinbox-chart" ] ||
  fail "xdg-mime query filetype"
[ "$(xdg-mime query default application/x-kinbox-chart)" = "org.example.kinbox.desktop" ] ||
  fail "xdg-mime query default"

# The editor on the offscreen platform with the chart named on the command
# line. It catches the termination signals once its window stands and the
# chart is open; the signal then ends it as a logout would.
QT_QPA_PLATFORM=offscreen timeout 120 kinbox "$work/chart.sav" &
kinbox_pid=$!
started=false
for _ in $(seq 300); do
  pid=$(pgrep -P "$kinbox_pid" -x kinbox || true)
  if [ -n "$pid" ]; then
    caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
    if (( (16#${caught:-0} >> 14) & 1 )); then
      started=true
      break
    fi
  fi
  kill -0 "$kinbox_pid" 2>/dev/null || break
  sleep 0.2
done
[ "$started" = true ] || fail "kinbox did not start with the chart"
kill -TERM "$pid"
status=0
wait "$kinbox_pid" || status=$?
kinbox_pid=""
[ "$status" -eq 0 ] || fail "kinbox ended with status $status"

# Removed, the package leaves none of its files behind.
apt_get purge kinbox
while read -r path; do
  [ -d "$path" ] || [ ! -e "$path" ] || fail "$path is left after removal"
done <"$work/files"
echo "Package check: installed, used and removed."
