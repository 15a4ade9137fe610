# The recognition code shared by the desktop program and the reference server's speech service:
# the model slot, one recognition pass with its fixed parameters, and the checks around it.
add_library(talvino_speech STATIC
  speech/speech_model.cpp
  speech/text.cpp
  speech/transcription.cpp
  speech/whisper_log.cpp
)
target_include_directories(talvino_speech PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(talvino_speech PUBLIC whisper Threads::Threads)
target_compile_options(talvino_speech PRIVATE -Wall -Wextra)
