#pragma once
// Finds the first item with a given ID in a list that only grows at the end and loses items
// anywhere. Each item gets a rising sequence number; the index maps an ID to the number of its
// first item and to how many items share the ID, and a position is found again by binary search
// over the numbers. Erasing an item therefore never renumbers the others, so an edit costs a
// look-up, not a rebuild of the whole index.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rf {

class IdIndex {
public:
    static constexpr std::size_t npos = std::size_t(-1);

    void clear();
    void reserve(std::size_t count);
    // Records an item just appended to the list.
    void pushBack(std::string_view id);
    // The position of the first item with this ID, or npos.
    std::size_t find(std::string_view id) const;

    // Drops the item at `pos`, whose ID is `id`, from the look-up by ID. `sameLater(j)` says
    // whether the item at position j > pos is still in the list and carries the same ID; it is
    // asked only when other items share the ID. Its position stays until eraseAt or compact.
    template <class SameLater>
    void forget(std::size_t pos, std::string_view id, SameLater sameLater) {
        const auto found = byId_.find(id);
        if (found == byId_.end()) return;
        Entry& entry = found->second;
        if (--entry.count == 0) {
            byId_.erase(found);
            return;
        }
        if (sequence_[pos] != entry.first) return;
        for (std::size_t j = pos + 1; j < sequence_.size(); ++j) {
            if (sameLater(j)) {
                entry.first = sequence_[j];
                return;
            }
        }
    }
    void eraseAt(std::size_t pos);
    // Drops the positions flagged in `removed`, as the list drops its items.
    void compact(const std::vector<bool>& removed);

private:
    struct Entry {
        std::uint64_t first;  // sequence number of the first item with the ID
        std::size_t count;    // items with the ID
    };
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    std::vector<std::uint64_t> sequence_;  // one per item, in list order, rising
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> byId_;
    std::uint64_t next_ = 0;
};

}  // namespace rf
