# Read by cpack before it packs. Debian packages load the C library
# dynamically, so that its security updates reach the programs: a package is
# made only from a build configured with -DYEAREVENTS_STATIC=OFF and without
# the sanitizers.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_YEAREVENTS_PROGRAM_LINKING STREQUAL "static-runtime")
  message(FATAL_ERROR "The programs of this build are linked '${CPACK_YEAREVENTS_PROGRAM_LINKING}'; "
    "a Debian package needs a build configured with -DYEAREVENTS_STATIC=OFF (and without YEAREVENTS_SANITIZE)")
endif()
