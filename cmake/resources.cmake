# The resource tree the program reads from "../guiRes/zaduvRes/" (relative to build/bin).
set(OV_RES_ROOT ${CMAKE_BINARY_DIR}/guiRes/zaduvRes)

file(GLOB_RECURSE OV_RES_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/res/conf/* ${PROJECT_SOURCE_DIR}/res/layout/*)

add_custom_command(
    OUTPUT ${OV_RES_ROOT}/conf/1024x768.cfg
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/assemble_cfg.py
            --res ${PROJECT_SOURCE_DIR}/res --out ${OV_RES_ROOT}/conf/1024x768.cfg
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/assemble_cfg.py ${OV_RES_SOURCES}
    COMMENT "Assembling 1024x768.cfg"
    VERBATIM)

add_custom_target(ov_resources ALL DEPENDS ${OV_RES_ROOT}/conf/1024x768.cfg)
