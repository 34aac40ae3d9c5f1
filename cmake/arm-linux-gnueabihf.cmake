# Cross toolchain for the keel image: 32-bit ARM, EABI, hard-float.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KEEL_CROSS_PREFIX "arm-linux-gnueabihf-" CACHE STRING "Prefix of the ARM cross tools")
set(CMAKE_C_COMPILER ${KEEL_CROSS_PREFIX}gcc)
set(CMAKE_CXX_COMPILER ${KEEL_CROSS_PREFIX}g++)
set(CMAKE_ASM_COMPILER ${KEEL_CROSS_PREFIX}gcc)
set(CMAKE_OBJCOPY ${KEEL_CROSS_PREFIX}objcopy CACHE FILEPATH "")
# The image is linked without any libc: only test that the compilers work
# on a static library, not on a linked program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
