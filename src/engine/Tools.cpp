/*
 * Keeps two replaceable procedures in one process-wide slot, which the setter overwrites as a pair
 * and the getters read.
 */
#include "engine/Tools.h"

#include <utility>

namespace engine {

namespace {

struct ToolProcedures {
  platform::runtime::Procedure spoolerSetup = [](const platform::runtime::Parameters&) {};
  platform::runtime::Procedure deleteAllSpoolers = [](const platform::runtime::Parameters&) {};
};

ToolProcedures& Procedures() {
  // Built on the first call, so it is ready whichever caller comes first.
  static ToolProcedures procedures;
  return procedures;
}

}  // namespace

void SetToolProcedures(platform::runtime::Procedure spoolerSetup,
                       platform::runtime::Procedure deleteAllSpoolers) {
  Procedures() = {std::move(spoolerSetup), std::move(deleteAllSpoolers)};
}

// Returned by value, so a later SetToolProcedures leaves a procedure already fetched unchanged.
platform::runtime::Procedure SpoolerSetupProcedure() { return Procedures().spoolerSetup; }
platform::runtime::Procedure DeleteAllSpoolersProcedure() { return Procedures().deleteAllSpoolers; }

}  // namespace engine
