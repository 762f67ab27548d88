// The window engine: windows as models, built from definitions compiled into the program.
//
// Contract, in plain words:
// - A window is built from its definition (src/resources/windows/*.wdef, see DefinitionLoader.h)
//   by the procedure that runs it, and belongs from Open on to that procedure's runtime thread.
//   Only that thread changes it, and only while it holds the runtime lock; the model is the
//   truth, and the view (if there is one) only mirrors it.
// - One event loop per window, one event queue per runtime thread. Accept hands out the
//   window's next event and gives the runtime lock up while it waits, so other threads run.
//   Events made by the window itself (from the user's input, OpenWindow) come first, then what
//   was posted or sent in the order it came, and a timer tick only when nothing else waits. A
//   window opened on top of another on the same thread runs its own loop; the other's events
//   wait until its loop runs again.
// - PostEvent reaches the window opened last on another thread through that thread's queue; it
//   has no effect where the thread has no window. CloseWindow ends the loop: Accept hands it out
//   and then returns nothing. Closing the application frame asks every MDI child window of the
//   other threads to close.
// - Timers run per window in hundredths of a second; setting one restarts its interval, 0 stops
//   it. A tick that has fallen due and is not yet handed out is never queued twice, and
//   runtime::DispatchPendingTimers drops it.
// - Bound controls show their fields through their pictures when the window opens, on Display,
//   and, with automatic redisplay, before every event is handed out. Typed input is read through
//   the picture and stored, or refused with Rejected and its reject code; the field then keeps
//   its value.
// - Message boxes and dialogs (Dialogs.h) give the runtime lock up while they are open.
// - Positions and sizes are dialog units throughout; converting them is the view's business.
#pragma once

#include "platform/windows/Dialogs.h"
#include "platform/windows/Event.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowError.h"
#include "platform/windows/WindowView.h"
