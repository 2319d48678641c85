// The face in words for screen readers in the browser (ARIA): the canvas is
// an image named by what it shows; a polite live region beside it holds the
// ID and the subtitle, each in a part of its own, so that a change reads only
// what changed (the page itself holds the one main landmark and the one
// heading that a page is navigated by, index.html). The controls' labels, too.
#include <emscripten/emscripten.h>

#include "forms_web.h"

namespace zantu::kit {
namespace {

// JavaScript, which clang-format does not know.
// clang-format off
EM_JS(void, PutFaceWords,
      (const char* window_id, const char* face_id, const char* id_name, const char* subtitle), {
        const window_ = document.getElementById(UTF8ToString(window_id));
        const face = document.getElementById(UTF8ToString(face_id));
        let words = document.getElementById(window_.id + "-words");
        if (!words) {
          // Read, not seen: the face already shows all of this.
          const unseen = "position:absolute;width:1px;height:1px;margin:-1px;padding:0;" +
                         "overflow:hidden;clip:rect(0 0 0 0);white-space:nowrap;border:0";
          words = document.createElement("div");
          words.id = window_.id + "-words";
          words.setAttribute("role", "status");
          words.setAttribute("aria-atomic", "false");
          words.style.cssText = unseen;
          words.append(document.createElement("span"), " ", document.createElement("span"));
          window_.append(words);
          face.setAttribute("role", "img");
        }
        const [id, subtitle_] = words.querySelectorAll("span");
        const idText = UTF8ToString(id_name);
        const subtitleText = UTF8ToString(subtitle);
        // Only what changed is touched, and so read out.
        if (id.textContent != idText) id.textContent = idText;
        if (subtitle_.textContent != subtitleText) subtitle_.textContent = subtitleText;
        face.setAttribute("aria-label", [idText, subtitleText].filter(Boolean).join(" ") ||
                                            window_.getAttribute("aria-label"));
      });

EM_JS(void, PutLabel, (const char* id, const char* label), {
  document.getElementById(UTF8ToString(id)).setAttribute("aria-label", UTF8ToString(label));
});
// clang-format on

}  // namespace

void LabelControl(const std::string& id, const char* label_utf8) {
  if (label_utf8 && *label_utf8) PutLabel(id.c_str(), label_utf8);
}

void Form::ShowFaceWords(bool, bool) {
  PutFaceWords(impl_->id.c_str(), impl_->face_id.c_str(), FaceIdName().c_str(),
               FaceSubtitle().c_str());
}

}  // namespace zantu::kit
