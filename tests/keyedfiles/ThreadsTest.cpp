// Per-thread buffers and instances, two declarations of one file, and files held open
// elsewhere in the process.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "KeyedFileFixture.h"
#include "platform/runtime/Runtime.h"

namespace keyedfiles_test {
namespace {

// A thread of its own that runs one step at a time for the test, which waits for each.
class Worker {
 public:
  // The thread starts running Loop inside this initializer, which works only because thread_ is
  // the last member: the mutex, the condition variable, step_ and stop_ are built before it.
  Worker() : thread_([this] { Loop(); }) {}
  ~Worker() { Stop(); }

  // Hands one step to the thread and blocks until Loop has emptied step_, which happens only after
  // the step has returned. So a step may capture the test's locals by reference, and the test and
  // its steps never run at the same time. The thread must still be running: after Stop nothing
  // would empty step_ and the wait would not end.
  void Run(std::function<void()> step) {
    std::unique_lock lock(mutex_);
    step_ = std::move(step);
    changed_.notify_all();
    changed_.wait(lock, [&] { return !step_; });
  }
  // Ends the thread; its thread_local data goes with it.
  void Stop() {
    // Lets the destructor call Stop again after an explicit Stop, since a joined thread is no
    // longer joinable.
    if (!thread_.joinable()) return;
    {
      // The lock ends with this block, before the join: Loop has to take the mutex again to wake
      // up and see stop_.
      std::lock_guard lock(mutex_);
      stop_ = true;
      changed_.notify_all();
    }
    thread_.join();
  }

 private:
  // Keeps mutex_ locked except while it waits, so also during a step. A step must therefore not
  // call Run or Stop on its own worker, which would lock the same mutex again.
  void Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [&] { return stop_ || step_; });
      // Looked at before stop_, so a step already handed over still runs when the thread is told
      // to end.
      if (step_) {
        step_();
        // The empty step_ is the sign of completion that Run waits for; it is cleared under the
        // lock and before the notify.
        step_ = nullptr;
        changed_.notify_all();
      } else if (stop_) {
        return;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> step_;
  bool stop_ = false;
  std::thread thread_;
};

TEST_F(KeyedFileTest, BuffersAndInstancesBelongToTheirThread) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  ASSERT_EQ(AddRecord(2, "C:\\B", "x"), 0);
  // Reading record 1 gives this thread a record last read of its own, which the PUT after the
  // worker's first step relies on.
  DEF.Record().RECORDID = 1;
  ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);

  Worker other;
  other.Run([&] {
    EXPECT_EQ(DEF.Record().RECORDID, 0) << "a new thread's buffer starts cleared";
    EXPECT_TRUE(DEF.Record().SPOOLERPATH.IsBlank());
    EXPECT_FALSE(DEF.IsOpen());
    DEF.Record().RECORDID = 1;
    EXPECT_EQ(DEF.Get(DEFAULTKEY), 33) << "not opened in this thread, so nothing to read";

    // An ASSERT inside a step returns from the lambda only; the test itself goes on after Run.
    ASSERT_EQ(DEF.Open(), 0) << "open in the other thread is no 52 here";
    DEF.Record().RECORDID = 1;
    ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);
    DEF.Record().TIMER = 7777;
    ASSERT_EQ(DEF.Put(), 0);
  });
  // 101 is what AddRecord stored, 100 plus id 1; the worker's 7777 is in the file by now but not
  // in this buffer.
  EXPECT_EQ(DEF.Record().TIMER, 101) << "the first thread keeps its old values";
  // Writes this thread's whole buffer back, so TIMER in the file goes from 7777 to 101 again.
  EXPECT_EQ(DEF.Put(), 0) << "and its own record last read";

  other.Run([&] {
    DEF.Close();
    EXPECT_FALSE(DEF.IsOpen());
  });
  EXPECT_TRUE(DEF.IsOpen()) << "closing in one thread leaves the other open";
  ASSERT_EQ(DEF.Get(DEFAULTKEY), 0);
  EXPECT_EQ(DEF.Record().TIMER, 101) << "the first thread's PUT came last";

  // The same check the other way round: here the first thread closes while the worker has the file
  // open.
  other.Run([&] { ASSERT_EQ(DEF.Open(), 0); });
  DEF.Close();
  other.Run([&] {
    EXPECT_TRUE(DEF.IsOpen());
    EXPECT_EQ(DEF.Records(), 2);
  });
}

// A declaration made where an earlier one stood (same address) is a new declaration.
TEST_F(KeyedFileTest, ALaterDeclarationInTheSamePlaceStartsWithAClearedBuffer) {
  // The optional keeps its value in its own storage, so the second emplace builds the new
  // declaration at the address of the first. The file is neither created nor opened; only the
  // record buffer matters.
  std::optional<DefLikeFile> file;
  file.emplace("DEF", &fileName, DefLikeKeys());
  const DefLikeFile* first = &*file;
  file->Record().RECORDID = 7;
  file->Record().PRINTERNAME = "Left over";
  file.reset();

  file.emplace("DEF", &fileName, DefLikeKeys());
  // Without the same address the checks below would pass without showing anything about leftover
  // buffers.
  ASSERT_EQ(&*file, first);
  EXPECT_EQ(file->Record().RECORDID, 0);
  EXPECT_TRUE(file->Record().PRINTERNAME.IsBlank());
}

