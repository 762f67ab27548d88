/*
 * Maps event kinds to their names and key names to key codes through fixed tables, with a fallback
 * for values that are not listed.
 */
#include "platform/windows/Event.h"

#include <strings.h>

#include <string>

namespace platform::windows {

std::string_view EventName(EventKind kind) {
  switch (kind) {
    case EventKind::OpenWindow: return "OpenWindow";
    case EventKind::CloseWindow: return "CloseWindow";
    case EventKind::GainFocus: return "GainFocus";
    case EventKind::Timer: return "Timer";
    case EventKind::Accepted: return "Accepted";
    case EventKind::Rejected: return "Rejected";
    case EventKind::NewSelection: return "NewSelection";
    case EventKind::Selected: return "Selected";
    case EventKind::TabChanging: return "TabChanging";
    case EventKind::Sized: return "Sized";
    case EventKind::AlertKey: return "AlertKey";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

namespace keys {

int FromName(std::string_view name) {
  struct Named {
    const char* name;
    int code;
  };
  static constexpr Named kKeys[] = {
      {"MouseLeft", kMouseLeft}, {"MouseRight", kMouseRight}, {"Enter", kEnter},
      {"Esc", kEscape},          {"PgUp", kPageUp},          {"PgDn", kPageDown},
  };
  // strcasecmp needs a terminating zero, which a string_view does not promise, hence the copy.
  // Case is ignored: "pgup" gives 0x21.
  const std::string wanted(name);
  for (const Named& key : kKeys) {
    if (strcasecmp(key.name, wanted.c_str()) == 0) return key.code;
  }
  return 0;
}

}  // namespace keys

}  // namespace platform::windows
