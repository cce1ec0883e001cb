// Resource ids of macro projects: their failures.
#pragma once

#define IDS_MACRO_ERROR 47300
#define IDS_MACRO_PROJECT_DAMAGED 47301
