#include "content/game_content.h"

#include "platform/core/engine.h"

namespace rf::content {

void registerScenes() {
    Engine& e = Engine::get();
    e.registerScene(0, "loading", [](Scene&) {});
    for (int i = 1; i <= 4; ++i) e.registerScene(i, "level" + std::to_string(i), [](Scene&) {});
}

GameSnapshot snapshot() { return {}; }

}  // namespace rf::content
