# fast_float is header-only. The compiler gets a folder holding only its headers, never the
# system's include folder as a whole: a cross build (emscripten) must not see the host's C
# and C++ headers.
find_path(TRELVO_FAST_FLOAT_DIR fast_float/fast_float.h
          PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT TRELVO_FAST_FLOAT_DIR)
  message(FATAL_ERROR "fast_float not found: install the Debian package libfast-float-dev")
endif()
set(trelvo_fast_float_only ${CMAKE_BINARY_DIR}/fast_float_only)
file(MAKE_DIRECTORY ${trelvo_fast_float_only})
file(CREATE_LINK ${TRELVO_FAST_FLOAT_DIR}/fast_float ${trelvo_fast_float_only}/fast_float SYMBOLIC)
add_library(trelvo_fast_float INTERFACE)
target_include_directories(trelvo_fast_float SYSTEM INTERFACE ${trelvo_fast_float_only})
