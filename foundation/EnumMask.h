#pragma once
// A set of flags indexed by the values of an enumeration: bit i stands for value i. Indexes
// are taken modulo 32.
#include <cstdint>

namespace Quillfen::Utils {

struct EnumMask {
    int32_t mask = 0;

    constexpr EnumMask() = default;
    constexpr EnumMask(int32_t sValue) : mask(sValue) {}  // implicit, as from an integer

    constexpr bool operator==(const EnumMask& other) const { return mask == other.mask; }

    constexpr void Set(int enumIdx, bool isTrue) {
        const uint32_t bit = Bit(enumIdx);
        uint32_t m = static_cast<uint32_t>(mask) & ~bit;
        if (isTrue) m |= bit;
        mask = static_cast<int32_t>(m);
    }
    constexpr bool Get(int enumIdx) const { return (static_cast<uint32_t>(mask) & Bit(enumIdx)) != 0; }
    constexpr int32_t Get() const { return mask; }
    constexpr bool IsAllSet(int enumMaxValue) const { return mask == LowBits(enumMaxValue); }
    constexpr bool IsAllUnset() const { return mask == 0; }
    constexpr void SetAll(int enumMaxValue) { mask = LowBits(enumMaxValue); }
    constexpr void UnsetAll() { mask = 0; }
    constexpr void Add(EnumMask other) { mask |= other.mask; }
    constexpr void Substract(EnumMask other) { mask &= ~other.mask; }
    constexpr int32_t Invert() { return mask = ~mask; }

private:
    static constexpr uint32_t Bit(int index) { return 1u << (static_cast<uint32_t>(index) & 31u); }
    // The lowest (count & 31) bits set.
    static constexpr int32_t LowBits(int count) { return static_cast<int32_t>((1u << (static_cast<uint32_t>(count) & 31u)) - 1u); }
};

}  // namespace Quillfen::Utils
