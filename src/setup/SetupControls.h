// Field numbers of the setup window's controls, as its definition (P8$WINDOW) numbers them.
#pragma once

namespace setup {

enum SetupControl : int {
  kTabSheet = 1,
  kPrinterNamePrompt = 3,
  kPrinterButton = 5,
  kPreviewBox = 6,
  kSpoolerPathButton = 9,
  kTimerEntry = 11,
  kFileExtensionEntry = 13,
  kHeaderImageButton = 14,
  kBodyImageButton = 17,
  kClearImagesButton = 18,
  kFooterImageButton = 21,
  kLastFooterImageButton = 24,
  kDuplexBox = 37,
  kNormalFontButton = 41,
  kSmallFontButton = 48,
  kExpandedFontButton = 57,
  kPaperWidthEntry = 84,
  kPaperHeightEntry = 86,
  kCustomiseBox = 87,
  kRecordPosition = 102,
  kPreviousButton = 103,
  kDeleteButton = 104,
  kNextButton = 105,
  kNewButton = 106,
  kSaveButton = 107,
  kCloseButton = 108,
};

}  // namespace setup
