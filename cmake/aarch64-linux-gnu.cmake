# Toolchain for a phone's processor: Debian's aarch64-linux-gnu cross compiler, with the
# libraries of Debian's ARM64 multiarch packages (the :arm64 -dev packages, installed beside the
# native ones under /usr/lib/aarch64-linux-gnu). Test programs run under qemu-user as CTest's
# emulator. tools/test-arm64 installs what this needs and uses it:
#   cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch: the target's libraries and CMake package files live in the lib/aarch64-linux-gnu
# folders of the one root, beside the build machine's own; headers are shared. Programs (Python,
# the emulator) come from the build machine.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config must read the target's .pc files only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Tests (and CTest's test discovery) run the ARM64 programs under user-mode emulation. The
# target's loader and libraries are those of the :arm64 packages (libc6:arm64, libstdc++6:arm64),
# found where the loader looks for them, so the emulator needs no root folder of its own.
find_program(LV_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(LV_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${LV_QEMU_AARCH64}")
endif()
