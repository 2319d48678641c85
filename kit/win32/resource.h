// Resource IDs of the program. The two pictures go by name instead ("skin",
// "emblems"), the names the form definition asks BuiltInPicture for.
#pragma once

#define IDI_ZANTU 1
