// The frame shared by every ELDA file: the envelope that starts each
// record, the lead record "00" and the trailer "99", the per-file values
// (kind, format code, carrier, record length) and the file's bytes.
#ifndef VODRIX_ELDA_ELDA_FRAME_H_
#define VODRIX_ELDA_ELDA_FRAME_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calc/tax_year.h"
#include "elda/field_table.h"
#include "platform/result.h"
#include "store/data_folder/employer_strings.h"

namespace elda {

// The row of one kind of ELDA file.
struct EldaFileFormat {
  std::string file_kind;    // "MB", "LF", "BG", "VR"
  std::string format_code;  // of the tax year
  // The carrier code of every record; empty: the employer's
  // EmployerSvCarrierCode.
  std::string fixed_carrier_code;
  int lead_trailer_length = 0;
};

EldaFileFormat MbgmFileFormat(const calc::TaxYear& year);
EldaFileFormat L16FileFormat(const calc::TaxYear& year);
EldaFileFormat SvWageStatementFileFormat(const calc::TaxYear& year);
EldaFileFormat NotificationFileFormat(const calc::TaxYear& year);

// What the frame takes from the program and the employer for one file.
struct EldaSender {
  store::EmployerStrings employer;
  std::string version_text;  // ProgramVersionText
  std::string session_date;  // SessionDateStamp, DDMMYYYY
  std::string time_hms;      // TimeStampHMS when the file is made
  bool test_data = false;    // "TM" instead of "DM"
};

inline constexpr char kEmployerOwner[] = "des Dienstgebers";
inline constexpr int kEnvelopeLength = 20;

// Positions 1-20 of every record.
struct EldaEnvelope {
  std::string record_type;
  std::int64_t number = 0;  // running number within the file, from 1
  std::string dvr_no;
  std::string carrier_code;
};
std::span<const Field<EldaEnvelope>> EldaEnvelopeFields();

// The lead record from position 21 to 241; blanks follow up to the file's
// lead_trailer_length.
struct EldaLeadRecord {
  std::string test_mark;  // "TM" or "DM"
  std::string file_kind;
  std::string session_date;
  std::string time_hms;
  std::string name;
  std::string postcode;
  std::string town;
  std::string street;
  std::string format_code;
  std::string phone;
  std::string version_text;
};
std::span<const Field<EldaLeadRecord>> EldaLeadFields();

// The trailer from position 21 to 26; blanks follow.
struct EldaTrailerRecord {
  std::int64_t count = 0;  // records of the file, lead and trailer included
};
std::span<const Field<EldaTrailerRecord>> EldaTrailerFields();

// Renders the records of one file. Every render fails with DoesNotFitText
// when a value does not fit its field.
class EldaFrame {
 public:
  EldaFrame(EldaFileFormat format, EldaSender sender);

  // The record of `type` with running number `number`: envelope, then the
  // fields of the table (which starts at position 21). `who` names the
  // owner in a refusal.
  template <typename V>
  platform::Result<std::string> Record(std::string_view type, std::int64_t number,
                                       std::span<const Field<V>> fields, const V& values,
                                       std::string_view who) const {
    const RecordOwner owner{type, who};
    std::string out;
    if (auto status = AppendEnvelope(out, type, number, owner); !status) return status;
    if (auto status = AppendFields(out, fields, values, owner); !status) return status;
    return out;
  }

  // As Record, into `out`, which must be empty (so that the fields keep
  // their positions) and is unspecified after a failure; a writer of many
  // records reuses one buffer.
  template <typename V>
  platform::Status AppendRecord(std::string& out, std::string_view type, std::int64_t number,
                                std::span<const Field<V>> fields, const V& values,
                                std::string_view who) const {
    const RecordOwner owner{type, who};
    if (auto status = AppendEnvelope(out, type, number, owner); !status) return status;
    return AppendFields(out, fields, values, owner);
  }

  // "00" with running number 1.
  platform::Result<std::string> Lead() const;
  // "99": `count` is its own running number, the number of records.
  platform::Result<std::string> Trailer(std::int64_t count) const;

  const EldaFileFormat& format() const { return format_; }
  const EldaSender& sender() const { return sender_; }

 private:
  platform::Status AppendEnvelope(std::string& out, std::string_view type, std::int64_t number,
                                  const RecordOwner& owner) const;

  EldaFileFormat format_;
  EldaSender sender_;
};

// The file: the records separated by CR LF, none after the last, in
// Windows-1252.
std::string EncodeEldaFile(std::span<const std::string> records);

}  // namespace elda

#endif  // VODRIX_ELDA_ELDA_FRAME_H_
