/*
 * Keeps one constant table that ties a game mode to its content folder, balloon template and kind
 * and, through pointers to members, to a clip list and intro inside the language content. Callers
 * with a stored number go through RowFor, which searches the rows in order and falls back to the
 * first one.
 */
#include "game/main/ModeTable.h"

namespace MainGame::ModeTable {

const std::vector<ModeRow>& Rows() {
    using L = SO_LanguageContent;
    // Built on the first call and kept until the program ends, so references handed out by RowFor
    // stay valid. A pointer to member names a field without an object, so the table can exist
    // before any language content does.
    static const std::vector<ModeRow> rows = {
        {GameMode::faces, ModeKind::Faces, "balloonsData/faceBalloon", "balloonsData/faceBalloon/BalloonFace", &L::colorsAudios, &L::colorsIntro},
        // Settled here: shapes loads its own folder and draws its target as numbers does.
        {GameMode::shapes, ModeKind::Shapes, "balloonsData/shapeBalloons", "balloonsData/shapeBalloons/BalloonShape", nullptr, nullptr},
        {GameMode::letters, ModeKind::Pictures, "balloonsData/letterBalloons", "balloonsData/letterBalloons/BalloonLetter", nullptr, nullptr},
        {GameMode::numbers, ModeKind::Numbers, "balloonsData/numberBalloons", "balloonsData/numberBalloons/BalloonNumber", nullptr, nullptr},
        {GameMode::animals, ModeKind::Animals, "balloonsData/animalBalloons", "balloonsData/animalBalloons/BalloonAnimal", nullptr, nullptr},
        {GameMode::frutas, ModeKind::Pictures, "balloonsData/frutaBalloons", "balloonsData/frutaBalloons/BalloonFrutas", &L::frutasAudios, &L::frutasIntro},
        {GameMode::coches, ModeKind::Pictures, "balloonsData/transportesBalloons", "balloonsData/transportesBalloons/BalloonTransportes",
         &L::transportesAudios, &L::transportesIntro},
        {GameMode::instrumentos, ModeKind::Pictures, "balloonsData/instrumentosBalloons", "balloonsData/instrumentosBalloons/BalloonInstrumentos",
         &L::instrumentosAudios, &L::instrumentosIntro},
        {GameMode::juguetes, ModeKind::Pictures, "balloonsData/juguetesBalloons", "balloonsData/juguetesBalloons/BalloonJuguetes",
         &L::juguetesAudios, &L::juguetesIntro},
        {GameMode::profesiones, ModeKind::Pictures, "balloonsData/profesionesBalloons", "balloonsData/profesionesBalloons/BalloonProfesiones",
         &L::profesionesAudios, &L::profesionesIntro},
    };
    return rows;
}

const ModeRow& RowFor(int storedMode) {
    for (const ModeRow& row : Rows())
        if (static_cast<int>(row.mode) == storedMode) return row;
    // The fallback depends on row order: faces has to stay first, or unknown modes would play
    // something else.
    return Rows().front();
}

}  // namespace MainGame::ModeTable
