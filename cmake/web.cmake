# The web target (emscripten): the header-only libraries come from a folder of links to the
# host's copies, so the compiler never sees the host's whole include folder with its glibc and
# libstdc++ headers; GL and the window come from the browser.
set(RF_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${RF_WEB_INCLUDE_DIR})
foreach(dir glm nlohmann fmt)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing; run scripts/install_deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${RF_WEB_INCLUDE_DIR}/${dir} SYMBOLIC)
endforeach()
foreach(header stb_truetype.h stb_image.h stb_image_write.h)
  file(CREATE_LINK /usr/include/stb/${header} ${RF_WEB_INCLUDE_DIR}/${header} SYMBOLIC)
endforeach()
set(RF_STB_INCLUDE_DIR ${RF_WEB_INCLUDE_DIR})

add_library(fmt::fmt-header-only INTERFACE IMPORTED)
target_include_directories(fmt::fmt-header-only INTERFACE ${RF_WEB_INCLUDE_DIR})
target_compile_definitions(fmt::fmt-header-only INTERFACE FMT_HEADER_ONLY)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${RF_WEB_INCLUDE_DIR})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${RF_WEB_INCLUDE_DIR})

# libc++ 14 has only the experimental coroutine header, and its clang says so on every use.
# Exceptions are caught (level data errors are reported, not fatal), so they are on everywhere.
add_compile_options(-Wno-deprecated-experimental-coroutine -fexceptions)
add_link_options(-fexceptions)

# The page: rockface.js and .wasm, the preloaded content and font, and our own page (the
# toolchain's HTML step is not usable) with its manifest, icons and service worker, all in the
# build folder that is served.
set(RF_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
function(rf_web_executable target)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    -lopenal
    -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/levels@${RF_CONTENT_ROOT}/content/levels"
    "SHELL:--preload-file ${RF_WEB_FONT}@${RF_WEB_FONT}"
    "SHELL:--post-js ${CMAKE_SOURCE_DIR}/web/rockface_post.js")
  # The preloaded files are packed at link time: a changed level file relinks the page.
  file(GLOB levels CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/*.json)
  list(JOIN levels ";" level_list)
  set_target_properties(${target} PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/rockface_post.js;${level_list}")
  # The service worker lists every file with its hash: it is written again after every link
  # and whenever one of the page's own files changes.
  file(GLOB icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/icons/*.png)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPAGE=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake ${CMAKE_SOURCE_DIR}/web/index.html
            ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/web/app_page.js
            ${CMAKE_SOURCE_DIR}/web/service_worker.js ${icons}
    COMMENT "The page's files and its service worker")
  add_custom_target(${target}_page ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
endfunction()
