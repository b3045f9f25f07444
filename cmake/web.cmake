# The browser build (emscripten, ./velkor.sh web): libraries from web/deps.sh's prefix, exceptions
# on (the game reports bad files by throwing), no tests, benchmarks or fuzz targets.
if(NOT VELKOR_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DVELKOR_WEB_PREFIX=<the prefix web/deps.sh printed>")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${VELKOR_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${VELKOR_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${VELKOR_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(VELKOR_BENCH OFF CACHE BOOL "" FORCE)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Emscripten's sysroot has an SDL2 package of its own that would fetch its port: ours first.
set(SDL2_DIR ${VELKOR_WEB_PREFIX}/lib/cmake/SDL2 CACHE PATH "" FORCE)
# Stand-ins for the C++20 headers emscripten 3.1.6's libc++ lacks (web/compat).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
