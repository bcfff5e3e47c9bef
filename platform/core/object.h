#pragma once
// Every scene object and component is an Object with an instance ID that is never reused.
// Code that keeps an object beyond the current call holds a Ref: it looks the ID up on every
// use, so it answers "gone" for a destroyed object and can never reach freed memory.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace rf {

using ObjectId = std::uint64_t;

class Object {
public:
    Object();
    Object(const Object&);             // a copy is a new object with its own ID
    Object& operator=(const Object&);  // keeps this object's ID
    virtual ~Object();

    ObjectId instanceId() const { return id_; }
    // True from the destruction request on. The object stays reachable until it is freed at
    // the end of the frame, so code later in the same frame still sees it.
    bool isDestroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend void markDestroyPending(Object&);
    ObjectId id_;
    bool destroyPending_ = false;
};

// Looks an ID up; nullptr when the object never existed or has been freed.
Object* findObject(ObjectId id);
inline bool objectExists(ObjectId id) {
    return findObject(id) != nullptr;
}

class DeadReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A weak reference by ID. get() returns nullptr once the object is gone; -> and * throw
// DeadReferenceError instead of touching a destroyed object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* object) : id_(object ? object->instanceId() : 0) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const {
        Object* o = findObject(id_);
        return o ? dynamic_cast<T*>(o) : nullptr;
    }
    bool exists() const { return get() != nullptr; }
    explicit operator bool() const { return exists(); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    ObjectId id() const { return id_; }
    // Used by hierarchy copies to point a reference at the copy's object.
    void setId(ObjectId id) { id_ = id; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return id_ == (other ? other->instanceId() : 0); }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw DeadReferenceError("reference to a destroyed or missing object");
        return *p;
    }
    ObjectId id_ = 0;
};

}  // namespace rf
