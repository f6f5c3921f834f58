#include "payroll/field_numbers.h"

#include "platform/decimal.h"

namespace payroll {
namespace {

constexpr std::string_view kSaveNumericFields[] = {
    "Einkommen", "KrankenschEdit", "AuslandsTaetEdit", "SonderzahlungEdit",
    "SZSVfreiEdit", "SonstSZEdit", "SonstSZSVEdit", "SonstSZLSTEdit",
    "NormalstundenEdit", "MehrstundenEdit", "Ueberstunden50Edit",
    "Ueberstunden75Edit", "Ueberstunden100Edit", "Ueberstunden200Edit",
    "davonNachtZuschl", "UrlaubstundenEdit", "FehlstundenEdit",
    "ServiceEntgelt_eCardEdit", "BMVGbetragEdit", "MVzuschlagEdit",
    "BMVGUebertragungsBetragEdit", "AufrollungEdit", "TeilentgeltEdit",
    "TageTeilentgeltEdit", "beitrGrundlVorAltZeilzEdit", "SpesenersatzEdit",
    "VorschussEdit", "ExekutionEdit", "JahressechstelEdit", "RestUrlaubEdit",
    "UrlaubsAnspruchEdit", "ZeitKontoEdit", "GehaltEdit", "StundenlohnEdit",
    "MehrstdSatzEdit", "MehrstdZuschlagEdit", "ZulageEdit", "SVFreibetrEdit",
    "FreibetragEdit", "SachbezuegeEdit", "DbDzKommStFreierBetragEdit",
    "ZukunftssicherungEdit", "AuslPensDGEdit", "LandarbFreiEdit",
    "SonstSteuerfrEdit", "freiwillBeitrEdit", "FreibetrLtMitteilgEdit",
    "NormArbeitszeitEdit", "AMPFG_SVGrundlageEdit", "AMPFG_RueckVerrBetragEdit",
    "AMPFG_RueckVerrBetrag_SZEdit", "AMPFG_SVGrundlage_SZEdit"};

}  // namespace

std::string FloatConversionErrorText(std::string_view text) {
  return "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
}

std::string IntConversionErrorText(std::string_view text) {
  return "'" + std::string(text) + "' ist kein gültiger Integerwert";
}

platform::Result<long double> FieldFloat(std::string_view text) {
  if (auto value = platform::ParseDecimal(text, ',')) return *value;
  return platform::Result<long double>::Error(FloatConversionErrorText(text));
}

platform::Result<std::int32_t> FieldInt(std::string_view text) {
  if (auto value = platform::ParseInt(text)) return std::int32_t{*value};
  return platform::Result<std::int32_t>::Error(IntConversionErrorText(text));
}

platform::Status ReadFieldNumbers(std::initializer_list<NumberRead> reads) {
  for (const NumberRead& read : reads) {
    const auto value = FieldFloat(read.text);
    if (!value) return value.status();
    *read.value = *value;
  }
  return platform::Status::Ok();
}

platform::Status FieldsHoldNumbers(const calc::FieldTexts& fields,
                                   std::span<const std::string_view> names) {
  for (const std::string_view name : names) {
    const auto value = FieldFloat(fields.Text(name));
    if (!value) return value.status();
  }
  return platform::Status::Ok();
}

std::span<const std::string_view> EmployeeSaveNumericFields() {
  return kSaveNumericFields;
}

}  // namespace payroll
