/*
 * Storage for the menu's shared state; whatever has no initialiser here relies on static zeroing
 * for its documented start value.
 */
#include "menu/base/state.h"

Text programDir;
Text targetDrive;
char slotExtension[SlotCount + 1][4];
Text configName[SlotCount + 1];
ButtonLabel buttonText[CommandCount + 1];
u8 selectedSlot = 1;
i16 mouseX = 10;
i16 mouseY = 10;
i16 mouseButtons = 0;
u16 lastClockMinute = 89;
i16 screenMinX;
i16 screenMinY;
i16 screenMaxX;
i16 screenMaxY;
Text editorCommand;
u8 editorMultiFile;
FarPtr headerImage1;
FarPtr headerImage2;
FarPtr dialogSaveArea;
FarPtr iconImage[IconCount + 1];
