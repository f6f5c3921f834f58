/*
 * Checks and converts the texts of payroll fields as floating-point numbers with
 * platform::FloatFromText. ReadFieldNumbers converts pairs of text and target into their targets,
 * while FieldsHoldNumbers only checks named fields of a FieldTexts. Both stop at the first text
 * that fails and return its conversion status, which carries the message shown to the user. The
 * list of employee field names is kept here and handed out as a span.
 */
#include "payroll/field_numbers.h"

#include "platform/number_conversion.h"

namespace payroll {
namespace {

// Field names handed out by EmployeeSaveNumericFields; a field left out here is not among those
// checked by a caller that passes this list to FieldsHoldNumbers.
constexpr std::string_view kSaveNumericFields[] = {"Einkommen",
                                                   "KrankenschEdit",
                                                   "AuslandsTaetEdit",
                                                   "SonderzahlungEdit",
                                                   "SZSVfreiEdit",
                                                   "SonstSZEdit",
                                                   "SonstSZSVEdit",
                                                   "SonstSZLSTEdit",
                                                   "NormalstundenEdit",
                                                   "MehrstundenEdit",
                                                   "Ueberstunden50Edit",
                                                   "Ueberstunden75Edit",
                                                   "Ueberstunden100Edit",
                                                   "Ueberstunden200Edit",
                                                   "davonNachtZuschl",
                                                   "UrlaubstundenEdit",
                                                   "FehlstundenEdit",
                                                   "ServiceEntgelt_eCardEdit",
                                                   "BMVGbetragEdit",
                                                   "MVzuschlagEdit",
                                                   "BMVGUebertragungsBetragEdit",
                                                   "AufrollungEdit",
                                                   "TeilentgeltEdit",
                                                   "TageTeilentgeltEdit",
                                                   "beitrGrundlVorAltZeilzEdit",
                                                   "SpesenersatzEdit",
                                                   "VorschussEdit",
                                                   "ExekutionEdit",
                                                   "JahressechstelEdit",
                                                   "RestUrlaubEdit",
                                                   "UrlaubsAnspruchEdit",
                                                   "ZeitKontoEdit",
                                                   "GehaltEdit",
                                                   "StundenlohnEdit",
                                                   "MehrstdSatzEdit",
                                                   "MehrstdZuschlagEdit",
                                                   "ZulageEdit",
                                                   "SVFreibetrEdit",
                                                   "FreibetragEdit",
                                                   "SachbezuegeEdit",
                                                   "DbDzKommStFreierBetragEdit",
                                                   "ZukunftssicherungEdit",
                                                   "AuslPensDGEdit",
                                                   "LandarbFreiEdit",
                                                   "SonstSteuerfrEdit",
                                                   "freiwillBeitrEdit",
                                                   "FreibetrLtMitteilgEdit",
                                                   "NormArbeitszeitEdit",
                                                   "AMPFG_SVGrundlageEdit",
                                                   "AMPFG_RueckVerrBetragEdit",
                                                   "AMPFG_RueckVerrBetrag_SZEdit",
                                                   "AMPFG_SVGrundlage_SZEdit"};

}  // namespace

// Targets are written one by one as each text converts, so when a later text fails the earlier
// targets already hold their new values; a caller that must stay unchanged on failure reads into
// scratch values, as the holiday calculator does with its local input struct.
platform::Status ReadFieldNumbers(std::initializer_list<NumberRead> reads) {
  for (const NumberRead& read : reads) {
    const auto value = platform::FloatFromText(read.text);
    // The status from FloatFromText is returned as it is, e.g. '2.200' ist kein gültiger
    // Gleitkommawert, and an empty text fails the same way.
    if (!value) return value.status();
    *read.value = *value;
  }
  // An empty list reads nothing and succeeds.
  return platform::Status::Ok();
}

platform::Status FieldsHoldNumbers(const FieldTexts& fields,
                                   std::span<const std::string_view> names) {
  for (const std::string_view name : names) {
    // Each name is looked up in fields and only converted; the value is discarded.
    const auto value = platform::FloatFromText(fields.Text(name));
    if (!value) return value.status();
  }
  // An empty name list succeeds.
  return platform::Status::Ok();
}

// Returns a view of the static list, valid for the whole run.
std::span<const std::string_view> EmployeeSaveNumericFields() { return kSaveNumericFields; }

}  // namespace payroll
