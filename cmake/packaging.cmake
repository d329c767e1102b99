# `cpack` in the build folder (or scripts/kes.sh package) makes a Debian package of what
# `cmake --install` puts in place. Its Qt dependencies come from the linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrilon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for a gas-conversion engine control board")
set(CPACK_PACKAGE_CONTACT "Kestrilon developers <kestrilon@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt SQL loads its database drivers as plugins, which no linked library names: the service
# history's SQLite file needs its driver, a workshop's PostgreSQL server the other. The chart's
# strips draw with the Qt 6 build of QCustomPlot: named here as well as found by the
# shared-library search.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, libqcustomplot2.1-qt6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql")
# Stripped: the debug information stays with the build.
set(CPACK_STRIP_FILES ON)
include(CPack)
