/*
 * Wraps FriBidi to give each character an embedding level, then turns levels into a left-to-right
 * display order. Levels works on a whole paragraph, while VisualOrder takes any run of levels,
 * such as one line's.
 */
#include "platform/ui/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace Engine::Bidi {

Paragraph Levels(const char32_t* text, size_t count) {
    Paragraph out;
    out.levels.assign(count, 0);
    if (count == 0) return out;
    std::vector<FriBidiChar> chars(text, text + count);
    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    auto n = static_cast<FriBidiStrIndex>(count);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // A neutral start lets FriBidi take the direction from the text's first strong character and
    // report it back. On failure the levels stay 0.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    std::vector<FriBidiLevel> levels(count, 0);
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0) return out;
    out.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
    for (size_t i = 0; i < count; ++i) out.levels[i] = static_cast<uint8_t>(levels[i]);
    return out;
}

void VisualOrder(const uint8_t* levels, size_t count, std::vector<int>& order) {
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = static_cast<int>(i);
    if (count == 0) return;
    uint8_t highest = *std::max_element(levels, levels + count);
    uint8_t lowestOdd = 255;
    for (size_t i = 0; i < count; ++i)
        if (levels[i] & 1) lowestOdd = std::min(lowestOdd, levels[i]);
    if (lowestOdd == 255) return;
    // Reverses runs from the highest level down to the lowest odd one, so nested runs are turned
    // again with their surroundings. Levels 0 1 2 2 1 give 0 1 3 2 4, then 0 4 2 3 1.
    for (int level = highest; level >= lowestOdd; --level) {
        size_t i = 0;
        while (i < count) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < count && levels[order[end]] >= level) ++end;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(end));
            i = end;
        }
    }
}

}  // namespace Engine::Bidi
