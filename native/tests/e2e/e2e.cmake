# End-to-end tests of the real host: test pages, bundled with the interface's own modules, each
# embedded into a test-only build of the program that also has test-only commands.
set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e)
find_program(NODE node)
if(NOT NODE OR NOT EXISTS ${PROJECT_SOURCE_DIR}/ui/node_modules/esbuild)
  # Configuring still works (for the server alone, say); the end-to-end tests then fail and say why.
  message(WARNING "node or ui/node_modules missing (run scripts/setup): the desktop end-to-end tests cannot be built")
  foreach(test desktop_e2e voice_e2e)
    add_test(NAME ${test} COMMAND sh -c "echo 'node or ui/node_modules missing: run scripts/setup' >&2; exit 1")
  endforeach()
  return()
endif()

# talvino_e2e_host(TARGET PAGE_DIR ENTRY): the program with the page of PAGE_DIR (its index.html
# and the bundle of ENTRY.ts as /ENTRY.js) and the test commands.
function(talvino_e2e_host target page_dir entry)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${target}-page)
  file(GLOB sources CONFIGURE_DEPENDS ${page_dir}/*)
  add_custom_command(
    OUTPUT ${page}/${entry}.js ${page}/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_dir}/index.html ${page}/index.html
    COMMAND ${NODE} ${E2E_DIR}/bundle.mjs ${page_dir}/${entry}.ts ${page}/${entry}.js
    DEPENDS ${sources} ${E2E_DIR}/bundle.mjs ${PROJECT_SOURCE_DIR}/ui/shell/host.ts
    COMMENT "Bundling the end-to-end test page ${entry}"
    VERBATIM)
  talvino_embed_assets(${target}_assets ${page} e2ePageAssets ${page}/${entry}.js ${page}/index.html)
  add_executable(${target} ${E2E_DIR}/e2e_host.cpp)
  target_link_libraries(${target} PRIVATE talvino_shell talvino_test_audio ${target}_assets)
endfunction()

talvino_e2e_host(talvino-e2e-host ${E2E_DIR}/page e2e)
talvino_e2e_host(talvino-voice-e2e-host ${E2E_DIR}/voice voice)

add_library(e2e_support STATIC ${E2E_DIR}/host_run.cpp)
target_link_libraries(e2e_support PUBLIC GTest::gtest nlohmann_json::nlohmann_json)

add_executable(e2e_tests ${E2E_DIR}/e2e_test.cpp)
target_link_libraries(e2e_tests PRIVATE e2e_support GTest::gtest_main)
target_compile_definitions(e2e_tests PRIVATE
  TALVINO_E2E_HOST="$<TARGET_FILE:talvino-e2e-host>"
  TALVINO_HOST="$<TARGET_FILE:talvino>"
  TALVINO_WHISPER_TEST_MODEL_TOOL="$<TARGET_FILE:whisper-test-model>")
add_dependencies(e2e_tests talvino-e2e-host talvino whisper-test-model)
# One test process: the host runs twice for the whole suite, not twice per case.
add_test(NAME desktop_e2e COMMAND e2e_tests)
set_tests_properties(desktop_e2e PROPERTIES TIMEOUT 600)

# Voice: a pack built by the voice-pack tool, offered by the reference server, downloaded and
# played by the interface's own resource client and voice player in the real window.
add_executable(voice_e2e_tests ${E2E_DIR}/voice_e2e_test.cpp)
target_link_libraries(voice_e2e_tests PRIVATE e2e_support PkgConfig::LIBCRYPTO GTest::gtest_main)
target_compile_definitions(voice_e2e_tests PRIVATE
  TALVINO_VOICE_E2E_HOST="$<TARGET_FILE:talvino-voice-e2e-host>"
  TALVINO_SERVER="$<TARGET_FILE:talvino-server>"
  TALVINO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(voice_e2e_tests talvino-voice-e2e-host talvino-server)
add_test(NAME voice_e2e COMMAND voice_e2e_tests)
set_tests_properties(voice_e2e PROPERTIES TIMEOUT 600)

# The program with its real interface, accepting a WebDriver session when started with
# --automation: the WebDriver suite (ui/e2e/desktopWebDriver.mjs) drives it.
# TALVINO_E2E_SERVER points both the host and the page at the test's server.
add_library(talvino_page_server STATIC ${E2E_DIR}/page_server.cpp)
target_link_libraries(talvino_page_server PUBLIC talvino_core nlohmann_json::nlohmann_json)
add_executable(talvino-webdriver-host ${E2E_DIR}/webdriver_host.cpp)
target_link_libraries(talvino-webdriver-host PRIVATE talvino_shell talvino_page_server talvino_ui_assets)
add_executable(page_server_tests ${E2E_DIR}/page_server_test.cpp)
target_link_libraries(page_server_tests PRIVATE talvino_page_server GTest::gtest_main)
gtest_discover_tests(page_server_tests DISCOVERY_TIMEOUT 60)

include(${E2E_DIR}/update.cmake)
