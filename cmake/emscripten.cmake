# Builds the programs for WebAssembly with Debian's emscripten: each program
# becomes bin/NAME.js beside bin/NAME.wasm, which a page's worker loads and
# node runs (`node --no-experimental-fetch bin/NAME.js`). The tests are not
# built here; an x86-64 tree runs its end-to-end tests against these programs
# under node (-DWEB_PROGRAMS).
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
set(EMSCRIPTEN_ROOT_PATH /usr/share/emscripten)
# What the build starts of its own programs runs under node, which runs
# emscripten's script only without its own fetch.
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_EXECUTABLE} --no-experimental-fetch)
include(${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake)

# The linker runs parts of itself under node, which does not search Debian's
# folder of node modules by itself: every compile and link is told it.
set(WEB_NODE_PATH /usr/share/nodejs CACHE PATH "Where node finds the modules emscripten needs")
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${WEB_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${WEB_NODE_PATH})


# A release is built for size: the programs' runs take no longer for it, and
# a page loads every byte of them.
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-Oz -DNDEBUG")

# C++ exceptions, done by emscripten in JavaScript.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# No GoogleTest for WebAssembly.
set(BUILD_TESTING OFF CACHE BOOL "Build the tests")
