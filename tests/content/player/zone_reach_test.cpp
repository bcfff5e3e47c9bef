#include "content/player/zone_reach.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/level_check.h"
#include "tests/support/temp_folder.h"

namespace rf::content {
namespace {

using ::testing::HasSubstr;

// A small level of its own: a 6 by 8 wall from x -3 to 3, the wall clamps of the first level's
// kind, and zones placed the way the shipped levels place them now: the jump zone along the
// whole foot of the wall, the shop and the tent (their defaults) in front of it.
nlohmann::json smallLevel() {
    return nlohmann::json::parse(R"({
      "wall": {
        "rows": 6, "cols": 8, "start_point": [-2.5, 0.5, 0], "rocks_count": 20,
        "dynamite_count": 0,
        "rocks": [{"cols": 1, "rows": 1, "chance": 1}],
        "additional_rocks": [{"cols": 1, "rows": 1, "chance": 1}],
        "charges": [], "difficulty_chances": [100]
      },
      "player": {
        "wall_clamp_x": [-2.2, 2.5], "wall_clamp_y": [1.2, 7.5],
        "jump_zone": {"center": [0.0, -0.05, -3.17], "size": [6.0, 0.3, 0.5]},
        "walking_zone": {"center": [0.0, 0.2, -1.4], "size": [8.0, 0.4, 1.6]}
      }
    })");
}

TEST(ZoneReach, TheBodyOnTheWallIsWiderThanTheUprightCapsule) {
    const Vec3 upright = minerBodyHalfExtents(Vec3(0.0f), 0.0f);
    EXPECT_NEAR(upright.x, kMinerRadius, 1e-5f);
    EXPECT_NEAR(upright.y, kMinerHeight * 0.5f, 1e-5f);
    EXPECT_NEAR(upright.z, kMinerRadius, 1e-5f);
    // Leaning -62 degrees into the face: 1 * sin 62 + 0.5 * cos 62 deep.
    const Vec3 onWall = minerBodyHalfExtents(Vec3(-62.0f, 0.0f, 0.0f), 0.0f);
    EXPECT_NEAR(onWall.z, 0.883f + 0.235f, 2e-3f);
    EXPECT_NEAR(onWall.x, kMinerRadius, 1e-5f);
    // Leaning 20 degrees sideways as well reaches 0.78 to the side.
    const Vec3 widest = widestClimbingBody(Vec3(-62.0f, 0.0f, 0.0f));
    EXPECT_NEAR(widest.x, 0.5f * 0.940f + 0.911f * 0.342f, 2e-3f);
    EXPECT_GT(widest.y, onWall.y);
}

TEST(ZoneReach, TheShippedLevelsAndTheSmallLevelPassTheCheck) {
    for (int scene = 1; scene <= 4; ++scene)
        EXPECT_NO_THROW(checkLevelFile(levelDataPath(RF_SOURCE_DIR, scene))) << scene;
    EXPECT_NO_THROW(checkLevelData(smallLevel(), "small"));
}

// The small level written to a file with one field broken: the check names the file and the
// field. The first case is how the first levels placed the jump zone: the miner parked at the
// wall's side limit, leaning as it climbs down, reached into it.
TEST(ZoneReach, ABrokenLevelFileIsRefusedNamingTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* pointer;
        nlohmann::json value;
        const char* field;
        const char* why;
    };
    const Case cases[] = {
        {"the jump zone beside the wall's side limit",
         "/player/jump_zone",
         {{"center", {-3.6, 0.75, -3.3}}, {"size", {1.4, 1.5, 1.0}}},
         "player.jump_zone",
         "reaches into it"},
        {"the jump zone too close in front of the wall",
         "/player/jump_zone/center",
         {0.0, 0.75, -3.0},
         "player.jump_zone",
         "reaches into it"},
        {"the jump zone so deep that the climb down ends in it",
         "/player/jump_zone/center",
         {0.0, -0.05, -3.7},
         "player.jump_zone",
         "climb down sets the miner into it"},
        {"the jump zone off to the side of the start",
         "/player/jump_zone",
         {{"center", {2.5, -0.05, -3.17}}, {"size", {1.0, 0.3, 0.5}}},
         "player.jump_zone",
         "short of it"},
        {"a jump zone tall enough to meet him climbing down just after the jump",
         "/player/jump_zone/size",
         {6.0, 1.5, 0.5},
         "player.jump_zone",
         "climbing down just after the jump"},
        {"a ground limit so near the wall that the miner turning there meets the walking zone",
         "/player/ground_clamp_z",
         {-12.0, -2.9},
         "player.walking_zone",
         "turning on the ground"},
        {"a shop zone that reaches back to the wall's foot",
         "/shop/zone_size",
         {4.4, 3.0, 12.0},
         "player.jump_zone",
         "walk from the shop to the tent would cross it"},
        {"a tent zone that reaches back to the wall's foot",
         "/player/tent/center",
         {7.65, 1.0, -5.0},
         "player.tent",
         "walk from the shop to the tent would cross it"},
        {"a walking zone that takes the miner down above the bottom row",
         "/player/walking_zone/center",
         {0.0, 0.6, -1.4},
         "player.walking_zone",
         "short of the bottom row"},
        {"a walking zone narrower than the wall",
         "/player/walking_zone/size",
         {3.0, 0.4, 1.6},
         "player.walking_zone",
         "cannot climb down into it"},
        {"a walking zone below the lowest pose on the wall",
         "/player/walking_zone/center",
         {0.0, -0.3, -1.4},
         "player.walking_zone",
         "cannot climb down into it"},
    };
    test::TempFolder folder("rf_levels");
    for (const Case& c : cases) {
        nlohmann::json level = smallLevel();
        level[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const std::string path = folder.file("level9.json");
        test::writeWhole(path, level.dump(2));
        try {
            checkLevelFile(path);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const LevelDataError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path)) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.field)) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.why)) << c.name;
        }
    }
}

TEST(ZoneReach, AFileThatIsNoLevelIsRefused) {
    test::TempFolder folder("rf_levels");
    const std::string path = folder.file("level9.json");
    test::writeWhole(path, "{\"wall\": ");
    EXPECT_THROW(checkLevelFile(path), LevelDataError);
    EXPECT_THROW(checkLevelFile(folder.file("missing.json")), LevelDataError);
}

}  // namespace
}  // namespace rf::content
