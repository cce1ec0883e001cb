// Resource ids of the dialogs that arrange objects: rotation by a typed angle.
#pragma once

#define IDD_ROTATE_BY_ANGLE 246
#define IDC_ROTATE_ANGLE 1256
#define IDC_ROTATE_CLOCKWISE 1257
#define IDC_ROTATE_COUNTERCLOCKWISE 1258
#define IDC_ROTATE_SPIN 1261
#define IDC_ROTATE_DIRECTION_PICTURE 1259
#define IDC_ROTATE_PICTURE 1255
/// The directions' pictures, clockwise and counterclockwise, then a turned shape.
#define IDB_ROTATE_PICTURES 273
