// Resource ids of what outside programs reach of the dispatch object model.
#pragma once

#define IDS_APPLICATION_TYPE_NAME 61439
