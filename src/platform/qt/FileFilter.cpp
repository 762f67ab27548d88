/*
 * Splits the program's filter text at the bars and rebuilds each description and pattern pair as a
 * Qt name filter.
 */
#include "platform/qt/FileFilter.h"

#include "platform/qt/ProgramText.h"

namespace platform::qt {

QStringList NameFilters(std::string_view filter) {
  const QStringList parts = FromProgram(filter).split(u'|');
  QStringList filters;
  // Steps by pairs, so a last description without patterns is dropped: "Pictures|*.bmp|Rest" gives
  // only "Pictures (*.bmp)". A pair with empty patterns is skipped too.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      pattern = pattern.trimmed();
      if (pattern.isEmpty()) continue;
      patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty()) continue;
    const QString description = parts[i].trimmed().isEmpty() ? patterns.join(u' ') : parts[i].trimmed();
    filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
  }
  return filters;
}

}  // namespace platform::qt
