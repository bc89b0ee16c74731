# The kit: every file of the floppy and of the FreeDOS package beside their
# texts (LIESMICH.TXT, LIZENZ.TXT) and the examples, one a line, "NAME ROLE",
# in the order INSTALL puts them into X:\MIRSANT. Adding a program to the kit
# is one line here (beside its own folder and mirsant_program). The roles:
#   installer  INSTALL.COM itself, which INSTALL does not copy
#   program    a COM file of the dos build: INSTALL copies it, and a word of
#              MENU.BAT naming it gets INSTALL's full path
#   images     made by the demo build (build/host/demo/C/MIRSANT/): the menu's
#              pictures; INSTALL copies it
#   batch      MENU.BAT (made from util/floppy/MENU.BAT.in): INSTALL writes it
#              with full paths
# util/kit_files.sh reads these lines as they stand for the floppy's and the
# package's scripts; the build makes generated/kit_files.h of them for INSTALL
# and the tests.
set(MIRSANT_KIT
  INSTALL.COM   installer
  MIRSANT.COM   program
  COUNTDWN.COM  program
  POWEROFF.COM  program
  WAITKEY.COM   program
  COLDBOOT.COM  program
  WARMBOOT.COM  program
  MENUFAIL.COM  program
  NOTICE.COM    program
  CFGCHECK.COM  program
  MIRSANT.BLD   images
  MENU.BAT      batch
)

# mirsant_kit_files(<role> <variable>): the names of that role, in order.
function(mirsant_kit_files role variable)
  set(names)
  set(kit ${MIRSANT_KIT})
  while(kit)
    list(POP_FRONT kit name r)
    if(r STREQUAL role)
      list(APPEND names ${name})
    endif()
  endwhile()
  set(${variable} ${names} PARENT_SCOPE)
endfunction()

# generated/kit_files.h (below the build directory): the roles as lists for
# C++, FILE(name) for each name of the role, in order.
function(mirsant_kit_header)
  set(text "// The kit's files, from cmake/Kit.cmake: made by the build, edit that list.\n#pragma once\n")
  foreach(role installer program images batch)
    mirsant_kit_files(${role} names)
    string(TOUPPER ${role} upper)
    set(line "#define MIRSANT_KIT_${upper}(FILE)")
    foreach(name ${names})
      string(APPEND line " FILE(\"${name}\")")
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/kit_files.h CONTENT "${text}" @ONLY)
  add_library(kit_files INTERFACE)
  target_include_directories(kit_files INTERFACE ${CMAKE_BINARY_DIR})
endfunction()

# After every program is declared: each COM file of the kit is a program the
# build makes, and each program the build makes is in the kit.
function(mirsant_kit_check)
  get_property(built GLOBAL PROPERTY MIRSANT_PROGRAM_FILES)
  mirsant_kit_files(installer coms)
  mirsant_kit_files(program programs)
  list(APPEND coms ${programs})
  foreach(com ${coms})
    if(NOT com IN_LIST built)
      message(FATAL_ERROR "cmake/Kit.cmake names ${com}, which no mirsant_program makes")
    endif()
  endforeach()
  foreach(com ${built})
    if(NOT com IN_LIST coms)
      message(FATAL_ERROR "${com} is made by mirsant_program but is not in cmake/Kit.cmake")
    endif()
  endforeach()
endfunction()
