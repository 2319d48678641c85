// Resource IDs of the program. The pictures go by name instead, the names the
// form definition asks BuiltInPicture for (pictures.rc).
#pragma once

#define IDI_ZANTU 1
