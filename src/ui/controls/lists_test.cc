/*
 * Tests the list controls on a headless form: the file list's mask folder, patterns and case-blind
 * matching, ListBox items following its line buffer and user selection, and ComboBox handlers
 * running only for user actions.
 */
#include "ui/controls/lists.h"

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"
#include "ui/form.h"
#include "ui/headless_backend.h"

namespace ui {
namespace {

// A headless program with one form to put a control on.
struct OnAForm {
  // Members are initialized in declaration order, so the backend exists before the application and
  // the application exists before the form that uses them.
  HeadlessBackend backend;
  Application app{backend};
  Form form{app, "TForm", ""};
};

TEST(FileListBoxTest, ListsMatchingFilesOfTheMaskFolderWithoutRegardToCase) {
  testing_support::TempDataDir dir;
  dir.Write("ACME.ABR", "");
  dir.Write("demo.abr", "");
  dir.Write("ACME.PER", "");
  dir.Write("Belege/12.gif", "");
  OnAForm on;
  FileListBox list(&on.form, "FileListBox1");
  // The mask is set while there is no file system, so the list stays empty until SetFileSystem
  // reads the folder.
  list.SetMask("*.ABR");
  list.SetFileSystem(&dir.fs());
  // ACME.PER fails the pattern and 12.gif lies in a subfolder; demo.abr matches *.ABR despite its
  // case and sorts after ACME.ABR.
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"ACME.ABR", "demo.abr"}));
  list.SetMask("Belege\\*.*");
  ASSERT_EQ(list.Items(), (std::vector<std::string>{"12.gif"}));
  EXPECT_EQ(list.FileName(), "") << "nothing selected";
  list.SetItemIndex(0);
  EXPECT_EQ(list.FileName(), "Belege/12.gif");
}

// The list keeps its lines in one buffer; the texts of Items() follow
// every change of them.
TEST(ListBoxTest, ItemsFollowEveryChangeOfTheLines) {
  OnAForm on;
  ListBox list(&on.form, "ListBox1");
  list.SetLines({"Jänner", "", "€ 12,00"});
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"Jänner", "", "€ 12,00"}));
  list.AddItem("Februar");
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"Jänner", "", "€ 12,00", "Februar"}));
  // The form is shown before the user-driven calls, which check that the control can be reached.
  on.form.Show();
  int clicks = 0;
  list.OnClick([&] { ++clicks; });
  EXPECT_TRUE(list.UserSelectText("€ 12,00"));
  EXPECT_EQ(list.item_index(), 2);
  EXPECT_EQ(list.Selected(), "€ 12,00");
  EXPECT_FALSE(list.UserSelectText("März"));
  // Only the successful selection clicked; the failed text lookup ran no handler.
  EXPECT_EQ(clicks, 1);
  list.Clear();
  EXPECT_TRUE(list.Items().empty());
  EXPECT_EQ(list.item_index(), -1);
  EXPECT_EQ(list.Selected(), "");
}

TEST(ComboBoxTest, DropDownListOnlyChoosesAndCodeNeverRunsTheHandler) {
  OnAForm on;
  ComboBox combo(&on.form, "MonatComboBox");
  combo.SetItems({"1", "2", "12"});
  int changes = 0;
  combo.OnChange([&] { ++changes; });
  on.form.Show();
  combo.SetText("12");
  EXPECT_EQ(combo.item_index(), 2);
  // SetText by code selected the item but ran no handler.
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(combo.UserChooseText("2"));
  EXPECT_FALSE(combo.UserChooseText("13"));
  EXPECT_EQ(combo.Text(), "2");
  EXPECT_EQ(changes, 1);
  combo.SetStyle(ComboBox::Style::kDropDownList);
  // A drop-down list has no edit part, so typing throws.
  EXPECT_THROW(combo.UserType("1"), Unreachable);
}

}  // namespace
}  // namespace ui
