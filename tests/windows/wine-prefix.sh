#!/usr/bin/env bash
# Makes a fresh Wine prefix for the Windows tests and leaves its wineserver running, so that
# every later start is warm (0.3 s instead of 2-5 s). Stop it with wine-stop.sh.
#
#   tests/windows/wine-prefix.sh <prefix-dir> [<width>x<height>]
#
# With a size, programs open in Wine's virtual desktop of that size (Wine's own classic
# frames, placed exactly), rather than as windows of the X server's window manager.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh" "$1"
desktop=${2:-}
if [ -n "$desktop" ] && ! [[ $desktop =~ ^[0-9]+x[0-9]+$ ]]; then
  echo "wine-prefix.sh: desktop size '$desktop' is not <width>x<height>" >&2
  exit 2
fi

# A server left from an earlier run would hold the old prefix open. The new one is persistent
# from the start, so no step waits for a server to come up or go down; started with nothing of
# the caller's output, which a test runner waits on: the server and the services that the
# first program starts live on and would hold it open.
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot -i </dev/null >/dev/null 2>&1

# Wine does not look in Debian's wine fonts folder: without these "MS Sans Serif" would
# silently be DejaVu Sans.
ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

# The classic look (Wine 8 defaults to a flat theme), the Windows Standard colours as the
# toolkit's own, and Comic Neue where "Comic Sans MS" is asked for.
settings=$WINEPREFIX/corvalina-tests.reg
{
  echo 'REGEDIT4'
  echo
  echo '[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\ThemeManager]'
  echo '"ThemeActive"="0"'
  echo
  echo '[HKEY_CURRENT_USER\Control Panel\Colors]'
  while read -r name rgb; do echo "\"$name\"=\"$rgb\""; done <<'COLOURS'
ActiveBorder 212 208 200
ActiveTitle 10 36 106
AppWorkSpace 128 128 128
Background 58 110 165
ButtonAlternateFace 181 181 181
ButtonDkShadow 64 64 64
ButtonFace 212 208 200
ButtonHilight 255 255 255
ButtonLight 212 208 200
ButtonShadow 128 128 128
ButtonText 0 0 0
GradientActiveTitle 166 202 240
GradientInactiveTitle 192 192 192
GrayText 128 128 128
Hilight 10 36 106
HilightText 255 255 255
HotTrackingColor 0 0 128
InactiveBorder 212 208 200
InactiveTitle 128 128 128
InactiveTitleText 212 208 200
InfoText 0 0 0
InfoWindow 255 255 225
Menu 212 208 200
MenuText 0 0 0
Scrollbar 212 208 200
TitleText 255 255 255
Window 255 255 255
WindowFrame 0 0 0
WindowText 0 0 0
COLOURS
  echo
  echo '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]'
  echo '"Comic Sans MS"="Comic Neue"'
  if [ -n "$desktop" ]; then
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\Explorer]'
    echo '"Desktop"="shell"'
    echo
    echo '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]'
    echo "\"shell\"=\"$desktop\""
  fi
} >"$settings"
wine regedit /S "$(winepath -w "$settings" 2>/dev/null)" </dev/null >/dev/null 2>&1
# The session reads the system colours when it starts: start it again, so that every test
# program sees the scheme just written.
# Its services start here again, away from the output of the test that would come first.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -p </dev/null >/dev/null 2>&1
wine wineboot </dev/null >/dev/null 2>&1
