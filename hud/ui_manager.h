#pragma once
// The screen overlay of a level scene: the money counter, the level labels and progress bar,
// the next-level button, the hide-rocks button and the upgrade panel; the price pop-ups over the
// tray and the coins that fly from the shop into the money counter; the black fade and the
// loading screen of a level change. One per level scene, reached through `instance`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gems/gem_type.h"
#include "hud/hud_links.h"
#include "hud/level_tally.h"
#include "hud/sell_pop_up_motion.h"
#include "links/economy_links.h"
#include "links/gem_shop_links.h"
#include "links/player_links.h"
#include "links/sell_pop_up_link.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class Gem;

class UIManager : public ComponentImpl<UIManager, Behaviour>,
                  public IEconomyHud,
                  public ILevelLoader,
                  public IPlayerHud,
                  public IShopCoins,
                  public ISellPopUps {
public:
    static inline Ref<UIManager> instance;
    // Where the next-level button's holder slides in to, its anchored x.
    static constexpr float kNextLevelHolderX = -86.0f;

    // Set in the scene.
    Ref<UiLabel> MoneyCount_txt;
    Ref<UiLabel> Tool_Upgrade_lvl;
    Ref<UiLabel> Tray_Upgrade_lvl;
    Ref<UiLabel> Progress_player_lvl;
    Ref<UiLabel> Decor_player_Level;
    Ref<UiLabel> tool_upgrd_price_txt;
    Ref<UiLabel> tray_upgrd_price_txt;
    Ref<GameObject> tool_upgrd_txt_holder;
    Ref<GameObject> tray_upgrd_txt_holder;
    Ref<GameObject> PopUp_txt;
    Ref<UiCanvas> canvas;
    Ref<GameObject> UpgradeToolButton;
    Ref<GameObject> UpgradePanel;
    Ref<GameObject> NextLevelButton;
    Ref<GameObject> NextLevelHolder;
    Ref<GameObject> HideRocks_button;
    Ref<GameObject> UpgradeTrayButton;
    Ref<GameObject> InactiveButton;
    Ref<UiSlider> progress_slider;
    Ref<UiSlider> loading_slider;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> BlackPanel;
    std::vector<std::shared_ptr<Texture>> Gem_Sell_Sprites;
    Ref<GameObject> Sell_Pop_Up;
    Ref<GameObject> money_obj;
    // The coin by the money counter: where the flying coins land (the label when it is missing).
    Ref<GameObject> MoneyIcon;
    // The hide-rocks button's caption, which says what the next tap does, and the lines of the
    // upgrade cards that say what the next level gives.
    Ref<UiLabel> HideRocks_caption;
    Ref<UiLabel> tool_gain_txt;
    Ref<UiLabel> tray_gain_txt;

    // Made on the first switch of an upgrade button to its inactive look.
    Ref<GameObject> inactive_tray_upgrd;
    Ref<GameObject> inactive_tool_upgrd;

    // The money, the upgrades, the level change and the shop; the running level's managers
    // unless a test hands in its own.
    IHudEconomy* economy = &gameHudLinks();
    IHudLevel* level = &gameHudLinks();

    void awake() override;
    void start() override;
    void onDestroy() override;
    void visitRefs(RefVisitor& v) override;

    void UpdateMoneyText(const std::string& mny_str);
    void SetLevelTexts(std::int32_t level) override;
    void SetToolUpgradePriceText(const std::string& textPrice);
    void SetTrayUpgradePriceText(const std::string& textPrice);
    // The economy's view of the labels above, with plain decimal integers.
    void SetMoneyText(std::int32_t money) override;
    void SetToolPriceText(std::int32_t price) override;
    void SetTrayPriceText(std::int32_t price) override;
    void SetUpgradePanelActiveStatus(bool status) override;
    void SetNextLevelButtonActiveStatus(bool status) override;
    void SetToolUpgradeButtonAcitve(bool status, const std::string& txt);
    void SetTrayUpgradeButtonAcitve(bool status, const std::string& txt);
    void CheckUpgradePrices() override;
    void UpdateProgress(float progress_value) override;

    // Click handlers of the buttons of the same names.
    void UpgradeTool();
    void UpgradeTray();
    void HideRocks();
    void LoadNextLevel();

    // The level change after the jump has begun: the black fade, the reset of the save file,
    // the landing flag and the loading screen over the load of `sceneIndex`.
    void LoadLevel(int sceneIndex) override;

    // Short-lived feedback on money.
    void InstantiateSellPopUp(const Gem& gem, const Vec3& pos, float delay) override;
    void InstantianteMoney() override;
    Routine Move_to_Canvas(Ref<Transform> movingObj, Ref<Transform> target);
    void InstantiatePopUpTxt(const Vec3& pos, const std::string& txt);

    // True from the first press of the next-level button on.
    bool levelChangeStarted() const { return levelChangeStarted_; }
    // The gems picked up in this level so far, one for each price shown over the tray.
    const LevelTally& levelTally() const { return levelTally_; }

private:
    Routine LoadLevelAsync(int sceneIndex);
    void setUpgradeButtonActive(Ref<GameObject>& button, Ref<GameObject>& inactiveCopy, bool status,
                                const std::string& txt, std::int32_t price);
    void pressUpgradeButton(GameObject& button, Tween& bounce, GameObject* textHolder);
    void setGainTexts();
    // A tap on an upgrade the money does not reach: the card's inactive button shakes.
    void refuseUpgrade(const Ref<GameObject>& inactiveCopy);
    // A price pop-up on its way to the screen.
    struct PendingSellPopUp {
        GemType type{};
        std::int32_t price = 0;
        Vec3 fromEye{0.0f};  // from the camera
        float scaleBonus = 0.0f;
        float side = 1.0f;
        std::uint64_t batch = 0;  // gems stacked in the same frame share one
        float waited = 0.0f;      // seconds it has waited for room
    };
    // Shows the pop-up `delay` seconds from now.
    void queueSellPopUp(const PendingSellPopUp& popUp, float delay);
    void showSellPopUp(const PendingSellPopUp& popUp);
    // Adds the price to a pop-up of the same batch that is still read; false when there is none.
    bool addToBatchPopUp(const PendingSellPopUp& popUp);

    // Price pop-ups that come together take turns left and right of the miner and are shown one
    // after the other on each side, so that they rise as two columns instead of a pile: the
    // earliest time the next may show on each side, the side of the next, and how many wait.
    double nextPopUpAt_[2] = {0.0, 0.0};
    int nextPopUpSide_ = 0;
    int waitingPopUps_ = 0;
    Ref<GameObject> lastPopUp_;
    std::uint64_t popUpBatch_ = 0;
    std::uint64_t popUpBatchFrame_ = 0;
    // The pop-ups on the screen, so that one of a later burst is placed off their ways, with
    // the batch of each and the price it shows.
    struct ShownSellPopUp {
        Ref<SellPopUpMotion> motion;
        std::uint64_t batch = 0;
        std::int64_t price = 0;
    };
    std::vector<ShownSellPopUp> shownPopUps_;
    Tween toolBounce_;
    Tween trayBounce_;
    Tween hideRocksPunch_;
    Tween refusalShake_;
    // The money counter rolls to a new amount; the amount it shows on its way.
    Tween moneyRoll_;
    std::optional<double> moneyShown_;
    bool levelChangeStarted_ = false;
    LevelTally levelTally_;
};

}  // namespace rf
