// A resumed level whose save file lost gems, or never held them whole: every gem that can be
// restored is kept, and the bot can still pass the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "economy/player_stats.h"
#include "gems/gem_type.h"
#include "gems/gems_controller.h"
#include "tests/bot/save_harness.h"

namespace rf::test {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string textOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

bool isGemLine(const std::string& line) {
    return line.find(";gem_") != std::string::npos;
}

int priceOfGemLine(const std::string& line) {
    const auto kind = parseGemType(line.substr(line.rfind(';') + 1));
    return kind ? gemPrice(*kind) : 0;
}

// `save` with only its `keep` cheapest gem records, the level's total and the shop's money set.
std::string withGemsLost(const std::string& save, std::size_t keep, int total, int sold) {
    std::vector<int> prices;
    for (const std::string& line : linesOf(save))
        if (isGemLine(line)) prices.push_back(priceOfGemLine(line));
    std::sort(prices.begin(), prices.end());
    const int dearest = keep == 0 ? 0 : prices.at(keep - 1);
    std::size_t atDearest =
        std::size_t(std::count(prices.begin(), prices.begin() + long(keep), dearest));
    std::vector<std::string> out;
    for (const std::string& line : linesOf(save)) {
        if (line.rfind("gems_controller;", 0) == 0 || line.rfind("gem_shop;", 0) == 0) continue;
        if (isGemLine(line)) {
            const int price = priceOfGemLine(line);
            if (price > dearest || (price == dearest && atDearest == 0)) continue;
            if (price == dearest) --atDearest;
        }
        out.push_back(line);
    }
    out.push_back("gems_controller;" + std::to_string(total));
    out.push_back("gem_shop;" + std::to_string(sold));
    return textOf(out);
}

// `save` with every gem record's position replaced by one that does not parse.
std::string withGemPositionsUnreadable(const std::string& save) {
    const std::regex position(R"(;\([^)]*\);)");
    std::vector<std::string> out;
    for (const std::string& line : linesOf(save))
        out.push_back(isGemLine(line) ? std::regex_replace(line, position, ";(nan, 1e30, -inf);")
                                      : line);
    return textOf(out);
}

int recordedTotal(const std::string& save) {
    return int(readFacts(save).gemsTotal.value_or(-1));
}

std::size_t gemRecords(const std::string& save) {
    std::size_t n = 0;
    for (const std::string& line : linesOf(save)) n += isGemLine(line);
    return n;
}

std::size_t gemsInWall() {
    std::size_t n = 0;
    for (const Ref<Gem>& g : GemsController::instance->InstantiatedGems) n += g.get() != nullptr;
    return n;
}

// The bot plays on from wherever the game is until the next level's scene has started.
bool botPassesTheLevel(GameHarness& game, double seconds = 900.0) {
    const int level = PlayerStats::instance->playerLevel;
    const int scene = game.levelScene();
    bot::Autoplay bot;
    return game.runUntil(
        [&] {
            return game.levelScene() != 0 && game.levelScene() != scene &&
                   PlayerStats::instance->playerLevel == level + 1;
        },
        seconds, &bot);
}

class GemMend : public ::testing::Test {
protected:
    // A new game's first level as its first start left the file.
    std::string freshLevelOne() {
        game_.boot(std::nullopt);
        EXPECT_TRUE(game_.reachLevel());
        game_.quit();
        return game_.saveText();
    }

