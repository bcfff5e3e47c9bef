#pragma once
// The collider shapes: a box, a capsule (the character) and the bounds of a mesh.
#include "platform/physics/collider.h"

namespace rf {

class BoxCollider : public ComponentImpl<BoxCollider, Collider> {
public:
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c) {
        center_ = c;
        shapeChanged();
    }
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s) {
        size_ = s;
        shapeChanged();
    }
    Bounds localBounds() const override { return {center_, glm::abs(size_) * 0.5f}; }

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

// A capsule of `radius` and total `height` along the local axis `direction` (0 x, 1 y, 2 z).
// It answers with the box around it.
class CapsuleCollider : public ComponentImpl<CapsuleCollider, Collider> {
public:
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c) {
        center_ = c;
        shapeChanged();
    }
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        shapeChanged();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        shapeChanged();
    }
    int direction() const { return direction_; }
    void setDirection(int axis) {
        direction_ = axis;
        shapeChanged();
    }
    Bounds localBounds() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// The box of a mesh's local bounds, as a render mesh reports them (minimum and maximum corner).
class MeshCollider : public ComponentImpl<MeshCollider, Collider> {
public:
    void setMeshBounds(const Vec3& min, const Vec3& max) {
        mesh_ = Bounds::fromMinMax(min, max);
        shapeChanged();
    }
    const Bounds& meshBounds() const { return mesh_; }
    Bounds localBounds() const override { return mesh_; }

private:
    Bounds mesh_{Vec3(0.0f), Vec3(0.5f)};
};

}  // namespace rf
