// Generated from the viewer's settings table: do not edit.
#ifndef ConstantsH
#define ConstantsH

#define VIEWER_MAX_ZOOM    400
#define VIEWER_MIN_ZOOM    10
#define VIEWER_ZOOM_STEP   10

#endif
