#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's source packages with Debian's emscripten,
# once per build tree: web-libs.sh PREFIX. A finished prefix (its stamp file) is reused as it is.
# SDL2, SDL2_image (stb, PNG only: the game's pictures are all PNG), freetype, SDL2_ttf and SQLite,
# all static and built for size (every byte of them is downloaded before the first frame), with the
# pkg-config files and the nlohmann config the game's CMake looks for, and the header-only Ogg
# Vorbis decoder (libstb-dev) the game's mixer compiles in.
set -euo pipefail
PREFIX=$(realpath -m "$1")
JOBS=${BINGO_WEB_JOBS:-6}
STAMP="$PREFIX/.built-v3"
[ -f "$STAMP" ] && exit 0
export NODE_PATH=/usr/share/nodejs
FTMODULES=$(cd "$(dirname "$0")/../web/freetype" && pwd)
SRC="$PREFIX/src"
mkdir -p "$SRC" "$PREFIX/lib/pkgconfig" "$PREFIX/include"
cd "$SRC"
fetch() {  # the unpacked source folder of a Debian source package
  local pkg=$1 dir
  dir=$(find . -maxdepth 1 -type d -name "$2*" | sort | head -1)
  if [ -z "$dir" ]; then
    apt-get source -qq "$pkg" >/dev/null 2>&1 || apt-get source "$pkg"
    dir=$(find . -maxdepth 1 -type d -name "$2*" | sort | head -1)
  fi
  realpath "$dir"
}
cmake_lib() {  # name source-dir cmake-options...
  local name=$1 dir=$2; shift 2
  [ -f "$PREFIX/.done-$name-v2" ] && return 0
  echo "web libraries: $name"
  rm -rf "$SRC/build-$name"
  emcmake cmake -S "$dir" -B "$SRC/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" "$@" \
    >"$SRC/build-$name.log" 2>&1 || { tail -40 "$SRC/build-$name.log"; exit 1; }
  cmake --build "$SRC/build-$name" -j "$JOBS" >>"$SRC/build-$name.log" 2>&1 || { tail -40 "$SRC/build-$name.log"; exit 1; }
  cmake --install "$SRC/build-$name" >>"$SRC/build-$name.log" 2>&1
  touch "$PREFIX/.done-$name-v2"
}
export PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig"
export PKG_CONFIG_PATH=""

cmake_lib sdl2 "$(fetch libsdl2 libsdl2-2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
# FreeType with the modules the game's faces use (web/freetype/bingo_ftmodule.h) instead of all of them.
cmake_lib freetype "$(fetch freetype freetype-2)" "-DCMAKE_C_FLAGS='-DFT_CONFIG_MODULES_H=<bingo_ftmodule.h>' -I$FTMODULES" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2image "$(fetch libsdl2-image libsdl2-image-2)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_TESTS=OFF -DSDL2_DIR="$PREFIX/lib/cmake/SDL2"
cmake_lib sdl2ttf "$(fetch libsdl2-ttf libsdl2-ttf-2)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2"

if [ ! -f "$PREFIX/.done-sqlite-v2" ]; then
  echo "web libraries: sqlite"
  dir=$(fetch sqlite3 sqlite3-3)
  # The amalgamation is made on the host (tclsh), then compiled for the browser.
  mkdir -p "$SRC/build-sqlite"
  (cd "$SRC/build-sqlite" && { [ -f Makefile ] || "$dir/configure" >configure.log 2>&1; } && make sqlite3.c >make.log 2>&1)
  # Only what leaves the store's own statements and pragmas as they are is left out.
  emcc -Os -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED \
    -DSQLITE_OMIT_PROGRESS_CALLBACK -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_JSON \
    -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_COMPILEOPTION_DIAGS \
    -DSQLITE_MAX_EXPR_DEPTH=0 -DSQLITE_UNTESTABLE -c "$SRC/build-sqlite/sqlite3.c" -o "$SRC/build-sqlite/sqlite3.o"
  emar rcs "$PREFIX/lib/libsqlite3.a" "$SRC/build-sqlite/sqlite3.o"
  cp "$SRC/build-sqlite/sqlite3.h" "$PREFIX/include/"
  touch "$PREFIX/.done-sqlite-v2"
fi

# nlohmann's header-only library: its installed CMake config, found inside the prefix.
mkdir -p "$PREFIX/share/cmake"
cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
cp -r /usr/include/nlohmann "$PREFIX/include/"
mkdir -p "$PREFIX/include/stb"
cp /usr/include/stb/stb_vorbis.h "$PREFIX/include/stb/"

# The static libraries install no pkg-config files the game's CMake can use: write them.
pc() {  # name libs requires
  cat >"$PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$PREFIX
Name: $1
Description: $1 for the browser build
Version: 2
Requires: $3
Libs: $2
Cflags: -I\${prefix}/include -I\${prefix}/include/SDL2
PC
}
pc sdl2 "$PREFIX/lib/libSDL2.a" ""
pc SDL2_image "$PREFIX/lib/libSDL2_image.a" "sdl2"
pc SDL2_ttf "$PREFIX/lib/libSDL2_ttf.a $PREFIX/lib/libfreetype.a" "sdl2"
pc sqlite3 "$PREFIX/lib/libsqlite3.a" ""
touch "$STAMP"
