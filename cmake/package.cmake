# A Debian package of both programs and their manual pages (cpack -G DEB).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME yearevents)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "yearevents maintainers <maintainers@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full and new moons and season points of any year, in Dutch")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "full and new moons and season points of any year, in Dutch
 yearevents lists for a typed year the dates of every full and new moon and the
 date and time of the vernal and autumnal equinox and the summer and winter
 solstice, in the local mean solar time of Jerusalem, from a periodic model
 with a margin of one day. Years before Christ are typed as negative numbers.
 .
 Two programs: yearevents-greg counts the years before Christ by the Gregorian
 leap rule, yearevents-jul by the Julian one.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Dependencies as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
