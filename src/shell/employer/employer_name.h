// The short name of a new employer, which names every file of it: the
// check of the employer window's "&Anlegen" and its messages.
#ifndef VODRIX_SHELL_EMPLOYER_EMPLOYER_NAME_H_
#define VODRIX_SHELL_EMPLOYER_EMPLOYER_NAME_H_

#include <optional>
#include <string>
#include <string_view>

namespace shell {

inline constexpr char kEmployerNameMissingText[] =
    "Bitte geben Sie einen Namen für den neuen Dienstgeber ein!";
inline constexpr char kEmployerNameCharactersText[] =
    "Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!";
inline constexpr char kEmployerNameLengthText[] = "Dienstgeber-Name maximal 8 Zeichen!";
// Shown while the name is typed, as soon as it holds a ".".
inline constexpr char kEmployerNameDotTypedText[] =
    "Punkte und Sonderzeichen im Dienstgeber-Namen nicht erlaubt!";

// The name is handed to other programs, which would read a leading "-"
// as an option.
inline constexpr char kEmployerNameLeadingMinusText[] =
    "Der Dienstgeber-Name darf nicht mit einem Minus (\"-\") beginnen!";

inline constexpr std::size_t kMaxNewEmployerNameChars = 8;

// Nothing for a valid new name: 1 to 8 characters, each a letter (the
// German umlauts and "ß" included), a digit, "_" or "-", the first no "-".
// Otherwise the message to show: the missing-name text for an empty name,
// the length text above 8 characters (it wins over the characters), the
// characters text, else the leading-minus text. Names of existing
// employers are not checked with this.
std::optional<std::string> NewEmployerNameRefusal(std::string_view name);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_EMPLOYER_NAME_H_
