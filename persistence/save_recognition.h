#pragma once
// Whether a file is a save of this game: it holds at least one line of a record kind the game
// writes. A file that holds none (a notes file, a save re-encoded as UTF-16, whose every line has
// zero bytes, a file of another program) is not the game's to replace.
#include <string_view>

namespace rf {

// A line of one of the game's records: a singleton's ID, or a block's or gem's number with its
// kind, or a charge's "d_" number with its kind.
bool isOwnRecordLine(std::string_view line);

}  // namespace rf
