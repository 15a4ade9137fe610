# The desktop program: the GTK/WebKitGTK shell, the embedded interface, and its end-to-end test.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET gtk+-3.0 webkit2gtk-4.1 libsoup-3.0)

# Compresses every file of a directory into a generated source defining talvino::FUNCTION().
add_executable(pack_assets tools/pack_assets.cpp)
target_link_libraries(pack_assets PRIVATE PkgConfig::ZSTD)

function(talvino_embed_assets target dir function)
  # CONFIGURE_DEPENDS: a file added to or removed from the directory re-runs the packer.
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*")
  set(output ${CMAKE_CURRENT_BINARY_DIR}/generated/${target}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND pack_assets ${dir} ${output} ${function}
    DEPENDS pack_assets ${files} ${ARGN}
    COMMENT "Embedding ${dir}"
    VERBATIM)
  add_library(${target} STATIC ${output})
  target_link_libraries(${target} PUBLIC talvino_core)
endfunction()

# Window, schemes, services, start-up: everything of the program but its assets.
add_library(talvino_shell STATIC
  host/app.cpp
  host/asset_server.cpp
  platform/services.cpp
  platform/linux/glib_main_thread.cpp
  platform/linux/opener.cpp
  platform/linux/process.cpp
  platform/linux/save_dialog.cpp
  platform/linux/web_view_shell.cpp
)
target_link_libraries(talvino_shell PUBLIC talvino_core PkgConfig::WEBKIT)
target_compile_options(talvino_shell PRIVATE -Wall -Wextra)

talvino_embed_assets(talvino_ui_assets ${PROJECT_SOURCE_DIR}/ui/dist uiAssets)
add_executable(talvino host/main.cpp)
target_link_libraries(talvino PRIVATE talvino_shell talvino_ui_assets)

include(tests/e2e/e2e.cmake)
