# keel_unicode_tables(ROOT DATA_DIR OUT_DIR): the rule that makes
# OUT_DIR/unicode_tables.h from the Unicode Character Database in DATA_DIR
# with ROOT/scripts/unicode-tables.py; used by the image's build and by
# the host checks.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(keel_unicode_tables root data_dir out_dir)
    add_custom_command(
        OUTPUT ${out_dir}/unicode_tables.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${Python3_EXECUTABLE} ${root}/scripts/unicode-tables.py
                ${data_dir} ${out_dir}/unicode_tables.h
        DEPENDS ${root}/scripts/unicode-tables.py ${data_dir}/.keel-unpacked
        COMMENT "Unicode tables from ${data_dir}")
endfunction()
