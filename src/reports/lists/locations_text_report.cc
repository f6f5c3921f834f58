/*
 * Writes the locations list: a title line, then one block per record of the locations module file,
 * optionally only those with one location number. Matching record indices are gathered first on
 * the calling thread. They are then decoded and written in runs that are joined in order into the
 * streaming writer, and each run reuses one LocationRecord. A held or missing file gets the in-use
 * text as its message, other read failures keep their own. The report is saved in every case.
 */
#include "reports/lists/locations_text_report.h"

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

// Seventy dashes open each block; a block is this rule, ten field lines and a blank line.
const std::string kRule(70, '-');

void WriteLocation(ReportTextWriter& out, const store::LocationRecord& l) {
  out.Line(kRule);
  out.Text("Standort Nr.:        ").Integer(l.number).EndLine();
  out.Text("Standortname:        ").Line(l.name);
  out.Text("Strasse:             ").Line(l.strasse);
  out.Text("Nr.:                 ").Line(l.haus_nr);
  out.Text("PLZ:                 ").Integer(l.plz).EndLine();
  out.Text("Ort:                 ").Line(l.ort);
  out.Text("Gemeindenummer:      ").Line(l.gemeinde_nr);
  out.Text("Kommunalsteuernr.:   ").Line(l.komm_st_nr);
  out.Text("Geschäftsführer:     ").Line(l.geschaeftsfuehrer);
  out.Text("Anzahl Beschäftigte: ").Integer(l.beschaeftigte).EndLine();
  out.Line();
}

// The blocks of the records with the number (all for 0), in file order.
void WriteLocations(ReportTextWriter& out, const store::EmployeeFile& file, std::int32_t number) {
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < file.size(); ++i) {
    // KeyAt is compared with the number, so a number stored twice is listed twice, and 0 lists
    // every record.
    if (number == 0 || file.KeyAt(i) == number) listed.push_back(i);
  }
  // Filtering before the runs lets runs split only listed records, so the output keeps file order.
  WriteInRuns(out, listed.size(), {}, RunJoin::kContinued,
              [&](ReportTextWriter& run, std::size_t first, std::size_t last) {
                store::LocationRecord location;  // reused: its texts keep their storage
                for (std::size_t i = first; i < last; ++i) {
                  store::DecodeLocationFields(file.RecordAt(listed[i]), location);
                  WriteLocation(run, location);
                }
              });
}

}  // namespace

ReportOutcome LocationsTextReport(platform::FileSystem& fs, const std::string& base,
                                  std::int32_t number) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  out.Text("STANDORT-DATEN von ").Line(base);
  auto locations = store::ReadModuleRecords(fs, base, store::kLocationsFileKind);
  // Held or missing; a disk error comes with its reason.
  if (locations.status == store::StoreStatus::kInUse && locations.messages.empty()) {
    // Only an in-use reply without messages gets the unavailable text for the .STO file. An in-use
    // reply that already has messages falls through to AddNotDone and keeps them.
    outcome.status = store::StoreStatus::kInUse;
    outcome.messages.push_back(store::UnavailableText(fs, store::RecordFileName(base, "STO"),
                                                      store::kEmployeeFileInUseText));
  } else if (!locations.done()) {
    outcome.AddNotDone(locations);
  } else {
    WriteLocations(out, locations.value, number);
  }
  // Saved on every branch, so a failed read leaves a report holding only the title.
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
