// What a reader of a record file that is saved in place (record_journal.h)
// gets: the file in one state, whether or not another program saves a
// record of it meanwhile. A journal left by a writer that is gone is
// settled first (RollBackJournal); while another program's save is at
// work, the file is read with that save's journal applied in memory, which
// gives the file just before the save and leaves the disk alone. The
// intent of a removal from two files (paired_removal.h), decided once it
// stands complete, gives the file as after the removal instead, the only
// state both files can still come to. A file that changed while it was
// read is read again.
#ifndef VODRIX_STORE_SHARING_JOURNALED_READ_H_
#define VODRIX_STORE_SHARING_JOURNALED_READ_H_

#include <cstddef>
#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

struct JournaledBytes {
  // The bytes with the stamp the file had when they were read.
  platform::StampedBytes read;
  // False when another program's save was at work: the bytes are the file
  // before it (after a removal), not as it stands, and are to be read
  // again at their next use.
  bool whole = true;
};

// The file `name` of `record_size`-byte records in one state. Fails with
// the platform's error (a missing file included), JournalMismatchText for
// a journal that does not fit, or FileBeingSavedText when the file
// changed each time it was read.
platform::Result<JournaledBytes> ReadJournaled(platform::FileSystem& fs, const std::string& name,
                                               std::size_t record_size);

// Copies `source` to `target` through the atomic rewrite, streamed (the
// memory it takes does not grow with the file), holding what
// ReadJournaled would give, without changing the source or its journal: a
// journal beside it is applied to the copy, whether its writer is gone or
// at work. `record_size` 0 is a file never saved in place: it is copied in
// one state, journal or not. Fails as ReadJournaled, or with the failure of
// the copy.
platform::Status CopyJournaled(platform::FileSystem& fs, const std::string& source,
                               const std::string& target, std::size_t record_size);

}  // namespace store

#endif  // VODRIX_STORE_SHARING_JOURNALED_READ_H_
