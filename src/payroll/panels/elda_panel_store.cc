#include "payroll/panels/elda_panel_store.h"

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "store/data_folder/note_files.h"

namespace payroll {
namespace {

// The window's own text alone would call a full disk or a read-only file a
// lost connection, and name neither the file nor why it could not be read:
// the file system's reason follows on a line of its own.
platform::Status WithReason(const char* text, const platform::Status& failure) {
  return platform::Status::Error(std::string(text) + "\n" + failure.message());
}

constexpr EldaStoreField kFields[] = {
    {"Testdaten_CB", true, "0"}, {"ADAT", false, ""}, {"FNA1", false, ""},
    {"FNA2", false, ""},         {"AKGR", false, ""}, {"STSL", false, "AUT"},
    {"RDAT", false, ""},         {"GEGC", false, ""}, {"GEGT", false, ""},
    {"VWVC", false, ""},         {"VWVT", false, ""}, {"BETL", false, ""},
    {"ZUGE", false, ""},         {"LVDA", false, ""}, {"LBDA", false, ""},
    {"TAMO_CB", true, "0"},      {"BETR", false, ""}, {"ABEZ_CB", true, "0"},
    {"SBZC_CB", true, "0"},      {"BTAG", false, ""}, {"BSTD", false, ""},
    {"MALU_CB", true, "0"},      {"BGMA", false, ""}, {"BKFZ", false, "A"},
    {"BPLZ", false, ""},         {"BORT", false, ""}, {"EBSV", false, ""},
    {"AGRD", false, ""},         {"SAGR", false, ""}, {"KEAB", false, ""},
    {"KEBI", false, ""},         {"UEAB", false, ""}, {"UEBI", false, ""},
    {"TAGE", false, ""},         {"E1LJ", false, ""}, {"BUAK_CB", true, "0"},
    {"ERTG", false, ""},         {"NSGA", false, ""}, {"NSGE", false, ""},
    {"BVAB", false, ""},         {"BVEN", false, ""}, {"AABG_CB", true, "0"},
};
static_assert(std::size(kFields) == 42);

}  // namespace

std::span<const EldaStoreField> EldaStoreFields() { return kFields; }

std::optional<std::int32_t> ValidPersNr(std::string_view text) {
  const auto n = platform::ParseInt(text);
  if (!n || *n < 1) return std::nullopt;
  return *n;
}

std::string EldaPanelStoreName(const std::string& base, std::int32_t pers_nr) {
  return store::EmployeeEldaFileName(base, pers_nr);
}

std::string CleanEldaStoreText(std::string_view text) {
  std::string clean(text);
  for (char& c : clean) {
    if (c == ';') c = ',';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return clean;
}

std::string EncodeEldaPanelLine(std::span<const std::string> values) {
  std::string line;
  for (const std::string& v : values) line += CleanEldaStoreText(v) + ";";
  return line;
}

std::vector<std::optional<std::string>> DecodeEldaPanelLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  std::vector<std::optional<std::string>> values(std::size(kFields));
  std::size_t at = 0;
  for (auto& value : values) {
    if (at >= text.size()) break;
    const std::size_t end = std::min(text.find(';', at), text.size());
    value = std::string(text.substr(at, end - at));
    at = end + 1;
  }
  return values;
}

platform::Status WriteEldaPanelStore(platform::FileSystem& fs, const std::string& name,
                                     std::span<const std::string> values) {
  auto written = fs.WriteAtomic(name, platform::ToCp1252(EncodeEldaPanelLine(values)));
  if (written) return platform::Status::Ok();
  // A name that is a file when followed and none when not is a link, which
  // the writer refuses: said as such.
  if (fs.Exists(name) && fs.Access(name).kind == platform::Availability::kNotRegular) {
    return platform::Status::Error(platform::FileLinkText(name));
  }
  return written;
}

platform::Result<std::optional<std::vector<std::optional<std::string>>>> ReadEldaPanelStoreFile(
    const platform::FileSystem& fs, const std::string& name) {
  using Values = std::optional<std::vector<std::optional<std::string>>>;
  // A look that fails is no missing store: the panel would be filled anew
  // and saved over the stored data.
  const auto bytes = platform::ReadIfThere(fs, name);
  if (!bytes) return WithReason(kEldaStoreReadFailedText, bytes.status());
  if (!*bytes) return Values{};
  return Values{DecodeEldaPanelLine(platform::FromCp1252(**bytes))};
}

}  // namespace payroll
