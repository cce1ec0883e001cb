// Resource ids of the diagram views.
#pragma once

#define IDS_TEXT_DOES_NOT_FIT 2482
