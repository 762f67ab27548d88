// Bound controls: fields shown through their pictures and redisplayed after every event, typed
// input read through the picture into the field or refused, check boxes, options, spin steps
// and lists; bindings that do not fit fail loudly naming the window and the field.
#include <cstdint>

#include "platform/values/Clock.h"
#include "platform/values/FixedString.h"
#include "platform/values/DisplayPicture.h"
#include "platform/windows/WindowError.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using platform::values::DecimalField;
using platform::values::FixedString;
using win::Event;
using win::EventKind;
using win::UserInput;

// Fields pairs each member with the name that the Column entries in kForm look it up by, so the
// names here and there must agree.
struct JobRow {
  FixedString<10> NAME;
  std::int32_t SIZE = 0;
  std::vector<platform::files::Field> Fields() { return {{"NAME", NAME}, {"SIZE", SIZE}}; }
};

// What the window's procedure owns; read and written under the runtime lock.
struct Record {
  DecimalField<10, 2> AMOUNT;
  std::int32_t COUNT = 0;
  FixedString<5> NAME;
  // Starts inside the spin's range of 1 to 12, so the refusal cases have a valid value to fall
  // back to.
  std::int32_t PAGE = 1;
  std::uint8_t FLAG = 0;
  // Holds the value of the chosen radio, 0 or 1, not its position in the option.
  std::uint8_t ORIENTATION = 0;
  std::vector<JobRow> jobs;
};

// The tests address controls by these numbers, so renumbering one means changing the Bind calls,
// the inputs and the expected events with it. The auto-redisplay attribute is what lets the
// procedure change fields without displaying them.
const char* const kForm = R"(
  Window FORM {
    kind: plain
    attributes: auto-redisplay
    String { use: ?AMOUNT  number: 1  picture: n-10.2 }
    Entry { use: ?COUNT  number: 2  picture: n4 }
    Entry { use: ?NAME  number: 3  picture: s5  attributes: upper }
    Spin { use: ?PAGE  number: 4  picture: n3  range: 1 12  step: 2 }
    Check { use: ?FLAG  number: 5  text: "Flag" }
    Option {
      use: ?ORIENTATION  number: 6
      Radio { number: 7  text: "Portrait"  value: 0 }
      Radio { number: 8  text: "Landscape"  value: 1 }
    }
    Button { use: ?BUMP  number: 9  text: "Bump" }
    List {
      use: ?JOBS  number: 10
      Column { field: NAME  picture: s10 }
      Column { field: SIZE  picture: n9 }
    }
    Button { use: ?OK  number: 11  text: "OK"  attributes: default }
  }
)";

class BindingTest : public WindowTest {
 protected:
  // Runs the form with two callbacks: one handles events and reacts only to ?BUMP, the other binds
  // every control to record_. The bindings refer to the record's members, so a change on either
  // side reaches the other, and a test may fill record_ before calling this.
  WindowRun& RunForm() {
    return Run(
        Definition(kForm),
        [this](win::Window& window, const Event& event) {
          if (event.kind == EventKind::Accepted && event.field == 9) {  // the handler changes fields only
            record_.AMOUNT = record_.AMOUNT.Value() + platform::values::Decimal::Parse("1234.5");
            record_.jobs.push_back(JobRow{FixedString<10>("late.prn"), 1234567});
          }
        },
        [this](win::Window& window) {
          // Controls can be bound by their use name or by their number; both forms are used here
          // so that both stay covered.
          window.Bind("?AMOUNT", record_.AMOUNT);
          window.Bind("?COUNT", record_.COUNT);
          window.Bind(3, record_.NAME);
          window.Bind(4, record_.PAGE);
          window.Bind(5, record_.FLAG);
          window.Bind(6, record_.ORIENTATION);
          window.BindQueue(10, record_.jobs);
        });
  }
  // Takes the lock for the read, because the window runs alongside the test and may be
  // redisplaying.
  std::string Shown(WindowRun& run, int field) {
    return Locked([&] { return run.window->ScreenText(field); });
  }

  Record record_;
};

