/*
 * Builds test data in the stored record format: sample employee, payroll, employer, child and
 * location records, whole employee and payroll files encoded record by record and written through
 * the file system, and hand-made records assembled from a layout table. SamplePayroll copies its
 * names, pay and grouping fields from SampleEmployee of the same number, so the two agree.
 * BuildLayoutFixture fills each field with a value computed from its offset, then derives from
 * that record the bytes a codec must save back and the bytes it must write for a new record.
 * Failures to encode, write, lock or lay out end the program through Abort instead of returning an
 * error.
 */
#include "testing/record_fixtures.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/text/cp1252.h"
#include "store/data_folder/protocol.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_file.h"
#include "store/records/payroll_wage_type_line.h"

namespace testing_support {
namespace {

constexpr const char* kFirstNames[] = {"Jürgen", "Anna",     "Måns",  "Zoë",
                                       "Ömer",   "Brigitte", "Lukas", "Sophie"};
constexpr const char* kFamilyNames[] = {"Müller",  "Gruber", "Huber", "Bauer", "Wagner",  "Pichler",
                                        "Steiner", "Moser",  "Mayer", "Hofer", "Leitner", "Berger"};

// Ends the whole test program after printing the reason to stderr, so a caller never gets back a
// partial file or record.
[[noreturn]] void Abort(const std::string& why) {
  std::fprintf(stderr, "record fixture: %s\n", why.c_str());
  std::abort();
}

// Concatenates each record's encoding in span order; the encode result must test as bool, give
// message() on failure and dereference to the bytes. The first failing record aborts, and an empty
// span gives an empty string.
template <typename Record, typename Encode>
std::string FileBytes(std::span<const Record> records, Encode encode) {
  std::string bytes;
  for (const Record& record : records) {
    auto encoded = encode(record);
    if (!encoded) Abort(encoded.message());
    bytes += *encoded;
  }
  return bytes;
}

void WriteOrAbort(platform::FileSystem& fs, const std::string& name, const std::string& bytes) {
  // The status stays local to the if; a failed write aborts with the file system's message.
  if (auto s = fs.Write(name, bytes); !s) Abort(s.message());
}

}  // namespace

store::AddressRecord SampleEmployerAddress() {
  // Starts from the reset template, so every field not set here keeps the template's value.
  store::AddressRecord employer = store::ResetAddressTemplate();
  employer.number = 1;
  employer.name = "Muster GmbH";
  employer.street = "Hauptstraße 12";
  return employer;
}

store::ChildRecord SampleChild(std::int32_t id, const std::string& fam_name,
                               std::int32_t parent_pers_nr) {
  store::ChildRecord child;
  child.id = id;
  child.fam_name = fam_name;
  child.vorname = "Jörg";
  child.parent_pers_nr = parent_pers_nr;
  return child;
}

store::LocationRecord SampleLocation(std::int32_t number, const std::string& name) {
  store::LocationRecord location;
  location.number = number;
  location.name = name;
  return location;
}

store::EmployeeRecord SampleEmployee(std::int32_t pers_nr) {
  // n is the magnitude of pers_nr, so a negative number picks the same names and values as its
  // positive counterpart; every per-employee variation below is derived from n.
  const auto n = static_cast<std::size_t>(pers_nr < 0 ? -pers_nr : pers_nr);
  store::EmployeeRecord e;
  e.pers_nr = pers_nr;
  // Four digits from 1000 to 9999 (1000 plus n % 9000) followed by a fixed tail; n = 3 gives 1003
  // and then the tail.
  e.sv_nr = std::to_string(1000 + n % 9000) + "150385";
  e.vorname = kFirstNames[n % std::size(kFirstNames)];
  // The family name gets "-n" appended, so it stays distinct when the 12-entry table wraps: n = 3
  // and n = 15 share the same base name but end in "-3" and "-15".
  e.fam_name = std::string(kFamilyNames[n % std::size(kFamilyNames)]) + "-" + std::to_string(n);
  e.strasse = "Hauptstraße " + std::to_string(1 + n % 120);
  // Postal codes step by 10 over 23 values: 1010 for n = 0 up to 1230 for n = 22.
  e.plz = 1010 + static_cast<std::int32_t>(n % 23) * 10;
  e.ort = "Wien";
  e.telefon = "+43 1 5550" + std::to_string(n % 1000);
  e.bank = "BKAUATWW";
  e.bank_kto_nr = "AT611904300234573201";
  // Holds the decimal pers_nr itself, minus sign included, so each employee's value differs.
  e.geburtsdaten = std::to_string(pers_nr);
  e.fam_stand = n % 2 ? "verh" : "ledig";
  e.soziale_stellung = 3;
  e.staat = "A";
  e.beruf = "Bürokauffrau";
  e.eintritts_datum = "01.03.2015-";
  e.angestellter = true;
  // Steps by 50 over 40 values plus 12.5: n = 0 gives 2012.5, n = 16 gives 2812.5, n = 39 gives
  // 3962.5.
  e.gehalt = 2000 + static_cast<long double>(n % 40) * 50 + 12.5L;
  e.stundenlohn = 24.5L;
  e.beitragsgruppe = "D1 Angest";
  e.ku = e.wf = e.ie = true;
  e.urlaubs_anspruch = 25;
  e.rest_urlaub = 38.5L;
  e.bemerkungen = "Überstunden lt. Vereinbarung";
  e.adresse_land = "A";
  e.gehoert_zu_standort = 1;
  // The cost centre cycles through 0, 1 and 2.
  e.kostenstelle = static_cast<std::int32_t>(n % 3);
  e.art_des_lohnzettels = 1;
  e.werk = 12;
  e.bmvg = true;
  e.weiblich = n % 2 == 0;
  e.sz_anspruch = true;
  e.sv_traeger = "11";
  e.m_bsgr = "B001";
  e.m_verg = "1";
  return e;
}

store::PayrollRecord SamplePayroll(std::int32_t pers_nr, std::int32_t month, std::int32_t year,
                                   std::int32_t partial) {
  // Builds the matching employee, so the payroll's names, bank, grouping and pay copy what
  // SampleEmployee gives for the same number.
  const store::EmployeeRecord e = SampleEmployee(pers_nr);
  // Months 6 and 11 carry a special payment equal to the monthly salary, plus 482.35 more social
  // insurance; other months have neither.
  const bool special = month == 6 || month == 11;
  store::PayrollRecord p;
  p.monat = month;
  p.jahr = year;
  p.pers_nr = pers_nr;
  p.abrechng = partial;
  p.fam_name = e.fam_name;
  p.vorname = e.vorname;
  p.ort = e.ort;
  p.bank = e.bank;
  p.bank_kto_nr = e.bank_kto_nr;
  p.beitragsgruppe = e.beitragsgruppe;
  p.gehalt = e.gehalt;
  p.stundenlohn = e.stundenlohn;
  p.normalstunden = 173.2L;
  p.brutto = e.gehalt;
  p.sv_beitragsgrundlage = e.gehalt;
  p.betrag_dn_anteil = 509.63L;
  p.sonderzahlung = special ? e.gehalt : 0;
  p.sonder_zlg = "Sonderzahlung";
  p.sv_beitrags_grundlage_sonderzahlung = p.sonderzahlung;
  p.brutto_gesamt = p.brutto + p.sonderzahlung;
  p.sv_abz_ges = 509.63L + (special ? 482.35L : 0);
  // Equals 2812.5 − 509.63, the salary of n = 16 minus its social insurance in a month without
  // special payment.
  p.grundlage_lst = 2302.87L;
  p.lohnsteuer_betrag = 311.21L;
  // For n = 16 in June: 2812.5 + 2812.5 = 5625, minus 991.98 social insurance, minus 311.21 tax
  // gives 4321.81; in a plain month it gives 1991.66.
  p.netto_betrag = p.brutto_gesamt - p.sv_abz_ges - p.lohnsteuer_betrag;
  p.auszahlungsbetrag = p.netto_betrag;
  p.total_rate_special_payments = 38.75L;
  p.total_rate_current_pay = 39.75L;
  p.dn_anteil = 18.12L;
  p.ku_basis = p.wf_basis = p.ie_basis = e.gehalt;
  p.lst_gesamt = p.lohnsteuer_betrag;
  p.sv_dn_gesamt = 509.63L;
  p.bmvg_berechnen = true;
  p.lst_berechnen = true;
  p.sz_sv_frei_text = "SZ SV frei";
  p.sonst_sz_text = "Sonstige SZ";
  // Only the first wage-type line is filled, packed from its field values; the other lines keep
  // their defaults.
  p.wage_type_lines[0] =
      store::PackWageTypeLine({"5", "10", "Schmutzzulage", "12,5", true, true, false});
  p.m_bsgr = "B001";
  p.m_verg = "1";
  p.gehoert_zu_standort = e.gehoert_zu_standort;
  p.soziale_stellung = e.soziale_stellung;
  p.kostenstelle = e.kostenstelle;
  p.sv_lohn_tage = 30;
  p.vvon = 1;
  p.bmvg_betrag = 43.03L;
  p.urlaubs_konto_tage = -1;
  return p;
}

std::vector<store::PayrollRecord> ReadPayrollFile(platform::FileSystem& fs,
                                                  const std::string& base) {
  std::vector<store::PayrollRecord> records;
  auto file = store::PayrollFile::Read(fs, base + ".ABR");
  if (!file) return records;
  // Copies the records out by index, in file order.
  for (std::size_t i = 0; i < file->size(); ++i) records.push_back(file->PayrollAt(i));
  return records;
}

std::string EmployeeFileBytes(std::span<const store::EmployeeRecord> records) {
  return FileBytes(records, store::EncodeEmployeeRecord);
}

std::string PayrollFileBytes(std::span<const store::PayrollRecord> records) {
  return FileBytes(records, store::EncodePayrollRecord);
}

void WriteEmployeeFile(platform::FileSystem& fs, const std::string& base,
                       std::span<const store::EmployeeRecord> records) {
  // The bytes are built before the write starts, so a record that cannot be encoded aborts without
  // touching the file.
  WriteOrAbort(fs, base + ".PER", EmployeeFileBytes(records));
}

void WritePayrollFile(platform::FileSystem& fs, const std::string& base,
                      std::span<const store::PayrollRecord> records) {
  WriteOrAbort(fs, base + ".ABR", PayrollFileBytes(records));
}

HeldFile::HeldFile(const platform::FileSystem& fs, const std::string& name)
    : fd_(::open((fs.Root() / name).c_str(), O_RDWR)) {
  // LOCK_EX without LOCK_NB waits until the exclusive lock is granted; an open or lock failure
  // aborts, so a constructed HeldFile holds the lock.
  if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) Abort("cannot hold " + name);
}

