// The 2236-byte record of the payroll file (base + ".ABR"), one per
// employee, month, year and partial-payroll number, and its codec. Members
// are named as in EmployeeRecord: after the employee window's control that
// fills them, in snake_case without the control kind; fields without a
// control by meaning. The codec (payroll_record.cc) lists every offset.
#ifndef VODRIX_STORE_PAYROLL_RECORD_H_
#define VODRIX_STORE_PAYROLL_RECORD_H_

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
#include "store/employee_record.h"
#include "store/record_bytes.h"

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
  long double gehalt = 0;
  long double stundenlohn = 0;
  long double zulage = 0;
  long double normalstunden = 0;
  long double mehrstunden = 0;
  long double ueberstunden50 = 0;
  long double ueberstunden100 = 0;
  long double urlaubstunden = 0;
  long double fehlstunden = 0;
  long double lohn_normalstunden = 0;
  long double lohn_gehalt_mehrstunden = 0;
  long double lohn_gehalt_ueberstunden50 = 0;
  long double lohn_gehalt_ueberstunden100 = 0;
  long double lohn_urlaubstunden = 0;
  long double lohn_fehlstunden = 0;
  long double brutto = 0;
  long double sv_beitragsgrundlage = 0;
  long double betrag_dn_anteil = 0;
  long double dn_ku = 0;
  long double dn_wf = 0;
  long double dn_lk = 0;
  long double dn_sw = 0;
  long double sonderzahlung = 0;
  std::string sonder_zlg;  // text of the special payment
  long double sv_beitrags_grundlage_sonderzahlung = 0;
  long double betrag_dn_anteil_sonder_z = 0;
  long double dn_lk_sz = 0;
  long double dn_sw_sz = 0;
  long double brutto_gesamt = 0;
  long double sv_abz_ges = 0;
  long double freibetr = 0;
  std::string bemerkungen;  // capacity 100
  long double grundlage_lst = 0;
  bool alleinverdiener = false;
  long double lohnsteuer_betrag = 0;
  long double netto_betrag = 0;
  long double spesenersatz = 0;
  long double vorschuss = 0;
  long double auszahlungsbetrag = 0;
  long double total_rate_special_payments = 0;  // percent, employee + employer
  long double dn_anteil = 0;
  long double ku_basis = 0;
  long double wf_basis = 0;
  long double lk_basis = 0;
  long double sw_basis = 0;
  long double total_rate_current_pay = 0;  // percent, employee + employer
  long double ie_basis = 0;
  long double nb_basis = 0;
  long double krankensch = 0;
  long double sachbezuege_abre = 0;
  long double lst_freibetrag_sz = 0;
  long double sz_sv_frei = 0;
  long double sueberschreitung = 0;
  long double innerh_sechstel = 0;
  long double innerh_sechstel_sv_frei = 0;
  long double sonst_sz = 0;
  long double sonst_sz_sv = 0;
  long double sonst_sz_lst = 0;
  long double sv_freibetrag = 0;
  long double lst_gesamt = 0;
  long double lst_sz = 0;
  long double grundl_lst_sz = 0;
  long double sv_dn_gesamt = 0;
  long double sv_dn_sz_gesamt = 0;
  long double freibetr_lt_mitteilg = 0;
  long double norm_arbeitszeit = 0;  // commuter allowance amount
  long double fiktive_bmg = 0;
  long double komm_plus = 0;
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
  std::int32_t vvon = 0;                            // stored as 1 when 0
  long double special_excess_in_current_basis = 0;  // offset 1996
  long double bmvg_betrag = 0;
  long double ueberstunden200 = 0;
  long double lohn_gehalt_ueberstunden200 = 0;
  long double davon_nacht_zuschl = 0;
  long double landarb_frei = 0;
  long double sonst_steuerfr = 0;
  long double auslands_taet = 0;
  long double freiwill_beitr = 0;
  long double teilentgelt = 0;
  long double tage_teilentgelt = 0;
  long double db_dz_komm_st_freier_betrag = 0;
  long double mv_zuschlag = 0;
  long double service_entgelt_e_card = 0;
  long double freibetrag = 0;
  long double mehrstd_satz = 0;
  long double mehrstd_zuschlag = 0;
  long double bmvg_uebertragungs_betrag = 0;
  long double zukunftssicherung = 0;
  long double ueberstunden75 = 0;
  long double lohn_gehalt_ueberstunden75 = 0;
  long double ausl_pens_dg = 0;
  long double ampfg_rueck_verr_betrag = 0;
  long double ampfg_rueck_verr_betrag_sz = 0;
  long double ampfg_sv_grundlage = 0;
  long double ampfg_sv_grundlage_sz = 0;
  long double zeit_konto_std = 0;
  long double urlaubs_konto_tage = 0;
  long double exekution = 0;
  long double jahressechstel = 0;
  long double j6_reduktion = 0;
  long double uu_beitr_grdl_unbez_urlaub = 0;
  long double sa_sz_altersteilzeit = 0;
  long double sw_diff_beitr_grundl = 0;
  long double eh_diff_beitr_grundl = 0;
  long double aa_aufloesungsabgabe = 0;
  long double be_beitragspfl_einmalzahlung = 0;
  long double fabo_betrag = 0;
  long double ku_lk_wf_minderung = 0;

  PayrollKey key() const { return {pers_nr, jahr, monat, abrechng}; }
  bool operator==(const PayrollRecord&) const = default;
};

// The key of a stored record, read without decoding the rest.
PayrollKey PayrollKeyOf(std::string_view bytes);
// The record's bytes with another partial number.
RecordBytes WithPayrollPartial(std::string_view bytes, std::int32_t partial);

// Reads a record of kPayrollRecordSize bytes; never fails.
PayrollRecord DecodePayrollRecord(std::string_view bytes);

// Reads a few members of many records, for routines that sum some amounts
// over every pay period of a year and need not decode the rest. The
// offsets come from the codec's own table, looked up once.
class PayrollFieldReader {
 public:
  using Amount = long double PayrollRecord::*;
  using Number = std::int32_t PayrollRecord::*;
  using Flag = bool PayrollRecord::*;
  using Member = std::variant<Amount, Number, Flag>;

  // Each member must be a plain field of the codec's table (the key, the
  // amounts, the location ...); any other throws std::invalid_argument.
  explicit PayrollFieldReader(std::span<const Member> members);

  // Sets the named members of `record` from the record's bytes, as
  // DecodePayrollRecord would; every other member is left as it is.
  void Read(std::string_view bytes, PayrollRecord& record) const;

 private:
  std::vector<std::pair<std::size_t, Amount>> amounts_;
  std::vector<std::pair<std::size_t, Number>> numbers_;
  std::vector<std::pair<std::size_t, Flag>> flags_;
};

// The 2236 bytes of the record: every field at its offset, with the two
// inverted flags, a first settlement day (vvon) of 0 stored as 1, an empty
// settlement basis stored as "1"; the "always 0" fields zero; reserved
// fields and gaps from `raw` (zero when `raw` is empty). Fails with the
// overflow message when a Real6 value is out of range.
platform::Result<RecordBytes> EncodePayrollRecord(const PayrollRecord& record);

}  // namespace store

#endif  // VODRIX_STORE_PAYROLL_RECORD_H_
