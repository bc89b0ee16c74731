// The 80x25 text screen's cell memory (B800h, or B000h in mode 7). A cell is
// character in the low byte, attribute in the high byte. Used by the console.
#pragma once
#include "platform/types.h"

enum { TxsColumns = 80, TxsRows = 25 };

// Cell at index row * 80 + column (both from 0).
u16 TxsGetCell(u16 index);
void TxsSetCell(u16 index, u16 cell);
