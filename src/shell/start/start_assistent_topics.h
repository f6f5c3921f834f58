// The six topics of the start wizard: the page each one shows.
#ifndef VODRIX_SHELL_START_START_ASSISTENT_TOPICS_H_
#define VODRIX_SHELL_START_START_ASSISTENT_TOPICS_H_

#include <string>
#include <vector>

namespace shell {

struct WizardTopic {
  int step = 0;       // WizardStep, 1 to 6
  std::string title;  // SchrittLabel
  // Memo1's paragraphs; a "\n" inside one starts a new line without an
  // empty line.
  std::vector<std::string> paragraphs;
  std::string link_text;   // LinkLabel
  int picture_height = 0;  // 0: the topic shows no picture
};

// The topic of a step 1 to 6.
const WizardTopic& WizardTopicOf(int step);

// The paragraphs as memo lines, an empty line between two paragraphs.
std::vector<std::string> ParagraphLines(const std::vector<std::string>& paragraphs);

// The first topic's second text (Memo2).
const std::vector<std::string>& WizardOverviewNote();

// StartAssistentLabel's introduction: two empty lines, then two sentences,
// each followed by two line ends (CR LF).
std::string WizardIntroduction();

// The positions the wizard takes while it moves from `start` to `right`,
// in order; the last is where it rests. With `slide_far` (sliding on a
// main window wider than 1200 pixels) it moves one pixel at a time left to
// 100 and then right to `right`; otherwise it steps right and shows itself
// at every position divisible by 5 and at `right`. When `right` lies left
// of where the rightward move starts, that move does not happen.
std::vector<int> WizardStops(int start, int right, bool slide_far);

}  // namespace shell

#endif  // VODRIX_SHELL_START_START_ASSISTENT_TOPICS_H_
