// The ids of the texts of the shape palettes and the media catalogue.
#pragma once

#define IDS_CATALOG_STATUS 1175
#define IDS_DEFAULT_PALETTE_SUBJECT 33214
#define IDS_DEFAULT_PALETTE_COLLECTION 33215
#define IDS_CATALOG_SHAPE_UNREADABLE 33220
#define IDS_SHAPES_BAR_TITLE 33222
