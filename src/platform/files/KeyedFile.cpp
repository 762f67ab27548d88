// Keyed-file operations on SQLite: each thread's instance of a declaration is its own
// connection with its own position and record last read.
#include "platform/files/KeyedFile.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <map>
#include <optional>
#include <utility>

#include "platform/files/FileErrorMapping.h"
#include "platform/files/KeyedFileChecks.h"
#include "platform/files/KeyedFileCore.h"
#include "platform/files/OpenFileRegistry.h"
#include "platform/files/SqliteDatabase.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Paths.h"

namespace platform::files {

namespace {

// Carries out the record, key and whole-file operations of a declaration, with statements largely
// taken from a core built once and shared by its threads. A thread that uses a declaration keeps
// an instance in its own list, found by serial, which owns the connection, the record buffer, the
// walking position and the rowid last read. Open verifies a file before registering it; Get, Set
// and the walks move the position; Put and Delete act on the rowid that a read or an Add left.
// Create, Build and Remove work on the disk file by name, apart from the thread's open connection.
constexpr int kDefaultBusyMilliseconds = 1000;

// Numbers are not reused, so an instance that a destroyed declaration left in another thread's
// list cannot be taken for that of a later declaration, even one made at the same address.
std::atomic<std::uint64_t> nextSerial{1};

// One thread's instance of one declaration.
struct Instance {
  // Virtual because State() makes a ThreadState that the list deletes through Instance. Closing
  // here also takes the file out of the open-file registry; an entry left behind would make Create
  // and Remove go on refusing the file.
  virtual ~Instance() { Close(); }

  SqliteDatabase db;
  // Not touched by Close, so the record's contents last across a Close and a new Open. The
  // shared_ptr<void> remembers how to delete the real record type, which is not known here.
  std::shared_ptr<void> buffer;  // the thread's record buffer of the declaration
  // Set only at the end of a successful Open, so that Close takes back exactly what Open added to
  // the registry.
  std::optional<FileIdentity> registered;
  int busyMilliseconds = kDefaultBusyMilliseconds;

  // The position: in record order (byKey false) by rowid, or in a key by its values and a
  // rowid. `inclusive` after SET: the position itself is the first candidate.
  bool byKey = false;
  // Means something only while byKey is true; ForgetPosition leaves the old number standing, and
  // positionRowid likewise counts only with hasPosition.
  int key = 0;
  bool hasPosition = false;
  bool inclusive = false;
  std::vector<SqlValue> positionValues;
  std::int64_t positionRowid = 0;
  // The rowid Put and Delete address. It is separate from the position: Add changes it without
  // moving the position, and Set moves the position without changing it.
  std::optional<std::int64_t> lastRead;

  // May run twice, from CloseAll at thread end and again from the destructor; `registered` is
  // empty the second time, so the registry is not told twice. The registry entry goes after the
  // connection, so the file does not count as free while this instance still holds it.
  void Close() {
    db.Close();
    if (registered) OpenFileRegistry::Remove(*registered);
    registered.reset();
    ForgetPosition();
  }

  void ForgetPosition() {
    byKey = false;
    hasPosition = false;
    inclusive = false;
    positionValues.clear();
    lastRead.reset();
  }

  // Clears `inclusive`, since a walk must not return the record just read again. Set, which wants
  // the opposite, turns it on after this call.
  void PositionOn(int onKey, std::vector<SqlValue> values, std::int64_t rowid) {
    byKey = true;
    key = onKey;
    hasPosition = true;
    inclusive = false;
    positionValues = std::move(values);
    positionRowid = rowid;
  }
};

// The calling thread's instances, closed when the thread ends: by the runtime's end-of-thread
// cleanups on a runtime thread, by a thread_local destructor on any other.
struct ThreadInstances {
  // Instances are held by pointer so that a ThreadState& given out by State() stays valid when the
  // vector grows.
  std::vector<std::pair<std::uint64_t, std::unique_ptr<Instance>>> entries;
  // Closes without erasing, so the record buffers stay usable until the owner deletes the list.
  void CloseAll() {
    for (auto& entry : entries) entry.second->Close();
  }
};

// A plain pointer, so that it can still be asked after the thread's destructors have begun.
thread_local ThreadInstances* threadInstances = nullptr;

struct ThreadInstancesOwner {
  // The null pointer tells a KeyedFile destroyed later, such as a static one on the main thread,
  // that its instance has already gone.
  ~ThreadInstancesOwner() {
    delete threadInstances;
    threadInstances = nullptr;
  }
};

ThreadInstances& ThisThreadInstances() {
  if (threadInstances == nullptr) {
    threadInstances = new ThreadInstances();
    // Reaching this declaration is what schedules the list's deletion for this thread. The cleanup
    // registered next tests the pointer because the owner may have run by then.
    thread_local ThreadInstancesOwner owner;
    (void)owner;
    runtime::OnThreadEnd([] {
      if (threadInstances != nullptr) threadInstances->CloseAll();
    });
  }
  return *threadInstances;
}

// A database's side files, left by an interrupted or ongoing transaction.
void RemoveSideFiles(const std::string& path) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) (void)::unlink((path + suffix).c_str());
}

