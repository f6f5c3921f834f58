#include "store/data_folder/account_options_set.h"

#include <utility>

#include "platform/files/ini_file.h"
#include "platform/text/cp1252.h"

namespace store {
namespace {

// Written beside each target first, so nothing is replaced before all
// four files stand.
constexpr char kStagedSuffix[] = ".neu";

constexpr AccountNote kNotes[] = {AccountNote::kMonthlyTax, AccountNote::kBookingList,
                                  AccountNote::kContributions};

// The file as text; nothing for a missing file.
platform::Result<std::optional<std::string>> ReadText(const platform::FileSystem& data,
                                                      const std::string& name) {
  if (!data.Find(name)) return std::optional<std::string>();
  auto bytes = data.Read(name);
  if (!bytes) return bytes.status();
  return std::optional<std::string>(platform::FromCp1252(*bytes));
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::string NoteBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return platform::ToCp1252(text);
}

platform::Result<std::string> IniBytes(const platform::FileSystem& data,
                                       const AccountFields& accounts) {
  auto old = ReadText(data, kAccountIniFileName);
  if (!old) return old.status();
  std::vector<std::pair<std::string, std::string>> values;
  for (int i = 0; i < kAccountFieldCount; ++i)
    values.emplace_back(AccountFieldKey(i + 1), accounts[i]);
  return platform::ToCp1252(platform::SetIniValues(old->value_or(""), kAccountIniSection, values));
}

// The platform's message, naming the target instead of its staged copy.
platform::Status AtTarget(const platform::Status& failure, const std::string& staged,
                          const std::string& target) {
  std::string message = failure.message();
  const std::size_t at = message.find(staged);
  if (at != std::string::npos) message.replace(at, staged.size(), target);
  return platform::Status::Error(message);
}

}  // namespace

const char* AccountNoteFileName(AccountNote note) {
  switch (note) {
    case AccountNote::kMonthlyTax:
      return "K_LDDK.txt";
    case AccountNote::kBookingList:
      return "K_LG.txt";
    case AccountNote::kContributions:
      return "K_BN.txt";
  }
  return "";
}

std::string AccountFieldKey(int number) { return "edit" + std::to_string(number); }

platform::Result<AccountFields> ReadAccountFields(const platform::FileSystem& data) {
  auto text = ReadText(data, kAccountIniFileName);
  if (!text) return text.status();
  const platform::IniFile ini = platform::IniFile::Parse(text->value_or(""));
  AccountFields fields;
  for (int i = 0; i < kAccountFieldCount; ++i) {
    fields[i] = ini.ReadString(kAccountIniSection, AccountFieldKey(i + 1), "");
  }
  return fields;
}

platform::Result<std::vector<std::string>> ReadAccountNoteLines(const platform::FileSystem& data,
                                                                AccountNote note) {
  auto text = ReadText(data, AccountNoteFileName(note));
  if (!text) return text.status();
  return SplitLines(text->value_or(""));
}

platform::Status SaveAccountOptionsSet(platform::FileSystem& data, const AccountOptionsSet& set) {
  auto ini = IniBytes(data, set.accounts);
  if (!ini) return ini.status();
  std::vector<std::pair<std::string, std::string>> files;
  for (AccountNote note : kNotes) {
    files.emplace_back(AccountNoteFileName(note), NoteBytes(set.notes[static_cast<int>(note)]));
  }
  files.emplace_back(kAccountIniFileName, std::move(*ini));
  // The renames below would replace a read-only or held file, or a pipe,
  // unseen: each target passes the test every other writer makes first.
  for (const auto& [name, bytes] : files) {
    const platform::FileAccess access = data.Access(name);
    if (!access.available() && access.kind != platform::Availability::kMissing) {
      return platform::Status::Error(platform::FileAccessText(name, access));
    }
  }

  std::vector<std::string> staged;
  const auto drop_staged = [&](std::size_t from) {
    for (std::size_t i = from; i < staged.size(); ++i) (void)data.Remove(staged[i]);
  };
  for (const auto& [name, bytes] : files) {
    const std::string copy = name + kStagedSuffix;
    if (auto written = data.WriteAtomic(copy, bytes); !written) {
      drop_staged(0);
      return AtTarget(written, copy, name);
    }
    staged.push_back(copy);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto moved = data.Rename(staged[i], files[i].first); !moved) {
      drop_staged(i);
      return AtTarget(moved, staged[i], files[i].first);
    }
  }
  return platform::Status::Ok();
}

}  // namespace store
