/*
 * Wraps RecordFile, the journal rollback and the file system in StoreReply results: a failed
 * platform status becomes kFailed with its message, a failed availability test kInUse, and an
 * existing file kRefused. RewriteHold owns the locked journal taken before a read that a whole
 * rewrite is made from. RewriteRecordFile uses that hold for the rewrite and then ends it.
 * DeleteByFilter counts first and writes only when something matches and erasing was asked.
 */
#include "store/record_files/record_store.h"

#include "store/sharing/record_journal.h"

namespace store {

const char kFileExistsText[] = "Datei existiert bereits!";

std::string RecordFileName(const std::string& base, const std::string& ext) {
  return base + "." + ext;
}

StoreReply<bool> CheckRecordToWrite(const std::string& name, std::size_t record_size,
                                    const RecordBytes& record) {
  if (auto st = CheckRecordSize(name, record_size, record); !st) {
    return Reply(StoreStatus::kFailed, false, {st.message()});
  }
  return Reply(StoreStatus::kDone, true);
}

StoreReply<bool> ReadyToRewrite(platform::FileSystem& fs,
                                std::initializer_list<FileToRewrite> files) {
  for (const FileToRewrite& file : files) {
    const platform::FileAccess access = fs.Access(file.name);
    if (!access.available()) {
      return Reply(StoreStatus::kInUse, false, {UnavailableText(access, file.name)});
    }
  }
  // Rollbacks start only after every file has passed the availability test, so a refusal for a
  // file in use leaves every journal untouched.
  for (const FileToRewrite& file : files) {
    if (auto st = RollBackJournal(fs, file.name, file.record_size, LiveJournal::kWait); !st) {
      return Reply(StoreStatus::kFailed, false, {st.message()});
    }
  }
  return Reply(StoreStatus::kDone, true);
}

StoreReply<bool> RewriteHold::Take(platform::FileSystem& fs, const std::string& name,
                                   std::size_t record_size) {
  // A hold taken earlier is ended through End first, so its journal goes through Discard before
  // the new journal replaces it in journal_.
  End();
  auto journal = HoldJournalToRewrite(fs, name, record_size);
  if (!journal) return Reply(StoreStatus::kFailed, false, {journal.message()});
  journal_ = std::move(*journal);
  return Reply(StoreStatus::kDone, true);
}

// An empty journal left by a removal that failed twice harms nothing:
// the next access finds it unheld and incomplete, and removes it.
void RewriteHold::End() {
  if (!journal_) return;
  if (!journal_->Discard()) (void)journal_->Discard();
  journal_.reset();
}

StoreReply<bool> RewriteRecordFile(platform::FileSystem& fs, const std::string& name,
                                   const RecordBlock& block, RewriteHold* hold) {
  RecordFile file(fs, name, block.record_size());
  // With no hold, or one not taken, the plain Rewrite runs and `hold` is left alone.
  const bool held = hold != nullptr && hold->held();
  const platform::Status written = held ? file.RewriteHeld(block) : file.Rewrite(block);
  // The hold ends whether or not the rewrite succeeded, because the rewrite it guarded is over
  // either way.
  if (held) hold->End();
  if (!written) return Reply(StoreStatus::kFailed, false, {written.message()});
  return Reply(StoreStatus::kDone, true);
}

StoreReply<bool> OverwriteRecordInPlace(platform::FileSystem& fs, const std::string& name,
                                        std::size_t record_size, std::size_t position,
                                        std::string_view old_record, const RecordBytes& record) {
  if (auto s = RecordFile(fs, name, record_size).Overwrite(position, old_record, record); !s) {
    return Reply(StoreStatus::kFailed, false, {s.message()});
  }
  return Reply(StoreStatus::kDone, true);
}

StoreReply<int> DeleteByFilter(platform::FileSystem& fs, const std::string& name, RecordBlock block,
                               const std::function<bool(std::string_view)>& matches, bool erase,
                               const DeletedText& deleted_text, RewriteHold* hold) {
  int count = 0;
  // The count is taken on the block as read, before RemoveIf. With 3 of 10 records matching and
  // `erase` clear, the reply is kDone with 3 and the file is untouched.
  for (std::size_t i = 0; i < block.count(); ++i) count += matches(block.at(i)) ? 1 : 0;
  if (count == 0 || !erase) return Reply(StoreStatus::kDone, count);
  block.RemoveIf(matches);
  auto written = RewriteRecordFile(fs, name, block, hold);
  // A failed rewrite still carries the count, together with the rewrite's own status and messages.
  if (!written.done()) return Reply(written.status, count, std::move(written.messages));
  // An empty DeletedText means no confirmation message is added.
  if (!deleted_text) return Reply(StoreStatus::kDone, count);
  return Reply(StoreStatus::kDone, count, {deleted_text(count)});
}

DeletedText FixedDeletedText(bool confirm, std::string text) {
  if (!confirm) return nullptr;
  // The text is moved into the lambda, and the count it is called with is ignored.
  return [text = std::move(text)](int) { return text; };
}

StoreReply<bool> CreateEmptyRecordFile(platform::FileSystem& fs, const std::string& name) {
  // A look that fails must not let an empty file replace a stored one.
  auto there = fs.LookForFile(name);
  if (!there) return Reply(StoreStatus::kFailed, false, {there.message()});
  if (*there) return Reply(StoreStatus::kRefused, false, {kFileExistsText});
  // Writing no bytes atomically creates a file of length zero, which holds zero records.
  if (auto s = fs.WriteAtomic(name, {}); !s) {
    return Reply(StoreStatus::kFailed, false, {s.message()});
  }
  return Reply(StoreStatus::kDone, true);
}

}  // namespace store
