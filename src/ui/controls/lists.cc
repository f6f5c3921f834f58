/*
 * Implements the list controls. ListBox keeps its items in a TextLines buffer and builds a vector
 * of strings from it only when Items() is asked; every item change drops that copy and bumps a
 * revision. ComboBox keeps a plain vector and an edit text, and Assign and SetItems work out the
 * selection index from that text. FileListBox and DirectoryListBox refill the ListBox through
 * SetItems, either from a filtered file system listing or from a path's parts. Setters called by
 * code only call Changed(), while the User* methods check reachability, move focus and then run
 * the click or change handler.
 */
#include "ui/controls/lists.h"

#include <algorithm>
#include <filesystem>

#include "platform/text/control_characters.h"
#include "platform/text/cp1252.h"
#include "ui/controls/keys.h"
#include "ui/form.h"

namespace ui {
namespace {

// `items` (a vector of texts or TextLines) one per line.
template <typename Items>
std::string JoinLines(const Items& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes in only once something has been written, so {"", "b"} joins to "b" rather
    // than "\nb", while {"a", ""} joins to "a\n".
    if (!out.empty()) out += '\n';
    out += items[i];
  }
  return out;
}

int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  const auto it = std::find(items.begin(), items.end(), text);
  // With duplicates the first equal item wins; -1 means no item equals `text`.
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

}  // namespace

ListBox::ListBox(Control* parent, std::string name)
    : ListBox(parent, Kind::kListBox, std::move(name)) {}

ListBox::ListBox(Control* parent, Kind kind, std::string name)
    : Control(parent, kind, std::move(name)) {
  SetBounds(0, 0, 121, 97);
}

const std::vector<std::string>& ListBox::Items() const {
  // items_ is a mutable cache that is rebuilt here after ItemsChanged reset it, so a reference
  // returned earlier dangles after the next item change.
  if (!items_) items_ = lines_.Strings();
  return *items_;
}

void ListBox::SetItems(const std::vector<std::string>& items) { SetLines(TextLines(items)); }

void ListBox::SetLines(TextLines lines) {
  lines_ = std::move(lines);
  // Replacing every line drops the selection, because the old index could point past the new list
  // or at a different text.
  item_index_ = -1;
  ItemsChanged();
}

void ListBox::AddItem(std::string_view item) {
  // The selection is kept, since existing lines keep their positions.
  lines_.Add(item);
  ItemsChanged();
}

void ListBox::ItemsChanged() {
  items_.reset();
  // Only item changes bump the revision; selection changes call Changed() without it, so a
  // renderer can skip refilling.
  ++items_revision_;
  Changed();
}

void ListBox::Clear() { SetLines({}); }

void ListBox::SetItemIndex(int index) {
  // Any value out of range, including values below -1, collapses to -1; with 3 lines, an index of
  // 3 becomes -1.
  if (index < -1 || index >= static_cast<int>(lines_.size())) index = -1;
  if (index == item_index_) return;
  item_index_ = index;
  Changed();
}

std::string ListBox::Selected() const {
  return item_index_ < 0 ? std::string()
                         : std::string(lines_[static_cast<std::size_t>(item_index_)]);
}

void ListBox::UserSelect(int index) {
  RequireReachable();
  form().FocusControl(this);
  SetItemIndex(index);
  // The click runs even when the item was already selected and SetItemIndex changed nothing.
  Click();
}

bool ListBox::UserSelectText(const std::string& text) {
  // Only a whole line that is equal counts, and the first such line is used.
  const int index = lines_.Find(text);
  if (index < 0) return false;
  UserSelect(index);
  return true;
}

void ListBox::Describe(Properties& out) const {
  Control::Describe(out);
  out.emplace_back("index", std::to_string(item_index_));
  out.emplace_back("count", std::to_string(lines_.size()));
  out.emplace_back("items", JoinLines(lines_));
}

ComboBox::ComboBox(Control* parent, std::string name, std::string text)
    : Control(parent, Kind::kComboBox, std::move(name)), text_(std::move(text)) {
  SetBounds(0, 0, 145, 21);
}

void ComboBox::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  // The text is kept, and the selection follows it into the new list; it becomes -1 when the text
  // is not among the items.
  item_index_ = IndexOf(items_, text_);
  ++items_revision_;
  Changed();
}

void ComboBox::AddItem(std::string item) {
  // The index is left as it was, even when the new item equals the text.
  items_.push_back(std::move(item));
  ++items_revision_;
  Changed();
}

void ComboBox::Clear() {
  items_.clear();
  // The edit text stays; only the selection goes.
  item_index_ = -1;
  ++items_revision_;
  Changed();
}

bool ComboBox::Assign(std::string text) {
  const int index = IndexOf(items_, text);
  // With items {"1","2","12"}, text "12" and index 2, Assign("12") returns false; Assign("2") sets
  // index 1 and returns true.
  if (text == text_ && index == item_index_) return false;
  text_ = std::move(text);
  item_index_ = index;
  Changed();
  return true;
}

void ComboBox::SetText(std::string text) { Assign(std::move(text)); }

void ComboBox::SetItemIndex(int index) {
  // Any index outside the items, -1 included, empties the text as well, and Changed() runs even
  // when nothing was selected before.
  if (index < 0 || index >= static_cast<int>(items_.size())) {
    item_index_ = -1;
    text_.clear();
    Changed();
    return;
  }
  item_index_ = index;
  text_ = items_[static_cast<std::size_t>(index)];
  Changed();
}

void ComboBox::SetStyle(Style style) {
  style_ = style;
  Changed();
}

