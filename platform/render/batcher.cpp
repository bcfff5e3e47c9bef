/*
 * Collects one frame's mesh draws into batches that share a key. A frame starts with begin, fills
 * up through add, and is then read through nonEmpty or nearestFirst. The index maps each key to a
 * position in the batch vector, so the two must change together. Returned batch pointers hold only
 * until the next add or begin, which may move or erase batches.
 */
#include "platform/render/batcher.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace rf {

std::size_t BatchKeyHash::operator()(const BatchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.mesh);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(k.submesh);
    // Packs both enums into one value; a clash would only cost speed, since key equality decides
    // the match.
    mix(std::size_t(k.shading) * 4 + std::size_t(k.blend));
    mix(std::hash<float>()(k.specular));
    mix(std::hash<float>()(k.shininess));
    mix(std::hash<const void*>()(k.texture));
    return h;
}

void Batcher::begin() {
    // Batches unused for a whole frame go, so meshes that come and go leave nothing behind.
    const auto unused = std::remove_if(batches_.begin(), batches_.end(),
                                       [](const Batch& b) { return b.instances.empty(); });
    // Erasing shifts later batches down, so every stored position is rebuilt. A batch filled in
    // frame 1 is emptied by the second begin and dropped by the third if nothing was added
    // between.
    if (unused != batches_.end()) {
        batches_.erase(unused, batches_.end());
        index_.clear();
        for (std::size_t i = 0; i < batches_.size(); ++i) index_[batches_[i].key] = i;
    }
    for (Batch& b : batches_) b.instances.clear();
}

void Batcher::add(const Mesh& mesh, std::uint32_t submesh, const Material& m, const Mat4& model,
                  const Color& color) {
    const BatchKey key{&mesh,      submesh,     m.shading,      m.blend,
                       m.specular, m.shininess, m.texture.get()};
    // The size before the push is the position a new batch will get; a known key keeps its old
    // one.
    auto [it, inserted] = index_.try_emplace(key, batches_.size());
    if (inserted) batches_.push_back(Batch{key, {}});
    batches_[it->second].instances.push_back(InstanceData{model, color.vec4(), m.emission.vec4()});
}

std::vector<const Batch*> Batcher::nonEmpty() const {
    std::vector<const Batch*> out;
    for (const Batch& b : batches_)
        if (!b.instances.empty()) out.push_back(&b);
    return out;
}

std::vector<const Batch*> Batcher::nearestFirst(const Vec3& eye) const {
    std::vector<std::pair<float, const Batch*>> keyed;
    for (const Batch& b : batches_) {
        if (b.instances.empty()) continue;
        // Reads the mesh through the key's raw pointer, so meshes must still be alive here.
        // Submeshes all use the whole mesh's centre.
        const Vec4 centre(b.key.mesh->bounds().center(), 1.0f);
        float nearest = std::numeric_limits<float>::max();
        for (const InstanceData& i : b.instances) {
            const Vec3 d = Vec3(i.model * centre) - eye;
            // Squared distance orders the same as distance and saves the root.
            nearest = std::min(nearest, glm::dot(d, d));
        }
        keyed.emplace_back(nearest, &b);
    }
    // Stable, so batches at equal distance keep their order in the vector.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const Batch*> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

std::size_t Batcher::instanceCount() const {
    std::size_t n = 0;
    for (const Batch& b : batches_) n += b.instances.size();
    return n;
}

}  // namespace rf
