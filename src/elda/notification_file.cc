/*
 * Builds the insured-person notification file ".VR", its file name, its reference and the date of
 * birth it records. BuildNotificationFile first derives the date of birth and then asks the frame
 * for the lead record. It fills an EldaVrRecord from the input and the employer through
 * RecordValues, has the frame lay that out as record 2 by the table kVrFields, adds the trailer as
 * record 3 and encodes the three records. RecordValues decides by kind which fields carry a value,
 * and a field left empty comes out blank. Each step that fails returns its error and no bytes.
 */
#include "elda/notification_file.h"

#include <cassert>
#include <initializer_list>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/text/trim.h"
#include "store/record_files/field_format.h"
#include "store/record_files/filters.h"

namespace elda {
namespace {

using K = FieldKind;

// The notification record from position 21, every value as it is written.
struct EldaVrRecord {
  // Each member holds the text as it will be written. An empty member leaves its field blank,
  // which is how a kind hides a field.
  std::string reference, refu, sv_account_no, name, phone, email, sv_nr, birth_date, refv;
  std::string fam_name, first_name, adat, nsge, rdat, zuge, marginal, free_contract, ebsv, agrd;
  std::string sagr, keab, kebi, ueab, uebi, bvab, bven, bmvg;
};
using R = EldaVrRecord;

// Names and free texts are cut to their field; references, numbers, codes
// and dates must fit.
constexpr Field<R> kVrFields[] = {
    {21, 40, K::kCode, "Referenzwert der Meldung", &R::reference},
    {61, 40, K::kCode, "Referenzwert ursprüngliche Meldung", &R::refu},
    {101, 10, K::kCode, "Beitragskontonummer", &R::sv_account_no},
    {111, 70, K::kText, "Name", &R::name},
    {181, 50, K::kText, "Telefon", &R::phone},
    {231, 60, K::kText, "E-Mail", &R::email},
    {291, 12, K::kBlank, ""},
    {303, 12, K::kBlank, ""},
    {315, 10, K::kCode, "Versicherungsnummer", &R::sv_nr},
    {325, 8, K::kCode, "Geburtsdatum", &R::birth_date},
    {333, 40, K::kCode, "Referenzwert VSNR-Anforderung", &R::refv},
    {373, 70, K::kText, "Familienname", &R::fam_name},
    {443, 70, K::kText, "Vorname", &R::first_name},
    {513, 8, K::kCode, "An/Abmeld/Änd.-Datum", &R::adat},
    {521, 8, K::kCode, "Änderungsdatum bis", &R::nsge},
    {529, 8, K::kCode, "Richtiges An/Abmeldedatum", &R::rdat},
    {537, 2, K::kCode, "Beschäftigungsbereich", &R::zuge},
    {539, 1, K::kCode, "geringfügig beschäftigt", &R::marginal},
    {540, 1, K::kCode, "freier Dienstnehmer", &R::free_contract},
    {541, 8, K::kCode, "Ende Beschäftig. Datum", &R::ebsv},
    {549, 2, K::kCode, "Abmeldegrund Code", &R::agrd},
    {551, 20, K::kText, "Abmeldegrund Text", &R::sagr},
    {571, 8, K::kCode, "Kündigungsentschäd. ab", &R::keab},
    {579, 8, K::kCode, "Kündigungsentschäd. bis", &R::kebi},
    {587, 8, K::kCode, "Urlaubsersatzleistung ab", &R::ueab},
    {595, 8, K::kCode, "Urlaubsersatzleistung bis", &R::uebi},
    {603, 8, K::kCode, "Betr. Vorsorgebeitr. ab", &R::bvab},
    {611, 8, K::kCode, "Betr. Vorsorgebeitr. Ende", &R::bven},
    {619, 1, K::kCode, "BMVG", &R::bmvg},
};

// Exact comparison, so "m4" or "M4 " matches no kind.
bool KindIn(std::string_view kind, std::initializer_list<std::string_view> kinds) {
  for (std::string_view k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

// The digits of a panel date, filled with "0" to eight ("00000000" for a
// field without digits); more than eight digits do not fit.
std::string DateDigits(std::string_view text) {
  // Only digits are kept: "01.05.2020" gives "01052020", and a greyed " " gives no digits and so
  // "00000000".
  std::string digits = store::KeepDigits(text);
  // The zeros go on the right: "1.5.20" keeps "1520" and becomes "15200000". Nine or more digits
  // pass through unchanged, and the frame then refuses the value as too long.
  if (digits.size() < 8) digits.append(8 - digits.size(), '0');
  return digits;
}

std::string YesNo(bool on) { return on ? "J" : "N"; }

// Works on bytes. Every byte of a multi-byte UTF-8 character is 0x80 or above and passes
// unchanged, which is why "ü" survives in a file name.
std::string SafeNamePart(std::string part) {
  for (char& c : part) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("\\/:*?\"<>|").find(c) != std::string::npos) {
      c = '_';
    }
  }
  // Only a final "." changes, so leading dots as in "..\x" stay.
  if (!part.empty() && part.back() == '.') part.back() = '_';
  return part;
}

// Kinds not listed for a field leave it empty and so blank. For example, an M4 with the
// free-contract box checked still shows a blank at position 540, and only M6 writes BMVG. Dates
// are converted for every kind, so an unused date shows eight zeros.
EldaVrRecord RecordValues(const NotificationInput& in, const store::EmployerStrings& employer,
                          std::string birth_date) {
  const std::string& kind = in.kind;
  const bool names = KindIn(kind, {"M3", "M4", "M6"});
  R r;
  r.reference = NotificationReference(in.fam_name, in.pers_nr, in.now);
  if (KindIn(kind, {"M8", "M9", "S3", "S4"})) r.refu = in.refu;
  r.sv_account_no = employer.sv_account_no;
  r.name = employer.name;
  r.phone = employer.phone;
  r.email = employer.email;
  // Only the digits are written, and an eleventh digit makes the frame refuse the record.
  r.sv_nr = SvNumberDigits(in.sv_nr);
  r.birth_date = std::move(birth_date);
  if (KindIn(kind, {"M3", "M4", "M6", "M8"})) r.refv = in.refv;
  if (names) {
    r.fam_name = in.fam_name;
    r.first_name = in.first_name;
  }
  r.adat = DateDigits(in.adat);
  r.nsge = DateDigits(in.nsge);
  r.rdat = DateDigits(in.rdat);
  r.zuge = in.zuge;
  if (KindIn(kind, {"M3", "M4", "M6", "M9"})) r.marginal = YesNo(in.marginal);
  if (KindIn(kind, {"M3", "M6"})) r.free_contract = YesNo(in.free_contract);
  r.ebsv = DateDigits(in.ebsv);
  r.agrd = in.agrd;
  r.sagr = in.sagr;
  r.keab = DateDigits(in.keab);
  r.kebi = DateDigits(in.kebi);
  r.ueab = DateDigits(in.ueab);
  r.uebi = DateDigits(in.uebi);
  r.bvab = DateDigits(in.bvab);
  r.bven = DateDigits(in.bven);
  if (kind == "M6") r.bmvg = YesNo(in.bmvg);
  return r;
}

}  // namespace

std::string SvNumberDigits(std::string_view sv_nr) { return store::KeepDigitsMayBeEmpty(sv_nr); }

std::string NotificationFileName(const std::string& base, const NotificationInput& in) {
  // The name is trimmed first, so "  Huber " fills the five places without blanks.
  const std::string trimmed = platform::Trim(in.fam_name);
  // CharCount and CharPrefix count characters, not bytes: "Müller-Lüdenscheid" gives "Mülle",
  // which is five characters but six bytes.
  const std::size_t length = platform::CharCount(trimmed);
  std::string name5 = platform::CharPrefix(trimmed, 5);
  // Fills a short name with "_" up to five characters: "Ng" gives "Ng___".
  if (length < 5) name5.append(5 - length, '_');
  return SafeNamePart(base) + "_P_" + SafeNamePart(in.pers_nr) + "_" + SafeNamePart(name5) + "_" +
         SafeNamePart(in.kind) + ".VR";
}

std::string NotificationReference(std::string_view fam_name, std::string_view pers_nr,
                                  const platform::DateTime& now) {
  auto n = [](int v) { return std::to_string(v); };
  std::string pers = std::string(pers_nr);
  // Cut to the first four characters before padding, so "12345" keeps "1234", while "12" is later
  // filled on the left to "0012".
  if (pers.size() > 4) pers.resize(4);
  // The name is filled on the right with "-" to ten characters, counting characters, so "Öz" gets
  // the same eight dashes as "Ng". std::to_string gives no leading zeros: 5 Nov 2020 09:05:03
  // gives "2020115-953".
  return store::PadOrCut(fam_name, 10, true, '-') + "-VR-" + store::PadOrCut(pers, 4, false, '0') +
         "-" + n(now.year) + n(now.month) + n(now.day) + "-" + n(now.hour) + n(now.minute) +
         n(now.second);
}

std::optional<std::string> NotificationBirthDate(std::string_view nsga, std::string_view sv_nr) {
  const std::string own = store::KeepDigitsMayBeEmpty(nsga);
  // More than four digits count as a date of its own, filled with blanks to eight: "1.5.1985"
  // gives "151985  ". Four digits or fewer, as in "1.5.85", fall through to the insurance number.
  if (own.size() > 4) return own.size() < 8 ? own + std::string(8 - own.size(), ' ') : own;
  const std::string digits = SvNumberDigits(sv_nr);
  if (digits.size() < 10) return std::nullopt;
  const std::string yy = digits.substr(8, 2);
  // Digits 4 to 7 are DDMM and 8 to 9 are YY: "1231150385" gives "1503" and "85", and 85 > 30
  // makes "15031985". YY "30" gives 2030 and "31" gives 1931. stoi only ever sees two digits here.
  return digits.substr(4, 4) + (std::stoi(yy) > 30 ? "19" : "20") + yy;
}

platform::Result<std::string> BuildNotificationFile(const EldaFrame& frame,
                                                    const NotificationInput& in) {
  // The date of birth is checked before anything else, so a missing date of birth produces no
  // records at all.
  auto birth_date = NotificationBirthDate(in.nsga, in.sv_nr);
  if (!birth_date) return platform::Status::Error(kNotificationFailedText);
  auto lead = frame.Lead();
  if (!lead) return lead;
  // The person part that the frame's error message names, as in "(Satz M4 des Dienstnehmers 12
  // …)".
  const std::string who = "des Dienstnehmers " + in.pers_nr + " " + in.fam_name;
  const R values = RecordValues(in, frame.sender().employer, std::move(*birth_date));
  // Record number 2 follows the lead. The trailer is number 3 and shows the count "000003".
  auto record = frame.Record(in.kind, 2, std::span<const Field<R>>(kVrFields), values, who);
  if (!record) return record;
  // Counts characters, not bytes, so umlauts in the record do not upset the 619.
  assert(platform::CharCount(*record) == kNotificationRecordLength);
  auto trailer = frame.Trailer(3);
  if (!trailer) return trailer;
  const std::vector<std::string> records{*lead, *record, *trailer};
  // Three 619-character records and two CR LF give 1861 bytes.
  return EncodeEldaFile(records);
}

}  // namespace elda