void ComboBox::UserChoose(int index) {
  RequireReachable();
  form().FocusControl(this);
  SetItemIndex(index);
  // The change handler runs even when the same item is chosen again.
  Fire(on_change_);
}

bool ComboBox::UserChooseText(const std::string& text) {
  const int index = IndexOf(items_, text);
  if (index < 0) return false;
  UserChoose(index);
  return true;
}

void ComboBox::UserType(const std::string& text) {
  UserFocus();
  if (style_ != Style::kDropDown) {
    throw Unreachable(form().name() + "." + name() + " erlaubt nur die Auswahl");
  }
  // An empty text clears the edit part in one step and fires only when that changed something.
  if (text.empty()) {
    if (Assign("")) Fire(on_change_);
    return;
  }
  // The first key TakeKey receives replaces the current text and later keys append to it, so
  // typing "ab" over "x" gives "a" and then "ab". The flag is reset afterwards in case no key
  // reached TakeKey.
  replace_on_key_ = true;
  for (char32_t key : CodePointsOf(text)) UserKey(key);
  replace_on_key_ = false;
}

void ComboBox::UserEditText(std::string text) {
  RequireReachable();
  // Windows-1252 filtering runs before control characters are blanked.
  std::string kept = platform::BlankControlCharacters(platform::Cp1252Safe(text));
  const bool altered = kept != text;
  if (Assign(std::move(kept))) {
    Fire(on_change_);
  } else if (altered) {
    Changed();  // the widget still shows what was typed
  }
}

void ComboBox::TakeKey(char32_t key) {
  // Keys such as Enter, Escape and Backspace leave the text alone here and also leave
  // replace_on_key_ set.
  if (platform::IsControlCharacter(key)) return;
  // Appending: with text "1" and key '2' the result is "12".
  std::string next = (replace_on_key_ ? std::string() : text_) + Utf8Of(key);
  replace_on_key_ = false;
  if (Assign(std::move(next))) Fire(on_change_);
}

void ComboBox::Describe(Properties& out) const {
  Control::Describe(out);
  out.emplace_back("index", std::to_string(item_index_));
  out.emplace_back("count", std::to_string(items_.size()));
  out.emplace_back("items", JoinLines(items_));
}

FileListBox::FileListBox(Control* parent, std::string name)
    : ListBox(parent, Kind::kFileListBox, std::move(name)) {}

void FileListBox::SetFileSystem(const platform::FileSystem* fs) {
  fs_ = fs;
  // Each of the three setters rereads the list at once; with no file system set yet, the list is
  // just emptied.
  Update();
}

void FileListBox::SetDirectory(std::string directory) {
  directory_ = std::move(directory);
  Update();
}

void FileListBox::SetMask(std::string mask) {
  mask_ = std::move(mask);
  Update();
}

namespace {

// Folder and patterns of a mask such as "Belege\*.*" or "*.ABR;*.abr".
std::pair<std::string, std::vector<std::string>> SplitMask(const std::string& directory,
                                                           std::string mask) {
  std::replace(mask.begin(), mask.end(), '\\', '/');
  std::string folder = directory;
  const std::size_t slash = mask.rfind('/');
  if (slash != std::string::npos) {
    const std::string sub = mask.substr(0, slash);
    folder = folder.empty() ? sub : folder + "/" + sub;
    mask = mask.substr(slash + 1);
  }
  std::vector<std::string> patterns;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = mask.find(';', start);
    std::string p = mask.substr(start, end == std::string::npos ? end : end - start);
    // Empty parts from ";;" or a trailing ";" are dropped, so an empty mask gives no patterns and
    // lists nothing.
    if (!p.empty()) patterns.push_back(p == "*.*" ? "*" : p);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {folder, patterns};
}

}  // namespace

void FileListBox::Update() {
  std::vector<std::string> names;
  if (fs_ != nullptr) {
    const auto [folder, patterns] = SplitMask(directory_, mask_);
    for (const auto& name : fs_->List(folder)) {
      const bool match = std::any_of(patterns.begin(), patterns.end(), [&](const auto& p) {
        return platform::MatchesPattern(name, p);
      });
      if (match) names.push_back(name);
    }
    // Order ignores case, and the sort is stable, so names equal under FoldCase keep the order of
    // the listing.
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
      return platform::FoldCase(a) < platform::FoldCase(b);
    });
  }
  // SetItems goes through SetLines, so a refill always clears the selection.
  SetItems(std::move(names));
}

std::string FileListBox::FileName() const {
  if (item_index() < 0) return {};
  // Directory "" with mask "Belege\*.*" and "12.gif" selected gives "Belege/12.gif".
  const std::string folder = SplitMask(directory_, mask_).first;
  return folder.empty() ? Selected() : folder + "/" + Selected();
}

void FileListBox::Describe(Properties& out) const {
  ListBox::Describe(out);
  out.emplace_back("directory", directory_);
  out.emplace_back("mask", mask_);
}

DirectoryListBox::DirectoryListBox(Control* parent, std::string name)
    : ListBox(parent, Kind::kDirectoryListBox, std::move(name)) {}

void DirectoryListBox::SetDirectory(std::string path) {
  directory_ = std::move(path);
  std::vector<std::string> items;
  // Iterating a path yields its parts; the empty last part of a trailing separator is skipped.
  for (const auto& part : std::filesystem::path(directory_)) {
    if (!part.empty()) items.push_back(part.string());
  }
  SetItems(std::move(items));
  // Selects the last line, the deepest folder; with no parts the index is -1, which means no
  // selection.
  SetItemIndex(static_cast<int>(Items().size()) - 1);
}

void DirectoryListBox::Describe(Properties& out) const {
  ListBox::Describe(out);
  out.emplace_back("directory", directory_);
}

}  // namespace ui
