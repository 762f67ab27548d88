// Paths as the program builds them, the Windows way, mapped onto this machine: a backslash is a
// separator, and a drive letter stands for a folder (C: is the user's home folder).
#pragma once

#include <string>
#include <string_view>

namespace platform::system {

// "C:\QVSPOOL\a.001" -> "/home/me/QVSPOOL/a.001"; "/work/x\spr-def.tps" -> "/work/x/spr-def.tps".
// Trailing blanks are dropped; a path without a drive stays relative or absolute as it is.
std::string ToNativePath(std::string_view programPath);

// The current directory in its short form (on this machine the directory itself, as the
// operating system reports it).
std::string ShortCurrentDirectory();

}  // namespace platform::system