// Nothing in the handler asks for a display, so new text on the screen can only come from the
// automatic redisplay. The amount starts at 0 and the list with one row, which shows that the
// first display on opening also goes through the pictures.
TEST_F(BindingTest, AutomaticRedisplayShowsChangedFieldsThroughTheirPictures) {
  record_.jobs.push_back(JobRow{FixedString<10>("a.prn"), 12});
  WindowRun& run = RunForm();
  ASSERT_TRUE(Eventually([&] { return run.events.size() == 1; }));
  EXPECT_EQ(Shown(run, 1), platform::values::FormatPicture("n-10.2", std::int64_t{0})) << "shown when opened";
  EXPECT_EQ(Locked([&] { return run.window->ListRows(10); }),
            (std::vector<std::vector<std::string>>{{"a.prn", platform::values::FormatPicture("n9", 12)}}));

  // The last argument of Send is the total number of events expected so far. Opening the window is
  // the first, so the first input waits for 2.
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(9), 2));  // the handler adds 1234.5 and a row, and displays nothing
  // The event is recorded before the redisplay that follows it, so the text has to be waited for
  // and not read at once.
  ASSERT_TRUE(Eventually([&] { return run.window->ScreenText(1).find("1,234.50") != std::string::npos; }))
      << "got \"" << Shown(run, 1) << "\", expected the new amount through n-10.2";
  EXPECT_EQ(Shown(run, 1), platform::values::FormatPicture("n-10.2", platform::values::Decimal::Parse("1234.5")));
  const auto rows = Locked([&] { return run.window->ListRows(10); });
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][0], "late.prn");
  EXPECT_EQ(rows[1][1], "1,234,567") << "the n9 column groups thousands";
}

// All rows run against one window in order, so a refused row shows what an earlier row stored:
// "4x" puts back 42 from the first row. 12345 is refused as invalid because it does not fit n4,
// while 13 is a readable number refused for passing the spin's high bound of 12. Text is never
// refused for length: abcdefg is raised to capitals and cut to the five characters of s5.
TEST_F(BindingTest, TypedInputIsStoredOrRejected) {
  struct Case {
    int field;
    const char* typed;
    EventKind event;
    int rejectCode;
    const char* shown;  // the control's text once redisplayed: a refusal shows the field again
  };
  const Case cases[] = {
      {2, "42", EventKind::Accepted, 0, "  42"},
      {2, "4x", EventKind::Rejected, win::kRejectInvalid, "  42"},
      {2, "12345", EventKind::Rejected, win::kRejectInvalid, "  42"},
      {3, "abc", EventKind::Accepted, 0, "ABC"},
      {3, "abcdefg", EventKind::Accepted, 0, "ABCDE"},
      {4, "13", EventKind::Rejected, win::kRejectRangeHigh, "  1"},
      {4, "0", EventKind::Rejected, win::kRejectRangeLow, "  1"},
      {4, " 7 ", EventKind::Accepted, 0, "  7"},
  };
  WindowRun& run = RunForm();
  // Counts the opening event; each row then adds exactly one, accepted or rejected.
  std::size_t events = 1;
  for (const Case& c : cases) {
    // Both numeric fields are remembered, so a refusal is also checked for touching the field it
    // was not typed into.
    const std::int32_t countBefore = Locked([&] { return record_.COUNT; });
    const std::int32_t pageBefore = Locked([&] { return record_.PAGE; });
    ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Type(c.field, c.typed), ++events));
    const Event got = Locked([&] { return run.events.back(); });
    EXPECT_EQ(got, (Event{c.event, c.field, 0, c.rejectCode}))
        << "typing \"" << c.typed << "\" into field " << c.field << ": got " << win::EventName(got.kind)
        << " code " << got.rejectCode;
    EXPECT_TRUE(Eventually([&] { return run.window->ScreenText(c.field) == c.shown; }))
        << "typing \"" << c.typed << "\": got \"" << Shown(run, c.field) << "\", expected \"" << c.shown << "\"";
    if (c.event == EventKind::Rejected) {
      EXPECT_EQ(Locked([&] { return record_.COUNT; }), countBefore) << "a refused entry changed its field";
      EXPECT_EQ(Locked([&] { return record_.PAGE; }), pageBefore) << "a refused entry changed its field";
    }
  }
  EXPECT_EQ(Locked([&] { return record_.COUNT; }), 42);
  EXPECT_EQ(Locked([&] { return record_.NAME.Str(); }), "ABCDE");
  EXPECT_EQ(Locked([&] { return record_.PAGE; }), 7);
}

