#pragma once
// Results of physics calls: every call that can refuse its input says so, with a message that
// names the call and the offending value.
#include <string>
#include <utility>

namespace rb {

/// Why a physics call was refused.
enum class PhysicsError {
  None,
  InvalidHandle,   // the body, collider or joint is unset or has been removed
  NonFinite,       // a NaN or infinite number
  InvalidValue,    // out of range: negative mass, layer above 31, zero-length rotation, ...
  DegenerateMesh,  // a triangle mesh without a single proper triangle
  Unsupported,     // a valid request the world cannot honour (a mesh on a dynamic body)
};

/// Outcome of a call: ok, or an error with a message.
class [[nodiscard]] PhysicsStatus {
 public:
  PhysicsStatus() = default;
  PhysicsStatus(PhysicsError error, std::string message)
      : error_(error), message_(std::move(message)) {}

  /// The success value.
  static PhysicsStatus Ok() { return {}; }
  bool IsOk() const { return error_ == PhysicsError::None; }
  PhysicsError Error() const { return error_; }
  /// Empty when ok; otherwise "Call: what was wrong".
  const std::string& Message() const { return message_; }

 private:
  PhysicsError error_ = PhysicsError::None;
  std::string message_;
};

/// A value, or the status that explains why there is none (value is then default).
template <class T>
class [[nodiscard]] PhysicsResult {
 public:
  PhysicsResult(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  PhysicsResult(PhysicsStatus status) : status_(std::move(status)) {}  // NOLINT

  bool IsOk() const { return status_.IsOk(); }
  const T& Value() const { return value_; }
  const PhysicsStatus& Status() const { return status_; }

 private:
  T value_{};
  PhysicsStatus status_;
};

}  // namespace rb
