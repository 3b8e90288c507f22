# scrivlet_xvfb_test(NAME TEST test.cpp CHILD child.cpp)
# A test NAME_test that starts the program NAME_child on a virtual X server;
# the child's path reaches the test as SCRIVLET_XVFB_CHILD. The child's
# sources define RunShown (xvfb_child.h).
function(scrivlet_xvfb_test name)
  cmake_parse_arguments(X "" "TEST;CHILD" "" ${ARGN})
  add_executable(${name}_child ${X_CHILD})
  target_link_libraries(${name}_child PRIVATE xvfb_child_main scrivlet_warnings)
  scrivlet_test(${name}_test SOURCES ${X_TEST} LIBS view_test_support)
  target_compile_definitions(${name}_test PRIVATE SCRIVLET_XVFB_CHILD="$<TARGET_FILE:${name}_child>")
  add_dependencies(${name}_test ${name}_child)
endfunction()
