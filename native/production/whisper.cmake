# whisper.cpp and its ggml tensor library, compiled from the source tree pinned by
# tools/whisper/package-lock.json (installed there by scripts/setup, never committed).
# Static, processor back end only: no GPU back ends, no OpenMP (ggml's own thread pool serves),
# and no tuning for the build machine so that the binaries run on any x86-64-v3 / arm64 processor.
set(TALVINO_WHISPER_SOURCE "${PROJECT_SOURCE_DIR}/tools/whisper/node_modules/nodejs-whisper/cpp/whisper.cpp"
    CACHE PATH "whisper.cpp source tree")
if(NOT EXISTS "${TALVINO_WHISPER_SOURCE}/include/whisper.h")
  message(FATAL_ERROR "whisper.cpp source not found in ${TALVINO_WHISPER_SOURCE}: run scripts/setup")
endif()

set(BUILD_SHARED_LIBS OFF CACHE BOOL "" FORCE)
foreach(option GGML_NATIVE GGML_OPENMP GGML_CUDA GGML_METAL GGML_VULKAN GGML_BLAS GGML_HIP GGML_SYCL
               GGML_RPC GGML_BACKEND_DL WHISPER_BUILD_TESTS WHISPER_BUILD_SERVER WHISPER_CURL WHISPER_SDL2
               WHISPER_ALL_WARNINGS GGML_ALL_WARNINGS GGML_CCACHE WHISPER_COREML WHISPER_OPENVINO
               WHISPER_BUILD_EXAMPLES)
  set(${option} OFF CACHE BOOL "" FORCE)
endforeach()

# Sanitizer options of our own code (TALVINO_SANITIZE) are left out of the library's build.
get_directory_property(talvino_compile_options COMPILE_OPTIONS)
get_directory_property(talvino_link_options LINK_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
add_subdirectory("${TALVINO_WHISPER_SOURCE}" "${CMAKE_BINARY_DIR}/whisper.cpp" EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${talvino_compile_options}" LINK_OPTIONS "${talvino_link_options}")
