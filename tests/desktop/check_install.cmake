# Installs the build into PREFIX and checks that the program, its menu entry,
# the note type and every icon land where the desktop looks for them, that a
# plain install refreshes the MIME cache, and that a staged one (as for a
# package) does not ship a cache of its own.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(expected
  bin/scrivlet
  share/applications/scrivlet.desktop
  share/mime/packages/scrivlet.xml
  share/icons/hicolor/scalable/apps/scrivlet.svg
  share/icons/hicolor/scalable/mimetypes/application-x-scrivlet-note.svg
  share/metainfo/org.brindlewick.Scrivlet.metainfo.xml
  share/man/man1/scrivlet.1)
find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
  list(APPEND expected share/mime/application/x-scrivlet-note.xml)
endif()
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/scrivlet.png
    share/icons/hicolor/${size}x${size}/mimetypes/application-x-scrivlet-note.png)
endforeach()

set(missing "")
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
file(REMOVE_RECURSE ${PREFIX})

set(ENV{DESTDIR} ${PREFIX}-staged)
file(REMOVE_RECURSE $ENV{DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "staged cmake --install failed: ${rc}")
endif()
if(NOT EXISTS $ENV{DESTDIR}/usr/share/mime/packages/scrivlet.xml)
  message(FATAL_ERROR "staged install put nothing under DESTDIR")
endif()
file(GLOB_RECURSE caches $ENV{DESTDIR}/*.cache)
if(caches)
  message(FATAL_ERROR "staged install wrote desktop caches: ${caches}")
endif()
file(REMOVE_RECURSE $ENV{DESTDIR})
