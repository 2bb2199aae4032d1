# add_gauge_module(TARGET t NAME "Gauge-Name" SOURCES ... ART artset [SOUND])
#
# Builds "<Gauge-Name>.so" in GAUGE_MODULE_DIR: the module's sources, the framework routines,
# the sound player when SOUND is given, and the pictures and sounds that `gaugeart ARTSET`
# draws at build time, packed into the module file.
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
endfunction()
