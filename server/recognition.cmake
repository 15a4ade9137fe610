# The web build's speech service: recordings decoded in memory by FFmpeg's libraries, recognised by
# the desktop program's own recognition code (talvino_speech) on workers of their own.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample)
target_sources(talvino_server_core PRIVATE
  src/recognition/recording_decoder.cpp
  src/recognition/sound_level.cpp
  src/recognition/speech_service.cpp
  src/routes/speech_routes.cpp
)
target_link_libraries(talvino_server_core PUBLIC talvino_speech PRIVATE PkgConfig::FFMPEG)

# Over HTTP with the generated test model and recordings that ffmpeg makes from espeak-ng speech.
target_sources(server_tests PRIVATE tests/speech_http_test.cpp)
add_dependencies(server_tests whisper-test-model-file)
target_compile_definitions(server_tests PRIVATE
  TALVINO_TEST_MODEL="${CMAKE_BINARY_DIR}/test-data/whisper-test-model.bin")
