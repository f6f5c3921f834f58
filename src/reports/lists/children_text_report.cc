/*
 * Writes the children list: a fixed block of fields for each child in base + ".KIN", selected by
 * parent number and sorted by it. The title goes into a streaming writer before the file is read,
 * so it stays in the report whatever happens next. Children are decoded one at a time into one
 * reused record inside the runs WriteInRuns hands out, and the report is saved in every case.
 */
#include "reports/lists/children_text_report.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/output/report_text_writer.h"
#include "reports/output/streamed_runs.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_store.h"

namespace reports {
namespace {

// Yes/no flags print as the letters J and N.
const char* YesNo(bool flag) { return flag ? "J" : "N"; }

const std::string kRule(70, '-');
const std::string kParentRule(28, '-');

// One child's block: a 70-dash rule, the parent number six wide over a 28-dash rule, the fields,
// and an empty line. Both bonus lines put begin and end on one line.
void WriteChild(ReportTextWriter& out, const store::ChildRecord& c) {
  out.Line(kRule);
  out.Text("Personalnummer:       ").Integer(c.parent_pers_nr, 6).EndLine();
  out.Line(kParentRule);
  out.Text("Lfd. Nr.:             ").Integer(c.id).EndLine();
  out.Text("Familienname:         ").Line(c.fam_name);
  out.Text("Vorname:              ").Line(c.vorname);
  out.Text("Wohnsitzstaat:        ").Line(c.staat);
  out.Text("Wohnsitzstaatwechsel: ").Text(YesNo(c.staat_wechsel)).EndLine();
  out.Text("SV-Nummer             ").Line(c.sv_nr);
  out.Text("Geburtsdatum          ").Line(c.geburtsdatum);
  out.Text("Antragsteller Familienbeihilfenbezieher:         ")
      .Text(YesNo(c.claim_recipient))
      .EndLine();
  out.Text("Antragsteller Partner Familienbeihilfenbezieher: ")
      .Text(YesNo(c.claim_partner))
      .EndLine();
  out.Text("Antragsteller Unterhaltszahler:                  ")
      .Text(YesNo(c.claim_maintenance))
      .EndLine();
  out.Text("Beginn ganzer FABO:   ").Text(c.full_bonus_begin);
  out.Text(" - Ende ganzer FABO: ").Line(c.full_bonus_end);
  out.Text("Beginn halber FABO:   ").Text(c.half_bonus_begin);
  out.Text(" - Ende halber FABO: ").Line(c.half_bonus_end);
  out.Line();
}

// The blocks of the children of `parent` (of every parent for 0), by
// parent number; a stable sort keeps each parent's children in file order.
void WriteChildren(ReportTextWriter& out, const store::EmployeeFile& file, std::int32_t parent) {
  // Only the parent number and the file position are kept while sorting; the records are decoded
  // later.
  std::vector<std::pair<std::int32_t, std::size_t>> listed;  // parent, position
  for (std::size_t i = 0; i < file.size(); ++i) {
    // ChildParentOf takes the parent number straight from the stored record, so filtering needs no
    // full decode.
    const std::int32_t of = store::ChildParentOf(file.RecordAt(i));
    if (parent == 0 || of == parent) listed.emplace_back(of, i);
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Runs follow one another with RunJoin::kContinued; each run decodes and writes the children
  // from `first` up to but not including `last` of the sorted list.
  WriteInRuns(out, listed.size(), {}, RunJoin::kContinued,
              [&](ReportTextWriter& run, std::size_t first, std::size_t last) {
                store::ChildRecord child;  // reused: its texts keep their storage
                for (std::size_t i = first; i < last; ++i) {
                  store::DecodeChildFields(file.RecordAt(listed[i].second), child);
                  WriteChild(run, child);
                }
              });
}

}  // namespace

ReportOutcome ChildrenTextReport(platform::FileSystem& fs, const std::string& base,
                                 std::int32_t parent) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  // A streaming writer, created before anything is read so the title goes first.
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  out.Text("KINDER-DATEN von ").Line(base);
  auto children = store::ReadModuleRecords(fs, base, store::kChildrenFileKind);
  // Held or missing; a disk error comes with its reason.
  if (children.status == store::StoreStatus::kInUse && children.messages.empty()) {
    outcome.status = store::StoreStatus::kInUse;
    outcome.messages.push_back(store::UnavailableText(fs, store::RecordFileName(base, "KIN"),
                                                      store::kEmployeeFileInUseText));
  } else if (!children.done()) {
    outcome.AddNotDone(children);
  } else {
    WriteChildren(out, children.value, parent);
  }
  // Saved in every branch, so a failed read still leaves the title in the report file.
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
