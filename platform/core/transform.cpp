/*
 * Keeps a tree of local poses and derives world poses from it. Setters change the local values and
 * mark the subtree dirty; localToWorld() later rebuilds the matrices it needs, parents first.
 * World-space setters convert through the parent and then use the local ones, while setParent()
 * relinks the tree and can recompute the local pose so that the object stays in place.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace rf {

void Transform::markDirty() {
    // A dirty transform's children are always dirty as well, so the walk can stop there.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->markDirty();
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quat& r) {
    localRotation_ = glm::normalize(r);
    markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

// Asking the parent first cleans every ancestor before this matrix is marked clean. That upholds
// the rule markDirty() relies on: no clean transform sits below a dirty one.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        const Mat4 local = composeTrs(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
    return Vec3(localToWorld()[3]);
}

// Multiplies quaternions up the parent chain instead of reading the matrix, so scale never enters
// the result. It is not cached; each call walks to the root.
Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// The lengths of the matrix's axis columns, so the results are never negative, even for a mirrored
// scale.
Vec3 Transform::lossyScale() const {
    const Mat4& m = localToWorld();
    return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

// With an unrotated parent at x = 1 and scale 2, world x = 5 is stored as local x = (5 - 1) / 2 =
// 2.
void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(p, 1.0f)) : p);
}

void Transform::setRotation(const Quat& r) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocal() * Vec4(world, 1.0f));
}

// Applies rotation only, so the length of the vector is kept whatever the scale.
Vec3 Transform::transformDirection(const Vec3& local) const {
    return rotation() * local;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The world pose and active state must be read before the relink, because they depend on the
    // old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(worldPos, 1.0f)) : worldPos;
        localRotation_ =
            parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        // World scale 6 under a parent of scale 2 becomes local scale 3. An axis where the
        // parent's scale is zero gets 0 rather than a division by zero.
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    markDirty();
    owner_->propagateActivation(wasActive);
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return std::size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(s.begin() + std::ptrdiff_t(siblingIndex()));
    // The size is taken after the erase, so a too large index puts the child last.
    s.insert(s.begin() + std::ptrdiff_t(std::min(index, s.size())), this);
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed deeper search goes on to the next sibling, so "a/b" is found even if only the
        // second child named "a" has a "b".
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// The walk starts at this transform, so a transform counts as its own child here.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace rf
