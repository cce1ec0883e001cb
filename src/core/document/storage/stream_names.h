// The streams of a document's file that both its reader and its writer name.
#pragma once

#include <string_view>

namespace ledgrove {

inline constexpr std::string_view kContentsStream = "Contents";
inline constexpr std::string_view kAnnotationStream = "Annotations";

}  // namespace ledgrove
