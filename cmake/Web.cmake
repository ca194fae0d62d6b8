# The browser version: the same engine, game and app code, compiled by emscripten against the libraries that
# scripts/web-deps.sh builds from Debian's sources. Output, and nothing else, in build/web: index.html, binfall.js,
# binfall.wasm and binfall.data (the assets), with the page's own files from web/; the build's own files stay
# in build/web-cmake.
set(BINFALL_WEB_OUT ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Folder of the page and what it loads")

set(BINFALL_WEB_DEPS "" CACHE PATH "Prefix of the browser libraries (made by scripts/web-deps.sh when empty)")
if(NOT BINFALL_WEB_DEPS)
  message(STATUS "Building or finding the browser libraries (scripts/web-deps.sh)")
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web-deps.sh OUTPUT_VARIABLE deps_out
                  RESULT_VARIABLE deps_rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT deps_rc EQUAL 0)
    message(FATAL_ERROR "scripts/web-deps.sh failed")
  endif()
  string(REGEX REPLACE ".*\n" "" deps_out "${deps_out}")
  set(BINFALL_WEB_DEPS "${deps_out}" CACHE PATH "" FORCE)
endif()
if(NOT EXISTS ${BINFALL_WEB_DEPS}/.complete)
  message(FATAL_ERROR "no complete browser libraries at ${BINFALL_WEB_DEPS}")
endif()

# Emscripten's link step needs Debian's node modules (its acorn pass).
set(ENV{NODE_PATH} /usr/share/nodejs)

# Optimised for size: the download is what a phone player waits for. -Os, not -Oz: -Oz saves 16 KB of compressed
# wasm but takes the returning player's menu from 0.74 s to 1.37 s after load (it inlines nothing).
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
set(BINFALL_WEB_COMPILE -fexceptions -sUSE_SDL=0 -Wall -Wextra -Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${BINFALL_WEB_DEPS}/include ${BINFALL_WEB_DEPS}/include/SDL2)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/backend/")
# The browser carries HTTP through fetch (engine/backend/web), not libcurl.
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/platform/CurlHttp.cpp$")
file(GLOB_RECURSE BACKEND_SOURCES CONFIGURE_DEPENDS engine/backend/null/*.cpp engine/backend/sdl/*.cpp
     engine/backend/web/*.cpp)
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
file(GLOB_RECURSE APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)

list(REMOVE_ITEM APP_SOURCES ${CMAKE_SOURCE_DIR}/app/main.cpp)
add_library(binfall_web_code STATIC ${ENGINE_SOURCES} ${BACKEND_SOURCES} ${GAME_SOURCES} ${APP_SOURCES})
target_include_directories(binfall_web_code PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(binfall_web_code PRIVATE ${BINFALL_WEB_COMPILE})
target_compile_definitions(binfall_web_code PUBLIC BINFALL_ASSET_DIR="/assets" BINFALL_VERSION="${PROJECT_VERSION}")

# The assets as the desktop build has them, packed into binfall.data; the fonts cut down to the letters of the
# game's two languages (the Latin letters with every accent of Latin-1 and Latin Extended-A, punctuation, the euro
# sign): a twentieth of the download of the whole fonts. tests/web checks that every text of both language files
# has its glyphs in them.
set(BINFALL_WEB_ASSETS ${CMAKE_BINARY_DIR}/assets)
set(BINFALL_WEB_GLYPHS "U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122")
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(dejavu /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE BINFALL_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(BINFALL_WEB_ASSETS_STAMP ${CMAKE_BINARY_DIR}/assets.stamp)
add_custom_command(OUTPUT ${BINFALL_WEB_ASSETS_STAMP}
  DEPENDS ${BINFALL_ASSET_FILES}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BINFALL_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${BINFALL_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BINFALL_WEB_ASSETS}/fonts
  COMMAND ${PYFTSUBSET} ${dejavu}/DejaVuSans.ttf --unicodes=${BINFALL_WEB_GLYPHS} --layout-features=*
          --output-file=${BINFALL_WEB_ASSETS}/fonts/DejaVuSans.ttf
  COMMAND ${PYFTSUBSET} ${dejavu}/DejaVuSans-Bold.ttf --unicodes=${BINFALL_WEB_GLYPHS} --layout-features=*
          --output-file=${BINFALL_WEB_ASSETS}/fonts/DejaVuSans-Bold.ttf
  COMMAND ${CMAKE_COMMAND} -E touch ${BINFALL_WEB_ASSETS_STAMP}
  COMMENT "Gathering the browser's assets")
add_custom_target(binfall_web_assets DEPENDS ${BINFALL_WEB_ASSETS_STAMP})

set(BINFALL_WEB_LINK
  -Os -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # SDL's audio calls these from JavaScript (a list in a file: a '$' does not survive the build tool's quoting).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  "-sEXPORTED_FUNCTIONS=[_main,_binfall_automation,_binfall_page_hidden,_binfall_back,_binfall_safe_area]"
  "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,FS,UTF8ToString]"
  -sENVIRONMENT=web
  --preload-file ${BINFALL_WEB_ASSETS}@/assets
  --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js)

add_executable(binfall app/main.cpp)
set_target_properties(binfall PROPERTIES OUTPUT_NAME binfall SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BINFALL_WEB_OUT})
target_compile_options(binfall PRIVATE ${BINFALL_WEB_COMPILE})
target_link_libraries(binfall PRIVATE binfall_web_code
  ${BINFALL_WEB_DEPS}/lib/libSDL2_image.a ${BINFALL_WEB_DEPS}/lib/libSDL2_ttf.a
  ${BINFALL_WEB_DEPS}/lib/libSDL2_mixer.a ${BINFALL_WEB_DEPS}/lib/libSDL2.a
  ${BINFALL_WEB_DEPS}/lib/libfreetype.a ${BINFALL_WEB_DEPS}/lib/libsqlite3.a)
target_link_options(binfall PRIVATE ${BINFALL_WEB_LINK})
# The package of assets is made by the link: it follows the assets (through the stamp) and the page's script.
set_property(TARGET binfall APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js ${BINFALL_WEB_ASSETS_STAMP}
             ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
             ${CMAKE_SOURCE_DIR}/web/icon.svg)
add_dependencies(binfall binfall_web_assets)

# The page itself (written by hand: it checks for WebAssembly and WebGL before it loads the game), its manifest
# and home-screen icons (rasterised from web/icon.svg, which the art generator draws), and last the service
# worker with the list and version of every file.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
add_custom_command(TARGET binfall POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
          ${BINFALL_WEB_OUT}/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/svg/ui/logo.svg ${BINFALL_WEB_OUT}/logo.svg
  COMMAND ${RSVG_CONVERT} -w 192 -h 192 ${CMAKE_SOURCE_DIR}/web/icon.svg -o ${BINFALL_WEB_OUT}/icon-192.png
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 ${CMAKE_SOURCE_DIR}/web/icon.svg -o ${BINFALL_WEB_OUT}/icon-512.png
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web-precache.py ${CMAKE_SOURCE_DIR}/web/sw.js ${BINFALL_WEB_OUT}
  COMMENT "Writing the page, its manifest, icons and service worker")
