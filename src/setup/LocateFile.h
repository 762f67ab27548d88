// The chooser behind the setup's folder and picture pickers: a folder chooser or an open-file
// dialog that writes the chosen full path into a text field, or leaves it alone on Cancel.
#pragma once

#include <string_view>

#include "platform/files/FieldRef.h"

namespace setup {

// The filter of the picture-file dialog: pairs of a description and its patterns.
inline constexpr const char* kPictureFilter =
    "All Picture Files|*.bmp;*.dib;*.gif;*.jpg;*.wmf;*.emf;*.ico;*.cur|BitMaps (*.Bmp,)|*.bmp;*.dib|"
    "GIF Images (*.Gif)|*.gif|JPEG Images (*.jpg)|*.jpg|Metafiles (*.wmf, *.emf)|*.wmf;*.emf|"
    "Icons (*.ico, *.cur)|*.ico;*.cur";

// `mode` "dir" (case and trailing blanks ignored) shows the folder chooser, opening at the
// folder the target names or at the current directory; "file" the open-file dialog, starting
// with the target as the file name in the current directory. Any other mode shows nothing. The
// chosen path is stored cut to the target's size; the current directory is the same afterwards.
// `target` must be a text field.
void LocateFile(std::string_view mode, platform::files::FieldRef target);

}  // namespace setup
