# Program code (everything but platform/host, platform/dos and tests) is
# freestanding C++17 and holds CP437 strings in both builds.
set(MIRSANT_PROGRAM_FLAGS -fno-exceptions -fno-rtti -Wall -Wextra)
# clang knows no execution character set but UTF-8; only the fuzzing build
# uses it, and its readers do not depend on how the program's texts are coded.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND MIRSANT_PROGRAM_FLAGS -fexec-charset=IBM437)
endif()

# The seal: every COM file ends with four bytes holding the CRC-32 of all
# bytes before them, which the menu's self-check tests at start-up. The
# tool runs on the build machine, so it is compiled by the build's own
# compiler directly (in the dos build the stock g++, without -m16).
set(MIRSANT_SEAL_TOOL ${CMAKE_BINARY_DIR}/seal)
add_custom_command(OUTPUT ${MIRSANT_SEAL_TOOL}
  COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -O2 -Wall -Wextra -I${PROJECT_SOURCE_DIR} -o ${MIRSANT_SEAL_TOOL}
          ${PROJECT_SOURCE_DIR}/util/seal/seal.cpp ${PROJECT_SOURCE_DIR}/common/crc32.cpp
  DEPENDS ${PROJECT_SOURCE_DIR}/util/seal/seal.cpp ${PROJECT_SOURCE_DIR}/common/crc32.cpp
          ${PROJECT_SOURCE_DIR}/common/crc32.h ${PROJECT_SOURCE_DIR}/platform/types.h
  COMMENT "seal tool" VERBATIM)
add_custom_target(seal_tool DEPENDS ${MIRSANT_SEAL_TOOL})

# mirsant_seal(<target> <file>): fills the last four bytes of the target's
# file, which the COM linker script reserves, after each link.
function(mirsant_seal target file)
  add_dependencies(${target} seal_tool)
  add_custom_command(TARGET ${target} POST_BUILD COMMAND ${MIRSANT_SEAL_TOOL} ${file} VERBATIM)
endfunction()

# A library of program code, built alike for both builds.
# mirsant_library(<name> <sources>... [LINKS <libraries>...])
# Every library but platform_common links platform_common. A library whose
# folder has no sources yet is an interface library.
function(mirsant_library name)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  set(links ${L_LINKS})
  if(NOT name STREQUAL "platform_common")
    list(APPEND links platform_common)
  endif()
  if(NOT L_UNPARSED_ARGUMENTS)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${links})
    return()
  endif()
  add_library(${name} STATIC ${L_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MIRSANT_PROGRAM_FLAGS})
  target_link_libraries(${name} PUBLIC ${links})
endfunction()

# mirsant_program(<name> <DOSNAME> SOURCES ... LIBRARIES ...)
# host: bin/<name>, linked with the simulated PC.
# dos:  bin/<DOSNAME>.COM, linked with the COM start-up code.
function(mirsant_program name dosname)
  cmake_parse_arguments(P "" "" "SOURCES;LIBRARIES" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY MIRSANT_PROGRAM_FILES ${dosname}.COM)
  if(MIRSANT_BUILD STREQUAL "host")
    add_executable(${name} ${P_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${MIRSANT_PROGRAM_FLAGS})
    target_link_libraries(${name} PRIVATE ${P_LIBRARIES} platform_common host_machine host_entry)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${MIRSANT_BIN_DIR})
  else()
    mirsant_dos_program(${name} ${dosname} SOURCES ${P_SOURCES} LIBRARIES ${P_LIBRARIES})
  endif()
endfunction()