// The folder that holds `path`, in which making or removing the file is a change.
std::string FolderOf(const std::string& path) {
  // "data/a.db" gives "data", "/a.db" gives "/", and "a.db" gives ".".
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep bytes above 127 from reaching toupper as negative numbers, which is undefined.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

// Gives Instance the private nested name, so the helpers above can hold instances without access
// to KeyedFile. The downcasts in FindState and State hold because State is the one place that adds
// entries, and it makes them as ThreadState.
struct KeyedFile::ThreadState : Instance {};

KeyedFile::KeyedFile(std::string prefix, const values::FixedString<255>* fileName,
                     std::vector<KeyDecl> keys)
    : prefix_(std::move(prefix)), fileName_(fileName), keys_(std::move(keys)),
      serial_(nextSerial.fetch_add(1)) {}

// Erases the instance of the destroying thread alone; other threads' lists are not reachable from
// here, so theirs last until those threads end.
KeyedFile::~KeyedFile() {
  if (threadInstances == nullptr) return;
  std::erase_if(threadInstances->entries, [&](const auto& entry) { return entry.first == serial_; });
}

KeyedFile::ThreadState* KeyedFile::FindState() const {
  if (threadInstances == nullptr) return nullptr;
  for (auto& [serial, instance] : threadInstances->entries)
    if (serial == serial_) return static_cast<ThreadState*>(instance.get());
  return nullptr;
}

KeyedFile::ThreadState& KeyedFile::State() const {
  if (ThreadState* state = FindState()) return *state;
  ThreadInstances& instances = ThisThreadInstances();
  instances.entries.emplace_back(serial_, std::make_unique<ThreadState>());
  return static_cast<ThreadState&>(*instances.entries.back().second);
}

// `make` runs once per instance, and the address then stays the same through Open and Close.
void* KeyedFile::ThreadBuffer(std::shared_ptr<void> (*make)()) {
  ThreadState& state = State();
  if (!state.buffer) state.buffer = make();
  return state.buffer.get();
}

// Needs the virtual BufferFields, so it cannot be called from the constructor. The first caller's
// buffer supplies the fields; call_once holds other threads back until the core exists, after
// which they share it as const.
const KeyedFileCore& KeyedFile::Core() {
  std::call_once(coreMade_, [this] { core_ = std::make_unique<KeyedFileCore>(BufferFields(), keys_); });
  return *core_;
}

std::string KeyedFile::NativePath() const {
  return system::ToNativePath(fileName_ != nullptr ? fileName_->View() : std::string_view());
}

std::string KeyedFile::Name() const {
  return fileName_ != nullptr ? std::string(values::Clip(fileName_->View())) : std::string();
}

bool KeyedFile::IsOpen() const {
  const ThreadState* state = FindState();
  return state != nullptr && state->db.IsOpen();
}

int KeyedFile::Open(int access) {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  if (state.db.IsOpen()) return SetError(kFileAlreadyOpen);

  const std::string path = NativePath();
  // The low four bits decide: 0x42 leaves 2 and opens for writing, while 0x20 and 0x40 leave 0 and
  // open for reading only.
  const bool readOnly = (access & 0x0f) == 0;
  // The system is asked before SQLite, so that a missing or forbidden file is reported from its
  // own errno rather than from SQLite's general open failure.
  if (const StampResult stamp = StampOf(path); !stamp.stamp) return FailWithErrno(stamp.error, true);
  if (::access(path.c_str(), readOnly ? R_OK : R_OK | W_OK) != 0) return FailWithErrno(errno, true);

  const SqliteResult opened =
      state.db.Open(path, readOnly ? SqliteDatabase::Mode::kReadOnly : SqliteDatabase::Mode::kReadWrite);
  if (!opened.Ok()) {
    state.db.Close();
    return FailWithSqlite(opened);
  }
  state.db.SetBusyTimeout(state.busyMilliseconds);
  FileIdentity identity;
  // Verification comes before registration: a file that fails is closed again with `registered`
  // still empty, and `identity` is used only after success.
  if (const int code = VerifyFile(state.db, core, path, identity); code != kNoError) {
    state.db.Close();
    return code;
  }
  state.ForgetPosition();
  OpenFileRegistry::Add(identity);
  state.registered = identity;
  return SetError(kNoError);
}

void KeyedFile::Close() {
  if (ThreadState* state = FindState()) state->Close();
}

int KeyedFile::Create() {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  const std::string path = NativePath();
  // FolderOf would turn an empty path into ".", and the new file would then be made in the current
  // directory.
  if (path.empty()) return FailWithErrno(ENOENT, false);
  // A rename over an open file would leave its instances working on the old file, which no longer
  // has the name.
  if (const StampResult existing = StampOf(path);
      existing.stamp && OpenFileRegistry::IsOpen(existing.stamp->identity)) {
    return SetError(kAccessDenied);
  }
  // Asked here: SQLite's own open retries read-only and reports the retry's errno.
  if (::access(FolderOf(path).c_str(), W_OK | X_OK) != 0) return FailWithErrno(errno, false);

  // Made under a name of its own and moved into place, so that nobody sees a half-made file.
  static std::atomic<unsigned> counter{0};
  // The process id and the counter keep simultaneous creations apart, as in "a.db.new-812-0" and
  // "a.db.new-812-1". Keeping the same folder lets rename replace the name in one step, within one
  // file system.
  const std::string temporary = path + ".new-" + std::to_string(::getpid()) + "-" +
                                std::to_string(counter.fetch_add(1));
  (void)::unlink(temporary.c_str());
  RemoveSideFiles(temporary);
  {
    SqliteDatabase db;
    SqliteResult result = db.Open(temporary, SqliteDatabase::Mode::kCreate);
    // `result` carries the first failure past the remaining steps to the cleanup below, so COMMIT
    // is reached only when tables, layout rows and indexes were all made.
    if (result.Ok()) result = db.Execute("BEGIN");
    if (result.Ok()) result = db.Execute(core.CreateTablesSql());
    for (std::size_t i = 0; result.Ok() && i < core.Layout().size(); ++i) {
      const LayoutRow& row = core.Layout()[i];
      SqliteStatement insert;
      result = db.Prepare(KeyedFileCore::InsertLayoutSql(), insert);
      if (!result.Ok()) break;
      // Positions count from 1 in layout order. CheckLayout reads the rows back by position and
      // compares them in that order, so the numbering must follow Layout().
      insert.BindInteger(1, static_cast<std::int64_t>(i) + 1);
      insert.BindText(2, row.item);
      insert.BindText(3, row.name);
      insert.BindText(4, row.definition);
      result = SqliteDatabase::RunToEnd(insert);
    }
    for (int key = 0; result.Ok() && key < core.KeyCount(); ++key)
      result = db.Execute(core.CreateIndexSql(key));
    if (result.Ok()) result = db.Execute("COMMIT");
    if (!result.Ok()) {
      db.Close();
      (void)::unlink(temporary.c_str());
      RemoveSideFiles(temporary);
      return FailCreation(result);
    }
  }
  // Must come before the rename: SQLite would take a journal left by the former file as belonging
  // to the new one and could play its old pages back into it.
  RemoveSideFiles(path);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    // Saved first, because the unlink below may overwrite errno.
    const int error = errno;
    (void)::unlink(temporary.c_str());
    return FailWithErrno(error, false);
  }
  return SetError(kNoError);
}

