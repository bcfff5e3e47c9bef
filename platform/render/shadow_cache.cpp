#include "platform/render/shadow_cache.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace rf {

namespace {

// Past this many rectangles merging pairwise costs more than one bounding rectangle saves.
constexpr std::size_t kMergeLimit = 256;

// Below this sine of the angle between the map's axes their texels stretch too far.
constexpr float kMinAxisSine = 0.7f;

// An orthographic map only needs coordinates that stay the same along the sun's rays; they
// need not be a rotation. The map's x is across the rays and world Y, as the sun's own view
// has it, but its y is across the rays and world X: then a block's upright edges fall along
// the texel columns and its level edges along the texel rows, and one bilinear compare draws
// a ledge's shadow as a straight edge where the rotated grid stepped across it. The grid
// leans instead (the axes meet at about 62 degrees for the game's sun, texels an eighth
// larger). A sun overhead, low along X or in the wall's plane brings the two axes close
// together; then the plain rotation.
Mat4 lightBasis(const Vec3& direction) {
    const Vec3 f = glm::normalize(direction);
    if (std::abs(f.y) > 0.99f) return glm::lookAt(Vec3(0.0f), f, Vec3(0, 0, 1));
    Mat4 m = glm::lookAt(Vec3(0.0f), f, Vec3(0, 1, 0));
    const Vec3 acrossX = glm::cross(f, Vec3(1, 0, 0));
    if (glm::length(acrossX) < kMinAxisSine) return m;
    const Vec3 x(m[0][0], m[1][0], m[2][0]), up(m[0][1], m[1][1], m[2][1]);
    // The same side as the rotation's up keeps the map unmirrored, so faces keep their winding.
    const Vec3 y = glm::normalize(acrossX) * (glm::dot(acrossX, up) < 0.0f ? -1.0f : 1.0f);
    if (glm::length(glm::cross(x, y)) < kMinAxisSine) return m;
    m[0][1] = y.x;
    m[1][1] = y.y;
    m[2][1] = y.z;
    return m;
}

// The view volume from near to reach, in the light's view space.
Aabb viewRegion(const ViewVolume& v, const Mat4& rot) {
    const float tanHalf = std::tan(glm::radians(v.fieldOfView) * 0.5f);
    Aabb region;
    for (float d : {v.near, v.reach}) {
        const float h = d * tanHalf, w = h * v.aspect;
        for (int k = 0; k < 4; ++k) {
            const Vec3 local((k & 1) ? w : -w, (k & 2) ? h : -h, d);
            region.encapsulate(Vec3(rot * Vec4(v.position + v.rotation * local, 1.0f)));
        }
    }
    return region;
}

TexelRect boundsOf(const std::vector<TexelRect>& rects) {
    TexelRect all = rects.front();
    for (const TexelRect& r : rects) all = all.united(r);
    return all;
}

}  // namespace

