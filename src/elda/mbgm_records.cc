/*
 * Describes the layout of each mBGM record from position 21 on as a table of fields. Each field
 * has a 1-based start, a width, a kind, a label and either the member it shows or a fixed text.
 * EmploymentKindOf classifies an employment by its first and last day. That kind picks the
 * insured-person type in InsuredPersonRecordType and the tariff type in TariffRecordType, and that
 * tariff type then picks the table MbgmTariffFields returns.
 */
#include "elda/mbgm_records.h"

namespace elda {
namespace {

using K = FieldKind;
using P = MbgmPositionRecord;
using B = MbgmBaseRecord;
using T = MbgmTariffRecord;
using G = MbgmInsuredPersonRecord;
using S = MbgmPackageRecord;

// Rate and amount each take a sign column and a digit column. The amount is bound to both, so
// -3600 renders as "-00000003600" across 31-42.
constexpr Field<P> kPositionFields[] = {
    {21, 3, K::kCode, "Positionscode", &P::code},
    {24, 1, K::kCode, "Vorzeichen Prozentsatz", &P::rate_sign},
    {25, 6, K::kDigits, "Prozentsatz", &P::rate},
    {31, 1, K::kSign, "Vorzeichen Betrag", &P::amount},
    {32, 11, K::kDigits, "Betrag", &P::amount},
};

// The sign sits inside the 11 columns here, so -150000 gives "-0000150000" and leaves ten digits.
constexpr Field<B> kBaseFields[] = {
    {21, 2, K::kCode, "Verrechnungsbasis", &B::kind},
    {23, 11, K::kSignedDigits, "Betrag der Verrechnungsbasis", &B::base},
};

// The three tariff tables share BSGR and ERGB at 21-39 and differ from 40 on, where first_day
// stands for VVON, FTAG or BTAB.
constexpr Field<T> kT1Fields[] = {
    {21, 4, K::kCode, "BSGR Beschäftigtengruppe", &T::group},
    {25, 15, K::kCode, "ERGB Block für 5 Ergänzungen", &T::supplements},
    {40, 2, K::kDigits, "VVON Beginn der Verrechnung", &T::first_day},
    {42, 1, K::kCode, "KEUE Verrechnung enthält KE/UE", &T::keue},
};

constexpr Field<T> kT2Fields[] = {
    {21, 4, K::kCode, "BSGR Beschäftigtengruppe", &T::group},
    {25, 15, K::kCode, "ERGB Block für 5 Ergänzungen", &T::supplements},
    {40, 2, K::kDigits, "FTAG Beschäftigungstag", &T::first_day},
};

constexpr Field<T> kT3Fields[] = {
    {21, 4, K::kCode, "BSGR Beschäftigtengruppe", &T::group},
    {25, 15, K::kCode, "ERGB Block für 5 Ergänzungen", &T::supplements},
    {40, 2, K::kDigits, "BTAB erster Tag", &T::first_day},
    {42, 2, K::kDigits, "BTBS letzter Tag", &T::last_day},
};

// INF1 and INF2 are bound to no member and render as 24 blanks.
constexpr Field<G> kInsuredPersonFields[] = {
    {21, 40, K::kCode, "REFW Referenzwert der Meldung", &G::refw},
    {61, 40, K::kCode, "REFU Referenzwert ursprüngliche Meldung", &G::refu},
    {101, 40, K::kCode, "REFV Referenzwert VSNR-Anforderung", &G::refv},
    {141, 10, K::kCode, "VSNR Versicherungsnummer", &G::vsnr},
    {151, 70, K::kText, "FANA Familienname", &G::fana},
    {221, 70, K::kText, "VONA Vorname", &G::vona},
    {291, 11, K::kSignedDigits, "VSUM Summe der Beiträge", &G::sum},
    {302, 1, K::kCode, "VERG Verrechnungsgrundlage", &G::verg},
    {303, 12, K::kBlank, "INF1"},
    {315, 12, K::kBlank, "INF2"},
};

// JAGB is the fixed text "N"; GSVZ and GSUM both read total, as the position amount does.
constexpr Field<S> kPackageFields[] = {
    {21, 40, K::kCode, "REFP Paketreferenzwert", &S::refp},
    {61, 10, K::kCode, "BKNR Beitragskontonummer", &S::bknr},
    {71, 70, K::kText, "DGNA Dienstgebername", &S::dgna},
    {141, 30, K::kCode, "MPKE Paketkennung", &S::mpke},
    {171, 1, K::kCode, "JAGB Jährliche Abrechnung", "N"},
    {172, 50, K::kText, "DTEL Dienstgeber Telefonnr.", &S::dtel},
    {222, 60, K::kCode, "MAIL DG Mailadresse", &S::mail},
    {282, 2, K::kDigits, "BZRM Beitragszeitraum Monat", &S::month},
    {284, 4, K::kDigits, "BZRM Beitragszeitraum Jahr", &S::year},
    {288, 1, K::kSign, "GSVZ Vorzeichen Gesamtsumme", &S::total},
    {289, 11, K::kDigits, "GSUM Gesamtsumme der Beiträge", &S::total},
    {300, 6, K::kDigits, "ANZM Anzahl der mBGM im Paket", &S::count},
};

}  // namespace

// The order of checks decides: a first day of 0 or below is ordinary whatever the last day. A
// negative last day falls through to ordinary, so (5, -1) is ordinary, (5, 0) and (5, 5) casual,
// (5, 20) short.
EmploymentKind EmploymentKindOf(std::int64_t first_day, std::int64_t last_day) {
  if (first_day <= 0) return EmploymentKind::kOrdinary;
  if (last_day == 0 || last_day == first_day) return EmploymentKind::kCasual;
  if (last_day > 0) return EmploymentKind::kShort;
  return EmploymentKind::kOrdinary;
}

// "G" for a report, "R" for a cancellation, then 1, 3 or 5 by kind: a casual cancellation gives
// "R3".
std::string InsuredPersonRecordType(EmploymentKind kind, bool cancellation) {
  const char* digit = kind == EmploymentKind::kCasual  ? "3"
                      : kind == EmploymentKind::kShort ? "5"
                                                       : "1";
  return (cancellation ? "R" : "G") + std::string(digit);
}

std::string TariffRecordType(EmploymentKind kind) {
  // Ordinary, and any value outside the enumerators, reaches the "T1" after the switch.
  switch (kind) {
    case EmploymentKind::kCasual:
      return "T2";
    case EmploymentKind::kShort:
      return "T3";
    case EmploymentKind::kOrdinary:
      break;
  }
  return "T1";
}

std::span<const Field<P>> MbgmPositionFields() { return kPositionFields; }
std::span<const Field<B>> MbgmBaseFields() { return kBaseFields; }

// Any other type, empty included, gets the T1 table.
std::span<const Field<T>> MbgmTariffFields(std::string_view record_type) {
  if (record_type == "T2") return kT2Fields;
  if (record_type == "T3") return kT3Fields;
  return kT1Fields;
}

std::span<const Field<G>> MbgmInsuredPersonFields() { return kInsuredPersonFields; }
std::span<const Field<S>> MbgmPackageFields() { return kPackageFields; }

}  // namespace elda
