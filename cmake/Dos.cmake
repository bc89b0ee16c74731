# mirsant_dos_program(<name> <DOSNAME> SOURCES ... LIBRARIES ...)
# Links the sources and libraries with the COM start-up code into an ELF
# file (kept for its map and symbols), then cuts the flat image out of it:
# bin/<DOSNAME>.COM, sealed.
function(mirsant_dos_program name dosname)
  cmake_parse_arguments(P "" "" "SOURCES;LIBRARIES" ${ARGN})
  set(script ${PROJECT_SOURCE_DIR}/platform/dos/com.ld)
  add_executable(${name} ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MIRSANT_PROGRAM_FLAGS})
  target_link_libraries(${name} PRIVATE ${P_LIBRARIES} platform_common dos_machine)
  target_link_options(${name} PRIVATE -T ${script} -Wl,-Map=${name}.map)
  set_target_properties(${name} PROPERTIES SUFFIX ".elf" LINK_DEPENDS ${script})
  set(com ${MIRSANT_BIN_DIR}/${dosname}.COM)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MIRSANT_BIN_DIR}
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${name}> ${com}
    COMMENT "${dosname}.COM")
  mirsant_seal(${name} ${com})
  if(TARGET com_sizes AND MIRSANT_BIN_DIR STREQUAL "${CMAKE_BINARY_DIR}/bin")
    add_dependencies(com_sizes ${name})
  endif()
endfunction()