    GameHarness game_;
};

TEST_F(GemMend, AShortfallKeepsItsGemsAndTheLevelIsPassed) {
    const std::string fresh = freshLevelOne();
    ASSERT_GT(gemRecords(fresh), 38u);
    // 38 gems left, 1260 sold of 1740: short of the total, past its pass mark.
    const std::string save = withGemsLost(fresh, 38, 1740, 1260);
    const std::int64_t left = readFacts(save).gemMoney;
    ASSERT_GT(left + 1260, 1392) << "the file is past the pass mark";
    ASSERT_LT(left + 1260, 1740) << "the file falls short of its total";
    game_.boot(save);
    ASSERT_TRUE(game_.reachLevel());
    EXPECT_EQ(gemsInWall(), 38u);
    EXPECT_EQ(GemsController::instance->TotalMoney, 1740);
    EXPECT_EQ(recordedTotal(game_.saveText()), 1740);
    EXPECT_TRUE(botPassesTheLevel(game_));
}

TEST_F(GemMend, ATotalTheGemsLeftCanNoLongerPassComesDownToThemAndTheSales) {
    const std::string fresh = freshLevelOne();
    const std::string save = withGemsLost(fresh, 5, 1740, 300);
    const std::int64_t left = readFacts(save).gemMoney;
    game_.boot(save);
    ASSERT_TRUE(game_.reachLevel());
    EXPECT_EQ(gemsInWall(), 5u);
    EXPECT_EQ(GemsController::instance->TotalMoney, left + 300);
    const std::string mended = game_.saveText();
    EXPECT_EQ(recordedTotal(mended), left + 300);
    EXPECT_EQ(gemRecords(mended), 5u);
    EXPECT_TRUE(botPassesTheLevel(game_));
}

TEST_F(GemMend, ALevelWhoseGemsWereNeverWrittenGetsThemDrawnOnce) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(freshLevelOne()))
        if (!isGemLine(line) && line.rfind("gems_controller;", 0) != 0) lines.push_back(line);
    lines.push_back("gems_controller;0");
    game_.boot(textOf(lines));
    ASSERT_TRUE(game_.reachLevel());
    const std::string drawn = game_.saveText();
    const SaveFacts facts = readFacts(drawn);
    EXPECT_GT(gemRecords(drawn), 10u);
    EXPECT_GT(*facts.gemsTotal, 0);
    EXPECT_EQ(facts.gemMoney, *facts.gemsTotal);
    EXPECT_EQ(gemsInWall(), gemRecords(drawn));
    game_.quit();
    game_.boot(game_.saveText());
    ASSERT_TRUE(game_.reachLevel());
    EXPECT_EQ(game_.saveText(), drawn) << "the second start restores what the first drew";
}

TEST_F(GemMend, AWholeFileIsLeftByteForByte) {
    game_.boot(std::nullopt);
    bot::Autoplay bot;
    ASSERT_TRUE(
        game_.runUntil([&] { return readFacts(game_.saveText()).shopMoney > 0; }, 300.0, &bot));
    game_.quit();
    const std::string whole = game_.saveText();
    ASSERT_GT(gemRecords(whole), 10u);
    game_.boot(whole);
    ASSERT_TRUE(game_.reachLevel());
    EXPECT_EQ(game_.saveText(), whole);
    game_.quit();
    EXPECT_EQ(game_.saveText(), whole);
}

// Level 3 as the bot reached it, before and after its first sale there, with every gem's
// position past reading.
TEST_F(GemMend, ALevelWhoseEveryGemPositionIsUnreadableIsStillPassed) {
    game_.boot(std::nullopt);
    bot::Autoplay bot;
    ASSERT_TRUE(game_.runUntil(
        [&] { return game_.levelScene() == 3 && PlayerStats::instance->playerLevel == 3; }, 1500.0,
        &bot));
    ASSERT_TRUE(game_.reachLevel());
    const std::string atStart = game_.saveText();
    ASSERT_TRUE(
        game_.runUntil([&] { return readFacts(game_.saveText()).shopMoney > 0; }, 300.0, &bot));
    const std::string afterASale = game_.saveText();
    for (const std::string& save : {atStart, afterASale}) {
        const std::string damaged = withGemPositionsUnreadable(save);
        const std::int64_t sold = readFacts(damaged).shopMoney;
        SCOPED_TRACE(sold > 0 ? "after a sale" : "at the level's start");
        ASSERT_GT(gemRecords(damaged), 10u);
        game_.boot(damaged);
        ASSERT_TRUE(game_.reachLevel());
        ASSERT_EQ(game_.levelScene(), 3);
        if (sold > 0) {
            EXPECT_EQ(GemsController::instance->TotalMoney, sold) << "nothing left but the sales";
        } else {
            EXPECT_GT(gemsInWall(), 10u) << "drawn afresh";
            EXPECT_EQ(readFacts(game_.saveText()).gemMoney, GemsController::instance->TotalMoney);
        }
        EXPECT_TRUE(botPassesTheLevel(game_));
    }
}

}  // namespace
}  // namespace rf::test
