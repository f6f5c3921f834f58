/*
 * Holds the texts of the six wizard topics in one table built on first use, plus helpers that
 * prepare texts and positions for the form. WizardTopicOf indexes the table by step minus one.
 * ParagraphLines turns a topic's paragraphs into memo lines. WizardStops lists the left positions
 * ShowStartWizard moves the window through.
 */
#include "shell/start/start_assistent_topics.h"

#include <sstream>

namespace shell {
namespace {

constexpr char kToEmployeeWindow[] = "jetzt zu \"Dienstnehmer und Abrechnung\"";
constexpr char kSeeVideo[] = "Klicken Sie auf [Video sehen]:";
constexpr char kChooseEmployeeWindow[] =
    "Wählen Sie im Menü unter Bearbeiten \"Dienstnehmer und Abrechnung\" aus.";
constexpr char kAllReports[] = "Alle Berichte sehen Sie im Menü:";

// A function-local static, built once on the first call. Entries must stay in step order, because
// WizardTopicOf finds a topic by position, not by its step field. The overview has empty link text
// and picture height 0.
const std::vector<WizardTopic>& Topics() {
  static const std::vector<WizardTopic> topics = {
      {1,
       "Erster Überblick",
       {"Beim ersten Start von tarvello wird eine DEMO-Firma (DEMO-Dienstgeber) angezeigt. "
        "Hier können Sie sofort Abrechnungen für einen Mitarbeiter erstellen.",
        "IHRE ECHTE LOHNVERRECHNUNG STARTEN SIE SPÄTER SO:",
        "Sie legen dann Ihre eigene Firma (Dienstgeber) an und können sofort mit der "
        "Abrechnung Ihrer Mitarbeiter beginnen. tarvello berechnet automatisch alle "
        "Lohnverrechnungsdaten sowie die Abgaben an das Finanzamt und die Sozialvesicherung."},
       "",
       0},
      {2,
       "Mitarbeiter bearbeiten:",
       {kChooseEmployeeWindow,
        "Links oben wählen Sie dann den Mitarbeiter \"Muster\" aus der Liste und können die "
        "Demo-Daten beliebig ändern:",
        "Geben Sie den Namen und alle Daten Ihres Mitarbeiters ein. Besonders wichtig ist die "
        "Beschäftigtengruppe für die SV.",
        "Zum Beispiel Beschäftigtengruppe B001 = Arbeiter, B002 = Angestellter, B010 = "
        "geringf. Arbeiter usw.",
        "Klicken Sie auf das Bild um das Fenster zu öffnen:"},
       kToEmployeeWindow,
       150},
      {3,
       "Abrechnung erstellen:",
       {kChooseEmployeeWindow,
        "Dann wählen Sie Ihren Mitarbeiter aus. Rechts oben wählen Sie den "
        "Abrechnungs-Zeitraum (Monat, Jahr).",
        "Geben Sie die Anzahl der Stunden und gegebenenfalls eine Sonderzahlung ein.",
        "Dann klicken Sie unten auf [Berechnen].",
        "Fertig! Die Abrechnung wurde erstellt und gespeichert.",
        "Klicken Sie auf das Bild oder den Link:"},
       kToEmployeeWindow,
       130},
      {4,
       "Lohnzettel und Sozialvers.:",
       {"Klicken Sie im Menü Berichte auf: \n\"Lohn- Gehaltszettel\". Wählen Sie dann den "
        "Zeitraum und klicken auf [OK].",
        "Der Lohnzettel wird am Bildschrim angezeigt und kann per Klick (links oben in der "
        "Vorschau) an Ihren Drucker gesendet werden.",
        "An die Sozialversicherung werden monatlich die mBGM übermittelt. ",
        "Jährlich oder beim Austritt eines Mitarbeiters (Dienstnehmers) erfolgt die "
        "Übermittlung des Jahreslohnzettels.",
        kAllReports},
       kSeeVideo,
       130},
      {5,
       "Berichte für das Finanzamt:",
       {"An das Finanzamt wird monatlich die Lohnsteuer der DB und DZ entrichtet.",
        "Sehen Sie dazu den Bericht \"Lohnsteuer DB DZ Kommunalsteuer\".",
        "Die Zahlungen für die Kommunalsteuer erfolgen an das zuständige Stadtamt. ",
        "Die jährliche Kommunalsteuererklärung wird an das Finanzamt übermittelt.", kAllReports},
       kSeeVideo,
       130},
      {6,
       "Eigene Firma anlegen:",
       {"Wählen Sie aus der Menüleiste links oben \"Dienstgeber / neu\". ",
        "Geben Sie eine Kurzbezeichnung der Firma ein und klicken auf [Anlegen].",
        "Folgen Sie dann bitte den Hinweisen am Bildschirm.",
        "Das Video weiter unten zeigt Ihnen genau die einzelnen Schritte."},
       kSeeVideo,
       110},
  };
  return topics;
}

}  // namespace

// Step 0 becomes the largest size_t, and step 0 or any step above 6 fails the bounds check of at,
// which throws std::out_of_range.
const WizardTopic& WizardTopicOf(int step) { return Topics().at(static_cast<size_t>(step - 1)); }

std::vector<std::string> ParagraphLines(const std::vector<std::string>& paragraphs) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    // An empty line goes before every paragraph but the first; for example, {"a\nb", "c"} gives a,
    // b, empty, c. While lines is still empty, for instance after an empty first paragraph, no
    // separator is added.
    if (!lines.empty()) lines.emplace_back();
    std::istringstream in(paragraph);
    // getline splits at each "\n". An empty paragraph adds no line, and a trailing "\n" adds no
    // empty last line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return lines;
}

const std::vector<std::string>& WizardOverviewNote() {
  static const std::vector<std::string> note = {
      "Dieser Assistent führt Sie durch die wichtigsten ersten Schritte mit tarvello.",
      "Klicken Sie auf << zurück um die weiteren Punkte zu bearbeiten."};
  return note;
}

std::string WizardIntroduction() {
  return "\r\n\r\nKlicken Sie bitte auf die einzelnen Punkte in dieser Liste, um wichtige "
         "Start-Infos zu erhalten. \r\n\r\nArbeiten Sie die Punkte einfach der Reihe nach "
         "durch: \r\n\r\n";
}

std::vector<int> WizardStops(int start, int right, bool slide_far) {
  std::vector<int> stops;
  if (slide_far) {
    // The leftward run goes down to 100 inclusive, and the rightward run starts again at 100, so
    // 100 appears twice. A start below 100 skips the first run.
    for (int left = start; left >= 100; --left) stops.push_back(left);
    for (int left = 100; left <= right; ++left) stops.push_back(left);
    return stops;
  }
  for (int left = start; left <= right; ++left) {
    // Only multiples of 5 and right itself are kept; 352 to 683 gives 355, 360, ..., 680, 683. A
    // start beyond right gives no stops.
    if (left % 5 == 0 || left == right) stops.push_back(left);
  }
  return stops;
}

}  // namespace shell
