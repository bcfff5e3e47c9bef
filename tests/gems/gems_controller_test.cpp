#include <gmock/gmock.h>

#include <numeric>
#include <set>

#include "gems/gem_type.h"
#include "persistence/string_extension.h"
#include "platform/core/scripted_random.h"
#include "platform/render/sprite_renderer.h"
#include "tests/gems/gems_fixture.h"

namespace rf::test {
namespace {

// Cuts a record at its semicolons. An empty line gives no parts at all, so a caller that reads
// parts[0] needs a non-empty line.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string p; std::getline(in, p, ';');) parts.push_back(p);
    return parts;
}

// A wall of 6 x 4 rocks of mixed sizes, one cell apart.
std::vector<RockSpot> smallWall() {
    // Width alternates with x + y and height with y: x = 1, y = 2 gives a rock 1 + 3 % 2 = 2 wide
    // and 1 + 2 % 2 = 1 high at (3, 6, 0).
    std::vector<RockSpot> rocks;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
            rocks.push_back(
                {1 + (x + y) % 2, 1 + y % 2, Vec3(float(x) * 3.0f, float(y) * 3.0f, 0.0f)});
    return rocks;
}

// Prices are added up from the saved text alone, so the controller's own total is checked against
// an independent sum.
TEST_F(GemsTest, FreshLevelSavesGemsWhoseSumIsTheControllerTotal) {
    GemsController& gems = loadLevel(20000, 21, smallWall());
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    EXPECT_FALSE(gems.isLoading);
    long long sum = 0;
    std::string controllerLine;
    for (const std::string& line : saveLines()) {
        const auto parts = split(line);
        if (parts[0] == "gems_controller") {
            controllerLine = line;
            continue;
        }
        // A gem record holds id, kind text, position and kind, in that order. The size is asserted
        // before parts[1] to parts[3] are read.
        ASSERT_EQ(parts.size(), 4u) << line;
        const auto kind = parseGemType(parts[3]);
        ASSERT_TRUE(kind) << line;
        EXPECT_EQ(parts[1], gemKindText(*kind)) << line;  // the kind name matches its number
        ASSERT_TRUE(StringExtension::TryToVector3(parts[2])) << line;
        sum += gemPrice(*kind);
    }
    EXPECT_EQ(controllerLine, "gems_controller;" + std::to_string(sum));
    EXPECT_EQ(gems.TotalMoney, sum);
    // The budget is a ceiling, not a target: whole gems need not add up to it exactly.
    EXPECT_LE(sum, 20000);
    EXPECT_EQ(account().allGemMoney.back(), sum);
    EXPECT_EQ(saveLines().front(), controllerLine) << "written at start-up, replaced in place";
}

TEST_F(GemsTest, GemsLieInsideTheirRocksFootprint) {
    // Two rocks, of which 2 * 80..89 / 100 = 1 receives gems.
    GemsController& gems =
        loadLevel(20000, 21, {{2, 1, Vec3(10.0f, 5.0f, 2.0f)}, {1, 2, Vec3(-10.0f, 5.0f, 2.0f)}});
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    // The draw decides which rock gets the gems, so the side of the first gem tells which one it
    // was, and every gem must then fit that same rock. The rock at x = 10 is 2 x 1, hence half
    // sizes of 1.0 and 0.5; the other is 1 x 2.
    const float x0 = gems.InstantiatedGems.front()->transform().position().x > 0 ? 10.0f : -10.0f;
    const Vec2 half = x0 > 0 ? Vec2(1.0f, 0.5f) : Vec2(0.5f, 1.0f);
    for (const Ref<Gem>& g : gems.InstantiatedGems) {
        const Vec3 p = g->transform().position();
        EXPECT_LE(std::abs(p.x - x0), half.x);
        EXPECT_LE(std::abs(p.y - 5.0f), half.y);
        EXPECT_FLOAT_EQ(p.z, 2.0f - 0.35f);
        EXPECT_EQ(g->transform().parent(), &gems.GemsHolder->transform());
    }
}

TEST_F(GemsTest, RestartRestoresTheSameGemsAndLeavesTheFileByteIdentical) {
    GemsController& first = loadLevel(20000, 21, smallWall());
    // A restored list is ordered by template and not by time of spawning, so the gems are compared
    // as an unordered collection of id and kind.
    std::multiset<std::string> before;
    for (const Ref<Gem>& g : first.InstantiatedGems) before.insert(g->id + gemKindText(g->type));
    // The text and the total are copied before reset, because first refers to an object of the
    // level being torn down.
    const std::string saved = saveText();
    const std::int32_t total = first.TotalMoney;
    reset();
    // The budget changed in the scene: a resumed level still spawns nothing new.
    GemsController& again = loadLevel(99999, 21, smallWall());
    EXPECT_TRUE(again.isLoading);
    std::multiset<std::string> after;
    for (const Ref<Gem>& g : again.InstantiatedGems) after.insert(g->id + gemKindText(g->type));
    EXPECT_EQ(after, before);
    EXPECT_EQ(again.TotalMoney, total);
    EXPECT_EQ(saveText(), saved);
}

TEST_F(GemsTest, RestoreFindsGemsByKindTextAndSkipsWhatDoesNotFit) {
    writeSave(
        "gems_controller;70\n"  // the 60 restored pass it
        "5;gem_Red_Small;(1.00, 2.00, 0.00);1\n"
        "6;gem_Red_Large;(3.00, 2.00, 0.00);Red_Large\n"    // the kind by name
        "7;gem_Pink_Large;(4.00, 2.00, 0.00);21\n"          // no template of it in play
        "8;gem_Red_Medium;broken;2\n"                       // no position: skipped
        "9;gem_Red_Medium;(6.00, 2.00, 0.00);nonsense\n");  // kind from the template
    GemsController& gems = loadLevel(5000, 3, {});
    ASSERT_EQ(gems.InstantiatedGems.size(), 3u);
    std::vector<std::string> ids;
    for (const Ref<Gem>& g : gems.InstantiatedGems) ids.push_back(g->id);
    EXPECT_THAT(ids, ::testing::ElementsAre("5", "9", "6"));  // template order, then file order
    EXPECT_EQ(gems.InstantiatedGems[2]->type, GemType::Red_Large);
    EXPECT_EQ(gems.InstantiatedGems[1]->type, GemType::Red_Medium);
    EXPECT_FLOAT_EQ(gems.InstantiatedGems[1]->transform().position().x, 6.0f);
    EXPECT_EQ(gems.TotalMoney, 70);
    EXPECT_THAT(saveText(), ::testing::HasSubstr("7;gem_Pink_Large")) << "left in the file";
}

TEST_F(GemsTest, AnUnreadableTotalIsRebuiltFromTheRestoredGems) {
    writeSave(
        "gems_controller;lots\n5;gem_Red_Small;(1.00, 2.00, 0.00);1\n"
        "6;gem_Red_Large;(3.00, 2.00, 0.00);3\n");
    GemsController& gems = loadLevel(5000, 3, {});
    EXPECT_TRUE(gems.isLoading);
    // Red_Small is worth 10 and Red_Large 30. The bad total does not make the level count as
    // fresh, and the account hears of the rebuilt sum exactly once.
    EXPECT_EQ(gems.TotalMoney, 40);
    EXPECT_EQ(account().allGemMoney, std::vector<std::int32_t>{40});
}

TEST_F(GemsTest, AChosenKindWithoutATemplateIsLeftOutAndNotCounted) {
    // One chosen one-cell rock with a share of 50000 and three kinds in play: the first two
    // passes ask for Pink_Large four times, which the level does not have; the third gives two
    // Red_Small.
    ScriptedRandom script;
    // The script has to cover the draws made during loading, start-up included. The check that
    // nothing remains shows that the controller took every value queued here.
    script.pushFloat(1.0f);                    // sparkle timer at start-up
    // With 80 percent, 2 * 80 / 100 = 1 in whole numbers, so one of the two rocks is chosen and
    // receives the entire share.
    script.pushInt(80).pushInt(0).pushInt(1);  // percentage, the rocks' keys
    script.pushInt(5000).pushInt(5000);        // the two reshuffle amounts (one share: no move)
    for (int gem = 0; gem < 2; ++gem)
        script.pushFloat(0.0f).pushFloat(0.0f).pushInt(0);  // u, v, pulse
    // The script must be in place before loadLevel, since start-up already draws from it.
    ScopedGlobalRandom use(script);
    GemsController& gems = loadLevel(50000, 3, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(5.0f, 0, 0)}});
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(gems.InstantiatedGems.size(), 2u);
    // Two Red_Small at 10 each. The money meant for the absent Pink_Large is neither counted nor
    // spent on other kinds.
    EXPECT_EQ(gems.TotalMoney, 20);
    for (const Ref<Gem>& g : gems.InstantiatedGems) EXPECT_NE(g->type, GemType::Pink_Large);
    long long sum = 0;
    for (const Ref<Gem>& g : gems.InstantiatedGems) sum += g->GetPrice();
    EXPECT_EQ(gems.TotalMoney, sum);
    EXPECT_EQ(saveLines().front(), "gems_controller;" + std::to_string(sum));
}

