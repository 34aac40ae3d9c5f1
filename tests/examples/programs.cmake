# The example programs of examples/, built with keel-cc as a user would
# build them and run on real input by the drivers in drivers/ (included
# from tests/CMakeLists.txt; the drivers sit below the harness's
# tests/<area>/<name> globs). Each test is called examples/<program>.
set(example_sources ${CMAKE_CURRENT_SOURCE_DIR}/../examples)
set(example_drivers ${CMAKE_CURRENT_SOURCE_DIR}/examples/drivers)
set(example_bin ${CMAKE_CURRENT_BINARY_DIR}/examples)
file(GLOB example_driver_scripts CONFIGURE_DEPENDS ${example_drivers}/*.sh)
foreach(driver ${example_driver_scripts})
    get_filename_component(name ${driver} NAME_WE)
    add_custom_command(
        OUTPUT ${example_bin}/${name}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${example_bin}
        COMMAND ${KEEL_CC} -O2 -Wall -Wextra -Werror
                -o ${example_bin}/${name} ${example_sources}/${name}.c
        DEPENDS ${example_sources}/${name}.c ${SDK}/lib/keel.map
                ${SDK}/include.stamp
        COMMENT "keel-cc examples/${name}.c")
    list(APPEND test_programs ${example_bin}/${name})
    add_test(NAME examples/${name}
             COMMAND ${TEST_RUNNER} ${example_bin}/${name} --driver ${driver})
    set_tests_properties(examples/${name} PROPERTIES
        ENVIRONMENT "KEEL_SDK=${SDK};KEEL_TESTS=${CMAKE_CURRENT_SOURCE_DIR}"
        TIMEOUT 300)
endforeach()
