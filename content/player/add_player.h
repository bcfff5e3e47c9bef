#pragma once
// Puts the player's character into a level scene: the gesture recognizer, the miner with its
// animator and hit handler, the casts' origins, the kinematic body and the "Player" capsule, the
// hinged canteen at its hip, the jump zone, the walking zone and the tent, the impact effects, the
// landing points and every tunable of the level data's "player" object.
//
//     rf::content::PlayerParts player = rf::content::addPlayer(scene, levelJson, "level1.json");
//     rf::content::connectPlayer(player, tray, economy);   // the tray, the tool and the IK
//     economy.gameManager->Ground = &ground;
//
// The player takes its first-frame steps after the gem controller's and the game manager's:
// the execution order must place Player after GemsController and GameManager.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/scene.h"

namespace rf {
class Animator;
class FabrikChain;
class InputManager;
class Player;
class PlayerHitHandler;
class Rigidbody;
class Tray;
}  // namespace rf

namespace rf::content {

struct EconomyParts;

struct PlayerParts {
    Player* player = nullptr;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    PlayerHitHandler* hitHandler = nullptr;
    GameObject* trayHolder = nullptr;      // on the back
    GameObject* hand = nullptr;            // holds the tool while climbing
    GameObject* toolRest = nullptr;        // on the back: the tool on the ground
    GameObject* handIkAnchor = nullptr;    // beside the hand: parent of the IK target
    FabrikChain* handIk = nullptr;         // on the hand, off until the tent
    Rigidbody* canteen = nullptr;          // the hinged body at the hip (joint_rb)
    InputManager* inputManager = nullptr;  // the scene's gesture flags
    GameObject* jumpZone = nullptr;
    GameObject* walkingZone = nullptr;
    GameObject* tent = nullptr;
};

// `source` names the level data file in messages; refused data throws LevelDataError.
PlayerParts addPlayer(Scene& scene, const nlohmann::json& levelData, const std::string& source);

// Hands the character its tray, and puts the game manager's tool holders and IK target onto it.
void connectPlayer(const PlayerParts& player, Tray& tray, const EconomyParts& economy);

}  // namespace rf::content