TexelRect TexelRect::united(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

ShadowBox fitShadowBox(const ViewVolume& view, const Vec3& direction, int mapSize, float margin,
                       float behind) {
    ShadowBox s;
    s.direction = direction;
    s.mapSize = mapSize;
    s.lightView = lightBasis(direction);
    const Aabb region = viewRegion(view, s.lightView);
    const Vec3 grow = region.size() * margin;
    for (int axis = 0; axis < 2; ++axis) {
        const float lo = region.min[axis] - grow[axis];
        const float hi = region.max[axis] + grow[axis];
        // Whole units and a corner on a whole texel: the texels stay where they are while the
        // box keeps its size.
        const float size = std::ceil(hi - lo) + 1.0f;
        const float texel = size / float(mapSize);
        s.box.min[axis] = std::floor(lo / texel) * texel;
        s.box.max[axis] = s.box.min[axis] + size;
    }
    s.box.min.z = region.min.z - grow.z;
    s.box.max.z = region.max.z + grow.z + behind;
    const Mat4 proj =
        glm::ortho(s.box.min.x, s.box.max.x, s.box.min.y, s.box.max.y, -s.box.max.z, -s.box.min.z);
    s.viewProj = proj * s.lightView;
    return s;
}

TexelRect casterTexels(const ShadowBox& box, const Aabb& b) {
    const Vec3 size = box.box.size();
    const float sx = float(box.mapSize) / size.x, sy = float(box.mapSize) / size.y;
    auto clampTexel = [&](float t) { return std::clamp(int(t), 0, box.mapSize); };
    TexelRect r;
    r.x0 = clampTexel(std::floor((b.min.x - box.box.min.x) * sx) - 1.0f);
    r.y0 = clampTexel(std::floor((b.min.y - box.box.min.y) * sy) - 1.0f);
    r.x1 = clampTexel(std::ceil((b.max.x - box.box.min.x) * sx) + 1.0f);
    r.y1 = clampTexel(std::ceil((b.max.y - box.box.min.y) * sy) + 1.0f);
    return r;
}

std::vector<TexelRect> mergeRects(std::vector<TexelRect> rects, std::size_t maxRects) {
    std::erase_if(rects, [](const TexelRect& r) { return r.empty(); });
    if (rects.empty()) return rects;
    if (rects.size() > kMergeLimit) return {boundsOf(rects)};
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (rects[i].intersects(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    merged = true;
                    break;
                }
    }
    if (rects.size() > maxRects) return {boundsOf(rects)};
    return rects;
}

const ShadowBox& ShadowCache::fit(const ViewVolume& view, const Vec3& direction, int mapSize) {
    if (boxValid_ && box_.mapSize == mapSize && box_.direction == direction) {
        const Aabb needed = viewRegion(view, box_.lightView);
        const Aabb& b = box_.box;
        const bool covers = b.min.x <= needed.min.x && b.min.y <= needed.min.y &&
                            b.min.z <= needed.min.z && b.max.x >= needed.max.x &&
                            b.max.y >= needed.max.y && b.max.z >= needed.max.z + kBehind;
        if (covers) {
            boxChanged_ = false;
            return box_;
        }
    }
    box_ = fitShadowBox(view, direction, mapSize, kMargin, kBehind);
    boxValid_ = true;
    boxChanged_ = true;
    return box_;
}

void ShadowCache::invalidate() {
    mapValid_ = false;
}

ShadowPlan ShadowCache::plan(const std::vector<ShadowCaster>& casters) {
    ++frame_;
    ShadowPlan plan;
    plan.still.assign(casters.size(), 0);
    std::vector<TexelRect> dirty = std::move(unnamedLastFrame_);
    std::vector<TexelRect> staticDirty;
    unnamedLastFrame_.clear();
    const bool redrawAll = boxChanged_ || !mapValid_;
    if (redrawAll) records_.clear();
    for (std::size_t i = 0; i < casters.size(); ++i) {
        const ShadowCaster& c = casters[i];
        if (c.key == 0) {
            dirty.push_back(c.rect);
            unnamedLastFrame_.push_back(c.rect);
            continue;
        }
        auto [it, added] = records_.try_emplace(c.key);
        Record& r = it->second;
        if (added) {
            dirty.push_back(c.rect);
            // Drawn whole anyway: what stands still goes into the static map at once.
            r.since = redrawAll ? frame_ - kSettleFrames : frame_;
        } else if (r.mesh != c.mesh || r.meshVersion != c.meshVersion || r.model != c.model) {
            dirty.push_back(r.rect);
            dirty.push_back(c.rect);
            if (r.still) staticDirty.push_back(r.rect);
            r.still = false;
            r.since = frame_;
        }
        if (!r.still && frame_ - r.since >= kSettleFrames) {
            r.still = true;
            if (!added) staticDirty.push_back(c.rect);
        }
        r.mesh = c.mesh;
        r.meshVersion = c.meshVersion;
        r.model = c.model;
        r.rect = c.rect;
        r.seen = frame_;
        plan.still[i] = r.still ? 1 : 0;
    }
    std::erase_if(records_, [&](const auto& entry) {
        if (entry.second.seen == frame_) return false;
        dirty.push_back(entry.second.rect);
        if (entry.second.still) staticDirty.push_back(entry.second.rect);
        return true;
    });
    mapValid_ = true;
    boxChanged_ = false;
    if (redrawAll) {
        plan.full = true;
        return plan;
    }
    // Where the static map changes, the copy of it does too.
    dirty.insert(dirty.end(), staticDirty.begin(), staticDirty.end());
    plan.staticRedraw = mergeRects(std::move(staticDirty), kMaxRects);
    plan.redraw = mergeRects(std::move(dirty), kMaxRects);
    long long area = 0;
    for (const TexelRect& r : plan.redraw) area += r.area();
    const double mapArea = double(box_.mapSize) * double(box_.mapSize);
    // Past this share a whole copy of the static map is cheaper than rectangles of it.
    if (double(area) > kFullRedrawShare * mapArea)
        plan.redraw = {TexelRect{0, 0, box_.mapSize, box_.mapSize}};
    return plan;
}

}  // namespace rf
