# ov_folder_library(<target> <folder> [RECURSE]): a static library of every
# source file of one folder (sub-folders such as sim/entry are not part of it,
# unless RECURSE asks for them, as the one-folder-per-control layout does).
# Folders without sources yet produce no target.
function(ov_folder_library target folder)
    set(mode GLOB)
    if("RECURSE" IN_LIST ARGN)
        set(mode GLOB_RECURSE)
    endif()
    file(${mode} sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.c)
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/include ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC Threads::Threads)
    if(target STREQUAL "ov_host")
        target_link_libraries(${target} PRIVATE SDL2::SDL2)
    endif()
    target_include_directories(${target} PRIVATE ${FREETYPE_INCLUDE_DIRS})
    set_property(GLOBAL APPEND PROPERTY OV_FOLDER_LIBS ${target})
endfunction()
