# The environment of every Wine run of the tests. Source it with the prefix's folder:
#
#   . tests/windows/wine-env.sh <prefix-dir>
#
# A 64-bit prefix of the tests' own, Wine's debug channels silent, no .NET or HTML engine to
# install, and no menu entries or MIME types written into HOME.
export WINEPREFIX
WINEPREFIX=$(realpath -m "${1:?usage: . wine-env.sh <prefix-dir>}")
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A session of the tests (wine-session.sh) names the screen all its programs share.
if [ -s "$WINEPREFIX.display" ]; then
  export DISPLAY
  DISPLAY=:$(tr -d '\n' <"$WINEPREFIX.display")
fi
