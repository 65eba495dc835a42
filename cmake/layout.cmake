# Layout data made by the build:
# - the two built-in caption tables (English, and Chinese in GB2312), generated
#   from the same layout sources as 1024x768.cfg, so that record i of the
#   toolkit's control table always gets caption i; compiled into the kernel;
# - the stock bitmaps, system bitmaps, system icons and the layout windows'
#   pictures of the resource tree, drawn by tools/gen_bitmaps.py from the
#   names in res/conf/bitmapinfo.cfg, res/conf/iconinfo.cfg and the layouts.
# Included after resources.cmake (needs OV_RES_ROOT and the ov_kernel target).

if(NOT OV_GEN_DIR)
    set(OV_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
endif()

set(OV_LAYOUT_MODEL ${PROJECT_SOURCE_DIR}/tools/layout_model.py)
file(GLOB OV_LAYOUT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/res/layout/*)

# The assembler checks every window section with the same layout model.
add_custom_command(OUTPUT ${OV_RES_ROOT}/conf/1024x768.cfg APPEND DEPENDS ${OV_LAYOUT_MODEL})

add_custom_command(
    OUTPUT ${OV_GEN_DIR}/caption_tables.cpp
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_captions.py
            --res ${PROJECT_SOURCE_DIR}/res --out ${OV_GEN_DIR}/caption_tables.cpp
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_captions.py ${OV_LAYOUT_MODEL} ${OV_LAYOUT_SOURCES}
    COMMENT "Generating the built-in caption tables from the layouts"
    VERBATIM)
target_sources(ov_kernel PRIVATE ${OV_GEN_DIR}/caption_tables.cpp)

set(OV_BITMAP_STAMP ${OV_GEN_DIR}/bitmaps.stamp)
add_custom_command(
    OUTPUT ${OV_BITMAP_STAMP}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_bitmaps.py
            --bitmapinfo ${PROJECT_SOURCE_DIR}/res/conf/bitmapinfo.cfg
            --iconinfo ${PROJECT_SOURCE_DIR}/res/conf/iconinfo.cfg
            --layout ${PROJECT_SOURCE_DIR}/res/layout
            --out ${OV_RES_ROOT} --stamp ${OV_BITMAP_STAMP}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_bitmaps.py ${OV_LAYOUT_MODEL}
            ${PROJECT_SOURCE_DIR}/res/conf/bitmapinfo.cfg
            ${PROJECT_SOURCE_DIR}/res/conf/iconinfo.cfg ${OV_LAYOUT_SOURCES}
    COMMENT "Drawing the stock and system bitmaps and the icons"
    VERBATIM)
add_custom_target(ov_bitmaps ALL DEPENDS ${OV_BITMAP_STAMP})
add_dependencies(ov_resources ov_bitmaps)
