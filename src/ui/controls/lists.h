// Controls that offer a list of texts: list boxes, combo boxes and the
// file and directory lists. Selecting by code runs no handler; only the
// user's choice does.
#ifndef VODRIX_UI_CONTROLS_LISTS_H_
#define VODRIX_UI_CONTROLS_LISTS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "ui/controls/control.h"
#include "ui/controls/text_lines.h"

namespace ui {

class ListBox : public Control {
 public:
  ListBox(Control* parent, std::string name);

  // The items as texts of their own, made at the first call after a change.
  const std::vector<std::string>& Items() const;
  const TextLines& Lines() const { return lines_; }
  void SetItems(const std::vector<std::string>& items);
  void SetLines(TextLines lines);
  void AddItem(std::string_view item);
  void Clear();
  // -1 when nothing is selected.
  int item_index() const { return item_index_; }
  void SetItemIndex(int index);
  // The selected item's text, empty when nothing is selected.
  std::string Selected() const;
  // Counts every change of the items, so a renderer refills only then.
  long items_revision() const { return items_revision_; }

  // The user selects the item at `index` (the click handler runs).
  void UserSelect(int index);
  // The user selects the first item equal to `text`; false when none is.
  bool UserSelectText(const std::string& text);

  bool TakesFocus() const override { return true; }
  std::string Value() const override { return Selected(); }
  void Describe(Properties& out) const override;

 protected:
  ListBox(Control* parent, Kind kind, std::string name);

 private:
  void ItemsChanged();

  TextLines lines_;
  mutable std::optional<std::vector<std::string>> items_;
  int item_index_ = -1;
  long items_revision_ = 0;
};

// A combo box. A change of its text or selection by code runs no change
// handler; the user's choice or typing does.
class ComboBox : public Control {
 public:
  enum class Style { kDropDown, kDropDownList };

  ComboBox(Control* parent, std::string name, std::string text = "");

  const std::vector<std::string>& Items() const { return items_; }
  void SetItems(std::vector<std::string> items);
  void AddItem(std::string item);
  void Clear();
  long items_revision() const { return items_revision_; }
  const std::string& Text() const { return text_; }
  // Sets the text (and selects the equal item, if any) without a handler.
  void SetText(std::string text);
  int item_index() const { return item_index_; }
  void SetItemIndex(int index);
  Style style() const { return style_; }
  void SetStyle(Style style);
  void OnChange(Handler h) { on_change_ = std::move(h); }

  // The user picks the item at `index`: the change handler runs.
  void UserChoose(int index);
  // The user picks the first item equal to `text`; false when none is.
  bool UserChooseText(const std::string& text);
  // The user types into the edit part (drop-down style only), key by key,
  // each accepted key running the change handler.
  void UserType(const std::string& text);
  // The user's edit of the edit part as a renderer reports it, whole.
  // Characters without a Windows-1252 form become '?', control characters
  // blanks, and the renderer is told to show the text as kept.
  void UserEditText(std::string text);

  bool TakesFocus() const override { return true; }
  std::string Value() const override { return text_; }
  void Describe(Properties& out) const override;

 protected:
  void TakeKey(char32_t key) override;

 private:
  // Sets the text without a handler; true when it changed.
  bool Assign(std::string text);

  std::vector<std::string> items_;
  std::string text_;
  int item_index_ = -1;
  long items_revision_ = 0;
  Style style_ = Style::kDropDown;
  Handler on_change_;
  bool replace_on_key_ = false;
};

// The files of a folder of the data directory that match a mask. The mask
// may carry a folder ("Belege/*.*") and several patterns ("*.ABR;*.abr").
class FileListBox : public ListBox {
 public:
  FileListBox(Control* parent, std::string name);

  // Where the files are looked up; the list is read anew.
  void SetFileSystem(const platform::FileSystem* fs);
  // Folder relative to the data directory ("" = the data directory).
  const std::string& directory() const { return directory_; }
  void SetDirectory(std::string directory);
  const std::string& mask() const { return mask_; }
  void SetMask(std::string mask);
  // Reads the folder again.
  void Update();
  // The selected file's name relative to the data directory ("" when none).
  std::string FileName() const;
  void Describe(Properties& out) const override;

 private:
  const platform::FileSystem* fs_ = nullptr;
  std::string directory_;
  std::string mask_ = "*.*";
};

// A directory and the folders leading to it, one per line from the root.
class DirectoryListBox : public ListBox {
 public:
  DirectoryListBox(Control* parent, std::string name);

  const std::string& Directory() const { return directory_; }
  void SetDirectory(std::string path);
  void Describe(Properties& out) const override;

 private:
  std::string directory_;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_LISTS_H_
