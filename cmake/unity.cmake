# Unity builds (OV_UNITY, which the test command turns on): the sources of a
# library or suite compile in batches, each batch one translation unit, so the
# headers its files share are read and their inline code is made once a batch
# instead of once a file.
#
# What a file keeps to itself (its anonymous namespace, its statics, its
# macros, its file-scope using-directives) meets the other files of its batch,
# so the batches are formed by tools/unity_groups.py from what each file
# defines: files that would clash never share a batch, and a file that clashes
# with every batch compiles alone. New files join by themselves (the targets'
# sources are globbed). The batches are formed when the build is configured
# and formed again before anything compiles whenever a source changed; a
# grouping that changed configures the build again first.
#
# ov_unity(<target>) marks a target; ov_unity_batches() forms the batches of
# every marked target once all of them exist (the end of the top CMakeLists).

option(OV_UNITY "Compile the libraries and suites in unity batches" OFF)
set(OV_UNITY_BATCH 8 CACHE STRING "Most source files in one unity batch")

function(ov_unity target)
    if(OV_UNITY)
        set_property(GLOBAL APPEND PROPERTY OV_UNITY_TARGETS ${target})
    endif()
endfunction()

# With OV_UNITY the folder libraries also share one precompiled header of the
# standard library headers they use most (ov_library_pch(<target>)): every
# batch read them once more. Only headers of the standard library: a folder's
# own headers stay behind its include roots.
if(OV_UNITY)
    file(WRITE ${CMAKE_BINARY_DIR}/library_pch.cpp "// The folder libraries' precompiled header.\n")
    add_library(ov_library_pch OBJECT ${CMAKE_BINARY_DIR}/library_pch.cpp)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Without the time it was made, as for the suites' header (ccache).
        target_compile_options(ov_library_pch PRIVATE -Xclang -fno-pch-timestamp)
    endif()
    target_precompile_headers(ov_library_pch PRIVATE <algorithm> <array> <atomic> <chrono>
        <condition_variable> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
        <iterator> <map> <memory> <mutex> <string> <string_view> <utility> <vector>)
endif()
function(ov_library_pch target)
    if(OV_UNITY)
        target_precompile_headers(${target} REUSE_FROM ov_library_pch)
    endif()
endfunction()

function(ov_unity_batches)
    get_property(targets GLOBAL PROPERTY OV_UNITY_TARGETS)
    if(NOT targets)
        return()
    endif()
    set(dir ${CMAKE_BINARY_DIR}/unity)
    set(manifest ${dir}/sources.txt)
    set(groups ${dir}/groups.txt)
    set(lines "")
    set(all_sources "")
    foreach(target ${targets})
        get_target_property(sources ${target} SOURCES)
        get_target_property(source_dir ${target} SOURCE_DIR)
        foreach(source ${sources})
            if(NOT source MATCHES "\\.cpp$")
                continue()
            endif()
            get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
            # Generated sources do not exist yet; they compile alone.
            cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} NORMALIZE generated)
            if(generated)
                continue()
            endif()
            string(APPEND lines "${target}\t${source}\n")
            list(APPEND all_sources ${source})
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${manifest} CONTENT "${lines}" @ONLY)

    # The headers tell the names of the namespaces a using-directive opens and
    # the global names a file's includes declare; the include folders are
    # where the roots of cmake/folders.cmake lead.
    set(header_folders "")
    foreach(folder include base host gui sim app main tests)
        list(APPEND header_folders ${PROJECT_SOURCE_DIR}/${folder})
    endforeach()
    set(command ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py
        --manifest ${manifest} --out ${groups} --batch ${OV_UNITY_BATCH}
        --headers ${header_folders}
        --include-dirs ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include
                       ${PROJECT_SOURCE_DIR}/host/include ${PROJECT_SOURCE_DIR}/sim/include
                       ${PROJECT_SOURCE_DIR}/tests)
    execute_process(COMMAND ${command} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "tools/unity_groups.py failed")
    endif()
    # Formed again before the build when a source changed; the file is
    # rewritten only when the grouping differs, which configures again.
    list(TRANSFORM header_folders APPEND /*.h OUTPUT_VARIABLE header_globs)
    file(GLOB_RECURSE headers ${header_globs})
    add_custom_command(OUTPUT ${groups}
        COMMAND ${command}
        DEPENDS ${all_sources} ${headers} ${manifest} ${PROJECT_SOURCE_DIR}/tools/unity_groups.py
        COMMENT "Forming the unity batches"
        VERBATIM)
    add_custom_target(ov_unity_groups DEPENDS ${groups})
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${groups})

    file(STRINGS ${groups} entries)
    set(batched "")
    foreach(entry ${entries})
        string(REPLACE "\t" ";" fields "${entry}")
        list(GET fields 0 target)
        list(GET fields 1 number)
        list(GET fields 2 source)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
            PROPERTIES UNITY_GROUP ${target}_${number})
        list(APPEND batched ${target})
    endforeach()
    list(REMOVE_DUPLICATES batched)
    foreach(target ${batched})
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endforeach()
endfunction()
