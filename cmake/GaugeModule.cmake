# add_gauge_module(TARGET t NAME "Gauge-Name" SOURCES ... ART artset [SOUND])
#
# Builds "<Gauge-Name>.so" in GAUGE_MODULE_DIR: the module's sources, the framework routines,
# the sound player when SOUND is given, and the pictures and sounds that `gaugeart ARTSET`
# draws at build time, packed into the module file.
set(GAUGES_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../gauges)
cmake_path(NORMAL_PATH GAUGES_SOURCE_DIR)

function(add_gauge_module)
  cmake_parse_arguments(G "SOUND" "TARGET;NAME;ART" "SOURCES" ${ARGN})
  set(art_dir ${CMAKE_CURRENT_BINARY_DIR}/${G_TARGET}_art)
  set(res ${CMAKE_CURRENT_BINARY_DIR}/${G_TARGET}.res)
  add_custom_command(
    OUTPUT ${res}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${art_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${art_dir}
    COMMAND gaugeart ${G_ART} ${art_dir}
    COMMAND respack ${res} ${art_dir}
    DEPENDS gaugeart respack
    COMMENT "Drawing and packing the pictures and sounds of ${G_NAME}"
    VERBATIM)
  set(asm ${CMAKE_CURRENT_BINARY_DIR}/${G_TARGET}_res.S)
  set(GAUGE_RESOURCE_FILE ${res})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/resources.S.in ${asm} @ONLY)
  set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})

  set(sources ${G_SOURCES} ${PROJECT_SOURCE_DIR}/framework/module.cpp
    ${PROJECT_SOURCE_DIR}/framework/load_entry_elf.cpp
    ${PROJECT_SOURCE_DIR}/framework/lighting.cpp ${asm})
  if(G_SOUND)
    list(APPEND sources ${PROJECT_SOURCE_DIR}/sound/sound_player.cpp)
  endif()
  add_library(${G_TARGET} MODULE ${sources})
  target_include_directories(${G_TARGET} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/framework)
  target_link_libraries(${G_TARGET} PRIVATE gaugeplatform)
  target_link_options(${G_TARGET} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/framework/module.map)
  # Every symbol must resolve in the platform layer, except under clang's sanitizers, whose runtime
  # (and the fuzzer's counters) the program that loads the module brings.
  if(NOT (PANEL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
    target_link_options(${G_TARGET} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${G_TARGET} PROPERTIES
    PREFIX "" OUTPUT_NAME "${G_NAME}" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${GAUGE_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${PROJECT_SOURCE_DIR}/framework/module.map)
  set_property(GLOBAL APPEND PROPERTY GAUGE_MODULE_TARGETS ${G_TARGET})

  # The panel's own modules (those under gauges/) are also built as Windows DLLs (windows/).
  cmake_path(IS_PREFIX GAUGES_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR} panel_module)
  if(panel_module)
    list(TRANSFORM G_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    set_target_properties(${G_TARGET} PROPERTIES
      GAUGE_NAME "${G_NAME}" GAUGE_ART ${G_ART} GAUGE_SOUND "${G_SOUND}" GAUGE_SOURCES "${G_SOURCES}")
    set_property(GLOBAL APPEND PROPERTY GAUGE_PANEL_MODULES ${G_TARGET})
  endif()
endfunction()

# write_windows_build_list(FILE): the list the Windows build (windows/CMakeLists.txt) reads, written
# at generate time: every panel module with its name, art set, sound player, sources, include
# folders and definitions, and the sources of the scenario runner's targets.
function(write_windows_build_list file)
  set(content "")
  get_property(modules GLOBAL PROPERTY GAUGE_PANEL_MODULES)
  foreach(t ${modules})
    get_target_property(name ${t} GAUGE_NAME)
    get_target_property(art ${t} GAUGE_ART)
    get_target_property(sound ${t} GAUGE_SOUND)
    get_target_property(sources ${t} GAUGE_SOURCES)
    string(APPEND content "gauge_module(${t} [==[${name}]==] ${art} \"${sound}\" [==[${sources}]==]\n"
      "  [==[$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>]==]\n"
      "  [==[$<TARGET_PROPERTY:${t},COMPILE_DEFINITIONS>]==])\n")
  endforeach()
  foreach(t gaugehostlib gaugesim flightgear_link gaugehost_script gaugehost)
    if(NOT TARGET ${t})
      continue()
    endif()
    string(APPEND content "program_part(${t} [==[$<TARGET_PROPERTY:${t},SOURCE_DIR>]==]\n"
      "  [==[$<TARGET_PROPERTY:${t},SOURCES>]==]\n"
      "  [==[$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>]==])\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
endfunction()
