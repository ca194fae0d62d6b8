#!/usr/bin/env bash
# Builds the libraries of the browser version (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer, SQLite) with
# Debian's emscripten from Debian's own source packages, once per machine.
#
# The result goes to a cache folder outside the build tree whose name is made from the versions of the source
# packages, of emscripten and of this script, so every later build on the machine (and every fresh clone) reuses
# it. Sources are fetched through a private apt configuration for deb-src lines: the system's apt configuration
# is not touched. Nothing is downloaded from anywhere but Debian's archive.
#
# Prints the prefix (include/, lib/) on its last line. BINFALL_WEB_DEPS overrides the cache root.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export NODE_PATH=/usr/share/nodejs   # emscripten's acorn step finds Debian's node modules only so

# The versions come from the installed -dev packages of the desktop build (same Debian release, same sources).
declare -A SRC_OF=([libsdl2-dev]=libsdl2 [libsdl2-image-dev]=libsdl2-image [libsdl2-ttf-dev]=libsdl2-ttf
  [libsdl2-mixer-dev]=libsdl2-mixer [libfreetype-dev]=freetype [libsqlite3-dev]=sqlite3)
key_parts=()
declare -A VERSION
for bin in libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev libsqlite3-dev; do
  v="$(dpkg-query -W -f='${source:Version}' "$bin")"
  VERSION[${SRC_OF[$bin]}]="$v"
  key_parts+=("${SRC_OF[$bin]}=$v")
done
key_parts+=("emscripten=$(dpkg-query -W -f='${Version}' emscripten)")
key_parts+=("script=$(sha256sum "$0" | cut -c1-12)")
key="$(printf '%s\n' "${key_parts[@]}" | sha256sum | cut -c1-16)"

root="${BINFALL_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/binfall/web-deps}"
prefix="$root/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web-deps: $*" >&2; }
log "building the browser libraries into $prefix (once per machine; about ten minutes)"
printf '%s\n' "${key_parts[@]}" >&2
work="$root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/src" "$prefix/include" "$prefix/lib"

# A private apt configuration that knows only Debian's source indexes.
cat >"$work/apt/sources.list" <<EOF
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$work/apt/lists" -o Dir::Cache="$work/apt/cache" -o Debug::NoLocking=1
  -o APT::Sandbox::User=root)
mkdir -p "$work/apt/cache/archives/partial"
apt-get "${apt_opts[@]}" update -qq >&2
for pkg in "${!VERSION[@]}"; do
  (cd "$work/src" && apt-get "${apt_opts[@]}" source --download-only -qq "$pkg=${VERSION[$pkg]}" >&2)
done
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source --no-check -x "$dsc" >/dev/null)
done
srcdir() { local v="${VERSION[$1]}"; v="${v%-*}"; echo "$work/src/$1-${v#*:}"; }

jobs="$(nproc)"
cm() {  # cm <source dir> <build dir> [cmake options]: configure, build and install one library
  local s="$1" b="$2"; shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$b.log" 2>&1 ||
    { tail -40 "$b.log" >&2; return 1; }
  cmake --build "$b" -j "$jobs" >>"$b.log" 2>&1 && cmake --install "$b" >>"$b.log" 2>&1 ||
    { tail -40 "$b.log" >&2; return 1; }
}

# SQLite: the amalgamation is made natively from the full source tree, then compiled for the browser.
(
  s="$(srcdir sqlite3)"
  mkdir -p "$work/sqlite-native" && cd "$work/sqlite-native"
  "$s/configure" --disable-tcl >/dev/null 2>&1 || true
  make -j "$jobs" sqlite3.c >/dev/null 2>&1
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c sqlite3.c -o sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  log "sqlite done"
) &
sqlite_pid=$!

# FreeType without any of its optional compression or shaping libraries.
cm "$(srcdir freetype)" "$work/b-freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON &
ft_pid=$!

# SDL2 itself: static, no threads (the game runs on the page's one thread). Its configure is the long part.
cm "$(srcdir libsdl2)" "$work/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
  -DSDL_THREADS=OFF
log "SDL2 done"
wait "$ft_pid"
log "freetype done"

# SDL2_image: PNG through the bundled stb_image (and PNG saving through miniz), SVG through nanosvg; nothing else.
img_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do img_off+=("-DSDL2IMAGE_$f=OFF"); done
cm "$(srcdir libsdl2-image)" "$work/b-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  "${img_off[@]}" &
img_pid=$!

# SDL2_ttf on our FreeType, without HarfBuzz.
cm "$(srcdir libsdl2-ttf)" "$work/b-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_FREETYPE=ON &
ttf_pid=$!

# SDL2_mixer: the game plays only sound it synthesises itself, so every decoder is off.
mix_off=()
for f in CMD FLAC GME MOD MIDI MP3 OPUS VORBIS WAVPACK; do mix_off+=("-DSDL2MIXER_$f=OFF"); done
cm "$(srcdir libsdl2-mixer)" "$work/b-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_DEPS_SHARED=OFF "${mix_off[@]}" &
mix_pid=$!

wait "$img_pid" && log "SDL2_image done"
wait "$ttf_pid" && log "SDL2_ttf done"
wait "$mix_pid" && log "SDL2_mixer done"
wait "$sqlite_pid"

# nlohmann's JSON is header-only: the Debian package's headers, copied so the browser build sees no /usr/include.
cp -r /usr/include/nlohmann "$prefix/include/"
printf '%s\n' "${key_parts[@]}" >"$prefix/VERSIONS"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