TEST_F(KeyedFileTest, TwoDeclarationsOfOneFileAreIndependent) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  for (std::int32_t id : {1, 2, 3}) ASSERT_EQ(AddRecord(id, "C:\\F" + std::to_string(id), "x"), 0);
  ASSERT_EQ(DEFA.Open(), 0) << "DEF open in this thread does not make DEFA a 52";
  // 52 is the answer to a second open of the same declaration in the same thread.
  EXPECT_EQ(DEF.Open(), 52);

  // Puts DEF on record 1 in key order, so that the later NEXT calls show whether DEFA's read,
  // delete and close moved it.
  DEF.ClearBuffer();
  ASSERT_EQ(DEF.Set(DEFAULTKEY), 0);
  ASSERT_EQ(DEF.Next(), 0);
  ASSERT_EQ(DEF.Record().RECORDID, 1);

  DEFA.Record().RECORDID = 3;
  ASSERT_EQ(DEFA.Get(DEFAULTKEY), 0);
  ASSERT_EQ(DEFA.Delete(), 0);
  EXPECT_EQ(DEF.Record().RECORDID, 1) << "DEFA's read does not touch DEF's buffer";
  DEFA.Close();

  ASSERT_EQ(DEF.Next(), 0) << "nor its position";
  EXPECT_EQ(DEF.Record().RECORDID, 2);
  EXPECT_EQ(DEF.Next(), 33) << "record 3 was deleted through DEFA";
  EXPECT_TRUE(DEF.IsOpen());
}

TEST_F(KeyedFileTest, RemoveAndCreateAreRefusedWhileTheFileIsOpenAnywhere) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  ASSERT_EQ(AddRecord(1, "C:\\A", "x"), 0);
  DEF.Close();

  {
    // The block sets the worker's lifetime: its destructor joins the thread at the closing brace,
    // and the REMOVE after the block depends on that.
    Worker holder;
    holder.Run([&] { ASSERT_EQ(DEFA.Open(), 0); });
    EXPECT_EQ(DEF.Remove(), 5);
    EXPECT_EQ(platform::files::ErrorText(), "Access Denied");
    EXPECT_EQ(DEF.Create(), 5);
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_EQ(DEF.Open(), 0);
    EXPECT_EQ(DEF.Records(), 1) << "the refused CREATE left the records";
    DEF.Close();

    holder.Run([&] { DEFA.Close(); });
    EXPECT_EQ(DEF.Create(), 0);
    ASSERT_EQ(DEF.Open(), 0);
    EXPECT_EQ(DEF.Records(), 0) << "CREATE replaces the file with an empty one";
    DEF.Close();

    // A thread that ends with the file open closes it.
    holder.Run([&] { ASSERT_EQ(DEFA.Open(), 0); });
    // Still refused, because the worker is alive and has not closed DEFA.
    EXPECT_EQ(DEF.Remove(), 5);
  }
  EXPECT_EQ(DEF.Remove(), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  // The file is gone now, so a second REMOVE reports 2 and not the 5 of a file in use.
  EXPECT_EQ(DEF.Remove(), 2);
}

TEST_F(KeyedFileTest, ARuntimeThreadClosesItsFilesAtItsEnd) {
  ASSERT_NO_FATAL_FAILURE(CreateAndOpen());
  DEF.Close();
  std::mutex mutex;
  std::condition_variable changed;
  int stage = 0;  // 1: the thread has the file open; 2: the test has looked

  const int number = platform::runtime::Start(
      [&](const platform::runtime::Parameters&) {
        const int opened = DEF.Open();
        // Built before the lock and so destroyed after it: the mutex is released before unlocked
        // ends.
        platform::runtime::Unlocked unlocked;
        std::unique_lock lock(mutex);
        stage = opened == 0 ? 1 : -1;
        changed.notify_all();
        changed.wait(lock, [&] { return stage == 2; });
      },
      0);
  ASSERT_NE(number, 0);
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return stage != 0; });
    ASSERT_EQ(stage, 1) << "the runtime thread could not open the file";
  }
  // At stage 1 the runtime thread is waiting for stage 2 with its instance of DEF open, so the
  // refusal does not depend on timing.
  EXPECT_EQ(DEF.Remove(), 5) << "open in the runtime thread";
  {
    std::lock_guard lock(mutex);
    stage = 2;
    changed.notify_all();
  }
  // Must come before the last REMOVE, since the file is closed only as the thread ends. It also
  // keeps the locals that the thread's lambda captured by reference alive for long enough.
  platform::runtime::WaitForAllThreads();
  EXPECT_EQ(DEF.Remove(), 0) << "the thread's end closed its instance";
}

}  // namespace
}  // namespace keyedfiles_test
