# Every library and program of the project links this target.
add_library(scrivlet_warnings INTERFACE)
target_compile_options(scrivlet_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Wno-unused-parameter)
