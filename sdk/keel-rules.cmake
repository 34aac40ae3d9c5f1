# Read by CMake (through CMAKE_USER_MAKE_RULES_OVERRIDE in toolchain.cmake)
# after its Linux platform settings, which would otherwise say that shared
# libraries exist: keel has no dynamic linking, so add_library(SHARED) and
# BUILD_SHARED_LIBS give static libraries instead.
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
