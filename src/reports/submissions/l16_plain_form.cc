/*
 * Holds a fixed table of field labels for both pages of the L16 form and returns those of one page
 * in table order. The labels share the pixel grid of the form texts. For example, the label
 * "Alleinverdiener" at (546, 303) sits 18 pixels above the value that L16FormTexts puts at (546,
 * 321). The preview draws these labels before the texts, so each page's label count decides where
 * its values begin in the draw list.
 */
#include "reports/submissions/l16_plain_form.h"

namespace reports {
namespace {

// Sorted by page, then roughly top to bottom; page 2 starts again at y 26. Form field numbers such
// as 210 or 260 are part of the label text itself.
const std::vector<L16Text> kLabels = {
    {1, 40, 12, "LOHNZETTEL L16 (eigene Darstellung, das Formular fehlt)"},
    {1, 40, 34, "Zeitraum:  von Tag  /  Monat          bis Tag  /  Monat   Jahr"},
    {1, 73, 212, "Finanzamt-Nr."},
    {1, 153, 212, "Steuernummer"},
    {1, 505, 211, "Soz. Stellung"},
    {1, 596, 213, "Versicherungsnummer"},
    {1, 500, 264, "weiblich"},
    {1, 595, 264, "männlich"},
    {1, 706, 264, "Vollzeit"},
    {1, 814, 264, "Teilzeit"},
    {1, 78, 306, "Familienname"},
    {1, 546, 303, "Alleinverdiener"},
    {1, 673, 303, "Alleinerzieher"},
    {1, 814, 303, "erhöhter PAB"},
    {1, 640, 362, "Anzahl Kinder"},
    {1, 78, 356, "Vorname"},
    {1, 636, 384, "Versicherungsnummer (Ehe-)Partner"},
    {1, 78, 409, "Straße"},
    {1, 585, 428, "erhöhter VAB"},
    {1, 811, 428, "Familienbonus"},
    {1, 78, 458, "PLZ"},
    {1, 205, 458, "Ort"},
    {1, 560, 491, "Kinder Familienbonus Plus"},
    {1, 40, 537, "210 Bruttobezüge"},
    {1, 40, 574, "215 steuerfreie Bezüge"},
    {1, 40, 613, "220 sonstige Bezüge innerhalb des Jahressechstels"},
    {1, 40, 650, "225 SV-Beiträge laufende Bezüge"},
    {1, 40, 688, "SV-Beiträge sonstige Bezüge / 226 SV gesamt"},
    {1, 40, 728, "SV-Beiträge sonstige Bezüge über dem Sechstel"},
    {1, 40, 765, "Auslandstätigkeit § 3 Abs. 1 Z 10"},
    {1, 40, 801, "Entwicklungshilfe § 3 Abs. 1 Z 11"},
    {1, 40, 837, "(nicht belegt)"},
    {1, 40, 873, "pauschale Reiseaufwandsentschädigungen"},
    {1, 40, 910, "Pendlerpauschale"},
    {1, 40, 945, "(nicht belegt)"},
    {1, 40, 982, "freiwillige Beiträge / Summe übriger Abzüge"},
    {1, 40, 1019, "sonstige Bezüge über dem Sechstel"},
    {1, 40, 1054, "sonstige steuerfreie Bezüge / 245 steuerpflichtige Bezüge"},
    {1, 40, 1092, "260 Lohnsteuer gesamt"},
    {1, 40, 1127, "Lohnsteuer sonstige Bezüge / anrechenbare Lohnsteuer"},
    {2, 40, 26, "Pendlereuro (Jahresbetrag)"},
    {2, 690, 26, "Kalendermonate"},
    {2, 40, 61, "Familienbonus Plus"},
    {2, 470, 61, "Freibetrag laut Mitteilung"},
    {2, 40, 96, "Überschreitung Jahressechstel"},
    {2, 470, 96, "Kirchen- und Gewerkschaftsbeiträge"},
    {2, 40, 132, "Spesenersatz"},
    {2, 470, 133, "BMVG-Übertragungsbetrag"},
    {2, 40, 180, "ausländische Pensionen"},
    {2, 560, 181, "Monate Kfz für den Arbeitsweg"},
};

}  // namespace

// Filters the table by page and keeps its order, so a page number other than 1 or 2 yields an
// empty vector. The test skips exactly this many leading draw items, so adding, removing or
// reordering entries of a page changes what counts as that page's first value.
std::vector<L16Text> L16PlainFormLabels(int page) {
  std::vector<L16Text> labels;
  for (const L16Text& label : kLabels) {
    if (label.page == page) labels.push_back(label);
  }
  return labels;
}

}  // namespace reports
