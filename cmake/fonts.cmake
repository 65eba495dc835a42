# Character-set tables and fonts made by the build:
# - the charset conversion tables, generated from the C library's iconv and
#   compiled into the gdi library;
# - links to the packaged TrueType fonts inside the resource tree;
# - the 16 x 16 GB2312 raw bitmap font, rendered from the Chinese TrueType font.
# Included after resources.cmake (needs OV_RES_ROOT and the ov_gdi target).

set(OV_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
set(OV_FONT_DIR ${OV_RES_ROOT}/font)

find_file(OV_FONT_LATIN DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH)
find_file(OV_FONT_CHINESE wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
if(NOT OV_FONT_LATIN OR NOT OV_FONT_CHINESE)
    message(FATAL_ERROR "The fonts come from Debian packages: "
                        "apt-get install fonts-dejavu-core fonts-wqy-microhei")
endif()

# The generators run on the build machine during the build: built without the
# sanitizers, so a checked build does not slow them down.
function(ov_build_tool target)
    add_executable(${target} ${ARGN})
    set_target_properties(${target} PROPERTIES
        COMPILE_OPTIONS "-O2;-Wall;-Wextra"
        LINK_OPTIONS ""
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

ov_build_tool(gen_charset_tables tools/gen_charset_tables.cpp)
add_custom_command(
    OUTPUT ${OV_GEN_DIR}/charset_tables.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_GEN_DIR}
    COMMAND gen_charset_tables ${OV_GEN_DIR}/charset_tables.cpp
    DEPENDS gen_charset_tables
    COMMENT "Generating the character-set tables from iconv"
    VERBATIM)
target_sources(ov_gdi PRIVATE ${OV_GEN_DIR}/charset_tables.cpp)

# The raw font generator reads the same GB2312 table the toolkit uses, so glyph
# i of the file is always the character with glyph index i.
ov_build_tool(gen_raw_font tools/gen_raw_font.cpp ${OV_GEN_DIR}/charset_tables.cpp)
target_include_directories(gen_raw_font PRIVATE ${FREETYPE_INCLUDE_DIRS})
target_link_libraries(gen_raw_font PRIVATE Freetype::Freetype)

set(OV_FONT_OUTPUTS
    ${OV_FONT_DIR}/DejaVuSans.ttf
    ${OV_FONT_DIR}/wqy-microhei.ttc
    ${OV_FONT_DIR}/fixed-16x16-gb2312.bin)
add_custom_command(
    OUTPUT ${OV_FONT_DIR}/DejaVuSans.ttf ${OV_FONT_DIR}/wqy-microhei.ttc
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${OV_FONT_LATIN} ${OV_FONT_DIR}/DejaVuSans.ttf
    COMMAND ${CMAKE_COMMAND} -E create_symlink ${OV_FONT_CHINESE} ${OV_FONT_DIR}/wqy-microhei.ttc
    DEPENDS ${OV_FONT_LATIN} ${OV_FONT_CHINESE}
    COMMENT "Linking the packaged TrueType fonts into the resource tree"
    VERBATIM)
add_custom_command(
    OUTPUT ${OV_FONT_DIR}/fixed-16x16-gb2312.bin
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_FONT_DIR}
    COMMAND gen_raw_font ${OV_FONT_CHINESE} ${OV_FONT_DIR}/fixed-16x16-gb2312.bin
    DEPENDS gen_raw_font ${OV_FONT_CHINESE}
    COMMENT "Rendering the 16 x 16 GB2312 raw bitmap font"
    VERBATIM)

add_custom_target(ov_fonts ALL DEPENDS ${OV_FONT_OUTPUTS})
add_dependencies(ov_resources ov_fonts)
