// Documents of ours that are dropped or pasted from the shell.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// Opens those of the files that the data names which are documents of ours. False when it names none.
bool OpenDroppedFiles(IDataObject& data);

}  // namespace ledgrove
