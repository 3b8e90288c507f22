# scrivlet_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One test program per call; every TEST in it becomes a CTest test.
find_package(GTest REQUIRED)
include(GoogleTest)

set(SCRIVLET_TEST_ENV
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(scrivlet_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main scrivlet_warnings)
  target_compile_definitions(${name} PRIVATE SCRIVLET_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # A list given as the ENVIRONMENT property reaches only its first entry
  # through test discovery, so the whole environment is set by a launcher.
  set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env ${SCRIVLET_TEST_ENV})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  # ctest runs each test in a process of its own; tests that only pass that way
  # (state left behind, a freed address handed out again) fail here, where the
  # whole program runs in one process as a developer runs it.
  add_test(NAME ${name}.whole COMMAND ${CMAKE_COMMAND} -E env ${SCRIVLET_TEST_ENV} $<TARGET_FILE:${name}>)
endfunction()
