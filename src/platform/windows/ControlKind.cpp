/*
 * Keeps the control kinds in one process-wide map keyed by lower-case name and guarded by a mutex.
 * Registration and lookup both make sure the standard kinds are in before they lock the map.
 * Lookup hands out a bare pointer into the registry, which stays usable after the lock is released
 * and even after the kind is replaced.
 */
#include "platform/windows/ControlKind.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace platform::windows {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

struct Registry {
  std::mutex mutex;
  std::map<std::string, std::unique_ptr<ControlKind>, std::less<>> kinds;
};

Registry& TheRegistry() {
  static auto* registry = new Registry();
  return *registry;
}

// Set while this thread registers the standard kinds. Those registrations come back into
// EnsureStandardKinds, and returning early there keeps the thread from entering the same call_once
// again, which would deadlock.
thread_local bool registeringStandardKinds = false;

void EnsureStandardKinds() {
  if (registeringStandardKinds) return;
  static std::once_flag once;
  std::call_once(once, [] {
    registeringStandardKinds = true;
    RegisterStandardControlKinds();
    registeringStandardKinds = false;
  });
}

}  // namespace

bool ControlKind::MayHold(std::string_view child, bool childIsTopLevel) const {
  for (const std::string& allowed : children) {
    // The comparison is exact, so child must already be lower case, as a registered name is. With
    // children {"*"}, a kind whose topLevel is false is still refused unless it is also listed by
    // name.
    if (allowed == child || (allowed == "*" && childIsTopLevel)) return true;
  }
  return false;
}

void RegisterControlKind(ControlKind kind) {
  EnsureStandardKinds();  // so that a later lookup cannot overwrite a replaced standard kind
  kind.name = Lower(kind.name);
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  // Kinds are never removed, so pointers handed out stay valid; a replacement is a new object.
  auto& slot = registry.kinds[kind.name];
  static std::vector<std::unique_ptr<ControlKind>> retired;
  if (slot) retired.push_back(std::move(slot));
  slot = std::make_unique<ControlKind>(std::move(kind));
}

const ControlKind* FindControlKind(std::string_view name) {
  EnsureStandardKinds();
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  const auto found = registry.kinds.find(Lower(name));
  return found == registry.kinds.end() ? nullptr : found->second.get();
}

}  // namespace platform::windows
