// A sample in the file format of the sibling application Qor.
#pragma once

#include "platform/base/io/bytes.h"

namespace ledgrove::samples {

/// The file of a process in three lanes, with a decision, a step shared by two lanes, notes and a remark.
Bytes BuildQorProcess();

}  // namespace ledgrove::samples
