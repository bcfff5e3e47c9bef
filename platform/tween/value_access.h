#pragma once
// Reads and writes the value of a getter/setter tween. Every tweened type travels as a Vec4 so
// that one record layout serves them all: a float or an int in x, a Vec3 in xyz, a Color in
// rgba. An int is rounded to the nearest whole number on the way out.
#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace rf {

class ValueAccess {
public:
    virtual ~ValueAccess() = default;
    virtual Vec4 read() const = 0;
    virtual void write(const Vec4& value) = 0;
};

template <class T>
concept Tweenable = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec3> ||
    std::is_same_v<T, Color>;

template <class T>
Vec4 toVec4(const T& v) {
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
        return Vec4(float(v), 0, 0, 0);
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Vec4(v, 0);
    } else {
        return v.vec4();
    }
}

template <class T>
T fromVec4(const Vec4& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<T, int>) {
        return int(std::lround(v.x));
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return Vec3(v);
    } else {
        return Color(v.x, v.y, v.z, v.w);
    }
}

template <class T>
class FunctionAccess final : public ValueAccess {
public:
    FunctionAccess(std::function<T()> getter, std::function<void(T)> setter)
        : getter_(std::move(getter)), setter_(std::move(setter)) {}
    Vec4 read() const override { return toVec4(getter_()); }
    void write(const Vec4& value) override { setter_(fromVec4<T>(value)); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
};

// A value that lives in the tween itself, from `from` on; each step hands it to `onValue`.
template <class T>
class CallbackAccess final : public ValueAccess {
public:
    CallbackAccess(T from, std::function<void(T)> onValue)
        : current_(from), onValue_(std::move(onValue)) {}
    Vec4 read() const override { return toVec4(current_); }
    void write(const Vec4& value) override {
        current_ = fromVec4<T>(value);
        onValue_(current_);
    }

private:
    T current_;
    std::function<void(T)> onValue_;
};

}  // namespace rf
