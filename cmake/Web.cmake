# The browser build (emcmake, scripts/web.sh): the libraries the desktop takes from Debian come
# from emscripten's ports (unpacked from the vendor folder by scripts/web.sh) or are built here
# from the vendor folder's archives, under the target names the desktop's find_package calls give,
# so every CMakeLists.txt links the same names on both.
include(${CMAKE_CURRENT_LIST_DIR}/VendorDir.cmake)
enable_language(C)
# Its clang 14 takes coroutines from libc++'s draft header (platform/core/task.h) and says so.
target_compile_options(brickshot_flags INTERFACE -Wno-deprecated-experimental-coroutine)

# Unpacks a vendor archive into the build tree once; its folder in `out`.
function(brickshot_vendor_source archive folder out)
  set(root "${CMAKE_BINARY_DIR}/vendor/${folder}")
  if(NOT EXISTS "${root}")
    if(NOT EXISTS "${BRICKSHOT_VENDOR_DIR}/${archive}")
      message(FATAL_ERROR "${BRICKSHOT_VENDOR_DIR}/${archive} not found (set BRICKSHOT_VENDOR_DIR)")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${BRICKSHOT_VENDOR_DIR}/${archive}" DESTINATION "${CMAKE_BINARY_DIR}/vendor")
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# The find_package calls of the folders find these stand-ins (the targets exist already).
list(PREPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}/web/find")
foreach(pkg SDL2 SDL2_ttf SDL2_mixer box2d CLI11 nlohmann_json)
  set(${pkg}_DIR "${CMAKE_CURRENT_LIST_DIR}/web/find" CACHE PATH "" FORCE)
endforeach()

# Emscripten's ports: one flag each, at compile and link time. Sound effects are PCM made by the
# game, so SDL_mixer needs no decoder.
add_library(brickshot_web_sdl2 INTERFACE)
target_compile_options(brickshot_web_sdl2 INTERFACE "SHELL:-s USE_SDL=2")
target_link_options(brickshot_web_sdl2 INTERFACE "SHELL:-s USE_SDL=2")
add_library(SDL2::SDL2 ALIAS brickshot_web_sdl2)
add_library(brickshot_web_sdl2_mixer INTERFACE)
target_compile_options(brickshot_web_sdl2_mixer INTERFACE "SHELL:-s USE_SDL_MIXER=2" "SHELL:-s SDL2_MIXER_FORMATS=[]")
target_link_options(brickshot_web_sdl2_mixer INTERFACE "SHELL:-s USE_SDL_MIXER=2" "SHELL:-s SDL2_MIXER_FORMATS=[]")
target_link_libraries(brickshot_web_sdl2_mixer INTERFACE brickshot_web_sdl2)
add_library(SDL2_mixer::SDL2_mixer ALIAS brickshot_web_sdl2_mixer)
add_library(brickshot_web_png INTERFACE)
target_compile_options(brickshot_web_png INTERFACE "SHELL:-s USE_LIBPNG=1" "SHELL:-s USE_ZLIB=1")
target_link_options(brickshot_web_png INTERFACE "SHELL:-s USE_LIBPNG=1" "SHELL:-s USE_ZLIB=1")
add_library(PNG::PNG ALIAS brickshot_web_png)

# SDL_ttf from its source: emscripten's port of it would pull in HarfBuzz, which the game's
# left-to-right Latin text does not need.
# The vendor's archive ends early (tar says "Truncated tar archive" as it unpacks); the two files
# used here come before the cut.
brickshot_vendor_source(SDL_ttf-38fcb695276ed794f879d5d9c5ef4e5286a5200d.tar.gz
                        SDL_ttf-38fcb695276ed794f879d5d9c5ef4e5286a5200d ttf_root)
if(NOT EXISTS "${ttf_root}/SDL_ttf.c" OR NOT EXISTS "${ttf_root}/SDL_ttf.h")
  message(FATAL_ERROR "SDL_ttf.c and SDL_ttf.h are not in ${BRICKSHOT_VENDOR_DIR}'s SDL_ttf archive")
endif()
add_library(brickshot_web_sdl2_ttf STATIC "${ttf_root}/SDL_ttf.c")
target_compile_options(brickshot_web_sdl2_ttf PRIVATE -w PUBLIC "SHELL:-s USE_FREETYPE=1")
target_link_options(brickshot_web_sdl2_ttf PUBLIC "SHELL:-s USE_FREETYPE=1")
target_link_libraries(brickshot_web_sdl2_ttf PUBLIC brickshot_web_sdl2)
# The game includes <SDL2/SDL_ttf.h>, as Debian installs it.
file(COPY "${ttf_root}/SDL_ttf.h" DESTINATION "${CMAKE_BINARY_DIR}/vendor/include/SDL2")
target_include_directories(brickshot_web_sdl2_ttf SYSTEM PUBLIC "${CMAKE_BINARY_DIR}/vendor/include")
add_library(SDL2_ttf::SDL2_ttf ALIAS brickshot_web_sdl2_ttf)

# Box2D 2.4.1, the release Debian's libbox2d-dev is, with the same sources and defaults.
brickshot_vendor_source(box2d-2.4.1.tar.gz box2d-2.4.1 box2d_root)
file(GLOB_RECURSE box2d_sources "${box2d_root}/src/*.cpp")
add_library(brickshot_web_box2d STATIC ${box2d_sources})
target_include_directories(brickshot_web_box2d SYSTEM PUBLIC "${box2d_root}/include" PRIVATE "${box2d_root}/src")
target_compile_options(brickshot_web_box2d PRIVATE -w)
add_library(box2d::box2d ALIAS brickshot_web_box2d)

# Header-only libraries from Debian's packages, from a folder that holds only them (the whole of
# /usr/include would shadow emscripten's own C library).
set(header_dir "${CMAKE_BINARY_DIR}/vendor/header-only")
foreach(dir CLI nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} not found: scripts/setup.sh installs libcli11-dev and nlohmann-json3-dev")
  endif()
  file(COPY "/usr/include/${dir}" DESTINATION "${header_dir}")
endforeach()
add_library(brickshot_web_cli11 INTERFACE)
target_include_directories(brickshot_web_cli11 SYSTEM INTERFACE "${header_dir}")
add_library(CLI11::CLI11 ALIAS brickshot_web_cli11)
add_library(brickshot_web_json INTERFACE)
target_include_directories(brickshot_web_json SYSTEM INTERFACE "${header_dir}")
add_library(nlohmann_json::nlohmann_json ALIAS brickshot_web_json)

# No threads in the page: a page may be served without the headers shared memory needs.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
