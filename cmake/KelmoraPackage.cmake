# The Debian package: `cpack` in the build folder (or `bash run.sh package`) leaves
# kelmora_<version>_<arch>.deb in dist/. Library dependencies come from dpkg-shlibdeps;
# the SoundFont and the font are read at run time and named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelmora team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hangman word game in Hungarian")
set(CPACK_PACKAGE_DESCRIPTION
    "Kelmora is a hangman word game with a Hungarian user interface. Tick one or
more of six topics (countries, plants, animals, capitals, persons, geography)
and guess the hidden word letter by letter before the fifteen stages of the
gallows are drawn. Hints can be bought with points, seven score tables keep
the best results, and sound effects and optional background music (MIDI
files or an audio CD) go with the game.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Kelmora team")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "timgm6mb-soundfont, fonts-liberation2")
# In a Wayland session the game's windows go to XWayland, where it reads the keyboard's
# keymap and places its windows itself; without XWayland Qt's Wayland platform serves.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xwayland | qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders 0755 and files 0644 whatever the packager's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
