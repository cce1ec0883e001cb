// Resource ids of the window framework: frames, the status bar and the reports of failures.
#pragma once

#define IDS_READY 57345
#define IDS_UNTITLED 57347
#define IDS_UNEXPECTED_FAILURE 61704
#define IDS_OUT_OF_MEMORY 61708