// From 9 a step of 2 gives 11. The next would give 13, which is past the range, so the field lands
// on 12 instead of staying at 11. A step reports NewSelection, not Accepted.
TEST_F(BindingTest, SpinStepsStayInTheirRange) {
  WindowRun& run = RunForm();
  Locked([&] { record_.PAGE = 9; return 0; });
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Step(4, +1), 2));
  EXPECT_EQ(Locked([&] { return record_.PAGE; }), 11);
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Step(4, +1), 3));
  EXPECT_EQ(Locked([&] { return record_.PAGE; }), 12) << "a step stops at the high bound";
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::NewSelection, 4}));
  EXPECT_TRUE(Eventually([&] { return run.window->ScreenText(4) == " 12"; })) << "got \"" << Shown(run, 4) << "\"";
}

// Choosing a check box toggles its field between 1 and 0. Choosing a radio reports the option that
// holds it, so clicking control 8 gives an event for field 6, stores that radio's value 1 and
// makes Choice 2, since Choice counts radios from 1.
TEST_F(BindingTest, CheckBoxesOptionsAndListsStoreWhatTheUserChooses) {
  record_.jobs = {JobRow{FixedString<10>("a.prn"), 1}, JobRow{FixedString<10>("b.prn"), 2}};
  WindowRun& run = RunForm();
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(5), 2));
  EXPECT_EQ(Locked([&] { return record_.FLAG; }), 1);
  EXPECT_TRUE(Locked([&] { return run.window->Checked(5); }));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(5), 3));
  EXPECT_EQ(Locked([&] { return record_.FLAG; }), 0);
  EXPECT_FALSE(Locked([&] { return run.window->Checked(5); }));

  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(8), 4));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::Accepted, 6}));
  EXPECT_EQ(Locked([&] { return record_.ORIENTATION; }), 1);
  EXPECT_EQ(Locked([&] { return run.window->Get(6, win::Prop::Choice).Number(); }), 2);

  // Set directly in the record with no display call, so the controls lag behind until the engine
  // redisplays after a later event.
  Locked([&] { record_.ORIENTATION = 0; record_.FLAG = 1; return 0; });  // changed by the program
  // Rows count from 1, so this picks b.prn.
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::SelectRow(10, 2), 5));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::NewSelection, 10}));
  EXPECT_EQ(Locked([&] { return run.window->Get(10, win::Prop::Choice).Number(); }), 2);
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Key(win::keys::kEnter), 6));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::Accepted, 11})) << "Enter presses OK";
  // Portrait has value 0 and is the first radio, so a field of 0 shows as Choice 1.
  EXPECT_TRUE(Eventually([&] { return run.window->Get(6, win::Prop::Choice).Number() == 1; }))
      << "the option shows its field again after the event";
  EXPECT_TRUE(Eventually([&] { return run.window->Checked(5); })) << "the check box shows its field again";
}

// FILETIME is an integer time of day, as TimeOfDay returns it; it only looks like a time once a
// column's time picture formats it.
struct SpoolerRow {
  FixedString<20> FILENAME;
  std::int32_t FILETIME = 0;
  std::int32_t FILESIZE = 0;
  FixedString<20> PRINTSTATUS;
  std::vector<platform::files::Field> Fields() {
    return {{"FILENAME", FILENAME}, {"FILETIME", FILETIME}, {"FILESIZE", FILESIZE}, {"PRINTSTATUS", PRINTSTATUS}};
  }
};

