// Ternary raster operations: the code's byte 2 is the truth table of the result over pattern
// (0xF0), source (0xCC) and destination (0xAA), applied bit by bit.
#pragma once

#include <cstdint>

namespace gdi {

inline uint8_t rop_index(uint32_t rop) { return uint8_t(rop >> 16); }

inline bool rop_uses_source(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
inline bool rop_uses_pattern(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }
inline bool rop_uses_destination(uint8_t rop) { return ((rop >> 1) ^ rop) & 0x55; }

inline uint32_t apply_rop(uint8_t rop, uint32_t pattern, uint32_t source, uint32_t destination) {
    switch (rop) {
    case 0xCC: return source;
    case 0xF0: return pattern;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0x55: return ~destination & 0xFFFFFF;
    case 0x33: return ~source & 0xFFFFFF;
    case 0x66: return source ^ destination;
    case 0x88: return source & destination;
    case 0xEE: return source | destination;
    case 0x5A: return pattern ^ destination;
    default: break;
    }
    uint32_t result = 0;
    for (int term = 0; term < 8; ++term) {
        if (!(rop & (1 << term))) continue;
        uint32_t p = term & 4 ? pattern : ~pattern;
        uint32_t s = term & 2 ? source : ~source;
        uint32_t d = term & 1 ? destination : ~destination;
        result |= p & s & d;
    }
    return result & 0xFFFFFF;
}

}  // namespace gdi
