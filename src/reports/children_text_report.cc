/*
 * Writes the children file of an employer base as a text report: a heading, then one block per
 * child, filtered to one parent number or to all and ordered by parent number. A busy or
 * unreadable file leaves only the heading. The report is saved in every case, and its messages are
 * collected in the outcome.
 */
#include "reports/children_text_report.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_text_writer.h"
#include "store/employer_files.h"
#include "store/module_record_file.h"
#include "store/record_store.h"

namespace reports {
namespace {

// Flags print as "J" or "N".
const char* YesNo(bool flag) { return flag ? "J" : "N"; }

void WriteChild(ReportTextWriter& out, const store::ChildRecord& c) {
  out.Line(std::string(70, '-'));
  out.Text("Personalnummer:       ").Integer(c.parent_pers_nr, 6).EndLine();
  out.Line(std::string(28, '-'));
  out.Text("Lfd. Nr.:             ").Integer(c.id).EndLine();
  out.Line("Familienname:         " + c.fam_name);
  out.Line("Vorname:              " + c.vorname);
  out.Line("Wohnsitzstaat:        " + c.staat);
  out.Text("Wohnsitzstaatwechsel: ").Text(YesNo(c.staat_wechsel)).EndLine();
  out.Line("SV-Nummer             " + c.sv_nr);
  out.Line("Geburtsdatum          " + c.geburtsdatum);
  out.Text("Antragsteller Familienbeihilfenbezieher:         ")
      .Text(YesNo(c.claim_recipient))
      .EndLine();
  out.Text("Antragsteller Partner Familienbeihilfenbezieher: ")
      .Text(YesNo(c.claim_partner))
      .EndLine();
  out.Text("Antragsteller Unterhaltszahler:                  ")
      .Text(YesNo(c.claim_maintenance))
      .EndLine();
  out.Line("Beginn ganzer FABO:   " + c.full_bonus_begin +
           " - Ende ganzer FABO: " + c.full_bonus_end);
  out.Line("Beginn halber FABO:   " + c.half_bonus_begin +
           " - Ende halber FABO: " + c.half_bonus_end);
  out.Line();
}

}  // namespace

ReportOutcome ChildrenTextReport(platform::FileSystem& fs, const std::string& base,
                                 std::int32_t parent) {
  // The status starts as done, and the branches below may change it and add messages.
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out;
  // The heading is written before reading, so even a failed read saves a report that has it.
  out.Line("KINDER-DATEN von " + base);
  auto children = store::ReadChildrenFile(fs, base);
  if (children.status == store::StoreStatus::kInUse) {
    outcome.status = store::StoreStatus::kInUse;
    // A busy file gets the file-in-use text for the "KIN" file of this base.
    outcome.messages.push_back(store::UnavailableText(fs, store::RecordFileName(base, "KIN"),
                                                      store::kEmployeeFileInUseText));
  } else if (!children.done()) {
    outcome.AddNotDone(children);
  } else {
    // By parent number; a stable sort keeps each parent's children in file order.
    std::vector<const store::ChildRecord*> listed;
    for (const store::ChildRecord& c : children.value) {
      // Parent 0 lists every child.
      if (parent == 0 || c.parent_pers_nr == parent) listed.push_back(&c);
    }
    // A stable sort keeps file order among children of the same parent, which std::sort would not
    // promise.
    std::stable_sort(listed.begin(), listed.end(), [](const auto* a, const auto* b) {
      return a->parent_pers_nr < b->parent_pers_nr;
    });
    for (const store::ChildRecord* c : listed) WriteChild(out, *c);
  }
  // Saving runs in every branch, and its result is passed into the outcome through AddFailure.
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
