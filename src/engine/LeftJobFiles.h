// Job files that a job ended with and had to leave in their folder: the printing system refused
// the document, or the file could not be deleted. Every spooler window of the process passes
// such a file over, with the reason in its status, for as long as it is that same file
// unchanged (device, inode, size, modification and change times to the nanosecond); a file
// written anew under the name, or after a deletion, is a new job.
//
// Used under the runtime lock, by the job printer (Remember) and the spooler windows (ReasonLeft).
#pragma once

#include <string>

#include "platform/files/OpenFileRegistry.h"

namespace engine {

// `folder` is the folder as the program names it, `name` the file's name in it.
void RememberLeftJobFile(const std::string& folder, const std::string& name,
                         const platform::files::FileStamp& stamp, const char* reason);

// The reason the file `name` of `folder` was left, while it still is that file; nullptr for any
// other file. Entries whose file has changed or gone are forgotten here.
const char* ReasonLeft(const std::string& folder, const std::string& name);

// A spooler window that starts tries the files its folder's printer refused once more (the user
// may have mended the printer and reset the spoolers); files that could not be deleted stay
// passed over, or they would print again at every start.
void TryRefusedJobFilesAgain(const std::string& folder);

void ForgetLeftJobFilesForTesting();

}  // namespace engine