int KeyedFile::CheckRemove() const {
  const std::string path = NativePath();
  const StampResult existing = StampOf(path);
  if (!existing.stamp) return FailWithErrno(existing.error, true);
  // Looked up by identity, not by path, so an instance that opened the same file under another
  // name counts too.
  if (OpenFileRegistry::IsOpen(existing.stamp->identity)) return SetError(kAccessDenied);
  if (::access(FolderOf(path).c_str(), W_OK | X_OK) != 0) return FailWithErrno(errno, true);
  return SetError(kNoError);
}

int KeyedFile::Remove() {
  if (const int refused = CheckRemove(); refused != kNoError) return refused;
  const std::string path = NativePath();
  // The file goes before its side files, so that a failed unlink leaves it together with any
  // journal it needs for recovery.
  if (::unlink(path.c_str()) != 0) return FailWithErrno(errno, true);
  RemoveSideFiles(path);
  return SetError(kNoError);
}

// Works on a connection of its own, whether or not the thread has the file open. It checks the
// layout but not the indexes, since those are what it repairs, so a file that Open refused with 46
// can be built.
int KeyedFile::Build() {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  const std::string path = NativePath();
  if (const StampResult stamp = StampOf(path); !stamp.stamp) return FailWithErrno(stamp.error, true);
  if (::access(path.c_str(), R_OK | W_OK) != 0) return FailWithErrno(errno, true);

  SqliteDatabase db;
  if (SqliteResult result = db.Open(path, SqliteDatabase::Mode::kReadWrite); !result.Ok())
    return FailWithSqlite(result);
  // State() makes an instance if the thread has none, which supplies the waiting time last set by
  // Send or the default.
  db.SetBusyTimeout(State().busyMilliseconds);
  // IMMEDIATE takes the write lock at once, so no other connection can change layout or indexes
  // between the checks and the rebuild.
  if (SqliteResult result = db.Execute("BEGIN IMMEDIATE"); !result.Ok()) return FailWithSqlite(result);
  if (const int code = CheckLayout(db, core); code != kNoError) {
    (void)db.Execute("ROLLBACK");
    return code;
  }
  std::map<std::string, std::string> indexes;
  SqliteResult result = StoredIndexes(db, indexes);
  for (int key = 0; result.Ok() && key < core.KeyCount(); ++key) {
    const std::string name = "main.\"" + core.Key(key).name + "\"";
    // An index with the declared definition is refilled from the records; one that is missing or
    // defined differently is dropped, if there, and made anew. Indexes outside the declaration are
    // left alone.
    if (IndexIsAsDeclared(indexes, core, key)) {
      result = db.Execute("REINDEX " + name);
    } else {
      result = db.Execute("DROP INDEX IF EXISTS " + name);
      if (result.Ok()) result = db.Execute(core.CreateIndexSql(key));
    }
  }
  if (result.Ok()) result = db.Execute("COMMIT");
  // A failure on one key, such as two records with equal values in a unique key, undoes the work
  // on the others as well.
  if (!result.Ok()) {
    (void)db.Execute("ROLLBACK");
    return FailWithSqlite(result);
  }
  return SetError(kNoError);
}

