# Keyboard and cursor data made by the build:
# - the "default" keyboard layout, compiled by loadkeys (kbd) from the Linux
#   console's default keymap of Debian's console data, turned into a source
#   of the kernel library;
# - the system cursor files of the resource tree, drawn by tools/gen_cursors.py
#   from the names in res/conf/cursorinfo.cfg.
# Included after resources.cmake (needs OV_RES_ROOT and the ov_kernel target).

if(NOT OV_GEN_DIR)
    set(OV_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
endif()

find_program(OV_LOADKEYS loadkeys PATHS /usr/bin /bin)
find_file(OV_DEFAULT_KEYMAP defkeymap.kmap.gz PATHS /usr/share/keymaps/i386/qwerty
          NO_DEFAULT_PATH)
if(NOT OV_LOADKEYS OR NOT OV_DEFAULT_KEYMAP)
    message(FATAL_ERROR "The default keyboard layout comes from Debian packages: "
                        "apt-get install kbd console-data")
endif()

add_custom_command(
    OUTPUT ${OV_GEN_DIR}/keymap_default.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_GEN_DIR}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_keymap.py
            --loadkeys ${OV_LOADKEYS} --keymap ${OV_DEFAULT_KEYMAP}
            --out ${OV_GEN_DIR}/keymap_default.cpp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_keymap.py ${OV_DEFAULT_KEYMAP}
    COMMENT "Generating the default keyboard layout from the console keymap"
    VERBATIM)
target_sources(ov_kernel PRIVATE ${OV_GEN_DIR}/keymap_default.cpp)

set(OV_CURSOR_CONFIG ${PROJECT_SOURCE_DIR}/res/conf/cursorinfo.cfg)
file(STRINGS ${OV_CURSOR_CONFIG} OV_CURSOR_LINES REGEX "^cursor[0-9]+=")
set(OV_CURSOR_FILES)
foreach(line ${OV_CURSOR_LINES})
    string(REGEX REPLACE "^cursor[0-9]+=[ \t]*([^ \t]+).*" "\\1" name "${line}")
    list(APPEND OV_CURSOR_FILES ${OV_RES_ROOT}/cursor/${name})
endforeach()
list(REMOVE_DUPLICATES OV_CURSOR_FILES)
# Re-run the configure step when the cursor list changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OV_CURSOR_CONFIG})

add_custom_command(
    OUTPUT ${OV_CURSOR_FILES}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_cursors.py
            --config ${OV_CURSOR_CONFIG} --out ${OV_RES_ROOT}/cursor
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_cursors.py ${OV_CURSOR_CONFIG}
    COMMENT "Drawing the system cursor files"
    VERBATIM)
add_custom_target(ov_cursors ALL DEPENDS ${OV_CURSOR_FILES})
add_dependencies(ov_resources ov_cursors)
