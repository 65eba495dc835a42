# Layers, lowest first (design.md, section 1): base, host, gui/engine, gui/gdi,
# gui/kernel, then gui/controls, gui/dialogs, gui/menus, gui/ime and sim, then app/*,
# then main (the composition root, which sees every folder).
#
# Include roots. A folder's headers are named by their path ("gui/gdi/fonts.h"),
# and each folder is reachable only through an include root of its own:
# build/roots/<folder, "/" written "_">/<folder> is a single link to the
# folder. A library is given the roots its row allows and no others, so an
# include of a folder it may not use does not compile. include/ov (the public,
# C-compatible interface), host/include (the host window's interface) and
# sim/include (the simulated recorder's interface, "sim/device.h") are roots in
# the source tree; base sees include/ov too, as it implements a few
# of its headers (configuration files, fixed strings, block heaps, fixed-point
# math). The program entry (main), the test suites and tests/support see
# every root.
#
# Links. Each library links only the libraries below it that it uses; a call up
# the layers goes through a services table that the upper folder fills at
# start-up (its Wire... function), never through a link. Executables link the
# folder libraries whole (every member), so a name defined twice, a seam and
# its real code for instance, is a link error instead of a silent pick.

# ov_root(<folder>): the include root of one source folder.
function(ov_root folder)
    string(REPLACE "/" "_" name ${folder})
    set(dir ${CMAKE_BINARY_DIR}/roots/${name})
    get_filename_component(parent ${dir}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(REMOVE ${dir}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY OV_ALL_ROOTS ${dir})
endfunction()

# The include directories of a row: include/ov, host/include, sim/include or a
# folder name.
function(ov_row_includes out)
    set(dirs "")
    foreach(item ${ARGN})
        if(item STREQUAL "ov")
            list(APPEND dirs ${PROJECT_SOURCE_DIR}/include)
        elseif(item STREQUAL "host-interface")
            list(APPEND dirs ${PROJECT_SOURCE_DIR}/host/include)
        elseif(item STREQUAL "sim-interface")
            list(APPEND dirs ${PROJECT_SOURCE_DIR}/sim/include)
        else()
            string(REPLACE "/" "_" name ${item})
            list(APPEND dirs ${CMAKE_BINARY_DIR}/roots/${name})
        endif()
    endforeach()
    set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# ov_folder_library(<target> <folder> [RECURSE] [EXCLUDE <files...>] SEES <items...>
#                   LINKS <targets...>)
# A static library of the folder's sources (sub-folders too with RECURSE) but
# the EXCLUDE files (names relative to the folder), compiled with the include
# roots of SEES (its own folder is always seen) and linked to LINKS. Folders
# without sources produce no target.
function(ov_folder_library target folder)
    cmake_parse_arguments(arg "RECURSE" "" "EXCLUDE;SEES;LINKS" ${ARGN})
    ov_root(${folder})
    set(globs ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.c)
    if(arg_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${globs})
    else()
        file(GLOB sources CONFIGURE_DEPENDS ${globs})
    endif()
    foreach(excluded ${arg_EXCLUDE})
        list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${folder}/${excluded})
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_library(${target} STATIC ${sources})
    ov_row_includes(dirs ${folder} ${arg_SEES})
    target_include_directories(${target} PRIVATE ${dirs})
    target_link_libraries(${target} PRIVATE ${arg_LINKS} Threads::Threads)
    set_property(TARGET ${target} PROPERTY OV_SEES ${folder} ${arg_SEES})
    set_property(TARGET ${target} PROPERTY OV_LINKS ${arg_LINKS})
    set_property(GLOBAL APPEND PROPERTY OV_FOLDER_LIBS ${target})
    ov_unity(${target})
    ov_library_pch(${target})
endfunction()

# ov_sees_like(<target> <library>): compile target with the include roots of
# library's row (the layer probes use it).
function(ov_sees_like target library)
    get_target_property(sees ${library} OV_SEES)
    ov_row_includes(dirs ${sees})
    target_include_directories(${target} PRIVATE ${dirs})
endfunction()
