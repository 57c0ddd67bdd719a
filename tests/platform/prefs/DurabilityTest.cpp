// A saving process that dies, at any moment, leaves the file holding exactly its last completed
// save. The child processes here save in batches and are killed mid-way; the parent reopens.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "platform/prefs/PreferencesStore.h"
#include "platform/prefs/TempFolder.h"

namespace rb::test {
namespace {

constexpr int kKeysPerSave = 200;

std::string Key(int index) { return "slot" + std::to_string(index); }

// What a child says through its pipe.
struct Report {
  int32_t kind = 0;  // kStarted or kFinished
  int32_t save = 0;
};
constexpr int32_t kStarted = 1;
constexpr int32_t kFinished = 2;

void Send(int fd, int32_t kind, int32_t save) {
  const Report report{kind, save};
  if (write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) _exit(3);
}

// Runs in the child: saves 1, 2, 3, ... after the counter already in the file, each save one
// batch writing the counter to every slot, until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int fd) {
  PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
  if (!opened.store || !opened.message.empty()) _exit(2);
  PreferencesStore& store = *opened.store;
  for (int32_t save = store.GetInt("counter") + 1; save < 1'000'000; ++save) {
    PreferencesStore::Transaction transaction(store);
    Send(fd, kStarted, save);
    for (int i = 0; i < kKeysPerSave; ++i) {
      if (!store.SetInt(Key(i), save)) _exit(4);
    }
    if (!store.SetInt("counter", save) || !transaction.Commit()) _exit(5);
    Send(fd, kFinished, save);
  }
  _exit(0);
}

bool ReadReport(int fd, Report& report) { return read(fd, &report, sizeof report) == static_cast<ssize_t>(sizeof report); }

// Every slot holds the counter: no save was torn.
void ExpectWholeSave(const PreferencesStore& store, int32_t counter) {
  int torn = 0;
  for (int i = 0; i < kKeysPerSave; ++i) torn += store.GetInt(Key(i)) != counter ? 1 : 0;
  EXPECT_EQ(torn, 0) << "slots that disagree with counter " << counter;
}

// A handful of kills in the unit run; the crash-consistency run (CTest label "crash") sets
// RB_PREFS_KILL_ROUNDS to 200.
int KillRounds() {
  const char* env = std::getenv("RB_PREFS_KILL_ROUNDS");
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 6;
}

TEST(PrefsDurability, KilledMidSaveKeepsTheLastCompletedSave) {
  TempFolder folder;
  const std::filesystem::path file = folder / "prefs.sqlite";
  std::mt19937 pick(12345);
  int32_t lastCounter = 0;
  const int rounds = KillRounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int fds[2] = {-1, -1};
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(file, fds[1]);
    }
    close(fds[1]);

    // Let a few saves complete, then strike soon after a save has started: during its writes,
    // or with a little delay during the commit itself.
    const int32_t target = lastCounter + 3 + static_cast<int32_t>(pick() % 5);
    const auto delay = std::chrono::microseconds(pick() % 1500);
    int32_t finished = lastCounter;
    Report report;
    bool alive = true;
    while ((alive = ReadReport(fds[0], report))) {
      if (report.kind == kFinished) finished = report.save;
      if (report.kind == kStarted && report.save >= target) break;
    }
    ASSERT_TRUE(alive) << "the child stopped before its save " << target;
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    while (ReadReport(fds[0], report)) {
      if (report.kind == kFinished) finished = report.save;
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit status " << status;

    PreferencesStore::OpenResult reopened = PreferencesStore::Open(file);
    ASSERT_TRUE(reopened.store.has_value()) << reopened.message;
    EXPECT_EQ(reopened.message, "");
    const int32_t counter = reopened.store->GetInt("counter");
    // The child may have committed a save it did not live to report, but never more than one.
    EXPECT_GE(counter, finished);
    EXPECT_LE(counter, finished + 1);
    ExpectWholeSave(*reopened.store, counter);
    lastCounter = counter;
  }
}

TEST(PrefsDurability, UncommittedBatchOfADeadProcessIsLost) {
  TempFolder folder;
  const std::filesystem::path file = folder / "prefs.sqlite";
  {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
    ASSERT_TRUE(opened.store.has_value()) << opened.message;
    for (int i = 0; i < kKeysPerSave; ++i) ASSERT_TRUE(opened.store->SetInt(Key(i), 1));
  }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PreferencesStore::OpenResult opened = PreferencesStore::Open(file);
    if (!opened.store || !opened.store->Begin()) _exit(2);
    // Big enough that SQLite spills pages to the log before the commit that never comes.
    const std::string bulk(4000, 'x');
    for (int i = 0; i < 3000; ++i) {
      if (!opened.store->SetText("bulk" + std::to_string(i), bulk)) _exit(3);
    }
    for (int i = 0; i < kKeysPerSave; ++i) {
      if (!opened.store->SetInt(Key(i), 2)) _exit(4);
    }
    raise(SIGKILL);
    _exit(5);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child exit status " << status;

  PreferencesStore::OpenResult reopened = PreferencesStore::Open(file);
  ASSERT_TRUE(reopened.store.has_value()) << reopened.message;
  EXPECT_EQ(reopened.message, "");
  EXPECT_EQ(reopened.store->KeyCount(), static_cast<std::size_t>(kKeysPerSave));
  ExpectWholeSave(*reopened.store, 1);
}

}  // namespace
}  // namespace rb::test
