/*
 * Writes the locations list: a title line, then a twelve-line block for every location record from
 * the whole-file reader, or only those whose number matches. The report is saved whatever the read
 * gave, so a failed read leaves the title line alone.
 */
#include "reports/locations_text_report.h"

#include <string>
#include <utility>

#include "reports/report_text_writer.h"
#include "store/employer_files.h"
#include "store/module_record_file.h"
#include "store/record_store.h"

namespace reports {
namespace {

void WriteLocation(ReportTextWriter& out, const store::LocationRecord& l) {
  out.Line(std::string(70, '-'));
  out.Text("Standort Nr.:        ").Integer(l.number).EndLine();
  out.Line("Standortname:        " + l.name);
  out.Line("Strasse:             " + l.strasse);
  out.Line("Nr.:                 " + l.haus_nr);
  out.Text("PLZ:                 ").Integer(l.plz).EndLine();
  out.Line("Ort:                 " + l.ort);
  out.Line("Gemeindenummer:      " + l.gemeinde_nr);
  out.Line("Kommunalsteuernr.:   " + l.komm_st_nr);
  out.Line("Geschäftsführer:     " + l.geschaeftsfuehrer);
  out.Text("Anzahl Beschäftigte: ").Integer(l.beschaeftigte).EndLine();
  out.Line();
}

}  // namespace

ReportOutcome LocationsTextReport(platform::FileSystem& fs, const std::string& base,
                                  std::int32_t number) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out;
  out.Line("STANDORT-DATEN von " + base);
  auto locations = store::ReadLocationsFile(fs, base);
  // Any in-use reply becomes one message for the .STO file. That message is the in-use text when
  // another program holds the file, else what UnavailableText finds wrong.
  if (locations.status == store::StoreStatus::kInUse) {
    outcome.status = store::StoreStatus::kInUse;
    outcome.messages.push_back(store::UnavailableText(fs, store::RecordFileName(base, "STO"),
                                                      store::kEmployeeFileInUseText));
  } else if (!locations.done()) {
    outcome.AddNotDone(locations);
  } else {
    for (const store::LocationRecord& l : locations.value) {
      // A number of 0 selects every record; a number stored twice prints twice, in file order.
      if (number == 0 || l.number == number) WriteLocation(out, l);
    }
  }
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
