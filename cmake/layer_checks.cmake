# Checks that keep the layers from rotting (cmake/folders.cmake):
# - layers_include_<case>: a small file compiled with one library's include
#   roots; an include of a folder its row does not allow must fail to compile
#   (the header is not found), an allowed one must compile;
# - layers_duplicate_seam: a program that defines a name a seam defines too
#   must fail to link (every folder library is linked whole);
# - layers_linkage_seam: real code of a seam's name under the other linkage
#   must fail the build's seam check (tools/check_seam_linkage.py);
# - layers_link_order: no library refers to a name that only a library it
#   does not link (an upper one) defines.
# The probes are built at test time from this build folder, one at a time.

set(OV_PROBE_DIR ${CMAKE_BINARY_DIR}/layer_probes)

# ov_include_probe(<case> <library> <header> ALLOWED|FORBIDDEN)
function(ov_include_probe name library header expect)
    set(src ${OV_PROBE_DIR}/${name}.cpp)
    file(WRITE ${src} "#include \"${header}\"\nint layers_probe_${name};\n")
    add_library(layers_probe_${name} OBJECT EXCLUDE_FROM_ALL ${src})
    ov_sees_like(layers_probe_${name} ${library})
    add_test(NAME layers_include_${name}
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layers_probe_${name})
    set_tests_properties(layers_include_${name} PROPERTIES RESOURCE_LOCK ov_build_folder)
    if(expect STREQUAL "FORBIDDEN")
        # GCC says "<header>: No such file or directory", Clang "'<header>' file not found".
        string(REPLACE "." "\\." escaped "${header}")
        set(pattern "${escaped}: No such file or directory|'${escaped}' file not found")
        set_tests_properties(layers_include_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}")
    endif()
endfunction()

# A lower folder naming an upper folder's header, and the allowed neighbours
# that show the probes themselves compile.
ov_include_probe(engine_gdi ov_engine gui/gdi/device_context.h FORBIDDEN)
ov_include_probe(engine_host_state ov_engine host/host_state.h FORBIDDEN)
ov_include_probe(gdi_kernel ov_gdi gui/kernel/window_record.h FORBIDDEN)
ov_include_probe(kernel_controls ov_kernel gui/controls/controls.h FORBIDDEN)
ov_include_probe(kernel_sim ov_kernel sim/device.h FORBIDDEN)
ov_include_probe(controls_kernel ov_controls gui/kernel/window_record.h FORBIDDEN)
ov_include_probe(sim_app ov_sim app/core/live_view.h FORBIDDEN)
ov_include_probe(app_kernel app_core gui/kernel/desktop.h FORBIDDEN)
ov_include_probe(host_engine ov_host gui/engine/surface_size.h FORBIDDEN)
ov_include_probe(core_camera app_core app/camera/camera_menu.h FORBIDDEN)
ov_include_probe(common_core app_common app/core/live_view.h FORBIDDEN)
ov_include_probe(app_sim_inside app_core sim/wiring.h FORBIDDEN)
ov_include_probe(app_main app_camera main/wiring.h FORBIDDEN)
ov_include_probe(core_tools app_core app/tools/strcheck.h FORBIDDEN)
ov_include_probe(camera_kernel app_camera gui/kernel/desktop.h FORBIDDEN)
ov_include_probe(engine_host_interface ov_engine host/host_window.h ALLOWED)
ov_include_probe(gdi_engine ov_gdi gui/engine/blitters.h ALLOWED)
ov_include_probe(kernel_gdi ov_kernel gui/gdi/device_context.h ALLOWED)
ov_include_probe(app_sim app_core sim/device.h ALLOWED)
ov_include_probe(common_sim app_common sim/device.h ALLOWED)
ov_include_probe(camera_core app_camera app/core/menu_frame.h ALLOWED)
ov_include_probe(tools_core app_tools app/core/live_view.h ALLOWED)

# A second definition of a seam's name (the real code arriving while the seam
# is still there) must be a link error.
file(WRITE ${OV_PROBE_DIR}/duplicate_seam.cpp
     "#include \"gui/dialogs/dialogs.h\"\n"
     "extern \"C\" int GetMsgBoxState(void) { return 1; }\n"
     "int main() { return GetMsgBoxState(); }\n")
add_executable(layers_probe_duplicate_seam EXCLUDE_FROM_ALL ${OV_PROBE_DIR}/duplicate_seam.cpp)
target_link_libraries(layers_probe_duplicate_seam PRIVATE ov_all)
add_test(NAME layers_duplicate_seam
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layers_probe_duplicate_seam)
set_tests_properties(layers_duplicate_seam PROPERTIES
    RESOURCE_LOCK ov_build_folder
    # ld.bfd and gold say "multiple definition", lld "duplicate symbol".
    PASS_REGULAR_EXPRESSION "(multiple definition of|duplicate symbol:) .?GetMsgBoxState")

# Real code of a seam's name with C++ linkage beside its extern "C" seam links
# quietly; the seam check of the build must refuse it. The probe library holds
# a seam and such real code, checked together with the folder libraries.
file(WRITE ${OV_PROBE_DIR}/linkage_seam.cpp
     "#include \"base/seam.h\"\n"
     "#define OV_SEAM_OWNER \"probe\"\n"
     "extern \"C\" {\n"
     "OV_SEAM(int, layers_probe_seam, (void), return 0;)\n"
     "}\n")
file(WRITE ${OV_PROBE_DIR}/linkage_seam_code.cpp
     "int layers_probe_seam(int given) { return given; }\n")
add_library(layers_probe_linkage_lib STATIC EXCLUDE_FROM_ALL ${OV_PROBE_DIR}/linkage_seam.cpp
            ${OV_PROBE_DIR}/linkage_seam_code.cpp)
ov_sees_like(layers_probe_linkage_lib ov_base)
get_property(probe_libs GLOBAL PROPERTY OV_FOLDER_LIBS)
set(probe_files "")
foreach(lib ${probe_libs})
    list(APPEND probe_files $<TARGET_FILE:${lib}>)
endforeach()
add_custom_target(layers_probe_linkage_seam
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_seam_linkage.py
            ${probe_files} $<TARGET_FILE:layers_probe_linkage_lib>
    DEPENDS layers_probe_linkage_lib ${probe_libs}
    VERBATIM)
add_test(NAME layers_linkage_seam
         COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layers_probe_linkage_seam)
set_tests_properties(layers_linkage_seam PROPERTIES
    RESOURCE_LOCK ov_build_folder
    PASS_REGULAR_EXPRESSION "seam layers_probe_seam has real code under another signature or linkage")

# The link graph: "<library file> <linked library files...>" per line.
set(lines "")
get_property(libs GLOBAL PROPERTY OV_FOLDER_LIBS)
foreach(lib ${libs})
    get_target_property(links ${lib} OV_LINKS)
    set(line "$<TARGET_FILE:${lib}>")
    foreach(dep ${links})
        if(dep STREQUAL "ov_toolkit")
            get_target_property(dep ov_toolkit INTERFACE_LINK_LIBRARIES)
        endif()
        foreach(d ${dep})
            if(d IN_LIST libs)
                string(APPEND line " $<TARGET_FILE:${d}>")
            endif()
        endforeach()
    endforeach()
    string(APPEND lines "${line}\n")
endforeach()
file(GENERATE OUTPUT ${OV_PROBE_DIR}/link_graph.txt CONTENT "${lines}")
add_test(NAME layers_link_order
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_layer_links.py
                 ${OV_PROBE_DIR}/link_graph.txt)
