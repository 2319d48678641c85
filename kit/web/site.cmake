# Lays out the page's folder SITE from one build of the program (zantu.js and
# zantu.wasm in PROGRAM) and the page's own files (PAGE, ICONS). The script
# and the WebAssembly are named after a digest of the two, so that a page
# loads the pair of one build and a browser may keep them for good; the page
# and the service worker name that build, and zantu.json names the latest
# whole one for a page whose own build is not there (yet).
#
#   cmake -DPROGRAM=dir -DPAGE=dir -DICONS=file;file... -DSITE=dir -P site.cmake
file(SHA256 ${PROGRAM}/zantu.js js_digest)
file(SHA256 ${PROGRAM}/zantu.wasm wasm_digest)
string(SHA256 build "${js_digest}${wasm_digest}")
string(SUBSTRING ${build} 0 12 build)

file(MAKE_DIRECTORY ${SITE})
# One build in the folder: those of earlier builds go.
file(GLOB earlier ${SITE}/zantu-*.js ${SITE}/zantu-*.wasm)
foreach(path IN LISTS earlier)
  if(NOT path MATCHES "zantu-${build}\\.")
    file(REMOVE ${path})
  endif()
endforeach()
# (and a page built before its files were named so)
file(REMOVE ${SITE}/zantu.js ${SITE}/zantu.wasm)
file(COPY_FILE ${PROGRAM}/zantu.js ${SITE}/zantu-${build}.js ONLY_IF_DIFFERENT)
file(COPY_FILE ${PROGRAM}/zantu.wasm ${SITE}/zantu-${build}.wasm ONLY_IF_DIFFERENT)
foreach(name index.html sw.js)
  file(READ ${PAGE}/${name} text)
  string(REPLACE "@BUILD@" ${build} text "${text}")
  file(WRITE ${SITE}/${name} "${text}")
endforeach()
file(WRITE ${SITE}/zantu.json "{\"build\": \"${build}\"}\n")
foreach(path ${PAGE}/manifest.webmanifest ${ICONS})
  get_filename_component(name ${path} NAME)
  file(COPY_FILE ${path} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()
