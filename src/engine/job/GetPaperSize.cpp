/*
 * Looks up one PAP row by key: the paper type goes into the record buffer before the read, and the
 * outputs change only on success.
 */
#include "engine/job/GetPaperSize.h"

#include "engine/Records.h"

namespace engine {

std::uint8_t GetPaperSize(std::int32_t paperType, std::int32_t& width, std::int32_t& height) {
  std::uint8_t found = 0;
  if (PAP.Open(platform::files::kReadWriteDenyNone) != 0) return 0;  // nothing to close
  PapRecord& row = PAP.Record();
  row.PAPERTYPE = paperType;
  if (PAP.Get(PAPERTYPEKEY) == 0) {
    found = 1;
    width = row.WIDTH;
    height = row.HEIGHT;
  }
  PAP.Close();
  return found;
}

}  // namespace engine
