// Every call the web front end makes into the page, in one place. The page
// holds the elements; the program holds all of their state but the text a
// user is typing.
#include "page_web.h"

#include <emscripten/emscripten.h>

namespace zantu::kit::page {
extern "C" {

// JavaScript, which clang-format does not know.
// clang-format off
EM_JS(void, SetTitle, (const char* title), {
  // The page comes with the program's title; setting it again costs a round
  // trip to the browser.
  const text = UTF8ToString(title);
  if (document.title != text) document.title = text;
});

EM_JS(void, AddWindow,
      (const char* id, const char* caption, int width, int height, bool centred,
       const char* font_family, int font_px),
      {
        // Puts an element at left, top, moved the least that keeps it within
        // what the visitor sees: the page less what an on-screen keyboard or
        // a zoom hides of it. Where it cannot show whole, the focused control
        // and what lies below it (the emblem) show; failing that, the
        // control's, or else the element's, top left corner.
        globalThis.zantuPlace = globalThis.zantuPlace || ((element, left, top) => {
          const view = globalThis.visualViewport;
          const page = document.documentElement;
          const seen = view ? [view.offsetLeft, view.offsetTop, view.width, view.height]
                            : [0, 0, page.clientWidth, page.clientHeight];
          const focused = element.contains(document.activeElement) &&
                          document.activeElement != element ? document.activeElement : null;
          const fit = (at, size, start, room, from, to) => {
            const first = Math.ceil(start), last = Math.floor(start + room);
            if (size <= last - first) from = 0, to = size;
            to = Math.min(to, from + last - first);
            return Math.min(Math.max(at, first - from), last - to);
          };
          // Everything is measured before anything moves: a measure after a
          // move would lay the page out once more.
          const width = element.offsetWidth, height = element.offsetHeight;
          const [from, to] = focused ? [focused.offsetLeft, focused.offsetLeft + focused.offsetWidth]
                                     : [0, width];
          const x = fit(left, width, seen[0], seen[2], from, to) + "px";
          const y = fit(top, height, seen[1], seen[3], focused ? focused.offsetTop : 0, height) + "px";
          if (element.style.left != x) element.style.left = x;
          if (element.style.top != y) element.style.top = y;
        });
        const window_ = document.createElement("div");
        window_.id = UTF8ToString(id);
        window_.setAttribute("role", "application");
        window_.setAttribute("aria-label", UTF8ToString(caption));
        // A finger on the window drags it or types; it neither scrolls nor
        // zooms the page.
        window_.style.cssText = "position:fixed;overflow:hidden;visibility:hidden;margin:0;" +
                                "touch-action:none;left:0;top:0;" +
                                "width:" + width + "px;height:" + height + "px;font-size:" +
                                font_px + "px";
        window_.style.fontFamily = UTF8ToString(font_family);
        // One canvas pixel for each CSS pixel; on a denser screen each is
        // enlarged whole rather than blurred.
        const face = document.createElement("canvas");
        face.id = window_.id + "-face";
        face.width = width;
        face.height = height;
        face.style.cssText = "position:absolute;left:0;top:0;image-rendering:pixelated;" +
                             "width:" + width + "px;height:" + height + "px";
        // Every button acts on the face, so the page's own menu stays shut.
        face.addEventListener("contextmenu", event => event.preventDefault());
        window_.appendChild(face);
        (document.querySelector("main") || document.body).appendChild(window_);
        // Centred by the page's own rules, on whole pixels: nothing is
        // measured, and so laid out, before the window is complete. Once a
        // control has the focus the window is kept in view as always.
        // (A browser that cannot round keeps the plain centre.)
        if (centred) {
          const centre = size => "calc(50% - " + size / 2 + "px)";
          window_.style.left = centre(width);
          window_.style.top = centre(height);
          window_.style.left = "round(down, " + centre(width) + ", 1px)";
          window_.style.top = "round(down, " + centre(height) + ", 1px)";
        }
        const view = globalThis.visualViewport;
        // A turn, a smaller browser window or the on-screen keyboard leaves
        // the window, or the way back to it, in view.
        const keep = () => {
          for (const element of [window_, document.getElementById(window_.id + "-back")]) {
            if (element && element.isConnected && element.style.display != "none") {
              zantuPlace(element, element.offsetLeft, element.offsetTop);
            }
          }
        };
        addEventListener("resize", keep);
        if (view) view.addEventListener("resize", keep), view.addEventListener("scroll", keep);
        window_.addEventListener("focusin", keep);
      });

EM_JS(void, Show, (const char* id), {
  document.getElementById(UTF8ToString(id)).style.visibility = "visible";
});

EM_JS(void, HideWindow, (const char* id), {
  const window_ = document.getElementById(UTF8ToString(id));
  const left = window_.offsetLeft, top = window_.offsetTop;
  window_.style.display = "none";
  // The one way back: the program's icon and name where the window was. It
  // takes the focus, so that a key brings the window back as well.
  const back = document.createElement("button");
  back.id = window_.id + "-back";
  back.type = "button";
  const icon = document.createElement("img");
  icon.src = "icon.png";
  icon.alt = "";
  icon.width = icon.height = 32;
  back.append(icon, "zantu");
  back.style.cssText = "position:fixed;display:flex;align-items:center;gap:8px;margin:0;" +
                       "padding:4px 14px 4px 4px;font:bold 16px sans-serif;color:#fff;" +
                       "background:#3c4450;border:1px solid #1c2028;border-radius:6px;" +
                       "cursor:pointer;left:0;top:0";
  back.addEventListener("click", () => {
    back.remove();
    window_.style.display = "";
    zantuPlace(window_, window_.offsetLeft, window_.offsetTop);
    const first = Array.from(window_.querySelectorAll("input, select"))
                      .find(control => control.style.display != "none");
    if (first) first.focus();
  });
  document.body.append(back);
  zantuPlace(back, left, top);
  back.focus();
});

EM_JS(void, PutPixels,
      (const char* canvas_id, int x, int y, int width, int height, const std::uint32_t* pixels), {
        const face = document.getElementById(UTF8ToString(canvas_id));
        // The context is kept with the canvas; the picture is read where the
        // program holds it, not copied out first.
        face.zantuContext = face.zantuContext || face.getContext("2d");
        const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
        face.zantuContext.putImageData(new ImageData(bytes, width, height), x, y);
      });

EM_JS(int, WindowLeft, (const char* id), {
  return document.getElementById(UTF8ToString(id)).offsetLeft;
});

EM_JS(int, WindowTop, (const char* id), {
  return document.getElementById(UTF8ToString(id)).offsetTop;
});

EM_JS(void, MoveWindow, (const char* id, int left, int top), {
  zantuPlace(document.getElementById(UTF8ToString(id)), left, top);
});

EM_JS(void, AddControl,
      (const char* tag, const char* window_id, const char* id, int left, int top, int width,
       int height, const char* before_id, bool flat, void* on_change),
      {
        const control = document.createElement(UTF8ToString(tag));
        control.id = UTF8ToString(id);
        // The focus ring stays within the control, as on the desktop.
        control.style.cssText = "position:absolute;box-sizing:border-box;margin:0;font:inherit;" +
                                "outline-offset:-2px;" +
                                "left:" + left + "px;top:" + top + "px;width:" + width +
                                "px;height:" + height + "px" +
                                (flat ? ";border:1px solid #7a7a7a;border-radius:0" : "");
        const window_ = document.getElementById(UTF8ToString(window_id));
        // The address names what the visitor typed and picked, so that it
        // can be kept or passed on (ApplyLink reads it back).
        const link = () => {
          const name = window_.querySelector("input"), job = window_.querySelector("select");
          const url = new URL(location.href);
          url.search = "?name=" + encodeURIComponent(name ? name.value : "") + "&class=" +
                       encodeURIComponent(job && job.selectedIndex >= 0 ? job.value : "");
          if (url.href != location.href) history.replaceState(history.state, "", url.href);
        };
        // Once typing pauses: the address need not change with each key,
        // and a browser stops heeding a page that changes it too often.
        const changed = () => {
          _ZantuWebChanged(on_change);
          clearTimeout(window_.zantuLink);
          window_.zantuLink = setTimeout(link, 250);
        };
        if (control.tagName == "INPUT") {
          control.type = "text";
          control.autocomplete = "off";
          control.spellcheck = false;
          control.setAttribute("autocapitalize", "off");
          // The text counts once it is committed, not at each step of a
          // composition.
          control.addEventListener("input", event => { if (!event.isComposing) changed(); });
          control.addEventListener("compositionend", changed);
        } else {
          control.addEventListener("change", changed);
        }
        const before = UTF8ToString(before_id);
        document.getElementById(UTF8ToString(window_id))
            .insertBefore(control, before ? document.getElementById(before) : null);
      });

void AddInput(const char* window_id, const char* id, int left, int top, int width, int height,
              const char* before_id, bool flat, void* on_change) {
  AddControl("input", window_id, id, left, top, width, height, before_id, flat, on_change);
}

void AddSelect(const char* window_id, const char* id, int left, int top, int width, int height,
               const char* before_id, bool flat, void* on_change) {
  AddControl("select", window_id, id, left, top, width, height, before_id, flat, on_change);
}

EM_JS(bool, ApplyLink, (const char* id), {
  const control = document.getElementById(UTF8ToString(id));
  const link = new URLSearchParams(location.search);
  if (control.tagName == "INPUT") {
    const name = link.get("name");
    if (name === null || name == control.value) return false;
    control.value = name;
    return true;
  }
  const wanted = link.get("class");
  if (wanted === null) return false;
  const names = Array.from(control.options, option => option.text);
  let index = names.indexOf(wanted);
  if (index < 0) index = names.findIndex(name => name.toLowerCase() == wanted.toLowerCase());
  index = Math.max(0, index);
  if (index == control.selectedIndex) return false;
  control.selectedIndex = index;
  return true;
});

EM_JS(void, WatchStorage, (void* on_change), {
  // Heard from once the page is idle after its first face: the first
  // listener for the storage costs the browser some milliseconds, which the
  // first face and the first keystroke need more. A change made before then
  // is caught by one look at the settings as it begins.
  const idle = globalThis.requestIdleCallback || (later => setTimeout(later, 200));
  idle(() => {
    addEventListener("storage", event => {
      try {
        if (event.storageArea !== null && event.storageArea !== localStorage) return;
      } catch (error) {
        return;
      }
      _ZantuWebChanged(on_change);
    });
    _ZantuWebChanged(on_change);
  }, {timeout: 1000});
});

EM_JS(void, SetVisible, (const char* id, bool visible), {
  document.getElementById(UTF8ToString(id)).style.display = visible ? "" : "none";
});

EM_JS(bool, Visible, (const char* id), {
  return document.getElementById(UTF8ToString(id)).style.display != "none";
});

EM_JS(void, Focus, (const char* id), { document.getElementById(UTF8ToString(id)).focus(); });

EM_JS(bool, HasFocus, (const char* id), {
  return document.activeElement == document.getElementById(UTF8ToString(id));
});

EM_JS(int, InputLength, (const char* id), {
  return document.getElementById(UTF8ToString(id)).value.length;
});

EM_JS(void, ReadInput, (const char* id, char16_t* out, int length), {
  const text = document.getElementById(UTF8ToString(id)).value;
  for (let i = 0; i < length; ++i) HEAPU16[(out >> 1) + i] = text.charCodeAt(i);
});

EM_JS(void, SetInput, (const char* id, const char16_t* text, int length), {
  let value = "";
  for (let i = 0; i < length; i += 4096) {
    const end = Math.min(length, i + 4096);
    value += String.fromCharCode.apply(null, HEAPU16.subarray((text >> 1) + i, (text >> 1) + end));
  }
  document.getElementById(UTF8ToString(id)).value = value;
});

EM_JS(void, ClearSelect, (const char* id), {
  document.getElementById(UTF8ToString(id)).replaceChildren();
});

EM_JS(void, AddOption, (const char* id, const char* text), {
  document.getElementById(UTF8ToString(id)).add(new Option(UTF8ToString(text)));
});

EM_JS(int, SelectedIndex, (const char* id), {
  return document.getElementById(UTF8ToString(id)).selectedIndex;
});

EM_JS(void, SetSelectedIndex, (const char* id, int index), {
  document.getElementById(UTF8ToString(id)).selectedIndex = index;
});

EM_JS(void, ShowMessage, (const char* title, const char* text), {
  const box = document.createElement("dialog");
  box.className = "zantu-message";
  box.style.cssText = "padding:0;border:1px solid #444;min-width:16em;max-width:90vw;" +
                      "font:14px sans-serif;box-shadow:0 4px 16px rgba(0,0,0,.4)";
  const heading = document.createElement("h1");
  heading.textContent = UTF8ToString(title);
  heading.style.cssText = "margin:0;padding:4px 8px;font-size:14px;background:#dde;color:#000";
  const message = document.createElement("p");
  message.textContent = UTF8ToString(text);
  message.lang = "ja";
  message.style.cssText = "margin:16px;overflow-wrap:anywhere";
  const buttons = document.createElement("form");
  buttons.method = "dialog";
  buttons.style.cssText = "margin:8px 16px 12px;text-align:right";
  const ok = document.createElement("button");
  ok.textContent = "OK";
  ok.style.minWidth = "6em";
  buttons.append(ok);
  box.append(heading, message, buttons);
  box.addEventListener("close", () => box.remove());
  document.body.append(box);
  box.showModal();
  ok.focus();
});
// clang-format on

}  // extern "C"
}  // namespace zantu::kit::page
