// Resource ids of notes and printing.
#pragma once

#define IDS_NOTE 2006
#define IDS_NOTE_CONTINUED 2522
#define IDS_PRINT_FAILED 61702
