// The records of an ELDA file between its lead record and its trailer,
// encoded as they come and kept in blocks of a few hundred kilobytes, so
// that a file can be built in parts (on several threads) and put together
// without holding its bytes twice: parts are joined by handing over their
// blocks, or written to the file one after the other as they are done,
// and the file is written out block by block, each freed when it is
// copied.
#ifndef VODRIX_ELDA_RECORD_BLOCKS_H_
#define VODRIX_ELDA_RECORD_BLOCKS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace elda {

class RecordBlocks {
 public:
  // Appends CR LF and the record (UTF-8, encoded here to Windows-1252).
  // The record starts with its envelope: a two-character type, then its
  // running number in seven digits.
  void Add(std::string_view record);

  // Takes over the records of `later` behind these, giving them the
  // running numbers `first_number` on (at most 9,999,999 for the last).
  // `later` is left empty.
  void Append(RecordBlocks&& later, std::int64_t first_number);

  // Gives the records the running numbers `first_number` on (at most
  // 9,999,999 for the last).
  void Renumber(std::int64_t first_number);

  std::size_t records() const { return starts_.size(); }
  std::size_t bytes() const { return bytes_; }

  // Appends the bytes to `file`, freeing each block once it is copied.
  void MoveTo(std::string& file) &&;

  // Writes the bytes to `writer`, freeing each block once written; false
  // when a write failed (the rest is freed unwritten).
  bool WriteTo(platform::FileWriter& writer) &&;

 private:
  struct Start {
    std::uint32_t block;
    std::uint32_t offset;  // of the record, behind its CR LF
  };

  std::vector<std::string> blocks_;
  std::vector<Start> starts_;
  std::size_t bytes_ = 0;
};

// Appends the UTF-8 text in Windows-1252, as platform::ToCp1252 gives it.
void AppendCp1252(std::string& out, std::string_view utf8);

}  // namespace elda

#endif  // VODRIX_ELDA_RECORD_BLOCKS_H_
