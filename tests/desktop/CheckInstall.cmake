# Installs the build into a scratch root and checks that the desktop finds
# what the entry names: the program on the Exec line and the icon on the Icon
# line, in the hicolor theme.
#   cmake -DBUILD_DIR=... -DSTAGE=... -DVALIDATE=... -P CheckInstall.cmake

file(REMOVE_RECURSE "${STAGE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}"
        ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(root "${STAGE}/usr")
set(entry "${root}/share/applications/tulvo.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry at ${entry}")
endif()

file(STRINGS "${entry}" exec_line REGEX "^Exec=")
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")

set(program "${root}/bin/${exec}")
set(icon_file "${root}/share/icons/hicolor/32x32/apps/${icon}.xpm")
foreach(path IN ITEMS "${program}" "${icon_file}")
    if(NOT EXISTS "${path}" OR IS_DIRECTORY "${path}")
        message(FATAL_ERROR "the entry names ${path}, which was not installed")
    endif()
endforeach()

# Installed with its execute bits, or the entry cannot start it.
execute_process(COMMAND test -x "${program}" RESULT_VARIABLE not_executable)
if(NOT not_executable EQUAL 0)
    message(FATAL_ERROR "${program} is not executable")
endif()

execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE invalid
    OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT invalid EQUAL 0 OR report MATCHES "error|warning|hint")
    message(FATAL_ERROR "the installed entry does not validate:\n${report}")
endif()
message(STATUS "installed ${program}, ${entry} and ${icon_file}")
