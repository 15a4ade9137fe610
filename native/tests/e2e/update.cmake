# Installing for one user (scripts/install-local): the copy, its launcher and desktop entry, and
# what it refuses to overwrite.
add_test(NAME install_local COMMAND ${E2E_DIR}/install_local.sh)

# The self-update of such a copy, end to end (ui/e2e/desktopUpdate.mjs): the program with its real
# interface built as version 2.3.4 and as 2.4.0, both trusting the development update key pair of
# this build directory (scripts/dev-update-key, made here once, never committed).
set(DEV_UPDATE_KEY_DIR ${CMAKE_BINARY_DIR}/dev-update-key)
execute_process(
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/dev-update-key ${DEV_UPDATE_KEY_DIR}
  OUTPUT_VARIABLE dev_update_public_key
  ERROR_VARIABLE dev_update_key_error
  RESULT_VARIABLE dev_update_key_status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT dev_update_key_status EQUAL 0)
  message(WARNING "no development update key (${dev_update_key_error}): the update test cannot run")
  add_test(NAME desktop_update COMMAND sh -c "echo 'no development update key: run scripts/setup' >&2; exit 1")
  return()
endif()

foreach(version 2.3.4 2.4.0)
  add_executable(talvino-update-host-${version} ${E2E_DIR}/update_host.cpp)
  target_link_libraries(talvino-update-host-${version} PRIVATE talvino_shell talvino_ui_assets)
  target_compile_definitions(talvino-update-host-${version} PRIVATE
    TALVINO_E2E_VERSION="${version}"
    TALVINO_E2E_UPDATE_PUBLIC_KEY="${dev_update_public_key}")
endforeach()

add_test(NAME desktop_update
  COMMAND ${NODE} --experimental-websocket ${PROJECT_SOURCE_DIR}/ui/e2e/desktopUpdate.mjs ${CMAKE_BINARY_DIR}/screenshots/update)
set_tests_properties(desktop_update PROPERTIES TIMEOUT 900 ENVIRONMENT
  "TALVINO_UPDATE_OLD_BIN=$<TARGET_FILE:talvino-update-host-2.3.4>;TALVINO_UPDATE_NEW_BIN=$<TARGET_FILE:talvino-update-host-2.4.0>;TALVINO_SERVER_BIN=$<TARGET_FILE:talvino-server>;TALVINO_UPDATE_VERIFY=$<TARGET_FILE:talvino-update-verify>;TALVINO_UPDATE_SECRET_KEY=${DEV_UPDATE_KEY_DIR}/update.key")
