/*
 * Converts the fixed-size payroll record between its stored bytes and PayrollRecord, driven by one
 * offset table (kFields) that the full decoder, the encoder and PayrollFieldReader share. Decoding
 * copies the bytes into `raw` and runs the table decoder. It then applies the fields that have
 * rules of their own: two inverted flags, ten wage-type rows, the settlement basis, vvon and the
 * deduction codes. Encoding starts from `raw` so reserved bytes and gaps survive, writes the table
 * fields (which can fail on a Real6 overflow), then the special fields, and zeroes the always-zero
 * ranges last. PayrollKeyOf and WithPayrollPartial read or patch the key in place without a full
 * decode.
 */
#include "store/records/payroll_record.h"

#include <cassert>
#include <cstring>
#include <stdexcept>
#include <variant>
#include <vector>

#include "store/record_files/record_field_map.h"
#include "store/record_files/record_sizes.h"
#include "store/records/run_basis.h"

namespace store {
namespace {

using P = PayrollRecord;

// Every plain field with its offset. Not listed, and kept from `raw`: the
// reserved int32 at 0, the reserved bytes 698-755 and the gaps 271, 461,
// 605 and 613. The fields with a rule of their own follow below.
const FieldRow<P> kFields[] = {
    Int32At(0x004, &P::monat),                                // 4
    Int32At(0x008, &P::jahr),                                 // 8
    Int32At(0x00C, &P::pers_nr),                              // 12
    TextAt(0x010, &P::fam_name),                              // 16
    TextAt(0x043, &P::ort),                                   // 67
    TextAt(0x076, &P::bank),                                  // 118
    TextAt(0x0A9, &P::bank_kto_nr),                           // 169
    TextAt(0x0DC, &P::beitragsgruppe),                        // 220
    Real6At(0x110, &P::gehalt),                               // 272
    Real6At(0x116, &P::stundenlohn),                          // 278
    Real6At(0x11C, &P::zulage),                               // 284
    Real6At(0x122, &P::normalstunden),                        // 290
    Real6At(0x128, &P::mehrstunden),                          // 296
    Real6At(0x12E, &P::ueberstunden50),                       // 302
    Real6At(0x134, &P::ueberstunden100),                      // 308
    Real6At(0x13A, &P::urlaubstunden),                        // 314
    Real6At(0x140, &P::fehlstunden),                          // 320
    Real6At(0x146, &P::lohn_normalstunden),                   // 326
    Real6At(0x14C, &P::lohn_gehalt_mehrstunden),              // 332
    Real6At(0x152, &P::lohn_gehalt_ueberstunden50),           // 338
    Real6At(0x158, &P::lohn_gehalt_ueberstunden100),          // 344
    Real6At(0x15E, &P::lohn_urlaubstunden),                   // 350
    Real6At(0x164, &P::lohn_fehlstunden),                     // 356
    Real6At(0x16A, &P::brutto),                               // 362
    Real6At(0x170, &P::sv_beitragsgrundlage),                 // 368
    Real6At(0x176, &P::betrag_dn_anteil),                     // 374
    Real6At(0x17C, &P::dn_ku),                                // 380
    Real6At(0x182, &P::dn_wf),                                // 386
    Real6At(0x188, &P::dn_lk),                                // 392
    Real6At(0x18E, &P::dn_sw),                                // 398
    Real6At(0x194, &P::sonderzahlung),                        // 404
    TextAt(0x19A, &P::sonder_zlg),                            // 410
    Real6At(0x1CE, &P::sv_beitrags_grundlage_sonderzahlung),  // 462
    Real6At(0x1D4, &P::betrag_dn_anteil_sonder_z),            // 468
    Real6At(0x1DA, &P::dn_lk_sz),                             // 474
    Real6At(0x1E0, &P::dn_sw_sz),                             // 480
    Real6At(0x1E6, &P::brutto_gesamt),                        // 486
    Real6At(0x1EC, &P::sv_abz_ges),                           // 492
    Real6At(0x1F2, &P::freibetr),                             // 498
    TextAt(0x1F8, &P::bemerkungen, 100),                      // 504
    Real6At(0x25E, &P::grundlage_lst),                        // 606
    FlagAt(0x264, &P::alleinverdiener),                       // 612
    Real6At(0x266, &P::lohnsteuer_betrag),                    // 614
    Real6At(0x26C, &P::netto_betrag),                         // 620
    Real6At(0x272, &P::spesenersatz),                         // 626
    Real6At(0x278, &P::vorschuss),                            // 632
    Real6At(0x27E, &P::auszahlungsbetrag),                    // 638
    Real6At(0x284, &P::total_rate_special_payments),          // 644
    Real6At(0x28A, &P::dn_anteil),                            // 650
    Real6At(0x290, &P::ku_basis),                             // 656
    Real6At(0x296, &P::wf_basis),                             // 662
    Real6At(0x29C, &P::lk_basis),                             // 668
    Real6At(0x2A2, &P::sw_basis),                             // 674
    Real6At(0x2A8, &P::total_rate_current_pay),               // 680
    Real6At(0x2AE, &P::ie_basis),                             // 686
    Real6At(0x2B4, &P::nb_basis),                             // 692
    Real6At(0x2F4, &P::krankensch),                           // 756
    Real6At(0x2FA, &P::sachbezuege_abre),                     // 762
    Real6At(0x300, &P::lst_freibetrag_sz),                    // 768
    Real6At(0x306, &P::sz_sv_frei),                           // 774
    Real6At(0x30C, &P::sueberschreitung),                     // 780
    Real6At(0x312, &P::innerh_sechstel),                      // 786
    Real6At(0x318, &P::innerh_sechstel_sv_frei),              // 792
    Real6At(0x31E, &P::sonst_sz),                             // 798
    Real6At(0x324, &P::sonst_sz_sv),                          // 804
    Real6At(0x32A, &P::sonst_sz_lst),                         // 810
    Real6At(0x330, &P::sv_freibetrag),                        // 816
    Real6At(0x336, &P::lst_gesamt),                           // 822
    Real6At(0x33C, &P::lst_sz),                               // 828
    Real6At(0x342, &P::grundl_lst_sz),                        // 834
    Real6At(0x348, &P::sv_dn_gesamt),                         // 840
    Real6At(0x34E, &P::sv_dn_sz_gesamt),                      // 846
    Real6At(0x354, &P::freibetr_lt_mitteilg),                 // 852
    Real6At(0x35A, &P::norm_arbeitszeit),                     // 858
    Real6At(0x360, &P::fiktive_bmg),                          // 864
    Real6At(0x366, &P::komm_plus),                            // 870
    FlagAt(0x36C, &P::geschaefts_fuehrer),                    // 876
    FlagAt(0x36D, &P::ueber_sechzig),                         // 877
    FlagAt(0x36E, &P::ohne_freib_sz),                         // 878
    FlagAt(0x36F, &P::halb_pv_beitrag),                       // 879
    FlagAt(0x372, &P::keue),                                  // 882
    TextAt(0x380, &P::sz_sv_frei_text),                       // 896
    TextAt(0x3B3, &P::sonst_sz_text),                         // 947
    TextAt(0x3E6, &P::vorname),                               // 998
    TextAt(0x617, &P::ampfg_rueck_verr_gruppe),               // 1559
    TextAt(0x64A, &P::ampfg_rueck_verr_gruppe_sz),            // 1610
    TextAt(0x67D, &P::m_bsgr),                                // 1661
    TextAt(0x6B0, &P::m_ergb),                                // 1712
    Int32At(0x77C, &P::abrechng),                             // 1916
    Int32At(0x780, &P::gehoert_zu_standort),                  // 1920
    Int32At(0x784, &P::soziale_stellung),                     // 1924
    Int32At(0x788, &P::kostenstelle),                         // 1928
    Int32At(0x78C, &P::sv_lohn_tage),                         // 1932
    Int32At(0x790, &P::von_datum),                            // 1936
    Int32At(0x794, &P::bis_datum),                            // 1940
    Real6At(0x7CC, &P::special_excess_in_current_basis),      // 1996
    Real6At(0x7D2, &P::bmvg_betrag),                          // 2002
    Real6At(0x7D8, &P::ueberstunden200),                      // 2008
    Real6At(0x7DE, &P::lohn_gehalt_ueberstunden200),          // 2014
    Real6At(0x7E4, &P::davon_nacht_zuschl),                   // 2020
    Real6At(0x7EA, &P::landarb_frei),                         // 2026
    Real6At(0x7F0, &P::sonst_steuerfr),                       // 2032
    Real6At(0x7F6, &P::auslands_taet),                        // 2038
    Real6At(0x7FC, &P::freiwill_beitr),                       // 2044
    Real6At(0x802, &P::teilentgelt),                          // 2050
    Real6At(0x808, &P::tage_teilentgelt),                     // 2056
    Real6At(0x80E, &P::db_dz_komm_st_freier_betrag),          // 2062
    Real6At(0x814, &P::mv_zuschlag),                          // 2068
    Real6At(0x81A, &P::service_entgelt_e_card),               // 2074
    Real6At(0x820, &P::freibetrag),                           // 2080
    Real6At(0x826, &P::mehrstd_satz),                         // 2086
    Real6At(0x82C, &P::mehrstd_zuschlag),                     // 2092
    Real6At(0x832, &P::bmvg_uebertragungs_betrag),            // 2098
    Real6At(0x838, &P::zukunftssicherung),                    // 2104
    Real6At(0x83E, &P::ueberstunden75),                       // 2110
    Real6At(0x844, &P::lohn_gehalt_ueberstunden75),           // 2116
    Real6At(0x84A, &P::ausl_pens_dg),                         // 2122
    Real6At(0x850, &P::ampfg_rueck_verr_betrag),              // 2128
    Real6At(0x856, &P::ampfg_rueck_verr_betrag_sz),           // 2134
    Real6At(0x85C, &P::ampfg_sv_grundlage),                   // 2140
    Real6At(0x862, &P::ampfg_sv_grundlage_sz),                // 2146
    Real6At(0x868, &P::zeit_konto_std),                       // 2152
    Real6At(0x86E, &P::urlaubs_konto_tage),                   // 2158
    Real6At(0x874, &P::exekution),                            // 2164
    Real6At(0x87A, &P::jahressechstel),                       // 2170
    Real6At(0x880, &P::j6_reduktion),                         // 2176
    Real6At(0x886, &P::uu_beitr_grdl_unbez_urlaub),           // 2182
    Real6At(0x88C, &P::sa_sz_altersteilzeit),                 // 2188
    Real6At(0x892, &P::sw_diff_beitr_grundl),                 // 2194
    Real6At(0x898, &P::eh_diff_beitr_grundl),                 // 2200
    Real6At(0x89E, &P::aa_aufloesungsabgabe),                 // 2206
    Real6At(0x8A4, &P::be_beitragspfl_einmalzahlung),         // 2212
    Real6At(0x8AA, &P::fabo_betrag),                          // 2218
    Real6At(0x8B0, &P::ku_lk_wf_minderung),                   // 2224
};

// The record stores whether the amount was entered by hand, while the member holds whether it is
// computed, so decode and encode both negate this byte; e.g. bmvg_berechnen true is written as 0.
constexpr std::size_t kBmvgHandOffset = 0x370;       // 880, inverse of the box
// The same inversion applies to lst_berechnen.
constexpr std::size_t kLstHandOffset = 0x371;        // 881, inverse of the box
// Ten wage-type rows follow one another at a 51-byte stride, the same stride as consecutive text
// fields in kFields (16, 67, 118); row 10 ends at 1559, where ampfg_rueck_verr_gruppe begins.
constexpr std::size_t kWageTypeLinesOffset = 0x419;  // 1049, 10 x ShortText 50
// m_verg is read as stored but written through SettlementBasisToStore, so it is kept out of
// kFields and listed in kReadAsStored instead.
constexpr std::size_t kVergOffset = 0x6E3;           // 1763
// The deduction codes are kept as a 50-character text; CodesOf and DeductionCodesText convert in
// each direction.
constexpr std::size_t kCodesOffset = 0x716;          // 1814, ShortText 50
// vvon is read as stored but written as 1 when it is 0.
constexpr std::size_t kVvonOffset = 0x798;           // 1944

// Fields every save writes as 0 or as an empty text.
constexpr ZeroRun kAlwaysZero[] = {
    {0x373, 13},  // 883-895 flags
    {0x749, 51},  // 1865 text
    {0x79C, 48},  // 1948-1995, 12 int32
    {0x8B6, 6},   // 2230 Real6
};

// Fields read as they are stored but written by a rule of their own
// (EncodePayrollRecord); the field readers take them as well.
const FieldRow<P> kReadAsStored[] = {
    TextAt(kVergOffset, &P::m_verg),
    Int32At(kVvonOffset, &P::vvon),
};

// Slot 0 is at 1049 and slot 9 at 1049 + 9 × 51 = 1508; no range check happens here, and callers
// loop over wage_type_lines.size(), which is kWageTypeSlotCount.
std::size_t WageTypeLineOffset(std::size_t slot) { return kWageTypeLinesOffset + slot * 51; }

// Shared by DecodeMembers and PayrollFieldReader::Read so both turn the stored text into codes the
// same way.
DeductionCodes CodesOf(std::string_view bytes) {
  return DeductionCodesFromText(GetShortText(bytes, kCodesOffset, 50));
}

}  // namespace

namespace {
// Same offset as abrechng in kFields; the key helpers use it directly so they need no decoder.
constexpr std::size_t kPartialOffset = 0x77C;
}  // namespace

// The member pointers of every Real6 row are collected once, on first construction, into a
// function-local static. Each construction then zeroes those long doubles as raw bytes, giving
// 0.0. A long double member missing from kFields would keep whatever the memory held, which
// ANewRecordIsZeroWhateverItsMemoryHeld checks. Other members get their in-class initializers.
PayrollRecord::PayrollRecord() {
  // Every amount is a Real6 field of the table.
  static const std::vector<long double P::*> kAmounts = [] {
    std::vector<long double P::*> amounts;
    for (const FieldRow<P>& row : kFields) {
      // Only Real6 alternatives are kept; text, int32 and flag rows are skipped.
      if (auto* r = std::get_if<Real6Field<P>>(&row.field)) amounts.push_back(r->member);
    }
    return amounts;
  }();
  for (long double P::*amount : kAmounts) std::memset(&(this->*amount), 0, sizeof(long double));
}

// Reads the four int32 key fields straight from the bytes, in PayrollKey's member order: pers_nr
// at 12, jahr at 8, monat at 4 and the partial number at 1916.
PayrollKey PayrollKeyOf(std::string_view bytes) {
  return {GetInt32(bytes, 0x00C), GetInt32(bytes, 0x008), GetInt32(bytes, 0x004),
          GetInt32(bytes, kPartialOffset)};
}

// The run basis is read from the original bytes before the partial number changes and stamped back
// afterwards; RestampRunBasis receives the optional as read, including when none was found.
RecordBytes WithPayrollPartial(std::string_view bytes, std::int32_t partial) {
  RecordBytes out(bytes);
  const std::optional<RunBasis> basis = ReadRunBasis(bytes);
  PutInt32(out, kPartialOffset, partial);
  RestampRunBasis(out, basis);
  return out;
}

namespace {

// Sets every member but `raw` from the `raw` bytes of a whole record.
void DecodeMembers(std::string_view raw, PayrollRecord& record) {
  // Built once from kFields and reused by every decode.
  static const FieldDecoder<P> kDecoder(kFields);
  kDecoder.Decode(raw, record);
  // A stored 1 means entered by hand, so the member is its negation.
  record.bmvg_berechnen = !GetFlag(raw, kBmvgHandOffset);
  record.lst_berechnen = !GetFlag(raw, kLstHandOffset);
  // Each row is a 50-character text at its slot offset.
  for (std::size_t i = 0; i < record.wage_type_lines.size(); ++i) {
    AssignShortText(raw, WageTypeLineOffset(i), 50, record.wage_type_lines[i]);
  }
  // A second decoder for m_verg and vvon, which kFields leaves out because their writes follow
  // rules; reading them needs none.
  static const FieldDecoder<P> kAsStored(kReadAsStored);
  kAsStored.Decode(raw, record);
  record.deduction_codes = CodesOf(raw);
}

}  // namespace

// The bytes are copied into `raw`, cut to kPayrollRecordSize if longer and padded with zero bytes
// if shorter. Every member is then decoded from that copy, so a short input reads its missing
// fields as zero or empty and never fails.
PayrollRecord DecodePayrollRecord(std::string_view bytes) {
  PayrollRecord record;
  record.raw.assign(bytes.substr(0, kPayrollRecordSize));
  record.raw.resize(kPayrollRecordSize, '\0');
  DecodeMembers(record.raw, record);
  return record;
}

// A full-size input is decoded in place without copying; a shorter one goes through
// DecodePayrollRecord to get the zero padding. Either way every member but `raw` is overwritten,
// so values of a previous period cannot leak into this one.
void DecodePayrollFields(std::string_view bytes, PayrollRecord& record) {
  if (bytes.size() < kPayrollRecordSize) {
    record = DecodePayrollRecord(bytes);
  } else {
    DecodeMembers(bytes, record);
  }
  // Cleared after both paths: the short path fills `raw`, and a reused record may still hold `raw`
  // from an earlier full decode.
  record.raw.clear();
}

namespace {

// The member's field in the codec's tables.
template <typename Field, typename Member>
const FieldRow<P>& RowOf(Member member) {
  // Searches kFields first, then kReadAsStored; a row matches when its alternative has type Field
  // and the same member pointer. The inverted flags appear in neither table, so asking for them
  // throws.
  const std::span<const FieldRow<P>> tables[] = {kFields, kReadAsStored};
  for (const std::span<const FieldRow<P>> table : tables) {
    for (const FieldRow<P>& row : table) {
      const auto* field = std::get_if<Field>(&row.field);
      if (field != nullptr && field->member == member) return row;
    }
  }
  throw std::invalid_argument("PayrollFieldReader: kein Feld der Abrechnungsdatei");
}

template <typename Field, typename Member>
std::size_t OffsetOf(Member member) {
  return RowOf<Field>(member).offset;
}

}  // namespace

// Looks up each member's offset once and sorts the members by kind, so Read does no searching. A
// member absent from both tables makes the constructor throw std::invalid_argument through RowOf;
// a member named twice is simply read twice.
PayrollFieldReader::PayrollFieldReader(std::span<const Member> members) {
  for (const Member& member : members) {
    if (const auto* amount = std::get_if<Amount>(&member)) {
      amounts_.emplace_back(OffsetOf<Real6Field<P>>(*amount), *amount);
    } else if (const auto* number = std::get_if<Number>(&member)) {
      numbers_.emplace_back(OffsetOf<Int32Field<P>>(*number), *number);
    } else if (const auto* text = std::get_if<Text>(&member)) {
      // Texts also need the capacity from their row, e.g. 100 for bemerkungen.
      const FieldRow<P>& row = RowOf<ShortTextField<P>>(*text);
      texts_.push_back({row.offset, std::get<ShortTextField<P>>(row.field).capacity, *text});
    } else if (std::holds_alternative<WageTypeLines>(member)) {
      wage_type_lines_ = true;
    } else if (std::holds_alternative<Codes>(member)) {
      codes_ = true;
    } else {
      const Flag flag = std::get<Flag>(member);
      flags_.emplace_back(OffsetOf<FlagField<P>>(flag), flag);
    }
  }
}

// Decodes only the collected fields, each with the routine the full decoder uses, so those members
// come out as DecodePayrollRecord gives them; members not named keep their previous values.
void PayrollFieldReader::Read(std::string_view bytes, PayrollRecord& record) const {
  for (const auto& [offset, member] : amounts_) {
    // A Real6 amount is six bytes, so this checks that the whole field lies inside `bytes`.
    assert(offset + 6 <= bytes.size());
    DecodeReal6(reinterpret_cast<const std::uint8_t*>(bytes.data() + offset), record.*member);
  }
  for (const auto& [offset, member] : numbers_) record.*member = GetInt32(bytes, offset);
  for (const auto& [offset, member] : flags_) record.*member = GetFlag(bytes, offset);
  for (const TextAt& text : texts_) {
    AssignShortText(bytes, text.offset, text.capacity, record.*text.member);
  }
  // All ten rows, at the same offsets DecodeMembers uses.
  if (wage_type_lines_) {
    for (std::size_t i = 0; i < record.wage_type_lines.size(); ++i) {
      AssignShortText(bytes, WageTypeLineOffset(i), 50, record.wage_type_lines[i]);
    }
  }
  if (codes_) record.deduction_codes = CodesOf(bytes);
}

// Starts from `raw`, so a decoded record writes its reserved bytes and gaps back unchanged, and a
// new record, whose `raw` is empty, gets zeros from the resize.
platform::Result<RecordBytes> EncodePayrollRecord(const PayrollRecord& record) {
  RecordBytes bytes = record.raw;
  bytes.resize(kPayrollRecordSize, '\0');
  // A Real6 value out of range stops the encode here and returns that failure.
  if (auto s = EncodeFields<P>(kFields, record, bytes); !s) return s;
  PutFlag(bytes, kBmvgHandOffset, !record.bmvg_berechnen);
  PutFlag(bytes, kLstHandOffset, !record.lst_berechnen);
  for (std::size_t i = 0; i < record.wage_type_lines.size(); ++i) {
    PutShortText(bytes, WageTypeLineOffset(i), 50, record.wage_type_lines[i]);
  }
  // The special fields are written after the table so their rules apply; SettlementBasisToStore
  // stores an empty m_verg as "1", as StoredFormsOfANewRecord shows.
  PutShortText(bytes, kVergOffset, 50, SettlementBasisToStore(record.m_verg));
  PutShortText(bytes, kCodesOffset, 50, DeductionCodesText(record.deduction_codes));
  // 0 becomes 1, as for a new record's vvon; any other value, such as 17, is stored as it is.
  PutInt32(bytes, kVvonOffset, record.vvon == 0 ? 1 : record.vvon);
  // Done last, so these ranges are zero even when `raw` held something there.
  ZeroFill(kAlwaysZero, bytes);
  return bytes;
}

}  // namespace store
