#pragma once
// The look of the game's rate prompt: a card with Yes, No and Don't ask again, opened and
// closed by an animator, under the prompt's persistent object.
namespace Engine {
class Transform;
}
class PopupRate;

PopupRate& BuildRatePrompt(Engine::Transform& parent);
