// Resource ids of what outside programs reach of the dispatch object model.
#pragma once

#define IDS_APPLICATION_TYPE_NAME 61439
#define IDS_CLIENT_OF_ANOTHER_VERSION 3143
#define IDS_CLIENT_EVENT_TAKEN 3312
#define IDS_CLIENT_EVENT_TAKEN_BY 3313
#define IDS_NO_SUCH_CLIENT_EVENT 3315
// The names of the events that outside programs register for: string 64001 plus the event's index.
#define IDS_CLIENT_EVENT_FIRST 64001
