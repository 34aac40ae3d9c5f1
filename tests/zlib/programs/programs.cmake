# zlib's own test programs, test/example.c and test/minigzip.c from the
# fetched source, compiled unchanged as keel clients and run by the drivers
# beside this file (included from tests/CMakeLists.txt; this folder is
# below the harness's tests/<area>/<name> globs).
set(zlib_drivers ${CMAKE_CURRENT_SOURCE_DIR}/zlib/programs)
set(zlib_bin ${CMAKE_CURRENT_BINARY_DIR}/zlib)
foreach(name example minigzip)
    add_custom_command(
        OUTPUT ${zlib_bin}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${zlib_bin}
        # No warning options: the code is zlib's, not ours. A missing
        # declaration in keel's headers still stops the build.
        COMMAND ${KEEL_CC} -O2 -g -Werror=implicit-function-declaration
                -o ${zlib_bin}/${name} ${KEEL_ZLIB_DIR}/test/${name}.c
        DEPENDS ${KEEL_ZLIB_DIR}/test/${name}.c ${SDK}/lib/keel.map
                ${SDK}/include.stamp
        COMMENT "keel-cc zlib's test/${name}.c")
    list(APPEND test_programs ${zlib_bin}/${name})
endforeach()

foreach(test example:example minigzip:minigzip minigzip:gzip_interop)
    string(REPLACE ":" ";" parts ${test})
    list(GET parts 0 program)
    list(GET parts 1 driver)
    add_test(NAME zlib/${driver}
             COMMAND ${TEST_RUNNER} ${zlib_bin}/${program}
                     --driver ${zlib_drivers}/${driver}.sh)
    set_tests_properties(zlib/${driver} PROPERTIES
        ENVIRONMENT "KEEL_SDK=${SDK};KEEL_TESTS=${CMAKE_CURRENT_SOURCE_DIR}"
        TIMEOUT 600)
endforeach()
