/*
 * Checks how the level file's "player" object is parsed, and that the values in the shipped levels
 * fit together. The layout test turns the zones and the character into axis-aligned boxes and
 * tries the character at the ends of his moves, so a level edit that makes a zone fire in the
 * wrong place fails here without running the game. The other tests feed the parser small JSON
 * texts: none of the fields, a few good ones, and bad ones that have to be refused with a message
 * naming the file and the field.
 */
#include "content/player/player_level_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace rf::content {
namespace {

nlohmann::json levelFile(int scene) {
    std::ifstream in(levelDataPath(RF_SOURCE_DIR, scene));
    return nlohmann::json::parse(in);
}

struct Box {
    Vec3 lo, hi;
    // Strict on every axis, so boxes that only share a face do not overlap: 0 to 1 and 1 to 2 in x
    // are apart.
    bool overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y && lo.z < o.hi.z &&
               o.lo.z < hi.z;
    }
};

// The size is the full extent, not the half: a centre of 1 and a size of 4 in x run from -1 to 3.
Box zoneBox(const ZoneBox& z) {
    return {z.center - z.size * 0.5f, z.center + z.size * 0.5f};
}
// The character's capsule, 1 wide and deep and 2 tall, around its middle.
Box capsuleAt(const Vec3& p) {
    // A box around the capsule also fills the corners its round ends leave free, so the checks for
    // no overlap are a little stricter than the real shape.
    return {p - Vec3(0.5f, 1.0f, 0.5f), p + Vec3(0.5f, 1.0f, 0.5f)};
}

TEST(PlayerLevelData, ShippedLevelsLayTheZonesOutSoEachSwitchFiresWhereItShould) {
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        const nlohmann::json level = levelFile(scene);
        // Without this a level that lost its "player" object would be parsed into the defaults,
        // and the checks below would judge those instead of the level.
        ASSERT_TRUE(level.contains("player"));
        const PlayerLevelData d = parsePlayerLevelData(level, "level");
        const Box jump = zoneBox(d.jumpZone);
        const Box walk = zoneBox(d.walkingZone);
        const float groundY = d.startPosition.y;
        // Walking on the ground reaches the jump zone and never the walking zone.
        const Vec3 nearWall(d.jumpZone.center.x, groundY, d.groundClampZ.y);
        EXPECT_TRUE(capsuleAt(nearWall).overlaps(jump));
        // Clamps hold the low end in x and the high end in y. Steps of 0.25 are finer than the
        // capsule's width of 1, so neighbouring samples overlap and no zone fits unseen between
        // them.
        for (float x = d.groundClampX.x; x <= d.groundClampX.y; x += 0.25f)
            EXPECT_FALSE(capsuleAt(Vec3(x, groundY, d.groundClampZ.y)).overlaps(walk)) << x;
        // The jump onto the wall ends above the walking zone, and climbing down reaches it.
        EXPECT_FALSE(capsuleAt(Vec3(d.jumpZone.center.x, d.jumpTargetY, -1.5f)).overlaps(walk));
        // Where the descent puts the character down is out of the jump zone, which would send
        // it straight back up (the poses on the wall are the level data check's, zone_reach).
        for (float x = d.wallClampX.x; x <= d.wallClampX.y; x += 0.25f)
            for (float z : {-4.75f, -4.35f})
                EXPECT_FALSE(capsuleAt(Vec3(x, groundY, z)).overlaps(jump)) << x << " " << z;
        // The landing ends where the level starts, on the ground.
        EXPECT_EQ(d.landPoint2, d.startPosition);
        EXPECT_GT(d.landPoint1.y, d.landPoint2.y);
    }
}

// The parser is given the whole level, so one without a "player" object is valid and must not
// throw.
TEST(PlayerLevelData, MissingObjectGivesTheDefaults) {
    const PlayerLevelData d = parsePlayerLevelData(nlohmann::json::object(), "empty");
    EXPECT_FLOAT_EQ(d.moveSpeed, 10.0f);
    EXPECT_FLOAT_EQ(d.speedOnWall, 15.0f);
    EXPECT_EQ(d.startRotLocal, Vec3(-62.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(d.gemCastFactor, 10.0f);
}

TEST(PlayerLevelData, ReadsEveryKindOfValue) {
    const auto j = nlohmann::json::parse(R"({"player": {
        "move_speed": 7, "move_free": false, "box_cast_scale": [1, 2, 3],
        "wall_clamp_y": [2, 9], "y_curve": [[0, 1], [2, 3]],
        "tent": {"center": [1, 2, 3], "size": [4, 5, 6]}}})");
    const PlayerLevelData d = parsePlayerLevelData(j, "x");
    EXPECT_FLOAT_EQ(d.moveSpeed, 7.0f);
    EXPECT_FALSE(d.moveFree);
    EXPECT_EQ(d.boxCastScale, Vec3(1, 2, 3));
    EXPECT_EQ(d.wallClampY, Vec2(2, 9));
    // Each pair is a key's time and value, so at time 2, on the second key, the curve gives 3 with
    // no blending involved.
    EXPECT_FLOAT_EQ(d.yCurve.evaluate(2.0f), 3.0f);
    EXPECT_EQ(d.tent.center, Vec3(1, 2, 3));
    EXPECT_EQ(d.tent.size, Vec3(4, 5, 6));
}

// The cases cover wrong types, a negative speed, a short vector, a range with its ends swapped, a
// zero size and a number out of range: 1e300 fits a double, but a float ends near 3.4e38.
TEST(PlayerLevelData, RefusesBadValuesNamingTheField) {
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"player": 3})", "player"},
        {R"({"player": {"move_speed": "fast"}})", "player.move_speed"},
        {R"({"player": {"speed_on_wall": -1}})", "player.speed_on_wall"},
        {R"({"player": {"move_free": 1}})", "player.move_free"},
        {R"({"player": {"box_cast_scale": [1, 2]}})", "player.box_cast_scale"},
        {R"({"player": {"ground_clamp_x": [5, -5]}})", "player.ground_clamp_x"},
        {R"({"player": {"hit_delay": 1e300}})", "player.hit_delay"},
        {R"({"player": {"y_curve": {"a": 1}}})", "player.y_curve"},
        {R"({"player": {"jump_zone": {"size": [1, 0, 1]}}})", "player.jump_zone.size"},
        {R"({"player": {"tent": [1, 2, 3]}})", "player.tent"},
    };
    for (const auto& c : cases) {
        try {
            parsePlayerLevelData(nlohmann::json::parse(c.json), "level9.json");
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const LevelDataError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("level9.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace rf::content
