# Settings of the browser build, read before the libraries are looked up: the prefix of the
# libraries scripts/web-libs.sh built (found by pkg-config there and nowhere else), the
# compatibility header for the browser compiler's libc++. C++ exceptions are caught only by the store
# and the records read from it: web/CMakeLists.txt gives those sources their unwinding, the rest of
# the game is compiled without landing pads (a throw there still reaches no catch and aborts).
set(BINGO_WEB_LIBS "${CMAKE_BINARY_DIR}/libs" CACHE PATH "Prefix of the libraries built for the browser")
set(BINGO_TESTS OFF CACHE BOOL "" FORCE)
set(BINGO_BENCH OFF CACHE BOOL "" FORCE)
set(ENV{PKG_CONFIG_LIBDIR} "${BINGO_WEB_LIBS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(PREPEND CMAKE_FIND_ROOT_PATH "${BINGO_WEB_LIBS}")
list(PREPEND CMAKE_PREFIX_PATH "${BINGO_WEB_LIBS}")
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/compat.hpp"
                    "SHELL:-isystem ${CMAKE_SOURCE_DIR}/web/compat")
# The compiler knows the coroutines only by their experimental names (the header above maps them);
# EM_ASM's $0 arguments are emscripten's own syntax.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)
