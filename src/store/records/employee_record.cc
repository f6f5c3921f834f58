/*
 * Converts between the bytes of an employee record and EmployeeRecord, driven by one offset table,
 * kFields, which the full decoder, the encoder and EmployeeFieldReader all share. Decoding keeps
 * the source bytes in raw. Encoding starts from them, writes every table field over them, then the
 * settlement-basis default, then the deduction-code text, and finally zeroes the always-zero runs.
 * Because each later step overwrites what an earlier one wrote at the same bytes, that order
 * decides what is stored. The deduction codes sit outside the table as a 50-character text of '0'
 * and '1'. The constructor zeroes every Real6 amount that the table lists.
 */
#include "store/records/employee_record.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/text/trim.h"
#include "store/record_files/record_field_map.h"
#include "store/record_files/record_sizes.h"

namespace store {
namespace {

using E = EmployeeRecord;

// Every field with its offset. Not listed, and kept from `raw`: reserved
// 55-65 and the gaps 219, 490-491, 903, 1189-1191 and 2419.
const FieldRow<E> kFields[] = {
    Int32At(0x000, &E::pers_nr),                      // 0
    TextAt(0x004, &E::sv_nr),                         // 4
    TextAt(0x042, &E::vorname),                       // 66
    TextAt(0x075, &E::fam_name),                      // 117
    TextAt(0x0A8, &E::strasse),                       // 168
    Int32At(0x0DC, &E::plz),                          // 220
    TextAt(0x0E0, &E::ort),                           // 224
    TextAt(0x113, &E::telefon),                       // 275
    TextAt(0x146, &E::bank),                          // 326
    TextAt(0x179, &E::bank_kto_nr),                   // 377
    TextAt(0x1AC, &E::geburtsdaten),                  // 428
    TextAt(0x1DF, &E::fam_stand, 10),                 // 479
    Int32At(0x1EC, &E::soziale_stellung),             // 492
    TextAt(0x1F0, &E::staat),                         // 496
    TextAt(0x223, &E::beruf),                         // 547
    FlagAt(0x256, &E::exekution),                     // 598
    TextAt(0x257, &E::eintritts_datum),               // 599
    TextAt(0x28A, &E::austritts_datum),               // 650
    FlagAt(0x2BD, &E::angestellter),                  // 701
    FlagAt(0x2BE, &E::arbeiter),                      // 702
    Real6At(0x2C0, &E::gehalt),                       // 704
    Real6At(0x2C6, &E::stundenlohn),                  // 710
    TextAt(0x2CC, &E::beitragsgruppe),                // 716
    FlagAt(0x2FF, &E::ku),                            // 767
    FlagAt(0x300, &E::wf),                            // 768
    FlagAt(0x301, &E::lk),                            // 769
    FlagAt(0x302, &E::sw),                            // 770
    FlagAt(0x303, &E::ef),                            // 771
    FlagAt(0x304, &E::ie),                            // 772
    FlagAt(0x305, &E::nb),                            // 773
    Real6At(0x306, &E::norm_arbeitszeit),             // 774
    Real6At(0x30C, &E::urlaubs_anspruch),             // 780
    Real6At(0x312, &E::rest_urlaub),                  // 786
    Real6At(0x318, &E::zeit_konto),                   // 792
    TextAt(0x31E, &E::bemerkungen, 100),              // 798
    FlagAt(0x383, &E::ueberwieg_nachtarbeit),         // 899
    FlagAt(0x384, &E::gr_pendl_pausch),               // 900
    FlagAt(0x385, &E::alleinverdiener),               // 901
    FlagAt(0x386, &E::kaernten),                      // 902
    Real6At(0x388, &E::zulage),                       // 904
    Real6At(0x38E, &E::freibetrag),                   // 910
    Real6At(0x394, &E::sv_freibetr),                  // 916
    Real6At(0x39A, &E::sachbezuege),                  // 922
    Real6At(0x3A0, &E::freibetr_lt_mitteilg),         // 928
    TextAt(0x3D9, &E::adresse_land),                  // 985
    Int32At(0x4A8, &E::anzahl_kinder),                // 1192
    Int32At(0x4AC, &E::gehoert_zu_standort),          // 1196
    Int32At(0x4B0, &E::kostenstelle),                 // 1200
    Int32At(0x4B4, &E::art_des_lohnzettels),          // 1204
    Int32At(0x4BC, &E::werk),                         // 1212
    Int32At(0x4C0, &E::uebmo),                        // 1216
    Int32At(0x4C4, &E::von_datum),                    // 1220
    Int32At(0x4C8, &E::bis_datum),                    // 1224
    Int32At(0x4CC, &E::kfabo),                        // 1228
    Real6At(0x50C, &E::beitr_grundl_vor_alt_zeilz),   // 1292
    Real6At(0x512, &E::landarb_frei),                 // 1298
    Real6At(0x518, &E::sonst_steuerfr),               // 1304
    Real6At(0x51E, &E::auslands_taet),                // 1310
    Real6At(0x524, &E::freiwill_beitr),               // 1316
    Real6At(0x52A, &E::aufrollung),                   // 1322
    Real6At(0x530, &E::teilentgelt),                  // 1328
    Real6At(0x536, &E::tage_teilentgelt),             // 1334
    Real6At(0x53C, &E::db_dz_komm_st_freier_betrag),  // 1340
    Real6At(0x542, &E::mehrstd_satz),                 // 1346
    Real6At(0x548, &E::mehrstd_zuschlag),             // 1352
    Real6At(0x54E, &E::zukunftssicherung),            // 1358
    Real6At(0x554, &E::ausl_pens_dg),                 // 1364
    Real6At(0x55A, &E::entw),                         // 1370
    Real6At(0x560, &E::prei),                         // 1376
    Real6At(0x566, &E::komm_plus),                    // 1382
    Real6At(0x56C, &E::bpend),                        // 1388
    Real6At(0x578, &E::bsrol),                        // 1400
    Real6At(0x584, &E::fam_bonus_monatl),             // 1412
    FlagAt(0x5FC, &E::bmvg),                          // 1532
    FlagAt(0x5FD, &E::arbeiter_neu),                  // 1533
    FlagAt(0x5FE, &E::weiblich),                      // 1534
    FlagAt(0x5FF, &E::teilzeit),                      // 1535
    FlagAt(0x600, &E::freier_dn),                     // 1536
    FlagAt(0x601, &E::geringf),                       // 1537
    FlagAt(0x602, &E::sz_anspruch),                   // 1538
    FlagAt(0x603, &E::sz_ohne_allg_beitr),            // 1539
    FlagAt(0x604, &E::ueber_sechzig),                 // 1540
    FlagAt(0x605, &E::geschaefts_fuehrer),            // 1541
    FlagAt(0x606, &E::dn_abgemeldet),                 // 1542
    FlagAt(0x607, &E::epab),                          // 1543
    FlagAt(0x608, &E::js_manuell),                    // 1544
    FlagAt(0x609, &E::halb_pv_beitrag),               // 1545
    FlagAt(0x60A, &E::ervab),                         // 1546
    TextAt(0x610, &E::sv_traeger),                    // 1552
    TextAt(0x643, &E::m_bsgr),                        // 1603
    TextAt(0x676, &E::m_ergb),                        // 1654
    TextAt(0x6A9, &E::m_refu),                        // 1705
    TextAt(0x6DC, &E::m_refv),                        // 1756
    TextAt(0x70F, &E::m_verg),                        // 1807, see EncodeEmployeeRecord
    TextAt(0x742, &E::str_reserve10),                 // 1858
    TextAt(0x775, &E::str_reserve011),                // 1909
    TextAt(0x7A8, &E::str_reserve022),                // 1960
};

// The same offset as m_verg's row in kFields, so the PutShortText in EncodeEmployeeRecord
// overwrites what EncodeFields wrote there, with the "1" default applied.
constexpr std::size_t kVergOffset = 0x70F;   // 1807
// No kFields row covers this text. Decode and Encode handle it on their own. str_reserve022's 51
// bytes, 1960 + 51, end just where it starts, and the always-zero run at 2062 begins right after
// its 51 bytes.
constexpr std::size_t kCodesOffset = 0x7DB;  // 2011, ShortText 50

// Fields every save writes as 0 or as an empty text.
constexpr ZeroRun kAlwaysZero[] = {
    {0x2BF, 1},    // 703 flag
    {0x3A6, 51},   // 934 text
    {0x40C, 153},  // 1036, 1087, 1138 texts
    {0x4B8, 4},    // 1208 int32
    {0x4D0, 60},   // 1232-1291, 15 int32
    {0x572, 6},    // 1394 Real6
    {0x57E, 6},    // 1406 Real6
    {0x58A, 114},  // 1418-1531, 19 Real6
    {0x60B, 5},    // 1547-1551 flags
    {0x80E, 357},  // 2062-2418, 7 texts
};

// The stored width of the codes text. Only the first kDeductionCodeCount positions carry codes,
// and the rest are written as '0'.
constexpr std::size_t kCodesTextLength = 50;

}  // namespace

// Starts from 50 '0' characters and sets '1' at the index of each ticked code. With A07 and A10
// ticked the result is "1001" followed by 46 '0'.
std::string DeductionCodesText(const DeductionCodes& codes) {
  std::string text(kCodesTextLength, '0');
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (codes[i]) text[i] = '1';
  }
  return text;
}

