#include "ui/controls/lists.h"

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"
#include "ui/form.h"
#include "ui/headless_backend.h"

namespace ui {
namespace {

TEST(FileListBoxTest, ListsMatchingFilesOfTheMaskFolderWithoutRegardToCase) {
  testing_support::TempDataDir dir;
  dir.Write("ACME.ABR", "");
  dir.Write("demo.abr", "");
  dir.Write("ACME.PER", "");
  dir.Write("Belege/12.gif", "");
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "TForm", "");
  FileListBox list(&form, "FileListBox1");
  list.SetMask("*.ABR");
  list.SetFileSystem(&dir.fs());
  EXPECT_EQ(list.Items(), (std::vector<std::string>{"ACME.ABR", "demo.abr"}));
  list.SetMask("Belege\\*.*");
  ASSERT_EQ(list.Items(), (std::vector<std::string>{"12.gif"}));
  EXPECT_EQ(list.FileName(), "") << "nothing selected";
  list.SetItemIndex(0);
  EXPECT_EQ(list.FileName(), "Belege/12.gif");
}

TEST(ComboBoxTest, DropDownListOnlyChoosesAndCodeNeverRunsTheHandler) {
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "TForm", "");
  ComboBox combo(&form, "MonatComboBox");
  combo.SetItems({"1", "2", "12"});
  int changes = 0;
  combo.OnChange([&] { ++changes; });
  form.Show();
  combo.SetText("12");
  EXPECT_EQ(combo.item_index(), 2);
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(combo.UserChooseText("2"));
  EXPECT_FALSE(combo.UserChooseText("13"));
  EXPECT_EQ(combo.Text(), "2");
  EXPECT_EQ(changes, 1);
  combo.SetStyle(ComboBox::Style::kDropDownList);
  EXPECT_THROW(combo.UserType("1"), Unreachable);
}

}  // namespace
}  // namespace ui
