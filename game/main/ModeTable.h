#pragma once
// What each game mode loads: its content folder, its balloon template and, for the modes
// spoken from the language content, which clip list and intro it uses.
#include <memory>
#include <vector>

#include "game/main/BalloonContent.h"
#include "game/main/GameMode.h"
#include "game/main/LanguageContent.h"

namespace MainGame {

enum class ModeKind { Faces, Pictures, Numbers, Shapes, Animals };

struct ModeRow {
    GameMode mode;
    ModeKind kind;
    const char* folder;
    const char* balloonTemplate;
    // Null: the clips and intro the scene gives the manager.
    std::vector<ClipRef> SO_LanguageContent::*clips;
    ClipRef SO_LanguageContent::*intro;
};

namespace ModeTable {
// The row of a stored mode; values without a row of their own (classic, or outside the table)
// play faces.
const ModeRow& RowFor(int storedMode);
const std::vector<ModeRow>& Rows();
}  // namespace ModeTable

}  // namespace MainGame
