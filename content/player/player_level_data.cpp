#include "content/player/player_level_data.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/core/json_number.h"

namespace rf::content {

namespace {

using Json = nlohmann::json;

class Reader {
public:
    Reader(const Json& player, std::string source) : json_(player), source_(std::move(source)) {}

    // Being noreturn, it lets number() end in a catch block without a return value. A message
    // reads: level data level1.json: player.move_speed: must be at least 0.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw LevelDataError(fmt::format("level data {}: player.{}: {}", source_, field, what));
    }

    const Json* find(const std::string& key) const {
        const auto it = json_.find(key);
        return it == json_.end() ? nullptr : &*it;
    }

    // Turns the JSON library's exception into an error that names the field.
    float number(const Json& j, const std::string& field) const {
        try {
            return finiteFloat(j);
        } catch (const Json::exception&) {
            fail(field, "must be a finite number");
        }
    }

    // A value equal to min passes, so a speed of 0 is accepted. The default min is so low that it
    // amounts to no limit.
    void read(const char* key, float& out, float min = -1e30f) const {
        if (const Json* j = find(key)) {
            out = number(*j, key);
            if (out < min) fail(key, fmt::format("must be at least {}", min));
        }
    }

    void read(const char* key, bool& out) const {
        if (const Json* j = find(key)) {
            if (!j->is_boolean()) fail(key, "must be true or false");
            out = j->get<bool>();
        }
    }

    // The length must match exactly: two numbers for a Vec3 are refused, not padded with zero.
    template <int N>
    glm::vec<N, float> numbers(const Json& j, const std::string& field) const {
        if (!j.is_array() || j.size() != std::size_t(N))
            fail(field, fmt::format("must be an array of {} numbers", N));
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) v[i] = number(j[std::size_t(i)], field);
        return v;
    }

    void read(const char* key, Vec3& out) const {
        if (const Json* j = find(key)) out = numbers<3>(*j, key);
    }

    void readRange(const char* key, Vec2& out) const {
        if (const Json* j = find(key)) {
            out = numbers<2>(*j, key);
            // Equal ends are allowed: [2, 2] pins the axis to 2.
            if (out.x > out.y) fail(key, "the minimum must not exceed the maximum");
        }
    }

    void read(const char* key, AnimationCurve& out) const {
        if (const Json* j = find(key)) {
            try {
                out = j->get<AnimationCurve>();
            } catch (const Json::exception&) {
                fail(key, "must be an array of [time, value] keys");
            }
        }
    }

    // The centre and the size are read independently, so {"size": [2, 1, 2]} alone keeps the
    // default centre. Errors name the inner field, such as jump_zone.size.
    void read(const char* key, ZoneBox& out) const {
        const Json* j = find(key);
        if (!j) return;
        if (!j->is_object()) fail(key, "must be an object with a centre and a size");
        const std::string field(key);
        if (auto c = j->find("center"); c != j->end())
            out.center = numbers<3>(*c, field + ".center");
        if (auto s = j->find("size"); s != j->end()) {
            out.size = numbers<3>(*s, field + ".size");
            if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0)
                fail(field + ".size", "must be positive on every axis");
        }
    }

    void read(const char* key, TentPlacement& out) const {
        const Json* j = find(key);
        if (!j) return;
        if (!j->is_object()) fail(key, "must be an object with a position and a yaw");
        const std::string field(key);
        if (auto p = j->find("position"); p != j->end())
            out.position = numbers<3>(*p, field + ".position");
        if (auto y = j->find("yaw"); y != j->end()) out.yaw = number(*y, field + ".yaw");
    }

private:
    const Json& json_;
    std::string source_;
};

}  // namespace

PlayerLevelData parsePlayerLevelData(const Json& level, const std::string& source) {
    PlayerLevelData d;
    const auto it = level.find("player");
    if (it == level.end()) return d;
    if (!it->is_object())
        throw LevelDataError(fmt::format("level data {}: player: must be an object", source));
    const Reader r(*it, source);
    r.read("start_position", d.startPosition);
    r.read("move_speed", d.moveSpeed, 0.0f);
    r.read("speed_on_wall", d.speedOnWall, 0.0f);
    r.read("rot_speed", d.rotSpeed, 0.0f);
    r.read("box_cast_scale", d.boxCastScale);
    r.read("gem_cast_factor", d.gemCastFactor, 0.0f);
    r.read("hit_delay", d.hitDelay, 0.0f);
    r.read("move_free", d.moveFree);
    r.read("cast_offset", d.castOffset);
    r.read("ground_cast_offset", d.groundCastOffset);
    r.read("gem_cast_offset", d.gemCastOffset);
    r.readRange("wall_clamp_x", d.wallClampX);
    r.readRange("wall_clamp_y", d.wallClampY);
    r.readRange("ground_clamp_x", d.groundClampX);
    r.readRange("ground_clamp_z", d.groundClampZ);
    r.read("start_rot_local", d.startRotLocal);
    r.read("jump_target_y", d.jumpTargetY);
    r.read("land_point_1", d.landPoint1);
    r.read("land_point_2", d.landPoint2);
    r.read("cor_speed", d.corSpeed, 0.0f);
    r.read("y_curve", d.yCurve);
    r.read("y_curve_jumping", d.yCurveJumping);
    r.read("jump_zone", d.jumpZone);
    r.read("walking_zone", d.walkingZone);
    r.read("tent", d.tent);
    r.read("tent_model", d.tentModel);
    return d;
}

}  // namespace rf::content
