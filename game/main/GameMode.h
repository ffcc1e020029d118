#pragma once
// The game modes, by the numbers the menu stores under "GameMode".
#include <optional>
#include <string>
#include <string_view>

enum class GameMode : int {
    faces = 0,
    shapes = 1,
    letters = 2,
    numbers = 3,
    animals = 4,
    classic = 5,
    frutas = 6,
    coches = 7,
    instrumentos = 8,
    juguetes = 9,
    profesiones = 10,
};

namespace MainGame {

constexpr const char* PP_GameMode = "GameMode";
// Read when nothing is stored.
constexpr GameMode DEFAULT_GAME_MODE = GameMode::animals;

std::string ToString(GameMode mode);
// A mode by its name ("frutas") or number ("6"); nullopt for anything else.
std::optional<GameMode> ParseGameMode(std::string_view text);
// The stored mode, or the default when absent. A number outside the table is returned as is
// (the manager plays faces for it).
int StoredGameModeValue();
void StoreGameMode(GameMode mode);

}  // namespace MainGame
