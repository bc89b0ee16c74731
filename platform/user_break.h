// User break (Ctrl+Break, Ctrl+C). The platform's handlers (INT 1Bh/23h on
// DOS) only note it; the console acts on it at its next operation.
#pragma once

// True once a user break has happened and not been taken.
bool BrkPending();
// Marks the pending break as taken.
void BrkClear();
