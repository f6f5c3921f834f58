/*
 * Builds the fixed-width records of ELDA files. Field tables place each value of the envelope
 * (positions 1-20), the lead record and the trailer. The per-kind format functions choose the
 * kind, format code, carrier and record length. EldaFrame renders records through AppendFields,
 * padding lead and trailer with blanks to the kind's length. EncodeEldaFile joins finished records
 * with CR LF and converts them to Windows-1252.
 */
#include "elda/elda_frame.h"

#include <cassert>
#include <utility>

namespace elda {
namespace {

using K = FieldKind;

// Each row gives start position, width, kind, the label used in refusals, and either a member or a
// fixed text such as "ED". The widths run without gaps: 1+2=3, 3+7=10, 10+2=12, 12+7=19, 19+2=21.
constexpr Field<EldaEnvelope> kEnvelopeFields[] = {
    {1, 2, K::kCode, "Satzart", &EldaEnvelope::record_type},
    {3, 7, K::kDigits, "laufende Satznummer", &EldaEnvelope::number},
    {10, 2, K::kCode, "ED", "ED"},
    {12, 7, K::kDigits, "DVR-Nr.", &EldaEnvelope::dvr_no},
    {19, 2, K::kCode, "Versicherungsträger Code (ELDA)", &EldaEnvelope::carrier_code},
};

// The address fields are cut to their width; codes and numbers must fit.
constexpr Field<EldaLeadRecord> kLeadFields[] = {
    {21, 2, K::kCode, "Test- oder Echtdaten", &EldaLeadRecord::test_mark},
    {23, 2, K::kCode, "Dateiart", &EldaLeadRecord::file_kind},
    {25, 6, K::kBlank, ""},
    {31, 8, K::kCode, "Datum", &EldaLeadRecord::session_date},
    {39, 6, K::kCode, "Uhrzeit", &EldaLeadRecord::time_hms},
    {45, 45, K::kText, "Name", &EldaLeadRecord::name},
    {90, 3, K::kCode, "Land", "A  "},
    {93, 7, K::kCode, "Postleitzahl", &EldaLeadRecord::postcode},
    {100, 20, K::kText, "Ort", &EldaLeadRecord::town},
    {120, 30, K::kText, "Strasse", &EldaLeadRecord::street},
    {150, 2, K::kCode, "Format", &EldaLeadRecord::format_code},
    {152, 20, K::kText, "Tel./Fax", &EldaLeadRecord::phone},
    {172, 70, K::kCode, "Programmversion", &EldaLeadRecord::version_text},
};

// Only the record count, zero-filled to six digits at 21-26, so a count above 999999 does not fit
// and is refused.
constexpr Field<EldaTrailerRecord> kTrailerFields[] = {
    {21, 6, K::kDigits, "Anzahl der Sätze", &EldaTrailerRecord::count},
};

// Blanks up to the file's lead and trailer length.
std::string FillTo(std::string record, int length) {
  // CharCount counts characters rather than UTF-8 bytes, so an umlaut counts once and the
  // Windows-1252 bytes later come to exactly `length`.
  const auto count = static_cast<int>(platform::CharCount(record));
  // The lead ends at 241 and the trailer at 26, both below the smallest lead_trailer_length of
  // 326, so the count stays under the length.
  assert(count <= length);
  record.append(static_cast<std::size_t>(length - count), ' ');
  return record;
}

}  // namespace

EldaFileFormat MbgmFileFormat(const calc::TaxYear& year) {
  return {"MB", year.elda_format_codes.mbgm, "", 326};
}

// L16 files fix carrier 94 in every record instead of the employer's code; the other kinds leave
// it empty.
EldaFileFormat L16FileFormat(const calc::TaxYear& year) {
  return {"LF", year.elda_format_codes.l16, "94", 1100};
}

EldaFileFormat SvWageStatementFileFormat(const calc::TaxYear& year) {
  return {"BG", year.elda_format_codes.sv_wage_statement, "", 450};
}

EldaFileFormat NotificationFileFormat(const calc::TaxYear& year) {
  return {"VR", year.elda_format_codes.notification, "", 619};
}

std::span<const Field<EldaEnvelope>> EldaEnvelopeFields() { return kEnvelopeFields; }
std::span<const Field<EldaLeadRecord>> EldaLeadFields() { return kLeadFields; }
std::span<const Field<EldaTrailerRecord>> EldaTrailerFields() { return kTrailerFields; }

EldaFrame::EldaFrame(EldaFileFormat format, EldaSender sender)
    : format_(std::move(format)), sender_(std::move(sender)) {}

platform::Status EldaFrame::AppendEnvelope(std::string& out, std::string_view type,
                                           std::int64_t number, const RecordOwner& owner) const {
  // A non-empty fixed carrier wins: an L16 file writes 94 at positions 19-20, while an MBGM file
  // writes the employer's code, e.g. 11.
  const std::string& carrier = format_.fixed_carrier_code.empty() ? sender_.employer.sv_carrier_code
                                                                  : format_.fixed_carrier_code;
  const EldaEnvelope envelope{std::string(type), number, sender_.employer.dvr_no, carrier};
  return AppendFields(out, EldaEnvelopeFields(), envelope, owner);
}

platform::Result<std::string> EldaFrame::Lead() const {
  const store::EmployerStrings& e = sender_.employer;
  const EldaLeadRecord lead{sender_.test_data ? "TM" : "DM",
                            format_.file_kind,
                            sender_.session_date,
                            sender_.time_hms,
                            e.name,
                            e.postcode,
                            e.town,
                            e.street,
                            format_.format_code,
                            e.phone,
                            sender_.version_text};
  // The lead is always running number 1, and its refusals name the owner as in "Satz 00 des
  // Dienstgebers".
  auto record = Record("00", 1, EldaLeadFields(), lead, kEmployerOwner);
  if (!record) return record;
  // A failed record is returned as is, and FillTo runs only on success; for MBGM, 241 characters
  // plus 85 blanks give 326.
  return FillTo(std::move(record).value(), format_.lead_trailer_length);
}

platform::Result<std::string> EldaFrame::Trailer(std::int64_t count) const {
  // The count is also the trailer's running number, since the trailer is the last record: lead, 20
  // records and trailer pass 22.
  auto record = Record("99", count, EldaTrailerFields(), EldaTrailerRecord{count}, kEmployerOwner);
  if (!record) return record;
  return FillTo(std::move(record).value(), format_.lead_trailer_length);
}

std::string EncodeEldaFile(std::span<const std::string> records) {
  std::string text;
  // The separator goes before every record but the first, so no line end follows the trailer, and
  // an empty span gives an empty string.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += records[i];
  }
  // The conversion runs once on the joined text after the padding, so each record's byte length
  // equals its character count.
  return platform::ToCp1252(text);
}

}  // namespace elda
