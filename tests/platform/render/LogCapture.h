/*
 * Takes over the render log sink for its lifetime, keeps each line that is not Info as "[module]
 * message", and lets a test search them.
 */
#pragma once
// Collects render diagnostics during a test so it can check what was said.
#include <string>
#include <vector>

#include "platform/render/RenderLog.h"

namespace rb::test {

class LogCapture {
 public:
  LogCapture() {
    SetRenderLogSink([this](RenderLogLevel level, std::string_view module, std::string_view message) {
      if (level != RenderLogLevel::Info) lines_.push_back("[" + std::string(module) + "] " + std::string(message));
    });
  }
  // The sink holds this object's address, so a copy would not receive lines and its destructor
  // would silence the original.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { SetRenderLogSink({}); }

  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] bool Said(const std::string& part) const {
    for (const std::string& l : lines_) {
      if (l.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace rb::test
