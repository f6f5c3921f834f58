// A stand-in for the employee window in tests of the copies between
// records and window fields: texts and box states kept in two maps. An
// unknown field reads as empty, an unknown box as unticked.
#ifndef VODRIX_TESTING_MAP_FORM_H_
#define VODRIX_TESTING_MAP_FORM_H_

#include <map>
#include <string>
#include <string_view>

#include "payroll/fields/employee_form_map.h"

namespace testing_support {

class MapForm : public payroll::FormAccess {
 public:
  std::string Text(std::string_view field) const override {
    const auto it = texts_.find(std::string(field));
    return it == texts_.end() ? "" : it->second;
  }
  void SetText(std::string_view field, std::string text) override {
    texts_[std::string(field)] = std::move(text);
  }
  bool Checked(std::string_view box) const override {
    const auto it = boxes_.find(std::string(box));
    return it != boxes_.end() && it->second;
  }
  void SetChecked(std::string_view box, bool on) override { boxes_[std::string(box)] = on; }

  const std::map<std::string, std::string>& texts() const { return texts_; }

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, bool> boxes_;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_MAP_FORM_H_
