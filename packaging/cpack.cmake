# The Debian package: "cpack -G DEB" in a build folder packages what "cmake --install" puts
# there. packaging/build-deb builds the Release program in a folder of its own and packages it.
# The run-time dependencies are worked out from the program's libraries by dpkg-shlibdeps.
set(VORNELIX_MAINTAINER "VORNELIX maintainers <maintainers@vornelix.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME vornelix)
set(CPACK_PACKAGE_VENDOR "The VORNELIX developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORNELIX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Brevanto Calendar, a photo screen saver for X")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORNELIX_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PAM service includes the common rules that libpam-runtime provides; dpkg-shlibdeps adds
# the libraries' packages to this.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpam-runtime")
# The help viewer and the dialogs draw their text in these fonts, found through fontconfig.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xss-lock | xautolock")
# The PAM service in /etc/pam.d is the administrator's to change: dpkg keeps a changed one.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The package's changelog, packaging/changelog: a native package's, installed compressed as
# changelog.gz beside the copyright; -n keeps the file the same from one build to the next. A new
# version of the project gets a new entry at its top (the install_tree test compares the two).
find_program(GZIP gzip REQUIRED)
set(VORNELIX_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${VORNELIX_CHANGELOG}
    COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${VORNELIX_CHANGELOG}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    COMMENT "Compressing the package's changelog")
add_custom_target(vornelix_changelog ALL DEPENDS ${VORNELIX_CHANGELOG})
install(FILES ${VORNELIX_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(CPack)
