/*
 * Chooses an installed font family for a Windows face name. Resolve tries the face itself, then
 * its twins in kTwins, then the monospace family, and FamilyForFace remembers the answer for the
 * life of the process.
 */
#include "platform/reports/FontFallback.h"

#include <map>
#include <mutex>
#include <string>

#include <QFontDatabase>
#include <QFontInfo>

#include "platform/values/Windows1252.h"

namespace platform::reports {

namespace {

// The face is in lower case, as Resolve compares it with a lowered name; a null twin is passed
// over.
struct Twin {
  const char* face;
  const char* twins[2];
};

// Windows faces and the installed families with their metrics, in order of preference.
constexpr Twin kTwins[] = {
    {"arial", {"Liberation Sans", "Arimo"}},
    {"helvetica", {"Liberation Sans", "Arimo"}},
    {"arial narrow", {"Liberation Sans Narrow", nullptr}},
    {"times new roman", {"Liberation Serif", "Tinos"}},
    {"times", {"Liberation Serif", "Tinos"}},
    {"courier new", {"Liberation Mono", "Cousine"}},
    {"courier", {"Liberation Mono", "Cousine"}},
};

std::optional<QString> FindMonospaceFamily() {
  for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"}) {
    if (QFontDatabase::hasFamily(QString::fromLatin1(family))) return QString::fromLatin1(family);
  }
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  const QFontInfo info(fixed);
  // QFontInfo tells which font is really used, which may not be of fixed pitch even when one was
  // asked for.
  if (info.fixedPitch() && QFontDatabase::hasFamily(info.family())) return info.family();
  return std::nullopt;
}

FontFamily Resolve(const std::string& face) {
  const QString name = QString::fromStdString(platform::values::Windows1252ToUtf8(face)).trimmed();
  if (!name.isEmpty() && QFontDatabase::hasFamily(name)) return {name, false};
  const std::string lower = name.toLower().toStdString();
  for (const Twin& twin : kTwins) {
    if (lower != twin.face) continue;
    for (const char* family : twin.twins) {
      if (family != nullptr && QFontDatabase::hasFamily(QString::fromLatin1(family))) {
        return {QString::fromLatin1(family), false};
      }
    }
  }
  const std::optional<QString> monospace = MonospaceFamily();
  // The flag is true only here, for a face with neither itself nor a twin installed; without a
  // monospace family the name is kept.
  return {monospace.value_or(name), true};
}

}  // namespace

std::optional<QString> MonospaceFamily() {
  static const std::optional<QString> family = FindMonospaceFamily();
  return family;
}

FontFamily FamilyForFace(std::string_view face) {
  static std::mutex mutex;
  static std::map<std::string, FontFamily, std::less<>> cache;
  // Held while resolving too, so two threads never resolve the same face twice; MonospaceFamily
  // doesn't take this lock.
  const std::lock_guard lock(mutex);
  const auto found = cache.find(face);
  if (found != cache.end()) return found->second;
  std::string key(face);
  FontFamily family = Resolve(key);
  cache.emplace(std::move(key), family);
  return family;
}

}  // namespace platform::reports
