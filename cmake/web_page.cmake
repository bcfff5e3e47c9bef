# cmake -DSOURCE=web -DPAGE=build-web -P web_page.cmake
# Puts the page's own files beside the linked game (rockface.js, .wasm, .data) and writes the
# service worker sw.js for exactly these files: each with the SHA-256 of its contents, and the
# build's version as a hash over them, so any changed file makes a new version.
# The page's loading bar knows the sizes of the two big downloads.
file(SIZE ${PAGE}/rockface.wasm RF_WASM_BYTES)
file(SIZE ${PAGE}/rockface.data RF_DATA_BYTES)
configure_file(${SOURCE}/index.html ${PAGE}/index.html @ONLY)
foreach(file manifest.webmanifest app_page.js)
  configure_file(${SOURCE}/${file} ${PAGE}/${file} COPYONLY)
endforeach()
file(GLOB icons RELATIVE ${SOURCE} ${SOURCE}/icons/*.png)
foreach(icon ${icons})
  configure_file(${SOURCE}/${icon} ${PAGE}/${icon} COPYONLY)
endforeach()

set(files index.html app_page.js manifest.webmanifest rockface.js rockface.wasm rockface.data ${icons})
set(listing "")
set(entries "")
foreach(file ${files})
  if(NOT EXISTS ${PAGE}/${file})
    message(FATAL_ERROR "web page: ${PAGE}/${file} is missing")
  endif()
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND listing "${file} ${hash}\n")
  string(APPEND entries "  '${file}': '${hash}',\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 version)

file(READ ${SOURCE}/service_worker.js body)
file(WRITE ${PAGE}/sw.js
  "// Written by the build (cmake/web_page.cmake) for build ${version}.\n"
  "const VERSION = '${version}';\n"
  "const FILES = {\n${entries}};\n\n${body}")
