// Cost of each save store operation on files of 100, 1,000 and 10,000 records. The second
// argument picks the file layer: 1 flushes every replacement to the disk as the game does, 0
// skips the flush, which shows how much of the time the disk takes. The folder is $RF_BENCH_DIR
// or /tmp.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/file_io.h"
#include "persistence/save_line.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"

namespace rf {
namespace {

class UnflushedIo : public FileIo {
protected:
    bool syncToDisk(int) const override { return true; }
};

// A level in progress: the singleton records, then blocks, gems and a few charges.
std::string levelFile(int records) {
    std::string content =
        "player_stats;3;1250;2\ngame_manager;4;2;1\ntray;2;(0.00, 1.25, -0.50);(0.00, 0.00, "
        "0.00)\n";
    for (int i = 3; i < records; ++i) {
        const std::string position = formatVec3(Vec3(i % 40 * 1.1f, i / 40 * 1.1f, 0.0f));
        if (i % 20 == 0)
            content += "d_" + std::to_string(i) + ";dynamite;" + position + ";3\n";
        else if (i % 4 == 0)
            content += std::to_string(i) + ";gem_Red_Small;" + position + ";(0.00, 45.00, 0.00)\n";
        else
            content += std::to_string(i) + ";rock_2_1;" + position + ";(1.00, 1.00, 1.00)\n";
    }
    return content;
}

class Bench {
public:
    explicit Bench(const benchmark::State& state)
        : records_(int(state.range(0))), content_(levelFile(records_)) {
        log::setEchoToStderr(false);
        const char* base = std::getenv("RF_BENCH_DIR");
        std::string pattern = std::string(base ? base : "/tmp") + "/rf_bench_XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        path_ = folder_ + "/save_data.data";
        std::shared_ptr<const FileIo> io =
            state.range(1) ? std::make_shared<FileIo>() : std::make_shared<UnflushedIo>();
        store_ = std::make_unique<SaveManager>(io);
        restore();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;
    ~Bench() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        log::setEchoToStderr(true);
    }

    // Puts the original file back and opens it again.
    void restore() {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << content_;
        store_->Open(path_);
    }

    SaveManager& store() { return *store_; }
    int records() const { return records_; }
    const std::string& path() const { return path_; }
    std::string midId() const { return store_->GetAllSavedData()[std::size_t(records_ / 2)].ID; }

private:
    int records_;
    std::string content_;
    std::string folder_;
    std::string path_;
    std::unique_ptr<SaveManager> store_;
};

SaveData rockAt(const std::string& id, float x) {
    return SaveData(id, {"rock_2_1", Vec3(x, 2.2f, 0.0f), Vec3(1.0f)});
}

void BM_AddNew(benchmark::State& state) {
    Bench b(state);
    // The file grows by a tenth at most before it is put back, so its size stays near the mark.
    const int refill = std::max(10, b.records() / 10);
    int added = 0, next = 1000000;
    for (auto _ : state) {
        b.store().AddToSavedData(rockAt(std::to_string(next++), 1.0f));
        if (++added == refill) {
            state.PauseTiming();
            b.restore();
            added = 0;
            state.ResumeTiming();
        }
    }
}

void BM_AddReplace(benchmark::State& state) {
    Bench b(state);
    const std::string id = b.midId();
    float x = 0;
    for (auto _ : state) b.store().AddToSavedData(rockAt(id, x += 1.0f));
}

void BM_TryGetSavedDataByID(benchmark::State& state) {
    Bench b(state);
    const std::string id = b.midId();
    SaveData found;
    for (auto _ : state) benchmark::DoNotOptimize(b.store().TryGetSavedDataByID(id, found));
}

void BM_GetDataByStrType(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) benchmark::DoNotOptimize(b.store().GetDataByStrType("gem_Red_Small"));
}

void BM_DeleteId(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) {
        state.PauseTiming();
        const SaveData victim = b.store().GetAllSavedData()[std::size_t(b.records() / 2)];
        state.ResumeTiming();
        b.store().DeleteData(victim.ID);
        state.PauseTiming();
        b.store().AddToSavedData(victim);  // back at the end, so the size stays
        state.ResumeTiming();
    }
}

void BM_DeleteIds100(benchmark::State& state) {
    Bench b(state);
    std::vector<std::string> ids;
    const auto& all = b.store().GetAllSavedData();
    for (std::size_t i = 0; i < 100 && i < all.size(); ++i)
        ids.push_back(all[all.size() - 1 - i * all.size() / 100].ID);
    for (auto _ : state) {
        b.store().DeleteData(ids);
        state.PauseTiming();
        b.restore();
        state.ResumeTiming();
    }
}

void BM_ResetDataFile(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) {
        b.store().ResetDataFile();
        state.PauseTiming();
        b.restore();
        state.ResumeTiming();
    }
}

// A scene's new store reading the file; freeing the last scene's store is not counted.
void BM_ReadFile(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<SaveManager>(std::make_shared<FileIo>());
        state.ResumeTiming();
        store->Open(b.path());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

// The same store reading the file again, dropping what it held.
void BM_ReadFileAgain(benchmark::State& state) {
    Bench b(state);
    for (auto _ : state) b.store().ReadFile();
}

// For comparison: a replacement as a plain reading of the file format does it, reading the file
// back, finding the line and writing everything out again, through the same atomic writer.
void BM_AddReplaceByReadingBack(benchmark::State& state) {
    Bench b(state);
    const std::string id = b.midId();
    std::shared_ptr<const FileIo> io =
        state.range(1) ? std::make_shared<FileIo>() : std::make_shared<UnflushedIo>();
    float x = 0;
    for (auto _ : state) {
        std::vector<std::string> lines = splitLines(io->read(b.path()).content).lines;
        for (auto& line : lines)
            if (lineId(line) == id) {
                line = toLine(rockAt(id, x += 1.0f));
                break;
            }
        io->replace(b.path(), joinLines(lines));
    }
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int flush : {1, 0})
        for (int records : {100, 1000, 10000}) b->Args({records, flush});
    b->ArgNames({"records", "flush"});
}

void lookupSizes(benchmark::internal::Benchmark* b) {
    for (int records : {100, 1000, 10000}) b->Args({records, 1});
    b->ArgNames({"records", "flush"});
}

BENCHMARK(BM_AddNew)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddReplace)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddReplaceByReadingBack)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TryGetSavedDataByID)->Apply(lookupSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetDataByStrType)->Apply(lookupSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteId)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeleteIds100)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetDataFile)->Apply(sizes)->Unit(benchmark::kMicrosecond);
// Up to a file of 43 MB, past the read limit: the start reads only the limit's worth.
void readSizes(benchmark::internal::Benchmark* b) {
    for (int records : {100, 1000, 10000, 700000}) b->Args({records, 1});
    b->ArgNames({"records", "flush"});
}

BENCHMARK(BM_ReadFile)->Apply(readSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadFileAgain)->Apply(lookupSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