// Takes the window from the registered definitions instead of text written in the test, so it
// breaks if that window's column fields or pictures change. The rows mix a one-digit and a
// two-digit hour and a zero size, to show the padding of each column.
TEST_F(BindingTest, TheSpoolerWindowsListShowsItsQueueThroughTheColumnPictures) {
  auto& queue = Own<std::vector<SpoolerRow>>();
  queue.push_back({FixedString<20>("job1.prn"), platform::values::TimeOfDay(9, 5, 7), 1234567,
                   FixedString<20>("Waiting print")});
  queue.push_back({FixedString<20>("job2.prn"), platform::values::TimeOfDay(14, 0, 0), 0,
                   FixedString<20>("Processing Print job")});
  WindowRun& run = Run(
      win::FindWindowDefinition("q4spooler$q4spo002", "P1$WINDOW"),
      [](win::Window& window, const Event& event) {
        // Selecting has to wait for the opening event. Control 1 is a prompt and takes no focus
        // itself, so the focus moves on to control 10.
        if (event.kind == EventKind::OpenWindow) window.Select(1);
      },
      [&](win::Window& window) { window.BindQueue(window.Field("?LIST1"), queue); });
  ASSERT_TRUE(Eventually([&] { return run.window->Focus() == 10; }))
      << "selecting ?PROMPT1 puts the focus on the list, the first control after it that takes it";
  const std::vector<std::vector<std::string>> expected = {
      {"job1.prn", " 9:05:07", "     1,234,567", "Waiting print"},
      {"job2.prn", "14:00:00", "             0", "Processing Print job"},
  };
  EXPECT_EQ(Locked([&] { return run.window->ListRows(10); }), expected);
  EXPECT_EQ(Locked([&] { return run.window->Text(3); }), "strPrinterName") << "the design text until set";
}

// The window is never opened here: a wrong control, a wrong kind of control or an unsuitable queue
// is reported by the bind call itself. That puts the error at the line that caused it.
TEST_F(BindingTest, BindingsThatDoNotFitFailNamingWindowAndField) {
  win::Window window(Definition(kForm));
  std::int32_t number = 0;
  try {
    window.Bind(99, number);
    // Reached only if nothing was thrown; it ends the test, so the checks in the handler cannot be
    // skipped unnoticed.
    FAIL() << "bound a control that does not exist";
  } catch (const win::WindowError& error) {
    EXPECT_EQ(error.Field(), 99);
    EXPECT_NE(std::string(error.what()).find("window FORM"), std::string::npos) << error.what();
  }
  EXPECT_THROW(window.Field("?NOPE"), win::WindowError);
  EXPECT_THROW(window.Bind(9, number), win::WindowError) << "a button binds nothing";
  EXPECT_THROW(window.Bind(10, number), win::WindowError) << "a list binds a queue";

  // Has the NAME field of the first column but no SIZE, so the error must point at column 2. The
  // error's field is still the list, 10.
  struct Other {
    std::int32_t NAME = 0;
    std::vector<platform::files::Field> Fields() { return {{"NAME", NAME}}; }
  };
  std::vector<Other> others;
  try {
    window.BindQueue(10, others);
    FAIL() << "bound a queue that lacks a column's field";
  } catch (const win::WindowError& error) {
    EXPECT_EQ(error.Field(), 10);
    EXPECT_NE(std::string(error.what()).find("column 2"), std::string::npos) << error.what();
  }
}

// Some mistakes can only be seen once binding is over, so a control left out is reported by Open.
// Controls 1 and 3 are both unbound here, yet the error names 3: the String may stay without a
// field, the Entry may not.
TEST_F(BindingTest, OpeningWithAnUnboundControlFailsNamingIt) {
  std::string& message = Own<std::string>();
  int& field = Own<int>(0);
  bool& done = Own<bool>(false);
  // The window is created inside a started procedure and its error is caught there, so the outcome
  // is handed to the test through these variables.
  ASSERT_NE(rt::Start(
                [&](const rt::Parameters&) {
                  win::Window window(Definition(kForm));
                  std::int32_t count = 0;
                  window.Bind(2, count);
                  try {
                    window.Open();
                  } catch (const win::WindowError& error) {
                    message = error.what();
                    field = error.Field();
                  }
                  // Set last, so that the message and field are already filled in when the wait
                  // below sees it.
                  done = true;
                },
                35000),
            0);
  ASSERT_TRUE(Eventually([&] { return done; }));
  EXPECT_EQ(field, 3) << message;
  EXPECT_NE(message.find("window FORM, field 3"), std::string::npos) << message;
}

}  // namespace
