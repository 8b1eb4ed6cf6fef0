# The Windows installer, made by CPack's NSIS generator (Debian's makensis):
#   cmake --preset windows -DBUILD_TESTING=OFF
#   cmake --build build-windows --target package
# scripts/windows.sh builds it so, installs it under Wine and removes it.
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

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME tulvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tulvo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "payroll exercise calculator with a Russian interface")
set(CPACK_PACKAGE_FILE_NAME tulvo-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)

# A 64-bit installer, which runs without 32-bit Windows support, into the
# 64-bit Program Files. The target is named in the script: CPack splits
# CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS at its blanks, and makensis wants
# "-XTarget amd64-unicode" as one argument.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tulvo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tulvo)
set(CPACK_NSIS_PACKAGE_NAME "Мерволан")
# The name in the system's list of programs.
set(CPACK_NSIS_DISPLAY_NAME "Мерволан")
set(CPACK_NSIS_INSTALLED_ICON_NAME Pr_Tulvo.exe)
set(CPACK_NSIS_MUI_ICON ${TULVO_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${TULVO_WINDOWS_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT ${TULVO_HOMEPAGE_URL})
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The Start menu's folder holds the program, as "Мерволан", and its
# uninstaller.
set(CPACK_PACKAGE_EXECUTABLES Pr_Tulvo "Мерволан")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
# CPack's uninstaller removes the program's key but leaves the vendor's,
# which holds nothing else.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "DeleteRegKey SHCTX Software\\\\Tulvo")

include(CPack)
