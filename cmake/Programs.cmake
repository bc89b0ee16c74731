# Program code (everything but platform/host, platform/dos and tests) is
# freestanding C++17 and holds CP437 strings in both builds.
set(MIRSANT_PROGRAM_FLAGS
  -fexec-charset=IBM437 -fno-exceptions -fno-rtti -Wall -Wextra)

# A library of program code, built alike for both builds.
function(mirsant_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MIRSANT_PROGRAM_FLAGS})
endfunction()

# mirsant_program(<name> <DOSNAME> SOURCES ... LIBRARIES ...)
# host: bin/<name>, linked with the simulated PC.
# dos:  bin/<DOSNAME>.COM, linked with the COM start-up code.
function(mirsant_program name dosname)
  cmake_parse_arguments(P "" "" "SOURCES;LIBRARIES" ${ARGN})
  if(MIRSANT_BUILD STREQUAL "host")
    add_executable(${name} ${P_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${MIRSANT_PROGRAM_FLAGS})
    target_link_libraries(${name} PRIVATE ${P_LIBRARIES} platform_common host_machine)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MIRSANT_BIN_DIR})
  else()
    mirsant_dos_program(${name} ${dosname} SOURCES ${P_SOURCES} LIBRARIES ${P_LIBRARIES})
  endif()
endfunction()
