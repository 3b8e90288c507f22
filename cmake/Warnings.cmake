# Every library and program of the project links this target.
add_library(scrivlet_warnings INTERFACE)
target_compile_options(scrivlet_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
  -Wcast-align -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough
  -Wno-unused-parameter
  # GCC 12 warns of overlapping copies inside std::string's own concatenation
  # when it inlines it at -O2, which no code of ours does.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
