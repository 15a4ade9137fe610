# Self-update: minisign verification, the in-place installer and its command, the verification
# tool of the release flow, and their tests.
target_sources(talvino_core PRIVATE
  mac_update/minisign.cpp
  mac_update/installer.cpp
  mac_update/command.cpp
  platform/app_quit.cpp
  platform/update_feed.cpp
  platform/updater.cpp
)

add_executable(talvino-update-verify mac_update/verify_main.cpp)
target_link_libraries(talvino-update-verify PRIVATE talvino_core)

add_executable(mac_update_tests
  tests/mac_update/minisign_test.cpp
  tests/mac_update/installer_test.cpp
  tests/mac_update/updater_test.cpp
  tests/mac_update/update_feed_test.cpp
  tests/mac_update/self_contained_test.cpp
)
target_link_libraries(mac_update_tests PRIVATE talvino_core GTest::gtest_main PkgConfig::SODIUM)
target_compile_definitions(mac_update_tests PRIVATE
  TALVINO_UPDATE_VERIFY="$<TARGET_FILE:talvino-update-verify>"
  TALVINO_FAKE_TOOLS="${CMAKE_CURRENT_SOURCE_DIR}/tests/mac_update/tools")
add_dependencies(mac_update_tests talvino-update-verify)
gtest_discover_tests(mac_update_tests DISCOVERY_TIMEOUT 60)
