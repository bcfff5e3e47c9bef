#include "app/game_setup.h"

#include <exception>

#include "content/game_content.h"
#include "hud/already_open_screen.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/render/demo_scene.h"
#include "platform/render/render_world.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_canvas.h"
#include "sounds/game_sounds.h"

namespace rf::app {

bool setUpGame(std::uint64_t seed, bool demo) {
    // Seeded before anything else, so random draws made while setting up or loading the scene
    // follow the seed too.
    Random::seedGlobal(seed);
    log::info("seed {}", seed);
    PhysicsWorld::install();
    TweenEngine::install();
    // Particles advance in every target, headless too, so a burst ends the same everywhere.
    installRenderFrameHook();
    if (demo) {
        Engine::get().registerScene(0, "demo", buildRenderDemoScene);
    } else {
        sounds::loadGameSounds();
        // Gives the interface its click sound through a hook; the demo leaves it unset here.
        uiClickFeedback() = [] { sounds::playSound(sounds::GameSound::ButtonPress); };
        try {
            content::registerScenes();
        } catch (const std::exception& e) {
            log::error("{}", e.what());
            return false;
        }
    }
    Engine::get().loadScene(0);
    return true;
}

void setUpAlreadyOpenScreen() {
    installRenderFrameHook();
    registerAlreadyOpenScene();
    Engine::get().loadScene(0);
}

}  // namespace rf::app
