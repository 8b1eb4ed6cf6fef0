# The faces that stand in for the form's Windows faces where the system lacks
# them, as Debian's DejaVu packages have them on Linux: the styles the form
# draws in (widgets/look/TClassicLook.cpp), no more, since each is loaded as
# the program starts. The Windows installer ships these files; a page has
# them built in.
set(TULVO_DEJAVU_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "DejaVu's TrueType files")
set(TULVO_STAND_IN_FACE_FILES)
foreach(face DejaVuSans DejaVuSans-Bold DejaVuSans-Oblique DejaVuSans-BoldOblique
             DejaVuSansCondensed-Oblique DejaVuSansCondensed-BoldOblique)
    if(NOT EXISTS ${TULVO_DEJAVU_DIR}/${face}.ttf)
        message(FATAL_ERROR "${TULVO_DEJAVU_DIR}/${face}.ttf is missing: "
                            "install fonts-dejavu-core and fonts-dejavu-extra")
    endif()
    list(APPEND TULVO_STAND_IN_FACE_FILES ${TULVO_DEJAVU_DIR}/${face}.ttf)
endforeach()
