#pragma once
// Right-to-left text: the embedding levels of a paragraph (the Unicode bidirectional
// algorithm, through FriBidi) and the left-to-right drawing order of a line.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Bidi {

// Levels of one paragraph (a text without line breaks): even runs read left to right, odd ones
// right to left. The paragraph reads right to left when its first letter of a strong direction
// does (Arabic, Hebrew); otherwise, also without any letter, left to right.
struct Paragraph {
    std::vector<uint8_t> levels;
    uint8_t baseLevel = 0;
    bool rightToLeft() const { return baseLevel & 1; }
};
Paragraph Levels(const char32_t* text, size_t count);

// Drawing order of a line whose characters have these levels: order[k] is the index of the
// character drawn k-th from the left. Runs are reversed from the highest level down to the
// lowest odd one.
void VisualOrder(const uint8_t* levels, size_t count, std::vector<int>& order);

}  // namespace Engine::Bidi
