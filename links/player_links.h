#pragma once
// What the player and its trigger zones ask of the HUD, the camera and the tray's carrying, and
// what the level change asks of the player. Those behaviours implement these interfaces and are
// found in the scene when needed, so a scene that lacks one (a test level, a level without a
// HUD) still plays.
namespace rf {

class Scene;

// The HUD's level progress, next-level button and upgrade panel.
class IPlayerHud {
public:
    virtual ~IPlayerHud() = default;
    // Tweens the progress bar to `progress_value` (0..1).
    virtual void UpdateProgress(float progress_value) = 0;
    virtual void SetNextLevelButtonActiveStatus(bool status) = 0;
    virtual void SetUpgradePanelActiveStatus(bool status) = 0;
    virtual void CheckUpgradePrices() = 0;
};

// The camera's three views of the character.
class IPlayerCamera {
public:
    virtual ~IPlayerCamera() = default;
    virtual void LookAtPlayer_OnGround() = 0;
    virtual void LookAtPlayer_OnWall() = 0;
    virtual void LookAtPlayer_AtUpgrade() = 0;
    // The jump out of a passed level has begun.
    virtual void LookAtPlayer_Jumping() {}
};

// The tray moving between the rope on the wall and the character's back.
class ITrayCarrying {
public:
    virtual ~ITrayCarrying() = default;
    virtual void HangFromPlayersback() = 0;
    virtual void AttachToPlayersback() = 0;
};

// The character leaving a passed level: the level change calls it first.
class ILevelJumper {
public:
    virtual ~ILevelJumper() = default;
    virtual void JumpToNextLevel() = 0;
};

IPlayerHud* findPlayerHud(const Scene& scene);
IPlayerCamera* findPlayerCamera(const Scene& scene);
ITrayCarrying* findTrayCarrying(const Scene& scene);
ILevelJumper* findLevelJumper(const Scene& scene);

}  // namespace rf
