// The 2420-byte record of the employee file (base + ".PER") and its codec.
// Members are named after the employee window's control that fills them,
// in snake_case without the control kind ("PersNrEdit" -> pers_nr,
// "KaerntenCheckBox" -> kaernten); fields without a control are named by
// meaning. The codec (employee_record.cc) lists every offset.
#ifndef VODRIX_STORE_RECORDS_EMPLOYEE_RECORD_H_
#define VODRIX_STORE_RECORDS_EMPLOYEE_RECORD_H_

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/result.h"
#include "store/record_files/record_bytes.h"

namespace store {

// The twelve deduction and surcharge codes, in their stored order; the
// text field holding them has 50 characters, "1" for a ticked code.
enum DeductionCode {
  kCodeA07,
  kCodeA08,
  kCodeA09,
  kCodeA10,
  kCodeA11,
  kCodeA12,
  kCodeA13,
  kCodeA14,
  kCodeA15,
  kCodeZ01,
  kCodeZ05,
  kCodeZ10,
  kDeductionCodeCount
};
using DeductionCodes = std::array<bool, kDeductionCodeCount>;

// The stored 50-character text of the codes, and back ("1" at a position
// ticks it; positions beyond the text count as not ticked).
std::string DeductionCodesText(const DeductionCodes& codes);
DeductionCodes DeductionCodesFromText(std::string_view text);

// The settlement basis as stored: a text empty after trimming becomes "1".
std::string SettlementBasisToStore(const std::string& text);

struct EmployeeRecord {
  // Every amount 0, every text empty; the amounts are zeroed as bytes, as
  // in PayrollRecord (a long double initializer costs an x87 store and
  // reload each).
  EmployeeRecord();

  // The bytes the record was decoded from; reserved bytes and gaps are
  // written back from them. Empty for a new record (they are then 0).
  RecordBytes raw;

  std::int32_t pers_nr = 0;  // key, 1 and up
  std::string sv_nr;         // social-insurance number
  std::string vorname;
  std::string fam_name;
  std::string strasse;
  std::int32_t plz = 0;
  std::string ort;
  std::string telefon;
  std::string bank;                   // BIC
  std::string bank_kto_nr;            // IBAN
  std::string geburtsdaten;           // ELDA reference of the employment
  std::string fam_stand;              // capacity 10
  std::int32_t soziale_stellung = 0;  // 1 apprentice, 2 worker, 3 employee
  std::string staat;                  // country code, wage statement
  std::string beruf;
  bool exekution = false;       // garnishment
  std::string eintritts_datum;  // entry and exit dates as text
  std::string austritts_datum;  // partner's social-insurance number
  bool angestellter = false;    // pay by salary
  bool arbeiter = false;        // pay by hours
  long double gehalt;
  long double stundenlohn;     // overtime rate
  std::string beitragsgruppe;  // old-style contribution group
  bool ku = false;
  bool wf = false;
  bool lk = false;
  bool sw = false;
  bool ef = false;
  bool ie = false;
  bool nb = false;
  long double norm_arbeitszeit;  // commuter allowance amount
  long double urlaubs_anspruch;
  long double rest_urlaub;
  long double zeit_konto;
  std::string bemerkungen;  // capacity 100
  bool ueberwieg_nachtarbeit = false;
  bool gr_pendl_pausch = false;  // single parent
  bool alleinverdiener = false;
  bool kaernten = false;
  long double zulage;
  long double freibetrag;
  long double sv_freibetr;
  long double sachbezuege;
  long double freibetr_lt_mitteilg;
  std::string adresse_land;
  std::int32_t anzahl_kinder = 0;
  std::int32_t gehoert_zu_standort = 0;
  std::int32_t kostenstelle = 0;
  std::int32_t art_des_lohnzettels = 0;
  std::int32_t werk = 0;
  std::int32_t uebmo = 0;
  std::int32_t von_datum = 0;  // digits of the date as a number
  std::int32_t bis_datum = 0;
  std::int32_t kfabo = 0;
  long double beitr_grundl_vor_alt_zeilz;
  long double landarb_frei;
  long double sonst_steuerfr;
  long double auslands_taet;
  long double freiwill_beitr;
  long double aufrollung;
  long double teilentgelt;
  long double tage_teilentgelt;
  long double db_dz_komm_st_freier_betrag;
  long double mehrstd_satz;
  long double mehrstd_zuschlag;
  long double zukunftssicherung;
  long double ausl_pens_dg;
  long double entw;
  long double prei;
  long double komm_plus;
  long double bpend;
  long double bsrol;
  long double fam_bonus_monatl;
  bool bmvg = false;
  bool arbeiter_neu = false;
  bool weiblich = false;
  bool teilzeit = false;
  bool freier_dn = false;
  bool geringf = false;
  bool sz_anspruch = false;
  bool sz_ohne_allg_beitr = false;
  bool ueber_sechzig = false;
  bool geschaefts_fuehrer = false;
  bool dn_abgemeldet = false;  // deregistered
  bool epab = false;
  bool js_manuell = false;
  bool halb_pv_beitrag = false;
  bool ervab = false;
  std::string sv_traeger;
  std::string m_bsgr;  // mBGM employment group
  std::string m_ergb;
  std::string m_refu;
  std::string m_refv;
  std::string m_verg;  // stored "1" when empty (trimmed)
  std::string str_reserve10;
  std::string str_reserve011;
  std::string str_reserve022;
  DeductionCodes deduction_codes{};  // A07_CB ... Z10_CB

  bool operator==(const EmployeeRecord&) const = default;
};

// Reads a record of kEmployeeRecordSize bytes; never fails (a length byte
// above a text's capacity reads as the capacity).
EmployeeRecord DecodeEmployeeRecord(std::string_view bytes);

// Reads a few members of many records, for reports that print a name and
// an address of every employee and need not decode the rest (nor copy the
// record). The offsets come from the codec's own table, looked up once.
class EmployeeFieldReader {
 public:
  using Member = std::variant<std::int32_t EmployeeRecord::*, bool EmployeeRecord::*,
                              long double EmployeeRecord::*, std::string EmployeeRecord::*>;

  // Each member must be a plain field of the codec's table (not the
  // deduction codes); any other throws std::invalid_argument.
  explicit EmployeeFieldReader(std::span<const Member> members);
  ~EmployeeFieldReader();

  // Sets the named members of `record` from the record's kEmployeeRecordSize
  // bytes, as DecodeEmployeeRecord would; every other member is left as it
  // is.
  void Read(std::string_view bytes, EmployeeRecord& record) const;

 private:
  struct Decoder;
  std::unique_ptr<const Decoder> decoder_;
};

// The 2420 bytes of the record: every field at its offset, the "always 0"
// and "always empty" fields zero, reserved bytes and gaps from `raw` (zero
// when `raw` is empty). Fails with the overflow message when a Real6 value
// is out of range.
platform::Result<RecordBytes> EncodeEmployeeRecord(const EmployeeRecord& record);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_EMPLOYEE_RECORD_H_