// The controller's record is written even with a total of zero.
TEST_F(GemsTest, AWallWithoutRocksSpawnsNothingAndStillSaves) {
    GemsController& gems = loadLevel(5000, 21, {});
    EXPECT_TRUE(gems.InstantiatedGems.empty());
    EXPECT_EQ(gems.TotalMoney, 0);
    EXPECT_EQ(saveLines(), std::vector<std::string>{"gems_controller;0"});
}

TEST_F(GemsTest, AGemIsCollectableOnceNoRockCoversIt) {
    // Both rocks stand on the same spot, so whichever one received the gems, the other covers them
    // too. Switching off one must change nothing; switching off both must free the gem.
    GemsController& gems = loadLevel(3000, 21, {{1, 1, Vec3(0.0f)}, {1, 1, Vec3(0.0f)}});
    ASSERT_FALSE(gems.InstantiatedGems.empty());
    EnviormentManager::instance->InstantiatedRocks.back()->gameObject().setActive(false);
    Gem& gem = *gems.InstantiatedGems.front();
    EXPECT_FALSE(gems.IsGemCollectable(gem));
    EnviormentManager::instance->InstantiatedRocks.front()->gameObject().setActive(false);
    EXPECT_TRUE(gems.IsGemCollectable(gem));
    // A gem beside the rock whose test box only just stays clear of it.
    EnviormentManager::instance->InstantiatedRocks.front()->gameObject().setActive(true);
    // The rock reaches 0.5 from its centre and the gem's test box another 0.4. A distance of 0.901
    // therefore clears the rock, while 0.89 overlaps it.
    gem.transform().setPosition(Vec3(0.5f + 0.4f + 0.001f, 0.0f, 0.0f));
    EXPECT_TRUE(gems.IsGemCollectable(gem));
    gem.transform().setPosition(Vec3(0.5f + 0.4f - 0.01f, 0.0f, 0.0f));
    EXPECT_FALSE(gems.IsGemCollectable(gem));
}

