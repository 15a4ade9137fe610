# End-to-end test of the real host: a test page, bundled with the interface's own bridge module,
# embedded into a test-only build of the program that also has test-only commands.
set(E2E_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e)
set(E2E_PAGE ${CMAKE_CURRENT_BINARY_DIR}/e2e-page)
find_program(ESBUILD esbuild HINTS ${PROJECT_SOURCE_DIR}/ui/node_modules/.bin NO_DEFAULT_PATH)
if(NOT ESBUILD)
  # Configuring still works (for the server alone, say); the end-to-end test then fails and says why.
  message(WARNING "esbuild not found in ui/node_modules (run scripts/setup): the desktop end-to-end test cannot be built")
  add_test(NAME desktop_e2e COMMAND sh -c "echo 'esbuild missing in ui/node_modules: run scripts/setup' >&2; exit 1")
  return()
endif()

add_custom_command(
  OUTPUT ${E2E_PAGE}/e2e.js ${E2E_PAGE}/index.html
  COMMAND ${CMAKE_COMMAND} -E make_directory ${E2E_PAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${E2E_DIR}/page/index.html ${E2E_PAGE}/index.html
  COMMAND ${ESBUILD} ${E2E_DIR}/page/e2e.ts --bundle --format=esm --target=es2020 --log-level=warning
          --outfile=${E2E_PAGE}/e2e.js
  DEPENDS ${E2E_DIR}/page/e2e.ts ${E2E_DIR}/page/index.html ${PROJECT_SOURCE_DIR}/ui/shell/host.ts
  COMMENT "Bundling the end-to-end test page"
  VERBATIM)
talvino_embed_assets(talvino_e2e_assets ${E2E_PAGE} e2ePageAssets ${E2E_PAGE}/e2e.js ${E2E_PAGE}/index.html)

add_executable(talvino-e2e-host ${E2E_DIR}/e2e_host.cpp)
target_link_libraries(talvino-e2e-host PRIVATE talvino_shell talvino_e2e_assets)

add_executable(e2e_tests ${E2E_DIR}/e2e_test.cpp)
target_link_libraries(e2e_tests PRIVATE talvino_core GTest::gtest_main)
target_compile_definitions(e2e_tests PRIVATE
  TALVINO_E2E_HOST="$<TARGET_FILE:talvino-e2e-host>"
  TALVINO_HOST="$<TARGET_FILE:talvino>")
add_dependencies(e2e_tests talvino-e2e-host talvino)
# One test process: the host runs twice for the whole suite, not twice per case.
add_test(NAME desktop_e2e COMMAND e2e_tests)
set_tests_properties(desktop_e2e PROPERTIES TIMEOUT 600)
