// Test fixtures in the real record format: sample employee and pay-period
// records with realistic values (umlauts included), writers of whole
// employee and payroll files, and a builder of hand-made records from a
// layout table for codec tests.
#ifndef VODRIX_TESTING_RECORD_FIXTURES_H_
#define VODRIX_TESTING_RECORD_FIXTURES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"
#include "store/records/address_record.h"
#include "store/records/child_record.h"
#include "store/records/employee_record.h"
#include "store/records/location_record.h"
#include "store/records/payroll_record.h"

namespace testing_support {

// A salaried employee of Vienna with every commonly read field filled; the
// names carry umlauts and differ per number.
store::EmployeeRecord SampleEmployee(std::int32_t pers_nr);

// A calculated pay period of a monthly salary of 2,812.50 (with special
// payments in June and November), matching SampleEmployee.
store::PayrollRecord SamplePayroll(std::int32_t pers_nr, std::int32_t month, std::int32_t year,
                                   std::int32_t partial = 0);

// The employer's record (number 1) of "Muster GmbH" in "Hauptstraße 12".
store::AddressRecord SampleEmployerAddress();

// A child of employee `parent_pers_nr` with the first name "Jörg", and a
// location, each as the data modules store them.
store::ChildRecord SampleChild(std::int32_t id, const std::string& fam_name,
                               std::int32_t parent_pers_nr = 3);
store::LocationRecord SampleLocation(std::int32_t number, const std::string& name);

// The action texts of base's data-protection protocol, in file order; none
// when the file is missing or unreadable.
std::vector<std::string> ProtocolActions(const platform::FileSystem& fs, const std::string& base);

// The bytes of a whole file of these records, in the given order. Aborts
// the test program when a record cannot be encoded.
std::string EmployeeFileBytes(std::span<const store::EmployeeRecord> records);
std::string PayrollFileBytes(std::span<const store::PayrollRecord> records);

// Writes base + ".PER" / base + ".ABR" with these records (replacing it).
void WriteEmployeeFile(platform::FileSystem& fs, const std::string& base,
                       std::span<const store::EmployeeRecord> records);
void WritePayrollFile(platform::FileSystem& fs, const std::string& base,
                      std::span<const store::PayrollRecord> records);

// The records of base + ".ABR" in file order (none when it is missing or
// damaged).
std::vector<store::PayrollRecord> ReadPayrollFile(platform::FileSystem& fs,
                                                  const std::string& base);

// Holds a file of the directory exclusively, as another program would, so
// that the availability test fails, until destroyed.
class HeldFile {
 public:
  HeldFile(const platform::FileSystem& fs, const std::string& name);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  int fd_;
};

// A layout table, written from a record's documentation, for building a
// record by hand: consecutive runs of fields of one kind.
enum class LayoutSlot {
  kInt32,
  kFlag,
  kReal6,
  kText,        // ShortText of `capacity`
  kKept,        // reserved bytes and gaps: the codec must keep them
  kAlwaysZero,  // fields every save writes as 0 or empty
};

struct LayoutRun {
  std::size_t offset;
  LayoutSlot slot;
  std::size_t count = 1;      // fields in the run (bytes for kKept/kAlwaysZero)
  std::size_t capacity = 50;  // of kText
};

struct LayoutFixture {
  std::string loaded;      // every field set; kept bytes 0xA5; junk in always-zero fields
  std::string saved;       // what a codec must write back: `loaded` with always-zero fields 0
  std::string new_record;  // `saved` with the kept bytes 0
};

// The distinct value each field of a hand-built record holds, by offset.
std::int32_t LayoutInt32(std::size_t offset);
bool LayoutFlag(std::size_t offset);
long double LayoutReal6(std::size_t offset);
std::string LayoutText(std::size_t offset, std::size_t capacity);

// Builds the record; aborts when the runs do not cover `size` bytes
// exactly, one after the other. `texts` overrides the text at an offset.
LayoutFixture BuildLayoutFixture(std::size_t size, std::span<const LayoutRun> runs,
                                 std::span<const std::pair<std::size_t, std::string>> texts = {});

// What a codec makes of a hand-built record: the record it reads, the
// bytes it writes back (a sound codec: fixture.saved), and the bytes it
// writes for the same fields as a new record, without the loaded bytes
// (fixture.new_record). Empty bytes when encoding fails.
template <typename Record>
struct CodecRun {
  LayoutFixture fixture;
  Record decoded;
  std::string saved;
  std::string created;
};

// Builds the record as BuildLayoutFixture does and runs the codec on it.
template <typename Record, typename Decode, typename Encode>
CodecRun<Record> RunLayoutCodec(std::size_t size, std::span<const LayoutRun> runs,
                                std::span<const std::pair<std::size_t, std::string>> texts,
                                Decode decode, Encode encode) {
  CodecRun<Record> run{BuildLayoutFixture(size, runs, texts), {}, {}, {}};
  run.decoded = decode(run.fixture.loaded);
  if (auto saved = encode(run.decoded)) run.saved = *saved;
  Record fresh = run.decoded;
  fresh.raw.clear();
  if (auto created = encode(fresh)) run.created = *created;
  return run;
}

}  // namespace testing_support

#endif  // VODRIX_TESTING_RECORD_FIXTURES_H_