TEST_F(GemsTest, GemsKeepTheirBoundsIdentityAndIndex) {
    GemsController& gems = loadLevel(20000, 21, smallWall());
    std::set<std::string> ids;
    for (const Ref<Gem>& g : gems.InstantiatedGems) EXPECT_TRUE(ids.insert(g->id).second);
    Gem& gem = *gems.InstantiatedGems.front();
    // The box is taken before the gem is moved and scaled, and must come back unchanged: bounds do
    // not follow the transform.
    const WorldBox box = gem.GetBounds();
    gem.transform().setPosition(gem.transform().position() + Vec3(5.0f));
    gem.transform().setLocalScale(Vec3(3.0f));
    EXPECT_EQ(gem.GetBounds().center, box.center);
    EXPECT_EQ(gem.GetBounds().size, box.size);
    // The fixture adds templates in kind order starting from number 1, so kind n sits at index n -
    // 1.
    EXPECT_EQ(gems.GetIndexOfGem(gem), gemNumber(gem.type) - 1);
    gem.DecreaseBlurSize();
    EXPECT_FLOAT_EQ(gem.blur->getComponent<SpriteRenderer>()->color.a, 0.1f);
    gems.SellGem(gem);
    EXPECT_EQ(account().money, gem.GetPrice());
}

TEST_F(GemsTest, WithFewerThanThirtyGemsEachSparkleTouchesOneGem) {
    GemsController& gems = loadLevel(300, 9, smallWall());
    const std::size_t count = gems.InstantiatedGems.size();
    ASSERT_GT(count, 0u);
    ASSERT_LT(count, 30u);
    // Counts the children named shine under all gems, which shows how many sparkles were attached
    // without asking the controller.
    auto shines = [&] {
        std::size_t n = 0;
        for (const Ref<Gem>& g : gems.InstantiatedGems)
            for (const Transform* c : g->transform().children())
                n += c->gameObject().name() == "shine" ? 1 : 0;
        return n;
    };
    // A timer at zero makes the very next update sparkle. The update then sets a new wait,
    // expected between 0 and 0.5.
    gems.timer = 0.0f;
    gems.update();
    EXPECT_EQ(shines(), 1u);
    EXPECT_GE(gems.timer, 0.0f);
    EXPECT_LE(gems.timer, 0.5f);
    EXPECT_EQ(gems.InstantiatedGems.size(), count);
}

}  // namespace
}  // namespace rf::test

namespace rf::test {
namespace {

TEST_F(GemsTest, TheGlowPulsesFromItsScaleToTwoTenthsMoreAndBack) {
    // The level is loaded without seeding, so the only gem that matters is the copy made below.
    GemsController& gems = loadLevel(0, 21, {}, false);
    frames(1);
    gems.timer = 1000.0f;  // no sparkle in between
    ScriptedRandom script;
    // The delay is drawn for the new copy, so it has to be queued before the copy is instantiated
    // and starts.
    script.pushInt(1);  // the pulse starts after one second
    ScopedGlobalRandom use(script);
    // Index 4 holds kind number 5, the medium green gem.
    GameObject& copy = Engine::get().activeScene()->instantiate(gems.AllGems[4]->gameObject());
    Gem& gem = *copy.getComponent<Gem>();
    EXPECT_EQ(gem.str_type, "gem_Green_Medium");
    const float start = gem.blur->transform().localScale().x;
    // At 60 frames a second this is half a second, still inside the one-second wait, so the scale
    // must not have moved.
    frames(30);
    EXPECT_FLOAT_EQ(gem.blur->transform().localScale().x, start);
    frames(30 + 48);  // one second, then the 0.8 s swing out
    EXPECT_NEAR(gem.blur->transform().localScale().x, start + 0.2f, 1e-3f);
    frames(48);
    EXPECT_NEAR(gem.blur->transform().localScale().x, start, 1e-3f);
    // Another 24 frames are 0.4 s, half of a swing, which is enough to tell a repeating pulse from
    // one that stopped after its return.
    frames(24);
    EXPECT_GT(gem.blur->transform().localScale().x, start + 0.05f);  // swinging out again
}

}  // namespace
}  // namespace rf::test
