#pragma once
// The order in which a scene calls its behaviours: lower numbers first, equal numbers in
// creation order. The game fills the table in one place at start-up. The calls before the
// first frame (start) can follow an order of their own, where a scene needs its creation calls
// and its first-frame calls in different orders; without one they follow the main order.
#include <typeindex>
#include <typeinfo>

namespace rf {

class ExecutionOrder {
public:
    static void set(std::type_index type, int order);
    template <class T>
    static void set(int order) {
        set(std::type_index(typeid(T)), order);
    }
    static int of(std::type_index type);  // 0 when the table does not name the type

    static void setFirstFrame(std::type_index type, int order);
    template <class T>
    static void setFirstFrame(int order) {
        setFirstFrame(std::type_index(typeid(T)), order);
    }
    static int firstFrameOf(std::type_index type);
};

}  // namespace rf
