/*
 * Answers which position holds an ID by storing rising sequence numbers instead of positions, so
 * erasing one item leaves the map entries of the others valid; forget has to run before eraseAt or
 * compact drops the position.
 */
#include "persistence/id_index.h"

#include <algorithm>

namespace rf {

void IdIndex::clear() {
    sequence_.clear();
    byId_.clear();
}

void IdIndex::reserve(std::size_t count) {
    sequence_.reserve(count);
    byId_.reserve(count);
}

void IdIndex::pushBack(std::string_view id) {
    const std::uint64_t number = next_++;
    sequence_.push_back(number);
    // An existing entry keeps its first number, so a duplicate ID only raises the count.
    ++byId_.try_emplace(std::string(id), Entry{number, 0}).first->second.count;
}

std::size_t IdIndex::find(std::string_view id) const {
    const auto found = byId_.find(id);
    if (found == byId_.end()) return npos;
    const auto at = std::lower_bound(sequence_.begin(), sequence_.end(), found->second.first);
    return std::size_t(at - sequence_.begin());
}

void IdIndex::eraseAt(std::size_t pos) {
    sequence_.erase(sequence_.begin() + std::ptrdiff_t(pos));
}

void IdIndex::compact(const std::vector<bool>& removed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < sequence_.size(); ++i)
        if (!removed[i]) sequence_[kept++] = sequence_[i];
    sequence_.resize(kept);
}

}  // namespace rf
