// The record files this program has read, kept for the session with their
// index, so that a window or a report that needs a file again costs a look
// at its stamp instead of a read. Each use compares the file's stamp (size,
// modification time, inode) with the one it had when read; a change by
// anyone else, a rollback of a journal included, makes the next use read it
// again; so does a file whose last change was only just before it was read
// (it could change again within the same tick of the file system's clock).
// The program's own appends and in-place writes (RecordFile) are applied to
// the kept content when the file was, just before the change, in the state
// kept and the change carries the precise time (ChangeStamps); otherwise
// the content is dropped.
//
// Contents handed out are shared: records are only ever appended to them
// or overwritten in place with the same key, so positions a caller holds
// stay valid; a whole rewrite drops the content and the next use reads the
// new file.
#ifndef VODRIX_STORE_SHARING_SESSION_FILES_H_
#define VODRIX_STORE_SHARING_SESSION_FILES_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_pages.h"

namespace store {

// The content of a record file as a reader keeps it: its records and
// whatever index the reader builds over them.
class SessionFile {
 public:
  virtual ~SessionFile() = default;
  virtual std::size_t byte_size() const = 0;
  // Applies the program's own append of `record`.
  virtual void Appended(std::string_view record) = 0;
  // Applies the program's own overwrite at `position`; false when the
  // content cannot follow it (the record's key changed), so it is dropped.
  virtual bool Overwritten(std::size_t position, std::string_view record) = 0;
};

using MakeSessionFile = std::function<std::shared_ptr<SessionFile>(RecordPages)>;

// The content of `name` read as `kind` (one name per reader type): the kept
// one when the file's stamp is unchanged, else the file as ReadJournaled
// gives it and `make` over its records; a file read around another
// program's save is read again at its next use. Fails as ReadJournaled, or
// with DamagedFileText for a size that is no multiple of `record_size`.
// `inode`, when given, receives the inode of the file the content is of.
platform::Result<std::shared_ptr<SessionFile>> ReadSessionFile(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size, const char* kind,
    const MakeSessionFile& make, std::uint64_t* inode = nullptr);

// What RecordFile reports of its own changes.
void NoteSessionAppend(const platform::FileSystem& fs, const std::string& name,
                       const platform::ChangeStamps& stamps, std::string_view record);
void NoteSessionOverwrite(const platform::FileSystem& fs, const std::string& name,
                          const platform::ChangeStamps& stamps, std::size_t position,
                          std::string_view record);
void ForgetSessionFile(const platform::FileSystem& fs, const std::string& name);

// Forgets every kept file, as at the start of a new session.
void ForgetSessionFiles();

}  // namespace store

#endif  // VODRIX_STORE_SHARING_SESSION_FILES_H_
