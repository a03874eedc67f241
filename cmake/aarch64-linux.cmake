# Cross-builds for Linux on 64-bit arm with Debian's cross compiler; what the
# build and CTest start runs under qemu's user-mode emulator, which finds the
# target's dynamic loader and libraries in the cross tree (the programs
# themselves are static, the tests are not).
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(aarch64_triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${aarch64_triple}-gcc)
set(CMAKE_CXX_COMPILER ${aarch64_triple}-g++)

# Libraries and headers come from the cross tree only; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${aarch64_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64} -L /usr/${aarch64_triple})
endif()
