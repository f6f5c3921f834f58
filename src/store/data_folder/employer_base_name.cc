/*
 * Decides whether a name read from disk may serve as an employer's base name, derives that name
 * from a listed payroll file, and builds the two German refusal texts. BaseNameOfListedFile cuts
 * off only the last extension and leaves every other check to UsableBaseName.
 */
#include "store/data_folder/employer_base_name.h"

#include "platform/text/cp1252.h"

namespace store {

bool UsableBaseName(std::string_view name) {
  if (name.empty() || name.front() == '-') return false;
  // The length is counted in characters, not bytes, so thirteen umlauts (26 bytes) still pass.
  if (platform::CharCount(name) > kBaseNameCapacity) return false;
  for (const char ch : name) {
    // The cast to unsigned keeps bytes of 0x80 and above, such as code page 1252 letters, from
    // being taken as negative values and refused as control characters.
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || ch == '.' || ch == '/' || ch == '\\') return false;
  }
  return true;
}

std::optional<std::string> BaseNameOfListedFile(std::string_view file_name) {
  // Only the last dot is cut off: "A.B.ABR" keeps the stem "A.B", which is then refused for its
  // dot, and ".ABR" leaves an empty stem.
  const std::size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string_view stem = file_name.substr(0, dot);
  if (!UsableBaseName(stem)) return std::nullopt;
  return std::string(stem);
}

std::string UnusableListedEmployerText(std::string_view file_name) {
  return "Der Dienstgeber der Datei \"" + std::string(file_name) +
         "\" kann weder ausgewählt noch gelöscht werden: sein Name ist länger als 13 Zeichen, "
         "enthält einen Punkt, einen Schrägstrich oder ein Steuerzeichen oder beginnt mit einem "
         "Minus. Benennen Sie bitte alle Dateien dieses Dienstgebers mit einem zulässigen Namen "
         "um.";
}

std::string UnusableStoredEmployerText(std::string_view name) {
  // A control character of a planted name would garble the message box.
  std::string shown(name);
  // Only control characters become "?"; slashes and dots are shown as stored.
  for (char& ch : shown) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) ch = '?';
  }
  return "tarvello Lohnverrechnung - Der in \"Dezuvir.LOA\" gespeicherte Name des zuletzt "
         "bearbeiteten Dienstgebers \"" +
         shown +
         "\" ist nicht zulässig. Der DEMO-Dienstgeber wird geöffnet - wählen Sie bitte nach dem "
         "Programmstart einen anderen Dienstgeber aus!";
}

}  // namespace store
