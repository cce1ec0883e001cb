// Resource ids of the dispatch object model.
#pragma once

#define IDS_SET_NOT_SUPPORTED 61725
