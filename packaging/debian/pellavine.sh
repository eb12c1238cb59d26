#!/bin/sh
# Starts Pellavine in a folder of the user's own: the program keeps its
# cache relative to its working directory, so it must never start in the
# home folder itself, nor in a folder the user cannot write.
set -eu

fail() {
  echo "pellavine: $*" >&2
  exit 1
}

case ${HOME:-} in
  /*) ;;
  '') fail "HOME is not set: no folder of the user's own for the cache" ;;
  *) fail "HOME is not an absolute path ($HOME)" ;;
esac
# XDG's base directory rules ignore a relative XDG_CACHE_HOME.
case ${XDG_CACHE_HOME:-} in
  /*) base=$XDG_CACHE_HOME ;;
  *) base=$HOME/.cache ;;
esac
dir=$base/pellavine

# Folders it makes are the user's alone, as the XDG base directory rules ask.
(umask 077 && mkdir -p -- "$dir") 2>/dev/null ||
  fail "cannot create the cache folder $dir"
[ -d "$dir" ] && [ -w "$dir" ] && [ -x "$dir" ] ||
  fail "cannot write in the cache folder $dir"
cd -- "$dir" || fail "cannot enter the cache folder $dir"
exec /usr/lib/pellavine/pellavine "$@"
