// DOS memory blocks (INT 21h 48h) and read-only ROM blocks. Addresses are
// real-mode ones: a block starts on a paragraph, and a far pointer finds it
// by its linear address, so a normalised pointer reaches the same byte.
#include "platform/dos_memory.h"

#include <cstdio>
#include <vector>

#include "platform/host/machine.h"

namespace host {

namespace {

struct Block {
    uint32_t linear;
    uint32_t size;
    bool rom;
    std::vector<uint8_t> bytes;
};

const uint32_t heapStart = 0x20000;  // segment 2000h, above the program
const uint32_t romStart = 0xC0000;   // segment C000h, the video BIOS
std::vector<Block> blocks;
uint32_t freeBytes = 400000;
uint32_t nextHeap = heapStart, nextRom = romStart;
size_t lastFound = 0;

uint32_t Paragraphs(uint32_t bytes) { return (bytes + 15) / 16; }

Block* Find(uint32_t linear, uint32_t count) {
    if (lastFound < blocks.size()) {
        Block& b = blocks[lastFound];
        if (linear >= b.linear && linear + count <= b.linear + b.size) return &b;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        Block& b = blocks[i];
        if (linear >= b.linear && linear + count <= b.linear + b.size) {
            lastFound = i;
            return &b;
        }
    }
    return nullptr;
}

// Real-mode addressing: the offset wraps within its 64 KB segment.
uint32_t Linear(FarPtr p, u16 offset) { return uint32_t(p.seg) * 16 + uint16_t(p.off + offset); }

// A program touching memory it never reserved is a fault worth stopping for:
// on a PC it would silently hit DOS's or another program's memory.
[[noreturn]] void Stray(const char* what, FarPtr p, u16 offset) {
    std::fprintf(stderr, "machine: %s outside reserved memory at %04X:%04X+%u\n", what, unsigned(p.seg),
                 unsigned(p.off), unsigned(offset));
    EndRun(StatusMachineFault);
}

}  // namespace

void MemorySetHeap(uint32_t bytes) {
    std::vector<Block> roms;
    for (Block& b : blocks)
        if (b.rom) roms.push_back(b);
    blocks.swap(roms);
    lastFound = 0;
    freeBytes = bytes;
    nextHeap = heapStart;
}

uint8_t* MemoryAt(FarPtr p, uint32_t count) {
    uint32_t linear = uint32_t(p.seg) * 16 + p.off;
    Block* b = Find(linear, count);
    return b ? b->bytes.data() + (linear - b->linear) : nullptr;
}

FarPtr MemoryAddRom(const uint8_t* data, uint32_t size) {
    Block b{nextRom, size, true, std::vector<uint8_t>(data, data + size)};
    FarPtr p{uint16_t(nextRom / 16), 0};
    nextRom += Paragraphs(size) * 16;
    blocks.push_back(std::move(b));
    return p;
}

}  // namespace host

// 48h, BX = FFFFh
u32 MemLargestFree() {
    host::Charge(host::CostOther);
    return host::freeBytes;
}

// 48h: takes exactly the bytes asked for from the free block.
bool MemReserve(u16 bytes, FarPtr& block) {
    host::Charge(host::CostOther);
    if (bytes > host::freeBytes) return false;
    host::freeBytes -= bytes;
    block = FarPtr{uint16_t(host::nextHeap / 16), 0};
    host::blocks.push_back(host::Block{host::nextHeap, bytes, false, std::vector<uint8_t>(bytes)});
    host::nextHeap += host::Paragraphs(bytes) * 16;
    return true;
}

u8 MemGetByte(FarPtr p, u16 offset) {
    host::Block* b = host::Find(host::Linear(p, offset), 1);
    if (!b) host::Stray("read", p, offset);
    return b->bytes[host::Linear(p, offset) - b->linear];
}

void MemSetByte(FarPtr p, u16 offset, u8 value) {
    host::Block* b = host::Find(host::Linear(p, offset), 1);
    if (!b) host::Stray("write", p, offset);
    if (!b->rom) b->bytes[host::Linear(p, offset) - b->linear] = value;
}
