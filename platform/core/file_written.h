#pragma once
// Tells the platform that a file in the data folder changed. Storage that keeps files in memory
// until told to flush them (the browser's IndexedDB-backed folder) listens to schedule a flush;
// elsewhere nobody listens and the call costs nothing.
#include <functional>

namespace rf {

// One listener; an empty function removes it.
void setFileWrittenListener(std::function<void()> listener);
void notifyFileWritten();

}  // namespace rf
