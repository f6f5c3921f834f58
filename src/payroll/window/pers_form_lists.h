// The fixed lists the employee window fills once when it is created: the
// old contribution groups of the group box, the special-payment kinds, the
// five code lists of the notification panel and the commuter-euro text.
#ifndef VODRIX_PAYROLL_WINDOW_PERS_FORM_LISTS_H_
#define VODRIX_PAYROLL_WINDOW_PERS_FORM_LISTS_H_

#include <span>
#include <string_view>

namespace payroll {

// Items in their order; the headings and "-" separators are items too.
std::span<const std::string_view> OldContributionGroupItems();
std::span<const std::string_view> SpecialPaymentKindItems();

// The code lists of the notification panel, without their empty first item.
std::span<const std::string_view> NotificationKindItems();     // ComboBox1
std::span<const std::string_view> ContinuedPayBasisItems();    // ComboBox2
std::span<const std::string_view> RelationshipItems();         // ComboBox3
std::span<const std::string_view> InsuredCategoryItems();      // ComboBox4
std::span<const std::string_view> EmploymentEndReasonItems();  // ComboBox5

// The paragraphs of MemoPendlerEuro.
std::span<const std::string_view> CommuterEuroParagraphs();

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_PERS_FORM_LISTS_H_
