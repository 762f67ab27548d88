// Keyed record files: the settings files, each kept as one SQLite database under its own name.
//
// A KeyedFile object is one file declaration (DEF, DEFA, SET, PAP). Its record buffer and its
// open state (connection, position, record last read) are per runtime thread: each thread that
// uses the declaration gets its own, cleared at first use and closed when the thread ends. Two
// declarations of the same disk file (DEF and DEFA) are two independent instances.
//
// Every operation sets the calling thread's file error state (FileErrors.h) and returns its
// code: 0 on success.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FieldRef.h"
#include "platform/files/FileErrors.h"
#include "platform/files/OpenFileRegistry.h"
#include "platform/values/FixedString.h"

namespace platform::files {

// Access codes of OPEN: read/write 0x02 plus deny none 0x40; deny write 0x20.
inline constexpr int kReadWriteDenyNone = 0x42;
inline constexpr int kReadWriteDenyWrite = 0x22;
inline constexpr int kReadOnlyDenyWrite = 0x20;  // how job files are opened

struct KeyDecl {
  std::string name;         // without prefix: "DEFAULTKEY"
  std::vector<int> fields;  // 0-based field numbers, compared in this order
  bool primary = false;
  bool unique = false;
  bool optional = false;    // a record whose components are all empty gets no entry
  bool noCase = false;      // strings compared in upper case
};

class KeyedFileCore;  // the SQLite side, one per declaration

// Keys are numbered by their place in the declaration's key list, from 0; field numbers in a
// KeyDecl are places in the record's Fields() list, from 0.
//
// The calling thread's instance that is not open answers every record operation (GET, SET,
// NEXT, PREVIOUS, RECORDS, ADD, PUT, DELETE) with 33 "Record Not Available". A key number
// outside the list, or a declaration SQLite cannot hold (names that are not plain identifiers,
// names twice), gives 47. SEND, NAME, CLOSE and ClearBuffer leave the error state as it is.
//
// Walking: SET takes the position from the buffer; a GET, NEXT or PREVIOUS that reads a record
// puts the position on it, so the next NEXT or PREVIOUS goes on from there in that key. NEXT or
// PREVIOUS with no key position since the OPEN walks in record order (the order of adding).
// ADD makes the new record the one last read; a failed read leaves none, so PUT and DELETE
// then give 33. The access code's deny bits are not enforced; an access without write (0x40)
// opens the file for reading only.

// One state of a disk file as an open instance sees it; see KeyedFile::Version.
struct FileVersion {
  FileIdentity file;                    // the file under the name, which the instance has open
  std::int64_t changeCounter = -1;      // the header's change counter, in rollback-journal mode
  std::int64_t dataVersion = -1;        // else SQLite's data version
  std::int64_t changedHere = 0;         // changes made through the instance
  friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

class KeyedFile {
 public:
  // `prefix` is the declaration's label ("DEF"); `fileName` the name variable (DefFileName),
  // read at every OPEN, CREATE, REMOVE and NAME and mapped to a local path there.
  KeyedFile(std::string prefix, const values::FixedString<255>* fileName,
            std::vector<KeyDecl> keys);
  virtual ~KeyedFile();

  const std::string& Prefix() const { return prefix_; }
  const std::vector<KeyDecl>& Keys() const { return keys_; }

  [[nodiscard]] int Open(int access = kReadWriteDenyNone);
  [[nodiscard]] int Create();  // an empty file of this layout; left closed
  void Close();
  bool IsOpen() const;

  void ClearBuffer();                 // blank texts, zero numbers
  [[nodiscard]] int Get(int key);     // the record whose key equals the buffer's key fields
  [[nodiscard]] int Set(int key);     // position from the buffer's key fields
  [[nodiscard]] int Next();           // first record at or after the position, then onward
  [[nodiscard]] int Previous();       // last record at or before the position, then backward
  [[nodiscard]] std::int64_t Records();
  [[nodiscard]] int Add();            // store the buffer as a new record
  [[nodiscard]] int Put();            // replace the record last read by the buffer
  [[nodiscard]] int Delete();         // delete the record last read
  [[nodiscard]] int Remove();         // erase the disk file; fails while open anywhere
  // What Remove would answer now, without removing: 0, 2 for a file that is not there, 5 while
  // it is open anywhere in the process or its folder takes no change. Lets a caller that
  // removes several files check them all first.
  [[nodiscard]] int CheckRemove() const;
  [[nodiscard]] int Build();          // rebuild every key from the records
  void Send(std::string_view command);  // driver commands: "Recover=N" (seconds to wait on a lock)
  // What the calling thread's open instance tells of the disk file's state: two equal versions
  // taken one after the other mean that nothing was committed to the file in between, through
  // any connection of any process, and that no other file took its name. A caller may keep
  // what it read after taking a version for as long as the version stays equal. nullopt when
  // the instance is not open, another file has taken the name, or SQLite cannot be asked: then
  // nothing may be assumed. Leaves the error state as it is.
  [[nodiscard]] std::optional<FileVersion> Version();
  std::string Name() const;             // the file's name as the program built it, clipped

 protected:
  // The calling thread's buffer fields, in declaration order.
  virtual std::vector<Field> BufferFields() = 0;
  // The calling thread's record buffer of this declaration, made by `make` at its first use. It
  // lives with the thread's instance: until the thread ends or the declaration is destroyed.
  void* ThreadBuffer(std::shared_ptr<void> (*make)());

 private:
  struct ThreadState;
  ThreadState& State() const;
  ThreadState* FindState() const;  // none when this thread has not used the declaration
  const KeyedFileCore& Core();     // made from the first buffer seen
  std::string NativePath() const;  // the name variable mapped onto this machine
  [[nodiscard]] int Walk(bool forward);

  std::string prefix_;
  const values::FixedString<255>* fileName_;
  std::vector<KeyDecl> keys_;
  std::uint64_t serial_;  // tells this declaration's per-thread instances from a later one's
  std::once_flag coreMade_;
  std::unique_ptr<KeyedFileCore> core_;
};

// A declaration with its per-thread buffer of type R.
template <RecordBuffer R>
class KeyedFileOf : public KeyedFile {
 public:
  using KeyedFile::KeyedFile;
  // The calling thread's record buffer.
  R& Record() {
    return *static_cast<R*>(ThreadBuffer([]() -> std::shared_ptr<void> { return std::make_shared<R>(); }));
  }

 protected:
  std::vector<Field> BufferFields() override { return Record().Fields(); }
};

}  // namespace platform::files
