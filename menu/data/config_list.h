// MIRSANT.DAT: the ten configuration names, one a line.
#pragma once

// StartUp: fills configName[1..10], or ends through FatalError when the
// file is missing or holds fewer than ten lines.
void ReadConfigList();