// Reads at most twelve positions and never past the end of the text. A short text leaves the
// remaining codes false, and any character other than '1' counts as not ticked. For example, "10"
// ticks only A07.
DeductionCodes DeductionCodesFromText(std::string_view text) {
  DeductionCodes codes{};
  for (std::size_t i = 0; i < codes.size() && i < text.size(); ++i) {
    codes[i] = text[i] == '1';
  }
  return codes;
}

// Only a blank value is replaced; any other text is returned as given, untrimmed. So "  " becomes
// "1", while " 2 " stays " 2 ".
std::string SettlementBasisToStore(const std::string& text) {
  return platform::Trim(text).empty() ? "1" : text;
}

// The list of amount members is built once, on the first construction, by picking the Real6 rows
// out of kFields. Every amount listed there then has its bytes set to 0. The other members take
// their default member initializers. An amount added to the struct but not to kFields would stay
// unset.
EmployeeRecord::EmployeeRecord() {
  // Every amount is a Real6 field of the table.
  static const std::vector<long double E::*> kAmounts = [] {
    std::vector<long double E::*> amounts;
    for (const FieldRow<E>& row : kFields) {
      if (auto* r = std::get_if<Real6Field<E>>(&row.field)) amounts.push_back(r->member);
    }
    return amounts;
  }();
  for (long double E::*amount : kAmounts) std::memset(&(this->*amount), 0, sizeof(long double));
}

