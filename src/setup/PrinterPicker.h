// The setup's printer button: the definition's printer and print settings chosen in the print
// dialog, with the printer selected before it selected again afterwards.
#pragma once

namespace setup {

// Works on the calling thread's DEF, SET and PAP buffers. A Cancel changes nothing but the
// defaults of scale (100) and copies (1) that replace zeros before the dialog opens.
void PickDefinitionPrinter();

}  // namespace setup
