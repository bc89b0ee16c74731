// Keyboard BIOS (INT 16h) and the user break, over the 15-key BIOS buffer.
#include "platform/keyboard_bios.h"
#include "platform/user_break.h"

#include "platform/host/devices.h"

namespace host {

namespace {

// The BIOS ring holds 16 words but one stays free to tell full from empty.
const int bufferKeys = 15;
uint16_t buffer[bufferKeys];
int head = 0, count = 0;
bool breakPending = false;

}  // namespace

void KeyboardPush(uint16_t biosCode) {
    if (count == bufferKeys) return;  // full: the PC beeps and drops the key
    buffer[(head + count) % bufferKeys] = biosCode;
    ++count;
}

void KeyboardBreak() {
    breakPending = true;
    KeyboardPush(0x0000);
}

void KeyboardClear() {
    head = count = 0;
    breakPending = false;
}

}  // namespace host

// 01h
bool KbdTest() {
    host::Charge(host::CostKeyTest);
    return host::count > 0;
}

// 00h: waits; a headless run's time runs on to the next scripted key (or
// --max-time), an interactive run serves the terminal meanwhile.
u16 KbdRead() {
    host::Charge(host::CostKeyTest);
    while (host::count == 0) host::Advance(1000);
    u16 key = host::buffer[host::head];
    host::head = (host::head + 1) % host::bufferKeys;
    --host::count;
    return key;
}

bool BrkPending() { return host::breakPending; }

void BrkClear() { host::breakPending = false; }
