# The Debian package, made by CPack:
#   cmake -S . -B build -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr
#   cmake --build build --target package
# scripts/package.sh builds it so, runs lintian and installs it.
#
# lintian finds no error and no warning in it, pedantic tags included. Two
# remarks at the info level stay:
#   - binary-has-unneeded-section .comment: CPack strips with plain `strip`,
#     which keeps the compiler's version string; dh_strip would drop it too.
#     Some 40 bytes.
#   - hardening-no-bindnow: the program has what Debian's compiler gives by
#     default, PIE and partial RELRO; full RELRO (-z now) is what Debian's own
#     packages get only when they ask for "hardening=+all". It reads nothing
#     but the keyboard and mouse of its own window.
# tests/package/check-package.sh keeps the warnings it accepts, none so far,
# in a commented list and fails on any other.
include(GNUInstallDirs)

set(TULVO_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TULVO_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tulvo)

# The changelog's top entry is the version the package claims; a release that
# forgets to write one must not ship the last one's.
file(STRINGS ${TULVO_PACKAGING_DIR}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^tulvo \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog begins \"${changelog_top}\", "
                        "not an entry for version ${PROJECT_VERSION}")
endif()

# Debian wants the changelog and the manual page compressed at the highest
# level and without a time stamp (-n), so that rebuilding changes no byte.
find_program(GZIP gzip REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
foreach(source changelog Pr_Tulvo.1)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${TULVO_PACKAGING_DIR}/${source})
    execute_process(COMMAND ${GZIP} -9nc
        INPUT_FILE ${TULVO_PACKAGING_DIR}/${source}
        OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/packaging/${source}.gz
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(FILES ${TULVO_PACKAGING_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
    DESTINATION ${TULVO_PACKAGE_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/Pr_Tulvo.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tulvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${TULVO_VENDOR})
set(CPACK_PACKAGE_CONTACT "Tulvo maintainers <maintainers@tulvo.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "payroll exercise calculator with a Russian interface")
# Read here rather than named as CPACK_PACKAGE_DESCRIPTION_FILE, which CPack
# hands over XML-escaped: every apostrophe would become "&apos;".
file(READ ${TULVO_PACKAGING_DIR}/description.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageDirectoryModes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The same address as the metainfo's.
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TULVO_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the program links come from dpkg-shlibdeps. What no link
# shows: the faces the window draws with (DejaVu Sans from the core set, its
# condensed cut from the extra), the toolkit's Russian texts, and the Wayland
# platform plugin. The X11 one ships in libqt6gui6, which the links pull in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n, qt6-wayland")

# The source archive (target package_source) leaves out the history and the
# build folders.
set(CPACK_SOURCE_GENERATOR TXZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/" "/out/")

include(CPack)
