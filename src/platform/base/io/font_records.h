// The stored forms of Windows' font descriptions.
#pragma once

#include "platform/base/io/bytes.h"

namespace ledgrove {

/// The 16-bit forms keep the low 16 bits of each value.
enum class FontRecordForm { Bits16, Bits32 };

/// 50 or 60 bytes.
void WriteLogFont(ByteSink& out, const LOGFONTA& font, FontRecordForm form);
LOGFONTA ReadLogFont(ByteSource& in, FontRecordForm form);

/// 31 or 53 bytes.
void WriteTextMetric(ByteSink& out, const TEXTMETRICA& metrics, FontRecordForm form);
TEXTMETRICA ReadTextMetric(ByteSource& in, FontRecordForm form);

}  // namespace ledgrove
