// MIRSANT.BLD: eight length-prefixed images for the icon and header buffers.
#pragma once

// StartUp, after ReadSettings: fills iconImage[1..6], headerImage1 and
// headerImage2; ends through FatalError when the file is missing or a block
// is larger than its buffer, through the run-time error stop when it is cut
// short.
void LoadImages();
