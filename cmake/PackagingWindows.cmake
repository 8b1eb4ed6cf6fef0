# The Windows installer, made by CPack's NSIS generator (Debian's makensis)
# from the project's own script, and the same folder as a portable .zip:
#   cmake --preset windows -DBUILD_TESTING=OFF
#   cmake --build build-windows --target package
# scripts/windows.sh builds them so, installs and removes the installer both
# ways under Wine, and starts the zip's copy.
#
# The program is laid out as Qt deploys it on Windows: the program and the
# DLLs it loads in one folder, the platform plugin in platforms\, Qt's
# translations in translations\, and a qt.conf that points Qt there rather
# than at the folder it was built into.

# Qt's DLLs, those of the modules the program links, and what they and the
# program load besides, found by CMake in their import tables: the MinGW
# runtime (libstdc++, libgcc, winpthreads). The system's own DLLs resolve
# against Wine's copies of them, and only so that they can be told apart and
# left out; a DLL found nowhere fails the installation. Qt's DLLs are named
# by the modules rather than found: import tables give names in lower case,
# which this file system does not match to Qt's files.
set(TULVO_MINGW_RUNTIME_DIRS
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib
    CACHE STRING "Where the MinGW runtime DLLs are")
set(TULVO_WINE_SYSTEM_DIR /usr/lib/x86_64-linux-gnu/wine/x86_64-windows
    CACHE PATH "Wine's 64-bit system DLLs, which stand for Windows' own")
if(NOT EXISTS ${TULVO_WINE_SYSTEM_DIR}/kernel32.dll)
    message(FATAL_ERROR "No Wine system DLLs in ${TULVO_WINE_SYSTEM_DIR}: the installer "
                        "needs them to tell the system's DLLs from the program's")
endif()
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets
    RUNTIME_DEPENDENCY_SET tulvo_runtime RUNTIME DESTINATION .)
# Read with the cross binutils' objdump, as a Windows program's imports are.
install(CODE "
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND \"${CMAKE_OBJDUMP}\")
")
install(RUNTIME_DEPENDENCY_SET tulvo_runtime
    DESTINATION .
    DIRECTORIES ${TULVO_MINGW_RUNTIME_DIRS} ${TULVO_WINE_SYSTEM_DIR}
    # Names of API sets, which Windows maps onto its own DLLs; Qt's, above.
    PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-" "^qt6"
    POST_EXCLUDE_REGEXES "^${TULVO_WINE_SYSTEM_DIR}/")

# The platform plugin is loaded by name, so no import table shows it; its own
# imports are Qt's and the runtime's, which the program has too.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)

file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/packaging/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/qt.conf DESTINATION .)

# The toolkit's texts in Russian: the same .qm Debian's qt6-translations-l10n
# ships for Linux, which does not depend on the platform.
find_file(TULVO_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH
    REQUIRED)
install(FILES ${TULVO_QTBASE_RU} DESTINATION translations)

include(${PROJECT_SOURCE_DIR}/cmake/StandInFaces.cmake)
install(FILES ${TULVO_STAND_IN_FACE_FILES} DESTINATION fonts)

# Whose work is shipped, and under which terms.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION . RENAME copyright.txt)
install(FILES /usr/share/doc/fonts-dejavu-core/copyright DESTINATION fonts
    RENAME copyright.txt)
install(FILES /usr/share/doc/libqt6core6/copyright DESTINATION . RENAME Qt-copyright.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright DESTINATION .
    RENAME MinGW-runtime-copyright.txt)

# Two ways to ship the same folder: the installer, and a portable .zip to
# unpack onto a USB stick or wherever nothing may be installed (the program
# keeps nothing anywhere, so the folder is all of it).
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME tulvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${TULVO_VENDOR})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "payroll exercise calculator with a Russian interface")
set(CPACK_PACKAGE_FILE_NAME tulvo-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)

# The installer is the project's own script (packaging/windows/NSIS.template.in),
# which CPack takes in place of its stock one: for all users or only for the
# one installing, as MultiUser.nsh has it. It says why at each step.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
# Its folder under Program Files or the user's own programs folder.
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tulvo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tulvo)
set(CPACK_NSIS_PACKAGE_NAME ${TULVO_PRODUCT_NAME})
# The name in the list of programs and on the Start menu.
set(CPACK_NSIS_DISPLAY_NAME ${TULVO_PRODUCT_NAME})
set(CPACK_NSIS_INSTALLED_ICON_NAME Pr_Tulvo.exe)
set(CPACK_NSIS_MUI_ICON ${TULVO_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${TULVO_WINDOWS_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT ${TULVO_HOMEPAGE_URL})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# CPack hands the template every CPACK_ variable: these fill the installer's
# own version block, which its Details tab shows.
set(CPACK_TULVO_VERSION_QUAD ${TULVO_VERSION_QUAD})
set(CPACK_TULVO_COPYRIGHT ${TULVO_COPYRIGHT})

include(CPack)
