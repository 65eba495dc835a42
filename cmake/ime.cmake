# Input-method data made by the build: the pinyin table with its phrase and
# association files under "imetab/" (tools/gen_ime_tables.py, from the Unihan
# readings of the unicode-data package and res/ime/phrases.txt) and the soft
# keyboard's pictures under "sysres/skb/" (tools/gen_skb_pictures.py).
# Included after resources.cmake (needs OV_RES_ROOT and ov_resources).

find_file(OV_UNIHAN_READINGS Unihan_Readings.txt.bz2 PATHS /usr/share/unicode NO_DEFAULT_PATH)
if(NOT OV_UNIHAN_READINGS)
    message(FATAL_ERROR "The pinyin readings come from a Debian package: "
                        "apt-get install unicode-data")
endif()

set(OV_IMETAB_DIR ${OV_RES_ROOT}/imetab)
add_custom_command(
    OUTPUT ${OV_IMETAB_DIR}/pinyin.tab ${OV_IMETAB_DIR}/pinyin.tab.phr
           ${OV_IMETAB_DIR}/pinyin.tab.lx
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_ime_tables.py
            --unihan ${OV_UNIHAN_READINGS} --phrases ${PROJECT_SOURCE_DIR}/res/ime/phrases.txt
            --out ${OV_IMETAB_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_ime_tables.py
            ${PROJECT_SOURCE_DIR}/res/ime/phrases.txt ${OV_UNIHAN_READINGS}
    COMMENT "Generating the pinyin input-method table"
    VERBATIM)
add_custom_target(ov_ime_tables ALL DEPENDS ${OV_IMETAB_DIR}/pinyin.tab)
add_dependencies(ov_resources ov_ime_tables)

# The pictures are drawn from the layouts the keyboard itself uses.
set(OV_SKB_DIR ${OV_RES_ROOT}/sysres/skb)
set(OV_SKB_PICTURES en_kdb_bkg.png en_kdb_caps_bkg.png num_kdb_bkg.png punct_kdb_bkg.png
    pinyin_kdb_bkg.png pinyin_kdb_caps_bkg.png char_key_mask.png func_key_mask.png
    left_arrow_enbale.png left_arrow_disable.png right_arrow_enable.png right_arrow_disable.png)
list(TRANSFORM OV_SKB_PICTURES PREPEND ${OV_SKB_DIR}/)
ov_build_tool(gen_skb_pictures tools/gen_skb_pictures.cpp gui/ime/softkbd/skb_layouts.cpp)
target_include_directories(gen_skb_pictures PRIVATE ${FREETYPE_INCLUDE_DIRS} ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(gen_skb_pictures PRIVATE Freetype::Freetype PNG::PNG)
add_custom_command(
    OUTPUT ${OV_SKB_PICTURES}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${OV_SKB_DIR}
    COMMAND gen_skb_pictures ${OV_FONT_LATIN} ${OV_FONT_CHINESE} ${OV_SKB_DIR}
    DEPENDS gen_skb_pictures ${OV_FONT_LATIN} ${OV_FONT_CHINESE}
    COMMENT "Drawing the soft keyboard's pictures"
    VERBATIM)
add_custom_target(ov_skb_pictures ALL DEPENDS ${OV_SKB_PICTURES})
add_dependencies(ov_resources ov_skb_pictures)
