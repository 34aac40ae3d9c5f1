# The kernel test tier: the test clients again, this time inside an ARM
# virtual machine on Debian's own armmp kernel (qemu-system-arm, no KVM, no
# network, no host devices). Included from tests/CMakeLists.txt after the
# clients are known.
#
# vm/boot builds the initramfs, boots the machine once and splits the
# console log into one result per client; each client then has a test
# vm/<area>/<name> that reports its result, told apart from the qemu-user
# test <area>/<name> of the same client. The kernel comes from
# scripts/prepare-vm.sh (run by `make test`).
set(vm_dir ${CMAKE_BINARY_DIR}/vm)
set(vm_scripts ${CMAKE_CURRENT_SOURCE_DIR}/system/vm)
file(STRINGS ${vm_scripts}/runs.list vm_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vm_scripts}/runs.list)

# The runs written out for the machine's init, and the programs it needs.
set(vm_suite "")
set(vm_programs "")
set(vm_names "")
function(vm_listed client result)
    set(found "")
    foreach(line ${vm_lines})
        string(REGEX MATCH "^[^\t]*" name "${line}")
        if(name STREQUAL client)
            list(APPEND found "${line}")
        endif()
    endforeach()
    set(${result} "${found}" PARENT_SCOPE)
endfunction()

function(vm_add client has_driver)
    vm_listed(${client} lines)
    if(NOT lines)
        if(has_driver)
            message(WARNING "${client} has a driver script but no line in "
                    "tests/system/vm/runs.list: the kernel test tier leaves it out")
            return()
        endif()
        set(lines "${client}\t0")
    endif()
    foreach(line ${lines})
        if(line MATCHES "^[^\t]*\t-")
            return()
        endif()
    endforeach()
    foreach(line ${lines})
        set(vm_suite "${vm_suite}${line}\n")
    endforeach()
    set(vm_suite "${vm_suite}" PARENT_SCOPE)
    set(vm_programs "${vm_programs}${client}\n" PARENT_SCOPE)
    list(APPEND vm_names ${client})
    set(vm_names "${vm_names}" PARENT_SCOPE)
endfunction()

foreach(source ${test_sources})
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(area ${dir} NAME)
    # the tier's own init is the machine's /init, not a client
    if(area STREQUAL "fixtures" OR "${area}/${name}" STREQUAL "system/suite_init")
        continue()
    endif()
    set(has_driver FALSE)
    if(EXISTS ${dir}/${name}.sh)
        set(has_driver TRUE)
    endif()
    vm_add(${area}/${name} ${has_driver})
endforeach()
foreach(line ${vm_lines})
    string(REGEX MATCH "^(zlib|examples)/[^\t]*" client "${line}")
    if(client AND NOT client IN_LIST vm_names)
        vm_add(${client} TRUE)
    endif()
endforeach()
file(WRITE ${vm_dir}/suite "${vm_suite}")
file(WRITE ${vm_dir}/programs "${vm_programs}")

set(vm_environment
    "KEEL_SDK=${SDK};KEEL_VM=${vm_dir};KEEL_TEST_BIN=${CMAKE_CURRENT_BINARY_DIR};KEEL_CROSS_PREFIX=${KEEL_CROSS_PREFIX}")
# The machine keeps a core busy for a minute or more; on a two-core
# machine it claims both, so that the timed compile-heavy tests do not run
# starved beside it.
add_test(NAME vm/boot COMMAND ${vm_scripts}/run-suite.sh)
set_tests_properties(vm/boot PROPERTIES ENVIRONMENT "${vm_environment}"
    FIXTURES_SETUP keel_vm TIMEOUT 1200 PROCESSORS 2)
foreach(client ${vm_names} power_off)
    add_test(NAME vm/${client} COMMAND ${vm_scripts}/result.sh ${client})
    set_tests_properties(vm/${client} PROPERTIES ENVIRONMENT "${vm_environment}"
        FIXTURES_REQUIRED keel_vm TIMEOUT 60)
endforeach()
# A second, short machine whose clock starts in 2040 (see the script).
if("time/past_2038" IN_LIST vm_names)
    add_test(NAME vm/time/past_2038_clock COMMAND ${vm_scripts}/run-past-2038.sh)
    set_tests_properties(vm/time/past_2038_clock PROPERTIES ENVIRONMENT "${vm_environment}"
        TIMEOUT 360 PROCESSORS 2)
endif()
