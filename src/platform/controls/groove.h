// "VRNSF_Groove": an etched horizontal line that separates groups of controls, such as a message box's check box from
// its text.
#pragma once

namespace ledgrove {

constexpr const char* kGrooveClass = "VRNSF_Groove";

void RegisterGrooveClass();

}  // namespace ledgrove
