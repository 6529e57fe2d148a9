# Warnings apply to our own targets only, never to the toolkit's headers.
function(trelvo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TRELVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A GoogleTest program registered with CTest, test by test.
function(trelvo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  # Files that come with the sources (the English texts, fixtures) are found from here, not
  # from __FILE__, which a compiler cache may have made relative.
  target_compile_definitions(${name} PRIVATE TRELVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  trelvo_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${T_ENV}")
endfunction()

# A layer is a static library of every .cpp in its folder, built against the layers below it.
function(trelvo_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(trelvo_${name} STATIC ${sources})
  target_include_directories(trelvo_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(dep ${L_DEPS})
    target_link_libraries(trelvo_${name} PUBLIC trelvo_${dep})
  endforeach()
  trelvo_warnings(trelvo_${name})
endfunction()

# The browser build copies whole canvases (the bitmap to the screen, checkpoints of the
# rebuild) with the engine's own memory.copy instead of a call out to JavaScript for every
# large copy: a tenth of a rebuild. Every browser since 2021 has it (Safari from 15). Vector
# instructions (-msimd128) would gain more but need Safari 16.4, which older school iPads
# never get, and a module with them does not load there at all.
if(EMSCRIPTEN)
  add_compile_options(-mbulk-memory)
  add_link_options(-mbulk-memory)
endif()
