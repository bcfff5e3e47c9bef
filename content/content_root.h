#pragma once
// The folder that holds the game's "content" folder: $ROCKFACE_CONTENT when set, else the
// nearest folder above the binary that has one (build/rockface finds the project), else the
// source tree it was built from.
#include <string>

namespace rf::content {

const std::string& contentRoot();

}  // namespace rf::content