// Closing the descriptor releases the flock lock.
HeldFile::~HeldFile() { ::close(fd_); }

// Puts the offset into the value, so a decoded field shows where it came from: offset 8 gives
// 8007, and offset 9 gives -9007 because multiples of 3 come out negative.
std::int32_t LayoutInt32(std::size_t offset) {
  const auto v = static_cast<std::int32_t>(offset * 1000 + 7);
  return offset % 3 == 0 ? -v : v;
}

// Even offsets hold true, odd ones false.
bool LayoutFlag(std::size_t offset) { return offset % 2 == 0; }

// The offset plus a quarter, negative at multiples of 4: offset 5 gives 5.25, offset 8 gives
// -8.25.
long double LayoutReal6(std::size_t offset) {
  const long double v = static_cast<long double>(offset) + 0.25L;
  return offset % 4 == 0 ? -v : v;
}

// Wraps the offset in non-ASCII characters; only capacities above 50 are padded with "ö" up to the
// full character count, and smaller fields keep the short text.
std::string LayoutText(std::size_t offset, std::size_t capacity) {
  std::string text = "Ä" + std::to_string(offset) + "ßü";
  while (platform::CharCount(text) < capacity && capacity > 50) text += "ö";
  return text;
}

LayoutFixture BuildLayoutFixture(std::size_t size, std::span<const LayoutRun> runs,
                                 std::span<const std::pair<std::size_t, std::string>> texts) {
  // All three strings start as size zero bytes; only loaded is filled here, and the other two are
  // copied from it afterwards.
  LayoutFixture f{std::string(size, '\0'), {}, std::string(size, '\0')};
  std::string& r = f.loaded;
  std::size_t at = 0;
  for (const LayoutRun& run : runs) {
    // Runs must come in offset order, each starting exactly where the previous one ended.
    if (run.offset != at) Abort("layout gap or overlap at " + std::to_string(at));
    // A run holds count fields of one kind back to back; at advances by each field's stored width.
    for (std::size_t i = 0; i < run.count; ++i) {
      switch (run.slot) {
        case LayoutSlot::kInt32:
          store::PutInt32(r, at, LayoutInt32(at));
          at += 4;
          break;
        case LayoutSlot::kFlag:
          store::PutFlag(r, at, LayoutFlag(at));
          at += 1;
          break;
        case LayoutSlot::kReal6:
          if (!store::PutReal6(r, at, LayoutReal6(at))) Abort("Real6");
          at += 6;
          break;
        case LayoutSlot::kText: {
          std::string text = LayoutText(at, run.capacity);
          // When several overrides name this offset, the last one wins.
          for (const auto& [offset, override_text] : texts) {
            if (offset == at) text = override_text;
          }
          store::PutShortText(r, at, run.capacity, text);
          // A short text takes one length byte plus capacity bytes.
          at += 1 + run.capacity;
          break;
        }
        case LayoutSlot::kKept:
          // Each kKept or kAlwaysZero run covers count single bytes, not fields; the kAlwaysZero
          // marker is nonzero, so a codec that copies it instead of zeroing it differs from saved.
          r[at++] = static_cast<char>(0xA5);
          break;
        case LayoutSlot::kAlwaysZero:
          r[at++] = static_cast<char>(0x5A);
          break;
      }
    }
  }
  // The last run must end exactly at size.
  if (at != size) Abort("layout ends at " + std::to_string(at));
  // saved derives from loaded and new_record from saved, so new_record has both the always-zero
  // and the kept bytes cleared.
  f.saved = f.loaded;
  for (const LayoutRun& run : runs) {
    if (run.slot == LayoutSlot::kAlwaysZero)
      f.saved.replace(run.offset, run.count, run.count, '\0');
  }
  f.new_record = f.saved;
  for (const LayoutRun& run : runs) {
    if (run.slot == LayoutSlot::kKept) f.new_record.replace(run.offset, run.count, run.count, '\0');
  }
  return f;
}

std::vector<std::string> ProtocolActions(const platform::FileSystem& fs, const std::string& base) {
  std::vector<std::string> actions;
  auto bytes = fs.Read(store::ProtocolFileName(base));
  if (!bytes) return actions;
  const std::size_t size = store::kProtocolRecordSize;
  // Takes fixed-size records back to back; a trailing piece shorter than one record is ignored.
  for (std::size_t at = 0; at + size <= bytes->size(); at += size) {
    actions.push_back(store::DecodeProtocolRecord(bytes->substr(at, size)).action);
  }
  return actions;
}

}  // namespace testing_support
