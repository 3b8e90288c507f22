# The fuzz targets' sources, shared by the libFuzzer build (fuzz/) and the
# regression test (tests/fuzz). The PNG and PDF targets need their exports.
set(SCRIVLET_FUZZ_TARGET_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/fuzz_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/note_bytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/svg_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/geometry_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cli_target.cpp)
set(SCRIVLET_FUZZ_PNG_SOURCES ${CMAKE_CURRENT_LIST_DIR}/png_target.cpp)
set(SCRIVLET_FUZZ_PDF_SOURCES ${CMAKE_CURRENT_LIST_DIR}/pdf_target.cpp)
set(SCRIVLET_FUZZ_SEED_SOURCES ${CMAKE_CURRENT_LIST_DIR}/../seeds/fuzz_seeds.cpp)
