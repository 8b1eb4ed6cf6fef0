# Writes a site's index.html for its program, with the size of the
# program's .wasm: cmake -DPAGE=index.html.in -DSITE=dir -DPROGRAM=name -P
file(SIZE ${SITE}/${PROGRAM}.wasm TULVO_WEB_WASM_BYTES)
set(TULVO_WEB_PROGRAM ${PROGRAM})
configure_file(${PAGE} ${SITE}/index.html @ONLY)
