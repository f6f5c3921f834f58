// Whose data a window shows that stays built while the clerk opens another
// employer: what it showed for one must never stand for the next, whose
// files may hold nothing to show in its place.
#ifndef VODRIX_APP_SHOWN_EMPLOYER_H_
#define VODRIX_APP_SHOWN_EMPLOYER_H_

#include <optional>
#include <string>
#include <utility>

namespace app {

class ShownEmployer {
 public:
  // Notes `employer` as the one shown from now on; true where the window
  // showed another before, whose values it is to clear.
  bool ShowNow(std::string employer) {
    const bool another = employer_ && *employer_ != employer;
    employer_ = std::move(employer);
    return another;
  }
  // None before the first showing.
  const std::optional<std::string>& employer() const { return employer_; }

 private:
  std::optional<std::string> employer_;
};

}  // namespace app

#endif  // VODRIX_APP_SHOWN_EMPLOYER_H_
