// String ids of the controls and the command bars, as control_strings of src/platform/controls names them.
#pragma once

#define IDS_COLOR_AUTOMATIC 37400
#define IDS_COLOR_WINDOW 37401
#define IDS_COLOR_MORE 37402
