# Cross build for 64-bit Arm Linux, the phone's processor, with Debian's cross
# compiler and the arm64 library packages installed side by side with the native
# ones (multiarch, no sysroot): compiled libraries, their CMake and pkg-config files
# come from /usr/lib/aarch64-linux-gnu and arch-specific headers from
# /usr/include/aarch64-linux-gnu, while arch-independent headers and CMake packages
# (nlohmann-json, GLM) are shared with the native build from /usr/include and
# /usr/share. scripts/test-arm64.sh installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Every find_library/find_package search under a prefix looks in lib/aarch64-linux-gnu
# and never in the native lib/x86_64-linux-gnu. The compiler itself already searches
# /usr/include/aarch64-linux-gnu and /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Belt and braces: a package that names a native directory directly is not found there.
list(APPEND CMAKE_IGNORE_PATH
  /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu /usr/include/x86_64-linux-gnu)

# The cross C and C++ runtime lives under /usr/aarch64-linux-gnu; everything else is
# on the host's own prefixes. Libraries, headers and packages are therefore looked up
# in both (ONLY would hide the multiarch libraries and the shared headers), programs
# (pkg-config, ccache, code generators) only on the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config reads the arm64 .pc files and the arch-independent ones, never the native.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# CTest and gtest_discover_tests run the Arm programs through user-mode qemu, called
# directly (no binfmt registration needed). `-L /` makes it load the arm64 dynamic
# loader of the multiarch C library (libc6:arm64, /lib/ld-linux-aarch64.so.1), the
# same build as the libc.so.6 the programs then load from /lib/aarch64-linux-gnu.
# `-L /usr/aarch64-linux-gnu` would take the cross toolchain's own loader instead, a
# different glibc build from that libc.so.6: glibc supports only matching pairs.
find_program(LANESHIFT_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(LANESHIFT_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${LANESHIFT_QEMU_AARCH64};-L;/")
else()
  message(WARNING "qemu-aarch64 not found: the Arm build cannot run its tests here")
endif()
