# rf_module(NAME DIR DEPS): a static library from DIR/*.cpp and, when tests/DIR holds any,
# a GoogleTest executable test_NAME from tests/DIR/*.cpp, and a Google Benchmark executable
# bench_NAME from bench/DIR/*.cpp. Modules build on their own, so a
# half-written neighbour never stops a module's tests from building.
function(rf_module name dir deps)
  # Relative paths, so that a checkout in a folder named like a backend keeps its sources.
  file(GLOB_RECURSE sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  # Each target keeps its own backend folder; only the matching one is compiled.
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "/desktop/")
  else()
    list(FILTER sources EXCLUDE REGEX "/web/")
  endif()
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
  if(RF_BUILD_TESTS)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
    if(test_sources)
      add_executable(test_${name} ${test_sources})
      target_link_libraries(test_${name} PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
      target_compile_definitions(test_${name} PRIVATE RF_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
      # The window tests share one display: another test's window taking the focus would
      # cancel a held mouse button, so they run alone.
      set(serial FALSE)
      if(name STREQUAL "rf_backend")
        set(serial TRUE)
      endif()
      gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                           PROPERTIES LABELS ${name} RUN_SERIAL ${serial})
    endif()
    file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/${dir}/*.cpp)
    if(bench_sources)
      add_executable(bench_${name} ${bench_sources})
      target_link_libraries(bench_${name} PRIVATE ${name} benchmark::benchmark benchmark::benchmark_main)
    endif()
  endif()
endfunction()