// Commands other than Recover, and malformed numbers, are passed over without a trace. " recover =
// 5 " is accepted and gives 5000 milliseconds.
void KeyedFile::Send(std::string_view command) {
  const std::size_t equals = command.find('=');
  if (equals == std::string_view::npos) return;
  if (!SameIgnoringCase(Trimmed(command.substr(0, equals)), "Recover")) return;
  const std::string number = Trimmed(command.substr(equals + 1));
  int seconds = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
  // The number must fill the whole text: "5s", "-1" and an empty value are refused, while 0 is
  // allowed.
  if (error != std::errc() || end != number.data() + number.size() || seconds < 0) return;
  ThreadState& state = State();
  // Capped to stay within int: 2,000,000 seconds make 2,000,000,000 ms, below the limit of
  // 2,147,483,647, and anything longer gets the same value. It is kept in the instance because
  // Open and Build apply it to connections made later.
  state.busyMilliseconds = seconds > 2'000'000 ? 2'000'000'000 : seconds * 1000;
  state.db.SetBusyTimeout(state.busyMilliseconds);
}

std::optional<FileVersion> KeyedFile::Version() {
  ThreadState* state = FindState();
  if (state == nullptr || !state->db.IsOpen() || !state->registered) return std::nullopt;
  const StampResult atName = StampOf(NativePath());
  if (!atName.stamp) return std::nullopt;
  // Another file under the name: what the instance sees of its own file says nothing of it.
  if (!(atName.stamp->identity == *state->registered)) return std::nullopt;
  FileVersion version;
  version.file = *state->registered;
  // The header's counter costs one read; the data version, for WAL files, a read transaction.
  if (const std::optional<std::uint32_t> counter = state->db.HeaderChangeCounter()) {
    version.changeCounter = *counter;
  } else if (!state->db.DataVersion(version.dataVersion).Ok()) {
    return std::nullopt;
  }
  // SQLite's data version does not move for commits made through the same connection, so the
  // instance's own changes are counted separately.
  version.changedHere = state->db.TotalChanges();
  return version;
}

