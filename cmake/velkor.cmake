# velkor_library(<name> [DEPS ...] [DESKTOP_ONLY file.cpp ...]) builds the folder's sources into
# the target velkor_<name>. Components register themselves from static initialisers, so
# executables link our libraries whole (velkor_link): otherwise the linker drops registrations that
# nothing references by name. Libraries link each other plainly; an archive already taken whole
# adds nothing twice. The browser build (emscripten) leaves out DESKTOP_ONLY sources and adds the
# folder's web/*.cpp.
function(velkor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS;DESKTOP_ONLY" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(EMSCRIPTEN)
    foreach(f IN LISTS ARG_DESKTOP_ONLY)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${f})
    endforeach()
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
    list(APPEND sources ${web_sources})
  endif()
  set(target velkor_${name})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPS)
      target_link_libraries(${target} PUBLIC velkor_${dep})
    endforeach()
    target_link_libraries(${target} PUBLIC ${ARG_SYSTEM_DEPS})
    if(VELKOR_FUZZ AND name IN_LIST VELKOR_FUZZ_COVERAGE)
      target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    foreach(dep IN LISTS ARG_DEPS)
      target_link_libraries(${target} INTERFACE velkor_${dep})
    endforeach()
    target_link_libraries(${target} INTERFACE ${ARG_SYSTEM_DEPS})
  endif()
endfunction()

# velkor_link(<target> <name>...) links our libraries into an executable, whole. List every
# library whose components the program needs.
function(velkor_link target)
  set(libs)
  foreach(dep IN LISTS ARGN)
    list(APPEND libs velkor_${dep})
  endforeach()
  target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${libs} -Wl,--no-whole-archive)
  velkor_record_links(${target} ${ARGN})
endfunction()

# Programs (the game, tests, benches, fuzz targets) and the libraries each links, for the layer
# check: a program's sources may include only what it links. velkor_write_programs() writes them.
function(velkor_record_links target)
  set_property(GLOBAL APPEND PROPERTY VELKOR_PROGRAMS ${target})
  set_property(GLOBAL APPEND PROPERTY VELKOR_LINKS_${target} ${ARGN})
endfunction()

# build/programs.txt, one line a program: name, linked libraries, source folder, sources (tabs
# between, lists with ";"), read by tools/check_layers.py.
function(velkor_write_programs)
  get_property(programs GLOBAL PROPERTY VELKOR_PROGRAMS)
  list(REMOVE_DUPLICATES programs)
  set(content "")
  foreach(p IN LISTS programs)
    get_property(links GLOBAL PROPERTY VELKOR_LINKS_${p})
    list(JOIN links "," links)
    string(APPEND content "${p}\t${links}\t$<TARGET_PROPERTY:${p},SOURCE_DIR>\t$<TARGET_PROPERTY:${p},SOURCES>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs.txt CONTENT "${content}")
endfunction()

# velkor_test(<folder-name> DEPS ...) builds tests/<folder>/*.cpp into one GoogleTest program.
function(velkor_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target test_${name})
  add_executable(${target} ${sources})
  velkor_link(${target} ${ARG_DEPS})
  velkor_record_links(${target} core services)  # through the harness (velkor_testing)
  add_dependencies(${target} velkor_assets)
  target_link_libraries(${target} PRIVATE velkor_testing GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE VELKOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                               VELKOR_BINARY="$<TARGET_FILE:velkor>")
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
