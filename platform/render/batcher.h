#pragma once
// Groups mesh draws into instanced batches: one batch per mesh submesh and material look
// (everything of a material except its colour and emission, which go per instance). A wall of
// thousands of blocks that share a few meshes becomes a handful of draw calls. Batches keep
// their storage from frame to frame.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace rf {

struct InstanceData {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    Vec4 emission{0.0f};
};

struct BatchKey {
    const Mesh* mesh = nullptr;
    std::uint32_t submesh = 0;
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    float specular = 0.0f;
    float shininess = 0.0f;
    const Texture* texture = nullptr;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const;
};

struct Batch {
    BatchKey key;
    std::vector<InstanceData> instances;
};

class Batcher {
public:
    // Empties every batch, keeping the storage.
    void begin();
    void add(const Mesh& mesh, std::uint32_t submesh, const Material& material, const Mat4& model) {
        add(mesh, submesh, material, model, material.color);
    }
    // With a colour of its own in place of the material's (particles).
    void add(const Mesh& mesh, std::uint32_t submesh, const Material& material, const Mat4& model,
             const Color& color);
    // Batches with at least one instance this frame.
    std::vector<const Batch*> nonEmpty() const;
    // The same, those with an instance nearer to `eye` (its mesh's centre) first. A software
    // rasteriser skips the shading of what its depth test hides, so the wall has to go down
    // before the ground and the hills behind it; left in the order meshes first appeared, a
    // block cracked later drew after the ground and the ground was shaded twice over.
    std::vector<const Batch*> nearestFirst(const Vec3& eye) const;
    std::size_t instanceCount() const;

private:
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> index_;
    std::vector<Batch> batches_;
};

}  // namespace rf
