#include "payroll/fields/window_fields.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "payroll/fields/calculation_fields.h"
#include "payroll/fields/employee_form_map.h"
#include "payroll/fields/field_numbers.h"
#include "payroll/fields/pay_period_form.h"
#include "payroll/window/pers_form_layout.h"
#include "testing/map_form.h"

namespace payroll {
namespace {

using K = ControlKind;

std::map<std::string, ControlKind> LayoutKinds() {
  std::map<std::string, ControlKind> kinds;
  for (const ControlDef& def : PersFormLayout()) kinds[def.name] = def.kind;
  return kinds;
}

// The kinds a lookup accepts; empty for any kind.
const std::map<std::string, std::set<ControlKind>> kLookupKinds = {
    {"Ctl", {}},
    {"Ed", {K::kEdit, K::kMemo}},
    {"Combo", {K::kComboBox}},
    {"Box", {K::kCheckBox}},
    {"Lbl", {K::kLabel}},
    {"Text", {K::kEdit, K::kMemo, K::kComboBox}},
    {"SetText", {K::kEdit, K::kMemo, K::kComboBox}},
    {"Checked", {K::kCheckBox}},
    {"SetChecked", {K::kCheckBox}},
};

struct Lookup {
  std::string file;
  std::string call;
  std::string name;
};

// The control names the window's sources pass to a lookup: a literal
// argument (the two-argument form of SetText and SetChecked: the one-
// argument form is a control's own), or each literal of a brace list
// that a loop hands to a lookup.
std::vector<Lookup> LookupsIn(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::string name = file.filename().string();
  std::vector<Lookup> found;
  static const std::regex kCall(
      R"re(\b(Ctl|Ed|Combo|Box|Lbl|Text|Checked)\("(\w+)"\)|\b(SetText|SetChecked)\("(\w+)",)re");
  for (std::sregex_iterator it(source.begin(), source.end(), kCall), end; it != end; ++it) {
    const std::smatch& m = *it;
    found.push_back(m[1].matched ? Lookup{name, m[1], m[2]} : Lookup{name, m[3], m[4]});
  }
  static const std::regex kLoop(
      R"re(for \(const (?:char\*|std::string_view|auto&?) (\w+) :\s*\{([^{}]*)\}\)\s*\{?\s*(Ctl|Ed|Combo|Box|Lbl)\(\1\))re");
  static const std::regex kLiteral(R"re("(\w+)")re");
  for (std::sregex_iterator it(source.begin(), source.end(), kLoop), end; it != end; ++it) {
    const std::string list = (*it)[2];
    for (std::sregex_iterator lit(list.begin(), list.end(), kLiteral); lit != end; ++lit) {
      found.push_back({name, (*it)[3], (*lit)[1]});
    }
  }
  return found;
}

// The sources that look up the employee window's controls by name: the
// window's own files and the copies and calculators that read it.
std::vector<std::filesystem::path> WindowSources() {
  const std::filesystem::path dir = std::filesystem::path(VODRIX_TEST_SOURCE_DIR) / "src/payroll";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool source = name.ends_with(".cc") || name.ends_with(".h");
    if (!source || name.ends_with("_test.cc") || name.starts_with("pers_form_lohnarten")) {
      continue;
    }
    files.push_back(entry.path());
  }
  return files;
}

TEST(WindowFieldsTest, EveryRowNamesAControlOfItsKind) {
  const auto kinds = LayoutKinds();
  for (const WindowField& field : WindowFields()) {
    const auto it = kinds.find(std::string(field.name));
    ASSERT_NE(it, kinds.end()) << field.name;
    EXPECT_EQ(it->second, field.kind) << field.name;
  }
}

TEST(WindowFieldsTest, EveryNameTheCodeLooksUpIsAControlOfTheRightKind) {
  const auto kinds = LayoutKinds();
  std::size_t looked_up = 0;
  for (const auto& file : WindowSources()) {
    for (const Lookup& lookup : LookupsIn(file)) {
      ++looked_up;
      const std::string where = lookup.file + ": " + lookup.call + "(\"" + lookup.name + "\")";
      const auto it = kinds.find(lookup.name);
      ASSERT_NE(it, kinds.end()) << where << " names no control of the window";
      const std::set<ControlKind>& accepted = kLookupKinds.at(lookup.call);
      EXPECT_TRUE(accepted.empty() || accepted.contains(it->second)) << where << ": another kind";
    }
  }
  // The scan must have seen the window's sources at all.
  EXPECT_GT(looked_up, 100u);
}

TEST(WindowFieldsTest, TheScanFindsATypoAndAWrongKind) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "window_fields_scan_sample.cc";
  {
    std::ofstream out(file);
    out << "Ed(\"GehaltEdt\").SetText(\"0\");\n"
           "SetChecked(\"GehaltEdit\", true);\n"
           "for (const char* b : {\"KU\", \"WF\"}) Box(b).SetChecked(false);\n";
  }
  const auto lookups = LookupsIn(file);
  std::filesystem::remove(file);
  ASSERT_EQ(lookups.size(), 4u);
  const auto kinds = LayoutKinds();
  EXPECT_FALSE(kinds.contains(lookups[0].name));
  EXPECT_EQ(lookups[1].call, "SetChecked");
  EXPECT_FALSE(kLookupKinds.at("SetChecked").contains(kinds.at(lookups[1].name)));
  EXPECT_EQ(lookups[2].name, "KU");
  EXPECT_EQ(lookups[3].call, "Box");
}

// Each read reports the first field that is no number in its own order:
// the save's test in the order of its list, the records and the
// calculation in the order of their members.
TEST(WindowFieldsTest, EachReadReportsItsOwnFirstField) {
  using Read = std::function<std::string(const testing_support::MapForm&)>;
  const Read save = [](const testing_support::MapForm& form) {
    return FieldsHoldNumbers(form, EmployeeSaveNumericFields()).message();
  };
  const Read employee = [](const testing_support::MapForm& form) {
    return ReadEmployeeForm(form, store::EmployeeRecord{}).message();
  };
  const Read period = [](const testing_support::MapForm& form) {
    return ReadPayPeriodForm(form, PayPeriodExtras{}).message();
  };
  const Read calculation = [](const testing_support::MapForm& form) {
    return ReadPayrollInput(form, calc::WageTypeTotals{}, calc::PayrollFields{}).message();
  };
  const struct {
    const char* read_name;
    Read read;
    const char* first;
    const char* second;
  } kCases[] = {
      {"save", save, "NormalstundenEdit", "GehaltEdit"},
      {"employee", employee, "PLZEdit", "GehaltEdit"},
      {"period", period, "GehaltEdit", "NormalstundenEdit"},
      {"calculation", calculation, "GehaltEdit", "NormalstundenEdit"},
  };
  for (const auto& c : kCases) {
    testing_support::MapForm form;
    for (const ControlDef& def : PersFormLayout()) form.SetText(def.name, "0");
    form.SetText(c.second, "zweites");
    form.SetText(c.first, "erstes");
    EXPECT_THAT(c.read(form), ::testing::HasSubstr("'erstes'")) << c.read_name;
  }
}

}  // namespace
}  // namespace payroll
