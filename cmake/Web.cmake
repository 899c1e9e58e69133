# The browser build (emscripten; scripts/build-web): the same game sources, with the browser's
# backend (src/platform/backend/web/) in place of the desktop's devices. No libcurl, libpng,
# threads, sockets or child processes: the page's fetch, SDL_image's PNG writer, the main loop,
# navigator.onLine and window.open stand in for them.
# PUPPY_WEB_DEPS: the prefix that scripts/web/build-deps installed the libraries into.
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

add_compile_options(-fexceptions)
add_compile_definitions(PUPPY_NO_THREADS)
# <coroutine> comes from the compat folder; json and CLI11 are header-only, from the prefix.
include_directories(BEFORE SYSTEM src/platform/backend/web/compat ${PUPPY_WEB_DEPS}/include)

set(DESKTOP_ONLY
  src/platform/backend/headless/HeadlessHost.cpp
  src/platform/backend/sdl/DesktopWindowHost.cpp
  src/platform/backend/sdl/PngWriter.cpp
  src/platform/net/HttpClient.cpp)
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
foreach(f ${DESKTOP_ONLY})
  list(REMOVE_ITEM PLATFORM_SOURCES ${CMAKE_SOURCE_DIR}/${f})
endforeach()
add_library(puppy_platform STATIC ${PLATFORM_SOURCES})
target_include_directories(puppy_platform PUBLIC src)
target_link_libraries(puppy_platform PRIVATE SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static
                      SDL2::SDL2-static box2d::box2d)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS
  src/flow/*.cpp src/tools/*.cpp src/activities/*.cpp src/doghouse/*.cpp
  src/minigames/*.cpp src/ads/*.cpp src/game/*.cpp src/autoplay/*.cpp src/driver/*.cpp)
add_library(puppy_game STATIC ${GAME_SOURCES})
target_include_directories(puppy_game PUBLIC src)
target_link_libraries(puppy_game PUBLIC puppy_platform)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp)
set_source_files_properties(src/app/Program.cpp PROPERTIES COMPILE_DEFINITIONS PUPPY_SOURCE_CONTENT="/content")
add_executable(game ${APP_SOURCES})
target_link_libraries(game PRIVATE puppy_game)
# The labels' font, at the place the desktop finds it (fonts-dejavu-core).
set(PUPPY_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
# The page loads game.js, game.wasm and game.data (the content folder, preloaded at /content).
set(WEB_LINK_OPTIONS
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=1
  -sFETCH=1 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=[pcWebYield]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS]" -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/platform/backend/web/library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PUPPY_WEB_FONT}@${PUPPY_WEB_FONT}")
target_link_options(game PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(game PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/backend/web/library.js)
