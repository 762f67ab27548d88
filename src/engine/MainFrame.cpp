#include "engine/MainFrame.h"

#include "engine/SpoolerState.h"

namespace engine {

// Until the frame window exists the frame procedure only follows the procedure convention:
// it takes the request, clears both and answers "cancelled".
void MainFrame() {
  ProcedureExchange& exchange = ThisThread();
  exchange.ProcedureRequest = 0;
  exchange.ProcedureResponse = kCancelled;
}

}  // namespace engine
