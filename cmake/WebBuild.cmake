# What every target of the browser build is compiled and linked with.

# The program's errors are C++ exceptions, caught in its own frames before
# they reach the toolkit; Emscripten catches none unless asked. Qt itself is
# built without, and no exception crosses it.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Qt, built without exceptions, tells every program linked with it to catch
# none; once Qt is found, that is turned round for this program's own.
function(tulvo_web_catch_exceptions)
    get_target_property(options Qt6::Platform INTERFACE_LINK_OPTIONS)
    list(TRANSFORM options REPLACE "DISABLE_EXCEPTION_CATCHING=1" "DISABLE_EXCEPTION_CATCHING=0")
    set_target_properties(Qt6::Platform PROPERTIES INTERFACE_LINK_OPTIONS "${options}")
endfunction()

# The page for a program, in a folder of its own: the page and its script,
# the program's .js and .wasm, Qt's loader and the icon. The page learns the
# .wasm's size, for its progress line, when the program has been linked.
function(tulvo_web_site target site)
    set(page_dir ${PROJECT_SOURCE_DIR}/desktop/web)
    set(icon_dir ${PROJECT_BINARY_DIR}/desktop/icons)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
            $<TARGET_FILE_DIR:${target}>/${target}.js $<TARGET_FILE_DIR:${target}>/${target}.wasm
            ${QT6_INSTALL_PREFIX}/plugins/platforms/qtloader.js ${page_dir}/tulvo-page.js
            ${site}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon_dir}/16.png ${site}/icon-16.png
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon_dir}/32.png ${site}/icon-32.png
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${icon_dir}/48.png ${site}/icon-48.png
        COMMAND ${CMAKE_COMMAND} -DPAGE=${page_dir}/index.html.in -DSITE=${site}
            -DPROGRAM=${target} -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
        VERBATIM)
    add_dependencies(${target} tulvo_icon_pngs)
endfunction()
