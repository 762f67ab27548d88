// The size of the paper a printer holds, as the printing system reports it for the queue's
// default media: hundredths of a millimetre, portrait as the paper is fed. Pages printed on the
// printer take this size, whatever paper the layout was made for.
#pragma once

namespace platform::printing {

struct PaperSize {
  int width = 0;   // 0: unknown
  int length = 0;

  bool Known() const { return width > 0 && length > 0; }
  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

}  // namespace platform::printing
