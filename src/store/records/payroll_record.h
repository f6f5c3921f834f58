// The 2236-byte record of the payroll file (base + ".ABR"), one per
// employee, month, year and partial-payroll number, and its codec. Members
// are named as in EmployeeRecord: after the employee window's control that
// fills them, in snake_case without the control kind; fields without a
// control by meaning. The codec (payroll_record.cc) lists every offset.
#ifndef VODRIX_STORE_RECORDS_PAYROLL_RECORD_H_
#define VODRIX_STORE_RECORDS_PAYROLL_RECORD_H_

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/result.h"
#include "store/record_files/record_bytes.h"
#include "store/records/employee_record.h"

namespace store {

inline constexpr int kWageTypeSlotCount = 10;

// The key of a pay period. Ordered by employee, year, month, partial number.
struct PayrollKey {
  std::int32_t pers_nr = 0;
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t partial = 0;  // 0 = no partial payroll, up to 31

  auto operator<=>(const PayrollKey&) const = default;
};

struct PayrollRecord {
  // Every amount 0, every text empty. The amounts carry no initializers:
  // the constructor zeroes them as plain bytes, because a long double
  // initializer costs an x87 store and reload each, which made building a
  // record cost more than decoding it.
  PayrollRecord();

  // The bytes the record was decoded from; the reserved fields (offsets 0
  // and 698) and the gaps are written back from them. Empty for a new
  // record (they are then 0).
  RecordBytes raw;

  std::int32_t monat = 0;    // key
  std::int32_t jahr = 0;     // key
  std::int32_t pers_nr = 0;  // key
  std::string fam_name;
  std::string ort;
  std::string bank;         // BIC
  std::string bank_kto_nr;  // IBAN
  std::string beitragsgruppe;
  long double gehalt;
  long double stundenlohn;
  long double zulage;
  long double normalstunden;
  long double mehrstunden;
  long double ueberstunden50;
  long double ueberstunden100;
  long double urlaubstunden;
  long double fehlstunden;
  long double lohn_normalstunden;
  long double lohn_gehalt_mehrstunden;
  long double lohn_gehalt_ueberstunden50;
  long double lohn_gehalt_ueberstunden100;
  long double lohn_urlaubstunden;
  long double lohn_fehlstunden;
  long double brutto;
  long double sv_beitragsgrundlage;
  long double betrag_dn_anteil;
  long double dn_ku;
  long double dn_wf;
  long double dn_lk;
  long double dn_sw;
  long double sonderzahlung;
  std::string sonder_zlg;  // text of the special payment
  long double sv_beitrags_grundlage_sonderzahlung;
  long double betrag_dn_anteil_sonder_z;
  long double dn_lk_sz;
  long double dn_sw_sz;
  long double brutto_gesamt;
  long double sv_abz_ges;
  long double freibetr;
  std::string bemerkungen;  // capacity 100
  long double grundlage_lst;
  bool alleinverdiener = false;
  long double lohnsteuer_betrag;
  long double netto_betrag;
  long double spesenersatz;
  long double vorschuss;
  long double auszahlungsbetrag;
  long double total_rate_special_payments;  // percent, employee + employer
  long double dn_anteil;
  long double ku_basis;
  long double wf_basis;
  long double lk_basis;
  long double sw_basis;
  long double total_rate_current_pay;  // percent, employee + employer
  long double ie_basis;
  long double nb_basis;
  long double krankensch;
  long double sachbezuege_abre;
  long double lst_freibetrag_sz;
  long double sz_sv_frei;
  long double sueberschreitung;
  long double innerh_sechstel;
  long double innerh_sechstel_sv_frei;
  long double sonst_sz;
  long double sonst_sz_sv;
  long double sonst_sz_lst;
  long double sv_freibetrag;
  long double lst_gesamt;
  long double lst_sz;
  long double grundl_lst_sz;
  long double sv_dn_gesamt;
  long double sv_dn_sz_gesamt;
  long double freibetr_lt_mitteilg;
  long double norm_arbeitszeit;  // commuter allowance amount
  long double fiktive_bmg;
  long double komm_plus;
  bool geschaefts_fuehrer = false;
  bool ueber_sechzig = false;
  bool ohne_freib_sz = false;
  bool halb_pv_beitrag = false;
  // The states of the boxes "auto"; the record stores their inverse (1 =
  // amount entered by hand).
  bool bmvg_berechnen = false;
  bool lst_berechnen = false;
  bool keue = false;
  std::string sz_sv_frei_text;
  std::string sonst_sz_text;
  std::string vorname;
  // Rows 1 to 10 of the further wage types, each packed by
  // PackWageTypeLine (payroll_wage_type_line.h); empty when unused.
  std::array<std::string, kWageTypeSlotCount> wage_type_lines;
  std::string ampfg_rueck_verr_gruppe;
  std::string ampfg_rueck_verr_gruppe_sz;
  std::string m_bsgr;
  std::string m_ergb;
  std::string m_verg;                // stored "1" when empty (trimmed)
  DeductionCodes deduction_codes{};  // A07_CB ... Z10_CB
  std::int32_t abrechng = 0;         // partial number, key
  std::int32_t gehoert_zu_standort = 0;
  std::int32_t soziale_stellung = 0;
  std::int32_t kostenstelle = 0;
  std::int32_t sv_lohn_tage = 0;
  std::int32_t von_datum = 0;  // digits of the date as a number
  std::int32_t bis_datum = 0;
  std::int32_t vvon = 0;                        // stored as 1 when 0
  long double special_excess_in_current_basis;  // offset 1996
  long double bmvg_betrag;
  long double ueberstunden200;
  long double lohn_gehalt_ueberstunden200;
  long double davon_nacht_zuschl;
  long double landarb_frei;
  long double sonst_steuerfr;
  long double auslands_taet;
  long double freiwill_beitr;
  long double teilentgelt;
  long double tage_teilentgelt;
  long double db_dz_komm_st_freier_betrag;
  long double mv_zuschlag;
  long double service_entgelt_e_card;
  long double freibetrag;
  long double mehrstd_satz;
  long double mehrstd_zuschlag;
  long double bmvg_uebertragungs_betrag;
  long double zukunftssicherung;
  long double ueberstunden75;
  long double lohn_gehalt_ueberstunden75;
  long double ausl_pens_dg;
  long double ampfg_rueck_verr_betrag;
  long double ampfg_rueck_verr_betrag_sz;
  long double ampfg_sv_grundlage;
  long double ampfg_sv_grundlage_sz;
  long double zeit_konto_std;
  long double urlaubs_konto_tage;
  long double exekution;
  long double jahressechstel;
  long double j6_reduktion;
  long double uu_beitr_grdl_unbez_urlaub;
  long double sa_sz_altersteilzeit;
  long double sw_diff_beitr_grundl;
  long double eh_diff_beitr_grundl;
  long double aa_aufloesungsabgabe;
  long double be_beitragspfl_einmalzahlung;
  long double fabo_betrag;
  long double ku_lk_wf_minderung;

