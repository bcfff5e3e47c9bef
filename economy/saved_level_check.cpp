#include "economy/saved_level_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "gems/gem_type.h"
#include "gems/saved_gems.h"
#include "persistence/record_ids.h"
#include "persistence/save_manager.h"
#include "persistence/string_extension.h"
#include "platform/core/log.h"

namespace rf {

namespace {

// A stored position is rounded to 0.01; anything within this part of a cell is on it.
constexpr float kCellSlack = 0.05f;

bool printableId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) <= '~';
    });
}

std::optional<int> positiveNumber(std::string_view text) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n <= 0) return std::nullopt;
    return n;
}

// "rock_{columns}_{rows}"
struct BlockSize {
    int columns;
    int rows;
};
std::optional<BlockSize> blockSize(const SaveData& record) {
    const SaveValue* kind = record.value(0);
    if (!kind) return std::nullopt;
    const std::string text = kind->text();
    if (text.rfind("rock_", 0) != 0) return std::nullopt;
    const std::string_view rest = std::string_view(text).substr(5);
    const std::size_t split = rest.find('_');
    if (split == std::string_view::npos) return std::nullopt;
    const auto columns = positiveNumber(rest.substr(0, split));
    const auto rows = positiveNumber(rest.substr(split + 1));
    if (!columns || !rows) return std::nullopt;
    return BlockSize{*columns, *rows};
}

bool isCharge(const SaveData& record) {
    const SaveValue* kind = record.value(0);
    return kind && kind->textEquals(records::kDynamiteKind);
}

bool isLevelSingleton(const SaveData& record) {
    const std::string& id = record.GetID();
    return id == records::kEnviormentManager || id == records::kGemsController ||
           id == records::kGemShop;
}

std::optional<Vec3> positionOf(const SaveData& record) {
    const SaveValue* value = record.value(1);
    const auto p = value ? StringExtension::TryToVector3(value->text()) : std::nullopt;
    if (!p || !std::isfinite(p->x) || !std::isfinite(p->y) || !std::isfinite(p->z))
        return std::nullopt;
    return p;
}

// Where the grid's cells are, and which of them the blocks kept so far cover.
class Grid {
public:
    explicit Grid(const LevelShape& shape)
        : shape_(shape),
          taken_(std::size_t(std::max(shape.columns, 0)) * std::size_t(std::max(shape.rows, 0))) {}

    std::size_t cells() const { return taken_.size(); }

    // The lower left cell of a block whose centre is `p`; nothing when it covers a cell outside
    // the grid or stands between cells.
    std::optional<std::pair<int, int>> anchorOf(const Vec3& p, BlockSize size) const {
        const auto along = [](float at, float start, float cell, int span,
                              int count) -> std::optional<int> {
            if (!(cell > 0.0f)) return std::nullopt;
            const float first = (at - start) / cell - float(span - 1) * 0.5f;
            const float nearest = std::round(first);
            if (std::fabs(first - nearest) > kCellSlack) return std::nullopt;
            if (nearest < 0.0f || nearest + float(span) > float(count)) return std::nullopt;
            return int(nearest);
        };
        const auto x =
            along(p.x, shape_.startPoint.x, shape_.cellSize.x, size.columns, shape_.columns);
        const auto y = along(p.y, shape_.startPoint.y, shape_.cellSize.y, size.rows, shape_.rows);
        if (!x || !y) return std::nullopt;
        return std::pair{*x, *y};
    }

    // Whether `p` lies on the grid's face (a gem sits inside the block that held it).
    bool onFace(const Vec3& p) const {
        const auto inside = [](float at, float start, float cell, int count) {
            const float first = (at - start) / cell + 0.5f;
            return first >= -kCellSlack && first <= float(count) + kCellSlack;
        };
        return shape_.cellSize.x > 0.0f && shape_.cellSize.y > 0.0f &&
               inside(p.x, shape_.startPoint.x, shape_.cellSize.x, shape_.columns) &&
               inside(p.y, shape_.startPoint.y, shape_.cellSize.y, shape_.rows);
    }

    // Covers the block's cells; false, covering nothing, when one of them is taken already.
    bool take(std::pair<int, int> anchor, BlockSize size) {
        for (int dx = 0; dx < size.columns; ++dx)
            for (int dy = 0; dy < size.rows; ++dy)
                if (taken_[index(anchor.first + dx, anchor.second + dy)]) return false;
        for (int dx = 0; dx < size.columns; ++dx)
            for (int dy = 0; dy < size.rows; ++dy)
                taken_[index(anchor.first + dx, anchor.second + dy)] = true;
        return true;
    }

private:
    std::size_t index(int x, int y) const {
        return std::size_t(x) * std::size_t(shape_.rows) + std::size_t(y);
    }
    LevelShape shape_;
    std::vector<bool> taken_;
};

std::int32_t cheapestGemPrice() {
    std::int32_t cheapest = gemPrice(GemType(1));
    for (int n = 2; n <= kGemTypeCount; ++n) cheapest = std::min(cheapest, gemPrice(GemType(n)));
    return std::max(cheapest, 1);
}

