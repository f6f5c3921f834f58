// The text a tool button without a picture shows in place of it: a word of
// its hint that tells it apart from the other buttons of its bar.
#ifndef VODRIX_UI_QT_TOOL_LABEL_H_
#define VODRIX_UI_QT_TOOL_LABEL_H_

#include <string>
#include <vector>

namespace ui::qt {

// The label for a button with `hint` among the hints of its bar (`bar`,
// this button's included). Words that begin two or more hints of the bar
// ("Bericht ...") are passed over; of the rest, the first word written with
// a capital or a digit wins, else the first word. A word longer than ten
// characters is cut at its first hyphen, else to eight characters and a
// dot. Empty for an empty hint.
std::string ToolLabel(const std::string& hint, const std::vector<std::string>& bar);

}  // namespace ui::qt

#endif  // VODRIX_UI_QT_TOOL_LABEL_H_
