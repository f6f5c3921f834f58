// What the marker tables share: the texts a marker that stays is named
// with, and the steps of the saves whose markers they try.
#ifndef VODRIX_TESTS_MARKERS_LEFT_MARKER_HOLDER_STEPS_H_
#define VODRIX_TESTS_MARKERS_LEFT_MARKER_HOLDER_STEPS_H_

#include <algorithm>
#include <string>
#include <vector>

#include "companions/grendak_opt_form.h"
#include "elda/xml_package_counter.h"
#include "reports/dispatch/report_entries.h"
#include "reports/windows/dru_opt_form.h"
#include "shell/employer/adresse_form.h"
#include "shell/employer/employer_session.h"
#include "shell/start/program.h"
#include "store/records/address_record.h"
#include "store/records/location_record.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace markers_left {

inline constexpr char kBlocksSaves[] =
    " Solange diese Sperrdatei dort steht, kann nichts gespeichert werden, was sie schützt.";
inline constexpr char kBlocksEntries[] =
    " Solange diese Sperrdatei dort steht, werden keine Zugriffe protokolliert.";
inline constexpr char kPayrollRelease[] =
    " Um sie zu entfernen, wählen Sie bitte im Hauptmenü: \"Extras / Lohndaten freigeben\".";
inline constexpr char kGrendakRelease[] =
    " Um sie zu entfernen, wählen Sie bitte im Hauptmenü der Lohnverrechnung: \"Extras / "
    "Lohndaten freigeben\".";

// Whether one of `texts` holds `part`.
inline bool SaysPart(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

// The employer's window opened (it is made anew at each opening), a
// street typed and saved, and closed.
inline void SaveEmployerStreet(testing_support::ProgramFixture& f, int round) {
  shell::Program& program = f.program();
  f.backend().Then([&] {
    shell::TAdresseForm& form = *program.windows().AdresseForm;
    form.StrasseEdit.UserType("Neugasse " + std::to_string(round));
    form.Button1.UserClick();
    if (form.visible()) form.UserClose();
  });
  shell::OpenAdresseForm(program);
}

inline void WriteAccountSet(testing_support::ProgramFixture& f) {
  f.dir().Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=6610\r\nedit3=6620\r\n");
}

// An account typed in Grendak's window and "Speichern".
inline void SaveAccount(companions::TGrendakOptForm& form, int round) {
  form.fields()[2]->UserType("471" + std::to_string(round));
  form.Find("Button1")->UserClick();
}

// An employer with its tax numbers and location 2, where employee 1
// earned 2000.00 in the first `months` months of 2020; the package
// counter at 41.
inline void PrepareMunicipalReturn(testing_support::ProgramFixture& f, int months) {
  store::AddressRecord employer = store::ResetAddressTemplate();
  employer.number = 1;
  employer.name = "Gärtnerei Huber GmbH";
  employer.postcode = 1100;
  employer.town = "Wien";
  employer.municipality_code = "90001";
  employer.tax_office_no = "12";
  employer.tax_no = "3456789";
  f.dir().Write("DEMO.ADR", store::EncodeAddressRecord(employer));
  store::LocationRecord location = testing_support::SampleLocation(2, "Filiale Gänserndorf");
  location.plz = 2230;
  location.ort = "Gänserndorf";
  location.gemeinde_nr = "30812";
  f.dir().Write("DEMO.STO", store::EncodeLocationRecord(location));
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO",
                                     std::vector{testing_support::SampleEmployee(1)});
  std::vector<store::PayrollRecord> periods;
  for (int month = 1; month <= months; ++month) {
    store::PayrollRecord p = testing_support::SamplePayroll(1, month, 2020);
    p.brutto = 2000;
    p.gehoert_zu_standort = 2;
    periods.push_back(p);
  }
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", periods);
  f.dir().Write(elda::kPackageCounterFile, "41");
  shell::LoadEmployerStrings(f.program());
}

// The municipal-tax return of 2020 at 3 % for location 2 with its XML
// file, for which a package number is drawn, without the Vienna levy.
inline void WriteMunicipalReturn(testing_support::ProgramFixture& f) {
  reports::OpenReportEntry(f.context(), app::ReportEntry::kMunicipalTax);
  reports::TDruOptForm& options = *f.context().windows().DruOptForm;
  options.AbfrageJahrEdit.UserType("2020");
  options.KommunalstEdit.UserType("3");
  options.nurStandortEdit.UserType("2");
  if (options.DGACheckBox.checked()) options.DGACheckBox.UserClick();
  if (!options.ELDADateiCheckBox.checked()) options.ELDADateiCheckBox.UserClick();
  options.druckOK.UserClick();
}

}  // namespace markers_left

#endif  // VODRIX_TESTS_MARKERS_LEFT_MARKER_HOLDER_STEPS_H_