void KeyedFile::ClearBuffer() {
  // The list is a temporary, but each ref reaches into the thread's record.
  for (Field& field : BufferFields()) field.ref.Clear();
}

int KeyedFile::Get(int key) {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty() || key < 0 || key >= core.KeyCount())
    return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  if (!state.db.IsOpen()) return SetError(kRecordNotAvailable);
  // Reset before the lookup, so that after a miss Put and Delete refuse instead of changing the
  // record read earlier. The position is left as it was.
  state.lastRead.reset();
  const std::vector<Field> fields = BufferFields();
  // Records with an empty optional key have no entry in it, so a lookup by empty values is
  // answered without asking the database.
  if (core.Key(key).optional && core.KeyIsEmpty(key, fields)) return SetError(kRecordNotFound);

  SqliteStatement statement;
  if (SqliteResult result = state.db.Prepare(core.SelectEqualSql(key), statement); !result.Ok())
    return FailWithSqlite(result);
  KeyedFileCore::BindValues(statement, 1, core.KeyValues(key, fields));
  switch (statement.Next()) {
    case SqliteStatement::Step::kRow: break;
    case SqliteStatement::Step::kDone: return SetError(kRecordNotFound);
    case SqliteStatement::Step::kError: return FailWithSqlite(statement.Error());
  }
  core.ReadRecord(statement, fields);
  state.lastRead = statement.Integer(0);
  // The position takes its values from the row read, and the rowid tells it from other records
  // with the same key values.
  state.PositionOn(key, core.RowKeyValues(key, statement), *state.lastRead);
  return SetError(kNoError);
}

int KeyedFile::Set(int key) {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty() || key < 0 || key >= core.KeyCount())
    return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  if (!state.db.IsOpen()) return SetError(kRecordNotAvailable);
  // Rowid 0 is only a filler: an inclusive walk binds the key values alone. The record last read
  // stays, so Put and Delete still address it after a Set.
  state.PositionOn(key, core.KeyValues(key, BufferFields()), 0);
  state.inclusive = true;
  return SetError(kNoError);
}

int KeyedFile::Next() { return Walk(true); }

int KeyedFile::Previous() { return Walk(false); }

int KeyedFile::Walk(bool forward) {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  if (!state.db.IsOpen()) return SetError(kRecordNotAvailable);
  // Cleared even if the walk finds nothing. The position survives a failed walk, so after reading
  // A, B, C and running off the end, Previous goes on from C and gives B.
  state.lastRead.reset();

  const auto direction = forward ? KeyedFileCore::Direction::kForward : KeyedFileCore::Direction::kBackward;
  // The choice of statement fixes the parameters bound below: key values alone when inclusive, key
  // values and then the rowid when not, the rowid alone in record order, and none for the first
  // step in record order.
  const std::string sql = state.byKey ? core.SelectWalkSql(state.key, direction, state.inclusive)
                                      : core.SelectRecordOrderSql(direction, !state.hasPosition);
  SqliteStatement statement;
  if (SqliteResult result = state.db.Prepare(sql, statement); !result.Ok()) return FailWithSqlite(result);
  if (state.byKey) {
    KeyedFileCore::BindValues(statement, 1, state.positionValues);
    // With two key components the values take parameters 1 and 2 and the rowid takes 3.
    if (!state.inclusive)
      statement.BindInteger(static_cast<int>(state.positionValues.size()) + 1, state.positionRowid);
  } else if (state.hasPosition) {
    statement.BindInteger(1, state.positionRowid);
  }
  switch (statement.Next()) {
    case SqliteStatement::Step::kRow: break;
    case SqliteStatement::Step::kDone: return SetError(kRecordNotAvailable);
    case SqliteStatement::Step::kError: return FailWithSqlite(statement.Error());
  }
  core.ReadRecord(statement, BufferFields());
  const std::int64_t rowid = statement.Integer(0);
  state.lastRead = rowid;
  if (state.byKey) {
    // Also ends the inclusive state a Set began, so the following step leaves this record behind.
    state.PositionOn(state.key, core.RowKeyValues(state.key, statement), rowid);
  } else {
    state.hasPosition = true;
    state.positionRowid = rowid;
  }
  return SetError(kNoError);
}