// The record always holds exactly kEmployeeRecordSize bytes in raw: longer input is cut and
// shorter input is padded with zeros. The decoder therefore reads every offset in bounds; for
// example, 100 input bytes give 2320 zero bytes after them.
EmployeeRecord DecodeEmployeeRecord(std::string_view bytes) {
  EmployeeRecord record;
  record.raw.assign(bytes.substr(0, kEmployeeRecordSize));
  record.raw.resize(kEmployeeRecordSize, '\0');
  // Built once, on the first call, from the full table and then shared by every later call.
  static const FieldDecoder<E> kDecoder(kFields);
  kDecoder.Decode(record.raw, record);
  // The codes are decoded after the table fields, from their own text at kCodesOffset.
  record.deduction_codes = DeductionCodesFromText(GetShortText(record.raw, kCodesOffset, 50));
  return record;
}

// Defined only here, so the header holds just a pointer to it.
struct EmployeeFieldReader::Decoder {
  FieldDecoder<E> decoder;
};

namespace {

// The rows of the codec's table that bind `members`.
std::vector<FieldRow<E>> RowsOf(std::span<const EmployeeFieldReader::Member> members) {
  std::vector<FieldRow<E>> rows;
  for (const EmployeeFieldReader::Member& member : members) {
    // Finds the table row whose field holds the same member-pointer type and the same pointer as
    // this member. std::visit yields the row's pointer type, and get_if on the requested variant
    // compares against it. The rows keep the order of `members`, and a member named twice yields
    // two rows.
    const auto row =
        std::find_if(std::begin(kFields), std::end(kFields), [&](const FieldRow<E>& r) {
          return std::visit(
              [&](const auto& field) {
                using Wanted = decltype(field.member);
                const auto* wanted = std::get_if<Wanted>(&member);
                return wanted != nullptr && *wanted == field.member;
              },
              r.field);
        });
    // For example, &E::raw or the deduction codes have no row and end up here.
    if (row == std::end(kFields)) {
      throw std::invalid_argument("EmployeeFieldReader: kein Feld der Personaldatei");
    }
    rows.push_back(*row);
  }
  return rows;
}

}  // namespace

// The rows are looked up once here, so each Read decodes only those fields, with no search.
EmployeeFieldReader::EmployeeFieldReader(std::span<const Member> members)
    : decoder_(std::make_unique<const Decoder>(Decoder{FieldDecoder<E>(RowsOf(members))})) {}

EmployeeFieldReader::~EmployeeFieldReader() = default;

void EmployeeFieldReader::Read(std::string_view bytes, EmployeeRecord& record) const {
  // Unlike DecodeEmployeeRecord, nothing is padded, so the caller must pass whole records; the
  // assert checks this only in builds that keep asserts.
  assert(bytes.size() >= kEmployeeRecordSize);
  // Writes only the members that have rows; every other member of `record` keeps its earlier
  // value.
  decoder_->decoder.Decode(bytes, record);
}

// Starts from raw and pads it with zeros to the full size, so a new record with an empty raw gets
// zero reserved bytes and gaps.
platform::Result<RecordBytes> EncodeEmployeeRecord(const EmployeeRecord& record) {
  RecordBytes bytes = record.raw;
  bytes.resize(kEmployeeRecordSize, '\0');
  // A Real6 value out of range makes EncodeFields fail; that failure is returned as it is and no
  // bytes come back.
  if (auto s = EncodeFields<E>(kFields, record, bytes); !s) return s;
  PutShortText(bytes, kVergOffset, 50, SettlementBasisToStore(record.m_verg));
  PutShortText(bytes, kCodesOffset, 50, DeductionCodesText(record.deduction_codes));
  // Last of all, so these runs are zero whatever raw held there. For example, {0x4D0, 60} clears
  // the 15 int32 fields, 15 × 4 = 60 bytes.
  ZeroFill(kAlwaysZero, bytes);
  return bytes;
}

}  // namespace store
