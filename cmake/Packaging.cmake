# The Debian package: `make package` runs `cpack -G DEB` in build/release.
# dpkg-shlibdeps works out the Qt and C++ runtime libraries the program links;
# the desktop, MIME and icon caches are refreshed by the triggers that
# desktop-file-utils, shared-mime-info and the icon theme packages install.
set(CPACK_PACKAGE_NAME scrivlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Brindlewick")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Handwriting note program")
set(CPACK_PACKAGE_DESCRIPTION "Scrivlet lets you write and draw notes by hand with a stylus, \
a finger or the mouse on ruled paper. Every note is kept in a .qin file of its own and can be \
exported as SVG.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Scrivlet developers <scrivlet@brindlewick.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's window-system plugins are only recommended by libqt6gui6, but without
# them the window program cannot open a window at all.
if(SCRIVLET_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

include(CPack)