void dropIdsTakenTwice(const std::vector<SaveData>& records, SavedLevelRepair& repair) {
    std::unordered_set<std::string_view> seen;
    std::size_t unprintable = 0;
    std::size_t later = 0;
    std::string laterIds;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string& id = records[i].GetID();
        if (!printableId(id)) {
            repair.dropped[i] = true;
            ++unprintable;
        } else if (!seen.insert(id).second) {
            repair.dropped[i] = true;
            if (later++ < 5) laterIds += (laterIds.empty() ? "" : ", ") + id;
        }
    }
    if (unprintable > 0)
        repair.notes.push_back(fmt::format(
            "save file: {} line(s) whose ID holds a byte that is not printable ASCII dropped",
            unprintable));
    if (later > 0)
        repair.notes.push_back(fmt::format(
            "save file: {} later line(s) of an ID read before dropped ({}{}); the first line of "
            "each ID is the one kept",
            later, laterIds, later > 5 ? ", ..." : ""));
}

// A record as the level's repairs see it, each value parsed once.
struct Entry {
    enum class Kind { Other, Block, Charge, Gem, LevelSingleton } kind = Kind::Other;
    BlockSize size{0, 0};
    std::optional<Vec3> position;  // blocks and gems, where it parses to a finite point
};

std::vector<Entry> entriesOf(const std::vector<SaveData>& records, const SavedLevelRepair& repair) {
    std::vector<Entry> entries(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (repair.dropped[i]) continue;
        const SaveData& record = records[i];
        Entry& e = entries[i];
        if (const auto size = blockSize(record)) {
            e.kind = Entry::Kind::Block;
            e.size = *size;
            e.position = positionOf(record);
        } else if (isCharge(record)) {
            e.kind = Entry::Kind::Charge;
        } else if (isGemRecord(record)) {
            e.kind = Entry::Kind::Gem;
            e.position = positionOf(record);
        } else if (isLevelSingleton(record)) {
            e.kind = Entry::Kind::LevelSingleton;
        }
    }
    return entries;
}

// Why the level's records cannot belong to this scene, or nothing when they can.
std::optional<std::string> misfit(const std::vector<SaveData>& records,
                                  const std::vector<Entry>& entries, const Grid& grid) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (!e.position) continue;
        if (e.kind == Entry::Kind::Block && !grid.anchorOf(*e.position, e.size))
            return fmt::format("block {} at {} stands on no cell of the scene's wall",
                               records[i].GetID(), records[i].value(1)->text());
        if (e.kind == Entry::Kind::Gem && !grid.onFace(*e.position))
            return fmt::format("gem {} at {} lies outside the scene's wall", records[i].GetID(),
                               records[i].value(1)->text());
    }
    return std::nullopt;
}

void dropTheLevel(const std::vector<Entry>& entries, const std::string& why,
                  SavedLevelRepair& repair) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind == Entry::Kind::Other) continue;
        repair.dropped[i] = true;
        ++count;
    }
    repair.notes.push_back(fmt::format(
        "save file: the saved level does not fit this scene ({}); its {} record(s) dropped and "
        "the level starts afresh",
        why, count));
}

void dropBeyondCapacity(const std::vector<Entry>& entries, const LevelShape& shape, Grid& grid,
                        SavedLevelRepair& repair) {
    const std::size_t maxCharges = std::size_t(std::max(shape.charges, 0));
    const std::size_t maxGems = std::size_t(std::max(shape.gemMoney, 0) / cheapestGemPrice());
    std::size_t blocks = 0, charges = 0, gems = 0;
    std::size_t blocksDropped = 0, chargesDropped = 0, gemsDropped = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        bool beyond = false;
        switch (e.kind) {
            case Entry::Kind::Block: {
                // A block whose place does not parse is its owner's to skip; it still counts.
                const auto anchor = e.position ? grid.anchorOf(*e.position, e.size) : std::nullopt;
                beyond = blocks == grid.cells() || (anchor && !grid.take(*anchor, e.size));
                blocks += !beyond;
                blocksDropped += beyond;
                break;
            }
            case Entry::Kind::Charge:
                beyond = charges == maxCharges;
                charges += !beyond;
                chargesDropped += beyond;
                break;
            case Entry::Kind::Gem:
                beyond = gems == maxGems;
                gems += !beyond;
                gemsDropped += beyond;
                break;
            default:
                break;
        }
        if (beyond) repair.dropped[i] = true;
    }
    if (blocksDropped > 0)
        repair.notes.push_back(fmt::format(
            "save file: {} block record(s) beyond the wall's {} cells (on cells an earlier block "
            "covers) dropped",
            blocksDropped, grid.cells()));
    if (chargesDropped > 0)
        repair.notes.push_back(
            fmt::format("save file: {} charge record(s) beyond the level's {} charges dropped",
                        chargesDropped, maxCharges));
    if (gemsDropped > 0)
        repair.notes.push_back(fmt::format(
            "save file: {} gem record(s) beyond the {} gems the level's budget can buy dropped",
            gemsDropped, maxGems));
}

}  // namespace

SavedLevelRepair checkSavedLevel(const std::vector<SaveData>& records, const LevelShape& shape) {
    SavedLevelRepair repair;
    repair.dropped.assign(records.size(), false);
    dropIdsTakenTwice(records, repair);
    const std::vector<Entry> entries = entriesOf(records, repair);
    Grid grid(shape);
    if (const auto why = misfit(records, entries, grid))
        dropTheLevel(entries, *why, repair);
    else
        dropBeyondCapacity(entries, shape, grid, repair);
    return repair;
}

void SavedLevelCheck::awake() {
    SaveManager* store = SaveManager::Instance;
    if (!store) return;
    const SavedLevelRepair repair = checkSavedLevel(store->GetAllSavedData(), shape);
    if (repair.notes.empty()) return;
    for (const std::string& note : repair.notes) log::warn("{}", note);
    store->DropRecords(repair.dropped);
}

}  // namespace rf