std::int64_t KeyedFile::Records() {
  const KeyedFileCore& core = Core();
  // The comma sets the error state and returns 0. A count of 0 therefore means an empty file only
  // if the error state is clear, which is why success sets it explicitly.
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration), 0;
  ThreadState& state = State();
  if (!state.db.IsOpen()) return SetError(kRecordNotAvailable), 0;
  SqliteStatement statement;
  if (SqliteResult result = state.db.Prepare(KeyedFileCore::CountSql(), statement); !result.Ok())
    return FailWithSqlite(result), 0;
  if (statement.Next() != SqliteStatement::Step::kRow) return FailWithSqlite(statement.Error()), 0;
  const std::int64_t count = statement.Integer(0);
  SetError(kNoError);
  return count;
}

int KeyedFile::Add() {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  if (!state.db.IsOpen()) return SetError(kRecordNotAvailable);
  SqliteStatement statement;
  SqliteResult result = state.db.Prepare(core.InsertSql(), statement);
  if (result.Ok()) {
    core.BindRecord(statement, BufferFields());
    result = SqliteDatabase::RunToEnd(statement);
  }
  if (!result.Ok()) return FailWithSqlite(result);
  // A failed insert returns earlier and leaves the previous record as the one last read. The
  // walking position is not moved in either case.
  state.lastRead = state.db.LastInsertRowid();
  return SetError(kNoError);
}

int KeyedFile::Put() {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  // Needs a record from an earlier read or Add; Open clears the rowid, so none carries over from a
  // former opening.
  if (!state.db.IsOpen() || !state.lastRead) return SetError(kRecordNotAvailable);
  SqliteStatement statement;
  SqliteResult result = state.db.Prepare(core.UpdateSql(), statement);
  if (result.Ok()) {
    core.BindRecord(statement, BufferFields());
    // The rowid follows the column values: with five columns it is parameter 6.
    statement.BindInteger(static_cast<int>(core.Columns().size()) + 1, *state.lastRead);
    result = SqliteDatabase::RunToEnd(statement);
  }
  if (!result.Ok()) return FailWithSqlite(result);
  if (state.db.Changes() == 0) {  // deleted meanwhile through another instance
    state.lastRead.reset();
    return SetError(kRecordNotAvailable);
  }
  return SetError(kNoError);
}

int KeyedFile::Delete() {
  const KeyedFileCore& core = Core();
  if (!core.Problem().empty()) return SetError(kInvalidDeclaration);
  ThreadState& state = State();
  if (!state.db.IsOpen() || !state.lastRead) return SetError(kRecordNotAvailable);
  SqliteStatement statement;
  SqliteResult result = state.db.Prepare(KeyedFileCore::DeleteSql(), statement);
  if (result.Ok()) {
    statement.BindInteger(1, *state.lastRead);
    result = SqliteDatabase::RunToEnd(statement);
  }
  if (!result.Ok()) return FailWithSqlite(result);
  // No row affected means that another connection had already deleted the record. The rowid is
  // forgotten either way, but the position stays, so a loop of Next and Delete goes on from the
  // deleted record's place.
  const bool deleted = state.db.Changes() > 0;
  state.lastRead.reset();
  return SetError(deleted ? kNoError : kRecordNotAvailable);
}

}  // namespace platform::files
