#include "platform/core/object.h"

#include <vector>

namespace rf {

namespace {
// A slot map: an ID is (generation << 32 | slot). A freed slot gets a new generation, so an old
// ID never finds the slot's next tenant.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
std::vector<Slot>& slots() {
    static std::vector<Slot> s(1);  // slot 0 is never used: ID 0 means "none"
    return s;
}
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}

ObjectId registerObject(Object* o) {
    auto& s = slots();
    auto& f = freeSlots();
    std::uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = std::uint32_t(s.size());
        s.emplace_back();
    }
    s[index].object = o;
    return (ObjectId(s[index].generation) << 32) | index;
}

Slot* slotOf(ObjectId id) {
    const auto index = std::uint32_t(id & 0xffffffffu);
    const auto generation = std::uint32_t(id >> 32);
    auto& s = slots();
    if (index == 0 || index >= s.size() || s[index].generation != generation) return nullptr;
    return &s[index];
}
}  // namespace

Object::Object() : id_(registerObject(this)) {}
Object::Object(const Object&) : id_(registerObject(this)) {}
Object& Object::operator=(const Object&) {
    return *this;
}

Object::~Object() {
    if (Slot* s = slotOf(id_)) {
        s->object = nullptr;
        ++s->generation;
        freeSlots().push_back(std::uint32_t(id_ & 0xffffffffu));
    }
}

Object* findObject(ObjectId id) {
    Slot* s = slotOf(id);
    if (!s) return nullptr;
    return s->object;
}

void markDestroyPending(Object& o) {
    o.destroyPending_ = true;
}

}  // namespace rf
