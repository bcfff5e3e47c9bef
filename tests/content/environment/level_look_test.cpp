/*
 * Follows a level's look from its JSON to the scene it produces. Small hand-written documents
 * first pin down the parser: its defaults, its keys and what it refuses. Then the parsed look is
 * built into a bare scene, and caps, emission, ambient light and triangles are counted or read
 * back from the scene's RenderWorld. Last, the four shipped levels are parsed and compared, so
 * that they differ from one another and their rock colours show hardness.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "content/environment/level_look.h"
#include "content/wall/wall_level_data.h"
#include "platform/core/color_json.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "tests/support/engine_reset.h"

namespace rf::content {
namespace {

// The tolerance is finer than one step of an 8-bit channel, 1/255 or about 0.0039, so colours one
// hex digit apart are still told apart. Alpha is not compared.
void expectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}

nlohmann::json levelDocument(int scene) {
    std::ifstream in(levelDataPath(RF_SOURCE_DIR, scene));
    return nlohmann::json::parse(in);
}

// The Rec. 709 weights, which add up to 1: white gives 1, pure green about 0.72 and pure blue
// about 0.07. This ranks colours by how light they look, which a plain average of the channels
// would not.
float luminance(const Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(LevelLookParse, MissingKeysKeepTheDefaultsAndTheRenderersAmbientLight) {
    // An empty object and a null value must both give the defaults.
    for (const nlohmann::json& j : {nlohmann::json::object(), nlohmann::json()}) {
        const LevelLook look = parseLevelLook(j);
        EXPECT_EQ(look.hillShape, HillShape::Round);
        EXPECT_EQ(look.treeKind, TreeKind::Round);
        EXPECT_FALSE(look.caps.has_value());
        EXPECT_EQ(look.capsGlow, 0.0f);
        EXPECT_EQ(look.treeCount, 14);
        expectColor(look.ground, Color::hex(0x8fd16a), "ground");
        // A level that names no ambient light is lit as every scene was before it could.
        const Environment plain;
        // Compared with a freshly made Environment and not with fixed numbers, so the test holds
        // when the renderer's own defaults change.
        expectColor(look.ambientSky, plain.ambientSky, "ambient_sky");
        expectColor(look.ambientGround, plain.ambientGround, "ambient_ground");
    }
}

TEST(LevelLookParse, ReadsEveryKey) {
    // No two colour keys share a value, so a parser that stores one key in another's field is
    // caught. The numbers and names differ from the defaults where the test above states them, so
    // a key that is ignored shows too.
    const auto j = nlohmann::json::parse(R"({
        "sky_top": "#010203", "sky_horizon": "#040506", "fog": "#070809",
        "ground": "#0a0b0c", "path": "#0d0e0f", "hills": "#101112", "far_hills": "#131415",
        "trees": "#161718", "trunks": "#191a1b", "sun": "#1c1d1e", "sun_intensity": 0.4,
        "ambient_sky": "#202122", "ambient_ground": "#232425", "tree_count": 7,
        "hill_height": 12.5, "hill_shape": "mesas", "caps": "#262728", "caps_glow": 0.7,
        "tree_kind": "cactus"})");
    const LevelLook look = parseLevelLook(j);
    expectColor(look.skyTop, Color::hex(0x010203), "sky_top");
    expectColor(look.skyHorizon, Color::hex(0x040506), "sky_horizon");
    expectColor(look.fog, Color::hex(0x070809), "fog");
    expectColor(look.ground, Color::hex(0x0a0b0c), "ground");
    expectColor(look.path, Color::hex(0x0d0e0f), "path");
    expectColor(look.hills, Color::hex(0x101112), "hills");
    expectColor(look.farHills, Color::hex(0x131415), "far_hills");
    expectColor(look.trees, Color::hex(0x161718), "trees");
    expectColor(look.trunks, Color::hex(0x191a1b), "trunks");
    expectColor(look.sun, Color::hex(0x1c1d1e), "sun");
    expectColor(look.ambientSky, Color::hex(0x202122), "ambient_sky");
    expectColor(look.ambientGround, Color::hex(0x232425), "ambient_ground");
    ASSERT_TRUE(look.caps.has_value());
    expectColor(*look.caps, Color::hex(0x262728), "caps");
    EXPECT_FLOAT_EQ(look.sunIntensity, 0.4f);
    EXPECT_EQ(look.treeCount, 7);
    EXPECT_FLOAT_EQ(look.hillHeight, 12.5f);
    EXPECT_EQ(look.hillShape, HillShape::Mesas);
    EXPECT_FLOAT_EQ(look.capsGlow, 0.7f);
    EXPECT_EQ(look.treeKind, TreeKind::Cactus);
}

TEST(LevelLookParse, NamesEveryShapeAndKind) {
    // There are four kinds of tree but three hill shapes, so peaks appears twice to fill the last
    // row.
    const struct {
        const char* hill;
        HillShape shape;
        const char* tree;
        TreeKind kind;
    } cases[] = {{"round", HillShape::Round, "round", TreeKind::Round},
                 {"peaks", HillShape::Peaks, "pine", TreeKind::Pine},
                 {"mesas", HillShape::Mesas, "cactus", TreeKind::Cactus},
                 {"peaks", HillShape::Peaks, "boulder", TreeKind::Boulder}};
    for (const auto& c : cases) {
        // nlohmann turns a braced list of pairs that each begin with a string into an object, so
        // this is a document with two keys.
        const LevelLook look = parseLevelLook({{"hill_shape", c.hill}, {"tree_kind", c.tree}});
        EXPECT_EQ(look.hillShape, c.shape) << c.hill;
        EXPECT_EQ(look.treeKind, c.kind) << c.tree;
    }
}

TEST(LevelLookParse, TreeCountBoundsAreAccepted) {
    // Both ends of the range are allowed, and zero means a level without trees. The next test
    // expects 41 to be refused, so raising kMaxTrees above 40 means changing that row as well.
    EXPECT_EQ(parseLevelLook({{"tree_count", 0}}).treeCount, 0);
    EXPECT_EQ(parseLevelLook({{"tree_count", kMaxTrees}}).treeCount, kMaxTrees);
}

TEST(LevelLookParse, WrongValuesThrow) {
    // Covers values of the wrong type, unknown names, malformed colours and counts just outside
    // the range. The rows themselves must be valid JSON: a syntax error also throws a
    // json::exception, and the row would pass without reaching parseLevelLook.
    const char* cases[] = {
        R"({"hill_shape": 2})",         R"({"hill_shape": "cones"})",    R"({"tree_kind": "palm"})",
        R"({"tree_kind": true})",       R"({"caps": "white"})",          R"({"caps": [1, 1]})",
        R"({"caps_glow": "bright"})",   R"({"tree_count": -1})",         R"({"tree_count": 41})",
        R"({"tree_count": "many"})",    R"({"ambient_sky": "#zz0000"})", R"({"sky_top": 3})",
        R"({"sun_intensity": "high"})",
    };
    for (const char* text : cases)
        EXPECT_THROW(parseLevelLook(nlohmann::json::parse(text)), nlohmann::json::exception)
            << text;
}

// Builds the backdrop without a window or a level. The engine is reset on both sides of each test,
// so nothing set up in one is left for the next.
class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override { test::resetEngine(); }

    // What a test may look at after the scene is gone: plain values, with no pointers into it.
    struct Built {
        std::size_t triangles = 0;
        // Stays empty when no cap was built, so a test must check it before reading the colour.
        int caps = 0;
        // Copied out: the scene and its materials go when build() returns.
        std::optional<Color> capEmission;
        Environment environment;
    };
    static Built build(const nlohmann::json& j) {
        Scene scene("backdrop", 0, true);
        // The last two arguments are the middle of the wall along x and its width: here a wall ten
        // wide around x = 0.
        addEnvironment(scene, parseLevelLook(j), 0.0f, 10.0f);
        Built out;
        out.environment = scene.service<RenderWorld>().environment;
        for (const MeshRenderer* r : scene.service<RenderWorld>().meshRenderers()) {
            // Three indices make a triangle. A mesh shared by several renderers is counted once
            // for each, as it is drawn once for each.
            out.triangles += r->mesh->indices.size() / 3;
            // Caps are recognised by their object's name alone, so renaming them in the builder
            // would bring this count to zero. With several caps the emission kept is that of the
            // last one visited.
            if (r->gameObject().name() == "Cap") {
                ++out.caps;
                out.capEmission = r->materialForSubmesh(0).emission;
            }
        }
        return out;
    }
};

TEST_F(BackdropTest, CapsCrownPeaksAndMesasOnlyWhenGiven) {
    const struct {
        const char* shape;
        bool withCaps;
        int expected;
    } cases[] = {{"peaks", true, 9},
                 {"mesas", true, 9},
                 {"round", true, 0},
                 {"peaks", false, 0},
                 {"mesas", false, 0}};
    for (const auto& c : cases) {
        nlohmann::json j = {{"hill_shape", c.shape}};
        // The key is left out altogether when there should be no caps, because its absence is what
        // leaves the look's caps empty.
        if (c.withCaps) j["caps"] = "#ff8000";
        // Nine caps for peaks and for mesas. Round hills get none even when a caps colour is
        // given.
        EXPECT_EQ(build(j).caps, c.expected) << c.shape << " caps " << c.withCaps;
    }
}

TEST_F(BackdropTest, CapsGlowByTheirShare) {
    const Built b = build({{"hill_shape", "peaks"}, {"caps", "#ff8000"}, {"caps_glow", 0.5}});
    ASSERT_TRUE(b.capEmission.has_value());
    // The emission is the cap colour times the glow: #ff8000 is (1, 128/255, 0), and half of that
    // is about (0.5, 0.251, 0).
    expectColor(*b.capEmission, Color(0.5f, 0.5f * 128.0f / 255.0f, 0.0f), "emission");
}

TEST_F(BackdropTest, SetsTheAmbientLightOfTheScene) {
    // The parser test only shows that the colours are read. This one shows that they reach the
    // environment the renderer draws with.
    const Built b = build({{"ambient_sky", "#112233"}, {"ambient_ground", "#445566"}});
    expectColor(b.environment.ambientSky, Color::hex(0x112233), "ambient sky");
    expectColor(b.environment.ambientGround, Color::hex(0x445566), "ambient ground");
}

// A software renderer draws every triangle of the ground and backdrop in every frame.
TEST_F(BackdropTest, EveryShapeAndKindStaysFewTriangles) {
    for (const char* shape : {"round", "peaks", "mesas"})
        for (const char* kind : {"round", "pine", "cactus", "boulder"}) {
            // The heaviest setting of each of the twelve combinations: the most trees allowed,
            // with a caps colour given. A level with fewer trees can then only be cheaper.
            const Built b = build({{"hill_shape", shape},
                                   {"tree_kind", kind},
                                   {"caps", "#ffffff"},
                                   {"tree_count", kMaxTrees}});
            EXPECT_LT(b.triangles, 6000u) << shape << " " << kind;
        }
}

TEST(LevelLooks, EveryLevelHasItsOwnGroundSkyAndRock) {
    std::set<std::string> grounds, skies, palettes;
    for (int scene = 1; scene <= 4; ++scene) {
        const nlohmann::json level = levelDocument(scene);
        ASSERT_TRUE(level.contains("look")) << "level " << scene;
        const LevelLook look = parseLevelLook(level["look"]);
        // Each colour is stored as its JSON text, which a set can order and compare. A set drops
        // duplicates, so four entries at the end mean that no two levels share a value.
        grounds.insert(nlohmann::json(look.ground).dump());
        skies.insert(nlohmann::json(look.skyHorizon).dump());
        const WallLevelData wall = parseWallLevelData(level, "level");
        ASSERT_TRUE(wall.colors.has_value()) << "level " << scene;
        // The whole palette is one entry, so two levels may have some rock colours in common as
        // long as they don't share them all.
        palettes.insert(nlohmann::json(*wall.colors).dump());
    }
    EXPECT_EQ(grounds.size(), 4u);
    EXPECT_EQ(skies.size(), 4u);
    EXPECT_EQ(palettes.size(), 4u);
}

// Hardness reads from the colour: the softest rock is the lightest of the six below the
// crystal, the hardest of them the darkest.
TEST(LevelLooks, SoftRockIsLightestAndHardRockDarkest) {
    for (int scene = 1; scene <= 4; ++scene) {
        const WallLevelData wall = parseWallLevelData(levelDocument(scene), "level");
        ASSERT_TRUE(wall.colors.has_value()) << "level " << scene;
        const auto& c = *wall.colors;
        // Index 0 is the softest rock and 5 the hardest. The four between must lie strictly
        // between them in lightness but may come in any order among themselves. What comes after
        // index 5 is not looked at.
        for (std::size_t k = 1; k < 5; ++k) {
            EXPECT_LT(luminance(c[k]), luminance(c[0])) << "level " << scene << " rock " << k;
            EXPECT_GT(luminance(c[k]), luminance(c[5])) << "level " << scene << " rock " << k;
        }
    }
}

}  // namespace
}  // namespace rf::content
