#pragma once
// Reads the running level scene into a BotView: only looking, never calling into the game's
// logic, so the bot learns no more than the screen and the scene's state would tell a player.
#include "bot/bot_view.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"

namespace rf::bot {

// `scene` may be nullptr or the loading scene: the view then says inLevel = false.
BotView readGameView(Scene* scene, const TouchInput& input, double time);

// Whether a finger coming down at `screen` would reach the game rather than a widget.
bool screenFreeForGame(Scene& scene, Vec2 screen);

}  // namespace rf::bot
