// Every call the web front end makes into the page, in one place. The page
// holds the elements; the program holds all of their state but the text a
// user is typing.
#include "page_web.h"

#include <emscripten/emscripten.h>

namespace zantu::kit::page {
extern "C" {

// JavaScript, which clang-format does not know.
// clang-format off
EM_JS(void, SetTitle, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, AddWindow,
      (const char* id, const char* caption, int width, int height, bool centred,
       const char* font_family, int font_px),
      {
        const window_ = document.createElement("div");
        window_.id = UTF8ToString(id);
        window_.lang = "ja";
        window_.setAttribute("role", "application");
        window_.setAttribute("aria-label", UTF8ToString(caption));
        const page = document.documentElement;
        const left = centred ? Math.max(0, Math.floor((page.clientWidth - width) / 2)) : 0;
        const top = centred ? Math.max(0, Math.floor((page.clientHeight - height) / 2)) : 0;
        // A finger on the window drags it or types; it neither scrolls nor
        // zooms the page.
        window_.style.cssText = "position:fixed;overflow:hidden;visibility:hidden;margin:0;" +
                                "touch-action:none;" +
                                "left:" + left + "px;top:" + top + "px;width:" + width +
                                "px;height:" + height + "px;font-size:" + font_px + "px";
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
        document.body.appendChild(window_);
      });

EM_JS(void, Show, (const char* id), {
  document.getElementById(UTF8ToString(id)).style.visibility = "visible";
});

EM_JS(void, RemoveWindow, (const char* id), { document.getElementById(UTF8ToString(id)).remove(); });

EM_JS(void, ClipWindow, (const char* id, const char* polygon), {
  document.getElementById(UTF8ToString(id)).style.clipPath = UTF8ToString(polygon);
});

EM_JS(void, PutPixels,
      (const char* canvas_id, int x, int y, int width, int height, const std::uint32_t* pixels), {
        const face = document.getElementById(UTF8ToString(canvas_id));
        // The context and a picture of the size last drawn are kept with the
        // canvas: a keystroke draws the whole face again.
        face.zantuContext = face.zantuContext || face.getContext("2d", {alpha : false});
        let image = face.zantuImage;
        if (!image || image.width != width || image.height != height) {
          image = face.zantuImage = face.zantuContext.createImageData(width, height);
        }
        image.data.set(HEAPU8.subarray(pixels, pixels + width * height * 4));
        face.zantuContext.putImageData(image, x, y);
      });

EM_JS(int, WindowLeft, (const char* id), {
  return document.getElementById(UTF8ToString(id)).offsetLeft;
});

EM_JS(int, WindowTop, (const char* id), {
  return document.getElementById(UTF8ToString(id)).offsetTop;
});

EM_JS(void, MoveWindow, (const char* id, int left, int top), {
  const window_ = document.getElementById(UTF8ToString(id));
  const page = document.documentElement;
  left = Math.max(0, Math.min(left, page.clientWidth - window_.offsetWidth));
  top = Math.max(0, Math.min(top, page.clientHeight - window_.offsetHeight));
  window_.style.left = left + "px";
  window_.style.top = top + "px";
});

// A control goes before the first of its window's controls that comes later
// in tab order, so that Tab follows the form's order with no tabindex.
EM_JS(void, AddControl,
      (const char* tag, const char* window_id, const char* id, int left, int top, int width,
       int height, int tab_index, bool flat, void* on_change),
      {
        const control = document.createElement(UTF8ToString(tag));
        control.id = UTF8ToString(id);
        control.dataset.tabOrder = tab_index;
        // The focus ring stays within the control, as on the desktop.
        control.style.cssText = "position:absolute;box-sizing:border-box;margin:0;font:inherit;" +
                                "outline-offset:-2px;" +
                                "left:" + left + "px;top:" + top + "px;width:" + width +
                                "px;height:" + height + "px" +
                                (flat ? ";border:1px solid #7a7a7a;border-radius:0" : "");
        const changed = () => _ZantuWebChanged(on_change);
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
        const window_ = document.getElementById(UTF8ToString(window_id));
        const later = Array.from(window_.children).find(
            other => other.dataset.tabOrder !== undefined && +other.dataset.tabOrder > tab_index);
        window_.insertBefore(control, later || null);
      });

void AddInput(const char* window_id, const char* id, int left, int top, int width, int height,
              int tab_index, bool flat, void* on_change) {
  AddControl("input", window_id, id, left, top, width, height, tab_index, flat, on_change);
}

void AddSelect(const char* window_id, const char* id, int left, int top, int width, int height,
               int tab_index, bool flat, void* on_change) {
  AddControl("select", window_id, id, left, top, width, height, tab_index, flat, on_change);
}

EM_JS(void, SetVisible, (const char* id, bool visible), {
  document.getElementById(UTF8ToString(id)).style.display = visible ? "" : "none";
});

EM_JS(bool, Visible, (const char* id), {
  return document.getElementById(UTF8ToString(id)).style.display != "none";
});

EM_JS(void, Focus, (const char* id), { document.getElementById(UTF8ToString(id)).focus(); });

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
