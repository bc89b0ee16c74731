// The kit's programs (cmake/Kit.cmake) by name without ".COM", as a batch
// file calls them: for the tests that put the COM files or stand-ins for
// them in place.
#pragma once
#include <string>
#include <vector>

#include "generated/kit_files.h"

inline std::vector<std::string> KitPrograms() {
    std::vector<std::string> names;
#define MIRSANT_KIT_PROGRAM_NAME(file) names.push_back(std::string(file).substr(0, std::string(file).rfind('.')));
    MIRSANT_KIT_PROGRAM(MIRSANT_KIT_PROGRAM_NAME)
#undef MIRSANT_KIT_PROGRAM_NAME
    return names;
}
