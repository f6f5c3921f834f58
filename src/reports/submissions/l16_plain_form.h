// The annual wage statement L16 as a plain form of our own, for pages whose
// scan is missing: the field labels (with the form's field numbers where it
// has them) beside the positions where the form print writes its values,
// so that preview and printout can be read without the scans.
#ifndef VODRIX_REPORTS_SUBMISSIONS_L16_PLAIN_FORM_H_
#define VODRIX_REPORTS_SUBMISSIONS_L16_PLAIN_FORM_H_

#include <vector>

#include "reports/submissions/l16_form_texts.h"

namespace reports {

// The labels of page 1 or 2, each left of or above its value's position.
std::vector<L16Text> L16PlainFormLabels(int page);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_L16_PLAIN_FORM_H_
