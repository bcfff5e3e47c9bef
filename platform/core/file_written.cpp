/*
 * Holds a single process-wide callback and runs it synchronously on each notification, or does
 * nothing when it is empty.
 */
#include "platform/core/file_written.h"

#include <utility>

namespace rf {

namespace {
std::function<void()>& listener() {
    static std::function<void()> l;
    return l;
}
}  // namespace

void setFileWrittenListener(std::function<void()> l) {
    listener() = std::move(l);
}

void notifyFileWritten() {
    if (listener()) listener()();
}

}  // namespace rf
