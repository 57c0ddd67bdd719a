// The log from several threads at once: a start-up worker loads the first scene while the main
// thread opens the window, and both may log.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace rb {
namespace {

TEST(Log, LinesFromManyThreadsAreAllCountedAndReachTheSinksWhole) {
  constexpr int kThreads = 8;
  constexpr int kLines = 400;
  std::vector<std::string> seen;  // Written by the sink only, which the log serialises.
  int malformed = 0;
  const int sink = AddLogSink([&](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) return;
    if (line.rfind("[log-test] line ", 0) != 0) ++malformed;
    seen.emplace_back(line);
  });
  const int warningsBefore = LoggedWarningCount();
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&go, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kLines; ++i) {
        LogInfo("log-test", "line " + std::to_string(t) + "." + std::to_string(i));
        if (i % 100 == 0) LogWarning("log-test", "a counted warning");
      }
    });
  }
  go = true;
  for (std::thread& th : threads) th.join();
  RemoveLogSink(sink);
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
  EXPECT_EQ(malformed, 0);
  EXPECT_EQ(LoggedWarningCount() - warningsBefore, kThreads * kLines / 100);
}

}  // namespace
}  // namespace rb
