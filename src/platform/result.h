// Outcome of an operation that can fail in an expected way (file in use,
// damaged record, value too wide). A failure carries the German text the
// window shows; there is no default "success".
#ifndef VODRIX_PLATFORM_RESULT_H_
#define VODRIX_PLATFORM_RESULT_H_

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(true, {}); }
  static Status Error(std::string message) { return Status(false, std::move(message)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // The user-visible text of a failure; empty for success.
  const std::string& message() const { return message_; }

 private:
  Status(bool ok, std::string message) : ok_(ok), message_(std::move(message)) {}
  bool ok_;
  std::string message_;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}           // NOLINT: implicit by design
  Result(Status failure) : message_(failure.message()) {  // NOLINT
    assert(!failure.ok());
  }
  static Result Error(std::string message) { return Result(Status::Error(std::move(message))); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }
  Status status() const { return ok() ? Status::Ok() : Status::Error(message_); }

  T& value() & {
    assert(ok());
    return *value_;
  }
  const T& value() const& {
    assert(ok());
    return *value_;
  }
  T&& value() && {
    assert(ok());
    return std::move(*value_);
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

 private:
  std::optional<T> value_;
  std::string message_;
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_RESULT_H_
