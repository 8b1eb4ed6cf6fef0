# Installs the build into a scratch root and checks that the desktop finds
# what the entry names: the program on the Exec line and the icon on the Icon
# line, at every size in the hicolor theme; and that the metainfo launches the
# entry.
#   cmake -DBUILD_DIR=... -DSTAGE=... -DAPP_ID=... -DSIZES=16,24,...
#         -DVALIDATE=... -DAPPSTREAM=... -P CheckInstall.cmake

file(REMOVE_RECURSE "${STAGE}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${STAGE}"
        ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix /usr
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(root "${STAGE}/usr")
set(entry "${root}/share/applications/${APP_ID}.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry at ${entry}")
endif()

file(STRINGS "${entry}" exec_line REGEX "^Exec=")
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")

set(program "${root}/bin/${exec}")
set(icons "${root}/share/icons/hicolor/scalable/apps/${icon}.svg")
string(REPLACE "," ";" sizes "${SIZES}")
foreach(size IN LISTS sizes)
    list(APPEND icons "${root}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
endforeach()
set(metainfo "${root}/share/metainfo/${APP_ID}.metainfo.xml")
foreach(path IN ITEMS "${program}" ${icons} "${metainfo}")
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

file(READ "${metainfo}" component)
if(NOT component MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    message(FATAL_ERROR "the metainfo does not launch ${APP_ID}.desktop")
endif()
execute_process(COMMAND "${APPSTREAM}" validate --no-net "${metainfo}" RESULT_VARIABLE invalid
    OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT invalid EQUAL 0 OR report MATCHES "(^|\n)[EWI]:")
    message(FATAL_ERROR "the installed metainfo does not validate:\n${report}")
endif()
list(LENGTH icons icon_count)
message(STATUS "installed ${program}, ${entry}, ${metainfo} and ${icon_count} icons")
