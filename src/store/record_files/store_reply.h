// What a routine of the employee or payroll store reports to its caller:
// how it ended, its value, and the texts the window shows, in order
// (confirmations as well as refusals). Core code never shows them itself.
#ifndef VODRIX_STORE_RECORD_FILES_STORE_REPLY_H_
#define VODRIX_STORE_RECORD_FILES_STORE_REPLY_H_

#include <string>
#include <utility>
#include <vector>

namespace store {

enum class StoreStatus {
  kDone,     // ran to its end; the value tells what it found or wrote
  kRefused,  // a rule refused the work (key 0, partial gap, file exists)
  kInUse,    // the file failed the availability test; nothing was changed
  kFailed,   // a damaged file or a failed read or write; nothing was changed
};

template <typename T>
struct [[nodiscard]] StoreReply {
  StoreStatus status = StoreStatus::kFailed;
  T value{};
  std::vector<std::string> messages;

  bool done() const { return status == StoreStatus::kDone; }
};

template <typename T>
StoreReply<T> Reply(StoreStatus status, T value, std::vector<std::string> messages = {}) {
  return {status, std::move(value), std::move(messages)};
}

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_STORE_REPLY_H_
