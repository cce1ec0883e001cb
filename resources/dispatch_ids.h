// Resource ids of the dispatch object model.
#pragma once

#define IDS_SET_NOT_SUPPORTED 61725
#define IDS_PROGRAM_NAME 2769
#define IDS_SYSTEM_WINDOWS 61365
#define IDS_SYSTEM_WINDOWS_NT 61366
#define IDS_SYSTEM_OTHER 61367
#define IDS_CLOSE_TYPE_DOCUMENTS 61375
