# The browser build (emscripten; scripts/build-web): the same game sources, with the browser's
# backend (src/platform/backend/web/, chosen by src/app/WebBackend.cpp) in place of the
# desktop's. No libcurl, libpng, fontconfig, threads, sockets or child processes: the browser's
# fetch, SDL_image's PNG writer, a packed font, the main loop, navigator.onLine and window.open
# stand in for them. PUPPY_WEB_DEPS: the prefix scripts/web/build-deps installed the libraries in;
# PUPPY_WEB_CONTENT: the content as scripts/web/stage-content made it for the page.
if(NOT PUPPY_WEB_CONTENT)
  message(FATAL_ERROR "the browser build packs the content scripts/build-web stages: build it with scripts/build-web")
endif()
set(CMAKE_FIND_ROOT_PATH ${PUPPY_WEB_DEPS} ${CMAKE_FIND_ROOT_PATH})
list(APPEND CMAKE_PREFIX_PATH ${PUPPY_WEB_DEPS})
find_package(SDL2 REQUIRED CONFIG)
# SDL_image decodes PNG and JPEG with its own stb code here, yet its config file still asks for
# libjpeg and libpng: empty targets answer it.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
set(BACKEND_LIBRARIES SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static
    SDL2::SDL2-static box2d::box2d)

# C++ exceptions (CLI11 throws on a bad option): WebAssembly's own exception handling (wasm:
# Chrome 95, Firefox 100, Safari 15.2 and later), or emscripten's JavaScript wrappers around
# every call that may throw (js: any browser with WebAssembly, slower and larger).
set(PUPPY_WEB_EXCEPTIONS wasm CACHE STRING "how the browser build throws: wasm (WebAssembly's own exception handling) or js (JavaScript wrappers)")
if(PUPPY_WEB_EXCEPTIONS STREQUAL "js")
  set(PUPPY_WEB_EXCEPTION_FLAG -fexceptions)
else()
  set(PUPPY_WEB_EXCEPTION_FLAG -fwasm-exceptions)
endif()
add_compile_options(${PUPPY_WEB_EXCEPTION_FLAG})
add_compile_definitions(PUPPY_NO_THREADS)
# <coroutine> comes from the compat folder; json and CLI11 are header-only, from Debian's
# packages (linked into the prefix by scripts/build-web).
include_directories(BEFORE SYSTEM src/platform/backend/web/compat ${PUPPY_WEB_DEPS}/include)

# The desktop's devices and hosts: libcurl, xdg-open, the network interfaces, libpng,
# fontconfig, a window of its own and the headless host.
set(PLATFORM_LEFT_OUT "/src/platform/backend/(curl|desktop|headless)/|/src/platform/backend/sdl/(DesktopWindowHost|PngWriter|FontLookup)\\.cpp$")
set(APP_LEFT_OUT src/app/DesktopBackend.cpp)
set(PROGRAM game)

# The labels' font, where Debian's fonts-dejavu-core puts it (backend/web/PageFontLookup.cpp).
set(PUPPY_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

# The page loads game.js, game.wasm and game.data (the staged content, preloaded at /content;
# its stamp relinks the page when the content changed).
# The game runs from the page's animation frames (emscripten's main loop, backend/web/WebPage.cpp):
# its script, built-in player and moves are frame tasks, so nothing waits on the stack.
function(web_program target)
  set_source_files_properties(src/app/Program.cpp PROPERTIES COMPILE_DEFINITIONS PUPPY_SOURCE_CONTENT="/content")
  target_link_options(${target} PRIVATE
    ${PUPPY_WEB_EXCEPTION_FLAG} -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=1
    # 1 MB of stack, not emscripten's 5 MB: the game's deepest calls use a fraction of it, and
    # the rest would push the heap past its initial 16 MB on the first screen.
    -sTOTAL_STACK=1MB
    -sFETCH=1
    "-sEXPORTED_RUNTIME_METHODS=[FS]"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/backend/web/library.js"
    "SHELL:--preload-file ${PUPPY_WEB_CONTENT}@/content"
    "SHELL:--preload-file ${PUPPY_WEB_FONT}@${PUPPY_WEB_FONT}")
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${CMAKE_SOURCE_DIR}/src/platform/backend/web/library.js;${PUPPY_WEB_CONTENT}.stamp")
endfunction()
