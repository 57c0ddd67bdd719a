/*
 * Drives coroutines through the frame: Start runs a routine up to its first suspension, the
 * awaitables record what it waits for through RegisterWait and Register, and a later Resume pass
 * continues it once that wait is met. An entry keeps the root handle, which it must destroy, and
 * the leaf, the innermost coroutine and the one to resume. Ended routines are just flagged at
 * first; Compact drops them when the outermost pass returns, so indexes and references stay valid
 * while routines start or stop one another.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace rb {

void Routine::promise_type::unhandled_exception() {
  LogError("routine", "a routine threw an exception; routines must not throw");
  std::terminate();
}

namespace detail {
void RegisterWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
                  std::function<bool()> condition) {
  // Awaiting a child copies the parent's entry into the child's promise, so a wait at any nesting
  // depth lands on the root's single entry.
  RoutineEntry* entry = h.promise().entry;
  if (!entry) {
    ReportMisuse("routine", "a routine waited without being started with StartRoutine");
    return;
  }
  entry->scheduler->Register(*entry, h, kind, seconds, std::move(condition));
}
}  // namespace detail

namespace {
// Waits computed from sums of frame times land a hair early or late; a microsecond is far below
// a frame and keeps "0.1 s at 60 frames a second" at exactly six frames.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Scheduler::~Scheduler() {
  for (auto& e : entries_) {
    if (!e->finished && e->root) e->root.destroy();
  }
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.IsValid()) return {};
  auto entry = std::make_unique<RoutineEntry>();
  entry->scheduler = this;
  entry->id = nextId_++;
  // Id 0 means "no routine" in RoutineHandle, so the counter skips it when it wraps.
  if (nextId_ == 0) nextId_ = 1;
  entry->owner = &owner;
  entry->root = routine.Release();
  // Must be set before the first resume, because the first wait finds its scheduler through it.
  entry->root.promise().entry = entry.get();
  entry->leaf = entry->root;
  // Entries live on the heap, so this reference survives the move and any growth of the vector
  // while the routine runs.
  RoutineEntry& e = *entry;
  entries_.push_back(std::move(entry));
  Resume(e);
  return RoutineHandle{e.id};
}

void Scheduler::Register(RoutineEntry& e, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                         std::function<bool()> condition) {
  e.leaf = leaf;
  e.wait = kind;
  e.registeredFrame = time_->CurrentFrame();
  e.registeredStep = physicsStep_;
  // A wait made before the end-of-frame pass of frame 5 resumes in frame 5; one made inside that
  // pass resumes in frame 6.
  e.endOfFrameSameFrame = !inEndOfFramePass_;
  e.condition = std::move(condition);
  if (kind == WaitKind::GameSeconds) e.deadline = time_->GameTime() + seconds;
  if (kind == WaitKind::RealSeconds) e.deadline = time_->RealTime() + seconds;
}

// Continues the leaf. When a child ends, its final suspend passes control straight to its parent,
// so one call here can run through several nested routines before it returns.
void Scheduler::Resume(RoutineEntry& e) {
  e.wait = WaitKind::None;
  e.running = true;
  // Counts as a pass, so a pass started from inside the routine cannot compact the entries and
  // free this one.
  ++passDepth_;
  e.leaf.resume();
  --passDepth_;
  e.running = false;
  if (e.stopRequested || e.root.done()) Finish(e);
}

void Scheduler::Finish(RoutineEntry& e) {
  if (e.finished) return;
  // Set before the frame is destroyed: destructors of the routine's locals may call Stop, which
  // then skips this entry.
  e.finished = true;
  e.condition = nullptr;
  if (e.root) e.root.destroy();
  e.root = {};
  e.leaf = {};
}

void Scheduler::Stop(RoutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id != handle.id || e->finished) continue;
    if (e->running) {
      // A coroutine that is executing must not be destroyed; Resume finishes it after it suspends.
      e->stopRequested = true;
    } else {
      Finish(*e);
    }
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e->owner != &owner || e->finished) continue;
    if (e->running) {
      e->stopRequested = true;
    } else {
      Finish(*e);
    }
  }
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
  if (!handle) return false;
  for (const auto& e : entries_) {
    if (e->id == handle.id) return !e->finished;
  }
  return false;
}

size_t Scheduler::Count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const auto& e) { return !e->finished; }));
}

template <class Ready>
void Scheduler::ResumeWhere(Ready ready) {
  ++passDepth_;
  // Routines started during the pass are appended past n and left for a later pass, having already
  // run to their first wait in Start.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *entries_[i];
    if (e.finished || e.running || e.wait == WaitKind::None) continue;
    if (ready(e)) Resume(e);
  }
  --passDepth_;
  if (passDepth_ == 0) Compact();
}

void Scheduler::ResumePhysicsStep(uint64_t stepIndex) {
  physicsStep_ = stepIndex;
  ResumeWhere([&](const RoutineEntry& e) {
    // A wait registered while step 7 was the latest resumes at step 8.
    return e.wait == WaitKind::PhysicsStep && stepIndex > e.registeredStep;
  });
}

void Scheduler::ResumeTimed() {
  const int64_t frame = time_->CurrentFrame();
  const double game = time_->GameTime();
  const double real = time_->RealTime();
  ResumeWhere([&](const RoutineEntry& e) {
    // Even a wait of 0 seconds, or a condition that has turned true, takes at least until the next
    // frame.
    if (frame <= e.registeredFrame) return false;
    switch (e.wait) {
      case WaitKind::NextFrame: return true;
      case WaitKind::GameSeconds: return game + kTimeEpsilon >= e.deadline;
      case WaitKind::RealSeconds: return real + kTimeEpsilon >= e.deadline;
      case WaitKind::Condition: return !e.condition || e.condition();
      default: return false;
    }
  });
}

void Scheduler::ResumeEndOfFrame() {
  const int64_t frame = time_->CurrentFrame();
  inEndOfFramePass_ = true;
  ResumeWhere([&](const RoutineEntry& e) {
    if (e.wait != WaitKind::EndOfFrame) return false;
    return e.endOfFrameSameFrame ? frame >= e.registeredFrame : frame > e.registeredFrame;
  });
  inEndOfFramePass_ = false;
}

void Scheduler::Compact() {
  std::erase_if(entries_, [](const auto& e) { return e->finished; });
}

}  // namespace rb
