// Resource ids of OLE objects and snap sheets.
#pragma once

#define IDS_UNDO_PROPERTIES 760
/// The first cell of the field table that an embedded chart control reads.
#define IDS_FIELD_TABLE_CORNER 2725
#define IDS_OLE_STATIC_OBJECT 61824
#define IDS_OLE_VERB_FAILED 61830