  PayrollKey key() const { return {pers_nr, jahr, monat, abrechng}; }
  bool operator==(const PayrollRecord&) const = default;
};

// The key of a stored record, read without decoding the rest.
PayrollKey PayrollKeyOf(std::string_view bytes);
// The record's bytes with another partial number; the run's basis it
// holds (run_basis.h) stays valid.
RecordBytes WithPayrollPartial(std::string_view bytes, std::int32_t partial);

// Reads a record of kPayrollRecordSize bytes; never fails.
PayrollRecord DecodePayrollRecord(std::string_view bytes);
// As DecodePayrollRecord into `record`, but with `raw` left empty, for
// readers that never write the record back: reusing one record for many
// reuses its texts' storage, and the bytes are not copied.
void DecodePayrollFields(std::string_view bytes, PayrollRecord& record);
// Asks the processor to fetch the record's bytes into its cache while the
// caller works on another one, so a report that decodes periods spread
// over a large file does not wait for memory at each; changes nothing.
inline void PrefetchPayrollRecord(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size(); at += 64) __builtin_prefetch(bytes.data() + at);
}

// Reads a few members of many records, for routines that sum some amounts
// over every pay period of a year and need not decode the rest. The
// offsets come from the codec's own table, looked up once.
class PayrollFieldReader {
 public:
  using Amount = long double PayrollRecord::*;
  using Number = std::int32_t PayrollRecord::*;
  using Flag = bool PayrollRecord::*;
  using Text = std::string PayrollRecord::*;
  // All ten rows of `wage_type_lines`.
  struct WageTypeLines {};
  // `deduction_codes`, from their stored text.
  struct Codes {};
  using Member = std::variant<Amount, Number, Flag, Text, WageTypeLines, Codes>;

  // Each member must be a field the codec reads as it is stored (the key,
  // the amounts, the location, the names and remarks, vvon, m_verg ...),
  // the wage-type rows or the deduction codes; any other (a flag stored
  // inverted) throws std::invalid_argument.
  explicit PayrollFieldReader(std::span<const Member> members);

  // Sets the named members of `record` from the record's bytes, as
  // DecodePayrollRecord would; every other member is left as it is.
  void Read(std::string_view bytes, PayrollRecord& record) const;

 private:
  std::vector<std::pair<std::size_t, Amount>> amounts_;
  std::vector<std::pair<std::size_t, Number>> numbers_;
  std::vector<std::pair<std::size_t, Flag>> flags_;
  struct TextAt {
    std::size_t offset;
    std::size_t capacity;
    Text member;
  };
  std::vector<TextAt> texts_;
  bool wage_type_lines_ = false;
  bool codes_ = false;
};

// The 2236 bytes of the record: every field at its offset, with the two
// inverted flags, a first settlement day (vvon) of 0 stored as 1, an empty
// settlement basis stored as "1"; the "always 0" fields zero; reserved
// fields and gaps from `raw` (zero when `raw` is empty). Fails with the
// overflow message when a Real6 value is out of range.
platform::Result<RecordBytes> EncodePayrollRecord(const PayrollRecord& record);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_PAYROLL_RECORD_H_
