/*
 * Describes the "Lohnzettel SV" record as a table of fixed-width fields, each with its 1-based
 * start, width, kind, label and either a member of the record or a fixed value. The table starts
 * at position 21, and each field begins where the one before it ends. For example, 131 + 7 = 138
 * and 148 + 7 = 155. The last field ends at 438 + 13 − 1 = 450, which is kSvWageStatementLength.
 * Entries of kind kBlank fill the gaps, such as the 4 characters at 155–158, so the sum of all
 * widths stays exact.
 */
#include "elda/sv_wage_statement.h"

namespace elda {
namespace {

using K = FieldKind;
using V = SvWageStatementRecord;

constexpr Field<V> kFields[] = {
    {21, 10, K::kCode, "SV-Beitrags-Kontonummer", &V::account_no},
    {31, 70, K::kText, "Name", &V::employer_name},
    {101, 12, K::kCode, "Referenzwert (ELDA)", &V::reference},
    {113, 10, K::kDigits, "SV-Nummer", &V::sv_nr},
    {123, 2, K::kDigits, "SV-Teil von Monat", &V::first_month},
    {125, 2, K::kDigits, "SV-Teil bis Monat", &V::last_month},
    {127, 4, K::kDigits, "Jahr", &V::year},
    {131, 7, K::kSignedDigits, "Beitragsgrundlage", &V::basis},
    {138, 7, K::kSignedDigits, "Beitragsgrundlage Sonderzahlungen", &V::special_basis},
    {145, 3, K::kSignedDigits, "Tage Teilentgelt", &V::partial_days},
    {148, 7, K::kSignedDigits, "Teilentgelt", &V::partial_basis},
    {155, 4, K::kBlank, ""},
    {159, 1, K::kCode, "Kategorie", &V::category},
    {160, 70, K::kText, "Familienname", &V::fam_name},
    {230, 70, K::kText, "Vorname", &V::vorname},
    {300, 1, K::kCode, "geringfügig beschäftigt", &V::marginal_group},
    {301, 1, K::kCode, "Sonderzahlungsanspruch", &V::special_entitled},
    {302, 50, K::kText, "Tel./Fax", &V::phone},
    {352, 15, K::kBlank, ""},
    {367, 2, K::kDigits, "MV-Beitrag ab Monat", &V::first_provision_month},
    {369, 2, K::kDigits, "MV-Beitrag bis Monat", &V::last_provision_month},
    {371, 10, K::kSignedDigits, "MV-Bemessungsgrundlage", &V::provision_basis},
    {381, 10, K::kSignedDigits, "MV-Beiträge", &V::provision_contributions},
    {391, 9, K::kBlank, ""},
    {400, 8, K::kCode, "", "00000000"},
    {408, 30, K::kCode, "Programmversion", &V::version},
    {438, 13, K::kBlank, ""},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const Field<SvWageStatementRecord>> SvWageStatementFields() { return kFields; }

}  // namespace elda
