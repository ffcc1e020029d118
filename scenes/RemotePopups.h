#pragma once
// The remotely configured popups of the menu and the main game, in the game's look: the rating
// invitation and the notes the built-in configuration names (a hello for grown-ups, a break
// after long play, a word before an ad). Their ids are the configuration's names.
namespace Engine {
class Transform;
}

// The menu's: the rating invitation, the note for grown-ups, and a star button beside the
// parents' button that opens the rating invitation while the configuration has it.
void AddMenuRemotePopups(Engine::Transform& menuCanvas);
// The main game's: the rating invitation, the break and the word before an ad, each keeping
// clear of a collapsible banner.
void AddGameRemotePopups();
