// A pointer and a keyboard for a headless Wayland compositor's seat, through
// wlroots' virtual pointer and the virtual keyboard protocols. A headless
// seat has neither, so its clients are sent no pointer events, and a window
// gets a keyboard only while a program such as wtype has one up, each time
// anew. `hold` gives the seat both, kept until this program is ended, and
// prints "ready" once the compositor has them; then `swaymsg seat - cursor
// set|press|release` reach the windows, and wtype's keys a keyboard that the
// window already has. swaymsg only puts the cursor somewhere, though,
// without the motion that a move of a window by the compositor follows:
// `move` moves the pointer by DX, DY as a hand would, through a second
// pointer that is gone again at once.
//
//   virtual_input hold
//   virtual_input move DX DY        (with WAYLAND_DISPLAY set)
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

// The two interfaces of the protocol that are used, written out as
// wayland-scanner would write them from the protocol's description.
static const struct wl_message kPointerRequests[] = {
    {"motion", "uff", NULL},   {"motion_absolute", "uuuuu", NULL},
    {"button", "uuu", NULL},   {"axis", "uuf", NULL},
    {"frame", "", NULL},       {"axis_source", "u", NULL},
    {"axis_stop", "uu", NULL}, {"axis_discrete", "uufi", NULL},
    {"destroy", "", NULL},
};
static const struct wl_interface kPointerInterface = {
    "zwlr_virtual_pointer_v1", 1, 9, kPointerRequests, 0, NULL,
};
static const struct wl_interface* kCreateTypes[] = {&wl_seat_interface, &kPointerInterface};
static const struct wl_message kManagerRequests[] = {
    {"create_virtual_pointer", "?on", kCreateTypes},
    {"destroy", "", NULL},
};
static const struct wl_interface kManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, kManagerRequests, 0, NULL,
};

static const struct wl_message kKeyboardRequests[] = {
    {"keymap", "uhu", NULL},
    {"key", "uuu", NULL},
    {"modifiers", "uuuuu", NULL},
    {"destroy", "", NULL},
};
static const struct wl_interface kKeyboardInterface = {
    "zwp_virtual_keyboard_v1", 1, 4, kKeyboardRequests, 0, NULL,
};
static const struct wl_interface* kCreateKeyboardTypes[] = {&wl_seat_interface,
                                                            &kKeyboardInterface};
static const struct wl_message kKeyboardManagerRequests[] = {
    {"create_virtual_keyboard", "on", kCreateKeyboardTypes},
};
static const struct wl_interface kKeyboardManagerInterface = {
    "zwp_virtual_keyboard_manager_v1", 1, 1, kKeyboardManagerRequests, 0, NULL,
};

// A keyboard needs a keymap before the compositor takes it: the plain US one.
static const char kKeymap[] =
    "xkb_keymap { xkb_keycodes { include \"evdev+aliases(qwerty)\" };"
    " xkb_types { include \"complete\" }; xkb_compat { include \"complete\" };"
    " xkb_symbols { include \"pc+us+inet(evdev)\" }; };";

static struct wl_proxy* manager;
static struct wl_proxy* keyboard_manager;
static struct wl_seat* seat;

static void OnGlobal(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, kManagerInterface.name) == 0) {
    manager = wl_registry_bind(registry, name, &kManagerInterface, 1);
  } else if (strcmp(interface, kKeyboardManagerInterface.name) == 0) {
    keyboard_manager = wl_registry_bind(registry, name, &kKeyboardManagerInterface, 1);
  } else if (strcmp(interface, "wl_seat") == 0 && !seat) {
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
  }
}

static void OnGlobalRemove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static const struct wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

int main(int argc, char** argv) {
  const int hold = argc == 2 && strcmp(argv[1], "hold") == 0;
  if (!hold && !(argc == 4 && strcmp(argv[1], "move") == 0)) {
    fprintf(stderr, "usage: virtual_input hold | move DX DY\n");
    return 2;
  }
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "virtual_input: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, NULL);
  wl_display_roundtrip(display);
  if (!manager || !keyboard_manager || !seat) {
    fprintf(stderr, "virtual_input: the compositor offers no virtual pointers or keyboards\n");
    return 1;
  }
  struct wl_proxy* pointer =
      wl_proxy_marshal_flags(manager, 0, &kPointerInterface, 1, 0, NULL, NULL);
  wl_display_roundtrip(display);
  if (hold) {
    struct wl_proxy* keyboard =
        wl_proxy_marshal_flags(keyboard_manager, 0, &kKeyboardInterface, 1, 0, seat, NULL);
    const int keymap = memfd_create("keymap", MFD_CLOEXEC);
    if (keymap < 0 || write(keymap, kKeymap, sizeof kKeymap) != (ssize_t)sizeof kKeymap) {
      perror("virtual_input: keymap");
      return 1;
    }
    wl_proxy_marshal_flags(keyboard, 0, NULL, 1, 0, 1u /* xkb v1 */, keymap,
                           (uint32_t)sizeof kKeymap);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
  }
  wl_proxy_marshal_flags(pointer, 0, NULL, 1, 0, 0u, wl_fixed_from_int(atoi(argv[2])),
                         wl_fixed_from_int(atoi(argv[3])));
  wl_proxy_marshal_flags(pointer, 4, NULL, 1, 0);
  wl_proxy_marshal_flags(pointer, 8, NULL, 1, WL_MARSHAL_FLAG_DESTROY);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
