// What a save costs: the game saves its settings as one batch, mostly of values that did not
// change, and now and then writes a single value on its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/prefs/PreferencesStore.h"

namespace {

constexpr int kKeys = 200;

// A store on the real disk (TMPDIR), so the figures include the sync of every commit.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rb-bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    rb::PreferencesStore::OpenResult opened = rb::PreferencesStore::Open(folder_ / "prefs.sqlite");
    if (opened.store) store_.emplace(std::move(*opened.store));
    for (int i = 0; i < kKeys; ++i) keys_.push_back("setting" + std::to_string(i));
    if (store_ && store_->Begin()) {
      for (const std::string& key : keys_) (void)store_->SetInt(key, 0);
      (void)store_->Commit();
    }
  }
  ~BenchStore() {
    store_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  rb::PreferencesStore* Store() { return store_ ? &*store_ : nullptr; }
  const std::vector<std::string>& Keys() const { return keys_; }

 private:
  std::filesystem::path folder_;
  std::optional<rb::PreferencesStore> store_;
  std::vector<std::string> keys_;
};

// One save: 200 values read back unchanged, then 200 ints written, all in one transaction.
void BM_SaveBatchOf200Writes(benchmark::State& state) {
  BenchStore bench;
  rb::PreferencesStore* store = bench.Store();
  if (store == nullptr) {
    state.SkipWithError("cannot open a store");
    return;
  }
  int value = 1;
  for (auto _ : state) {
    rb::PreferencesStore::Transaction save(*store);
    int sum = 0;
    for (const std::string& key : bench.Keys()) sum += store->GetInt(key);
    benchmark::DoNotOptimize(sum);
    for (const std::string& key : bench.Keys()) {
      if (!store->SetInt(key, value)) state.SkipWithError("write failed");
    }
    if (!save.Commit()) state.SkipWithError("commit failed");
    ++value;
  }
}
BENCHMARK(BM_SaveBatchOf200Writes)->Unit(benchmark::kMillisecond);

// The common save: 200 values the player did not change, which must cost no I/O at all.
void BM_SaveBatchOf200Unchanged(benchmark::State& state) {
  BenchStore bench;
  rb::PreferencesStore* store = bench.Store();
  if (store == nullptr) {
    state.SkipWithError("cannot open a store");
    return;
  }
  const uint64_t before = store->RowsWritten();
  for (auto _ : state) {
    rb::PreferencesStore::Transaction save(*store);
    for (const std::string& key : bench.Keys()) {
      if (!store->SetInt(key, store->GetInt(key))) state.SkipWithError("write failed");
    }
    if (!save.Commit()) state.SkipWithError("commit failed");
  }
  if (store->RowsWritten() != before) state.SkipWithError("an unchanged save wrote rows");
}
BENCHMARK(BM_SaveBatchOf200Unchanged)->Unit(benchmark::kMicrosecond);

// One value written on its own: its own durable transaction.
void BM_SingleWrite(benchmark::State& state) {
  BenchStore bench;
  rb::PreferencesStore* store = bench.Store();
  if (store == nullptr) {
    state.SkipWithError("cannot open a store");
    return;
  }
  int value = 1;
  for (auto _ : state) {
    if (!store->SetInt("coins", value++)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SingleWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
