#pragma once
// The sun's shadow map is kept from frame to frame. A wall of blocks stands still while one
// character climbs it, so redrawing every caster each frame would spend most of a software
// renderer's shadow time on texels that do not change. Each frame the cache compares the
// casters with the previous frame's and names the texel rectangles to draw again: where a
// caster appeared, went, moved or changed its mesh. Redrawing a rectangle with every caster
// that touches it gives the same texels a full redraw would, so no seams show.
//
// The light's box only moves when the camera's view leaves it; it is fitted with a margin so
// that a following camera keeps it for a while. A new box redraws everything.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/aabb.h"

namespace rf {

class Mesh;

// Texels [x0, x1) x [y0, y1) of the shadow map.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool intersects(const TexelRect& o) const {
        return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    TexelRect united(const TexelRect& o) const;
    bool operator==(const TexelRect&) const = default;
};

// Where the sun's shadow map lies: the light's view and an orthographic box in it. The view's
// x and y are across the sun's rays, z against them, but x and y need not be at right angles
// (see lightBasis in the source).
struct ShadowBox {
    Mat4 lightView{1.0f};
    Aabb box;  // in light view space
    Mat4 viewProj{1.0f};
    Vec3 direction{0.0f};
    int mapSize = 0;
};

// The light box that covers the part of the view that gets shadows: the view volume from
// `near` to `reach`, given by the camera's position, rotation, vertical field of view (degrees)
// and aspect, seen along `direction`, `behind` units deeper towards the sun for the casters
// between it and the region, widened by `margin` of its size on every side. Corners sit on
// whole texels so that shadow edges stay still.
struct ViewVolume {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;
    float aspect = 1.0f;
    float near = 0.3f;
    float reach = 30.0f;
};
ShadowBox fitShadowBox(const ViewVolume& view, const Vec3& direction, int mapSize, float margin,
                       float behind);

// One caster drawn into the map this frame. `key` names it across frames (the renderer
// component and the submesh); 0 is a caster without a name (a particle), which counts as
// moved every frame.
struct ShadowCaster {
    std::uint64_t key = 0;
    const Mesh* mesh = nullptr;
    std::uint64_t meshVersion = 0;
    std::uint32_t submesh = 0;
    Mat4 model{1.0f};
    TexelRect rect;
};

// The texels a caster can touch: its light-space bounds, one texel wider on every side.
TexelRect casterTexels(const ShadowBox& box, const Aabb& lightSpaceBounds);

// The map is drawn in two layers. The static map holds the depth of the casters that have
// stood still for a while (the wall, the scenery); the shadow map is a copy of it with the
// casters that move drawn over it. So where the miner moves, the texels around him are copied
// from the static map and only he is drawn again, not every block behind him; the static map
// itself is drawn again only where a caster comes to rest, starts to move or goes.
struct ShadowPlan {
    bool full = false;  // clear and draw both maps whole
    // Otherwise: the static map's rectangles, each cleared and drawn again with the static
    // casters that touch it, then the shadow map's, each copied from the static map and drawn
    // over with the moving casters that touch it.
    std::vector<TexelRect> staticRedraw;
    std::vector<TexelRect> redraw;
    // By caster, as given to plan(): whether it is drawn into the static map (1) or over it (0).
    std::vector<std::uint8_t> still;
};

class ShadowCache {
public:
    // Past this share of the map in redraw rectangles a full redraw is cheaper.
    static constexpr double kFullRedrawShare = 0.5;
    // More rectangles than this are merged into their bounds.
    static constexpr std::size_t kMaxRects = 8;
    static constexpr float kMargin = 0.15f;
    // Frames a caster keeps its place and mesh before it joins the static map.
    static constexpr std::uint64_t kSettleFrames = 30;
    static constexpr float kBehind = 80.0f;

    // The box for this frame: the previous one while it still covers the view.
    const ShadowBox& fit(const ViewVolume& view, const Vec3& direction, int mapSize);
    // What to draw, given every caster of this frame; remembers them for the next.
    ShadowPlan plan(const std::vector<ShadowCaster>& casters);
    // The map's texels are lost or no longer match (no shadows drawn, a new map).
    void invalidate();

private:
    struct Record {
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        Mat4 model{1.0f};
        TexelRect rect;
        std::uint64_t seen = 0;
        std::uint64_t since = 0;  // the frame it last changed
        bool still = false;       // in the static map
    };
    ShadowBox box_;
    bool boxValid_ = false;
    bool boxChanged_ = true;
    bool mapValid_ = false;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Record> records_;
    std::vector<TexelRect> unnamedLastFrame_;
};

// Merges overlapping rectangles until none overlap; more than `maxRects` become their bounds.
std::vector<TexelRect> mergeRects(std::vector<TexelRect> rects, std::size_t maxRects);

}  // namespace rf
