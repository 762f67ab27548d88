// Files of src/resources/ compiled into the program: window definitions, icons, data.
//
// The build turns every file under src/resources/ into a byte array (cmake/EmbedResources.cmake)
// and this lookup finds them by their path below src/resources/, with '/' as the separator:
// Find("windows/q4spo001.wdef").
#pragma once

#include <string_view>
#include <vector>

namespace platform::resources {

// The bytes of the resource at `path`; a view whose data() is nullptr when there is none (an
// empty file gives an empty view with a non-null data()).
std::string_view Find(std::string_view path);

// The paths of all resources, in ascending order.
std::vector<std::string_view> Paths();

}  // namespace platform::resources
