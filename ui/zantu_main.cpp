#include "zantu_main.h"

#include <optional>
#include <utility>

#include "id_calc.h"
#include "mode_settings.h"
#include "zantu_main_form.h"

namespace zantu {

static_assert(kModeSubtitles.size() == kModeCount);

Tfrm_main::Tfrm_main(std::string settings_file)
    : kit::Form(kFrmMain),
      img_base(kSkinPicture),
      img_id(kEmblemPicture),
      cbx_job(*this, kCbxJob),
      edt_name(*this, kEdtName),
      settings_file_(std::move(settings_file)) {
  OnCreate = [this] { FormCreate(); };
  OnDestroy = [this] { FormDestroy(); };
  OnPaint = [this] { FormPaint(); };
  OnMouseDown = [this](kit::MouseButton button, unsigned shift, int x, int y) {
    FormMouseDown(button, shift, x, y);
  };
  OnSettingsChange = [this] { FormSettingsChange(); };
  cbx_job.OnChange = [this] { edt_nameChange(); };
  edt_name.OnChange = [this] { edt_nameChange(); };
  Create();
}

Tfrm_main::~Tfrm_main() {
  Destroy();
}

void Tfrm_main::FormCreate() {
  cur_id = kNoId;
  back_buf = std::make_unique<kit::Bitmap>(ClientWidth(), ClientHeight());
  cbx_job.Clear();
  for (std::string_view job : job_names) cbx_job.Add(job);
  cbx_job.SetItemIndex(0);
  edt_name.SetText("");
  SetRoundRectRegion(kRegionRect, kRegionCorner, kRegionCorner);
  LoadProcMode();
  Redraw();
}

void Tfrm_main::FormDestroy() {
  back_buf.reset();
}

void Tfrm_main::FormPaint() {
  if (back_buf) Draw(0, 0, *back_buf);
}

void Tfrm_main::edt_nameChange() {
  if (std::optional<int> id = CalcForMode(proc_mode, edt_name.Text(), cbx_job.ItemIndex())) {
    cur_id = *id;
  }
  Redraw();
}

// Another copy of the program switched the mode: this window shows it too,
// and its own next switch goes on from it rather than overwriting it.
void Tfrm_main::FormSettingsChange() {
  const int mode = ReadProcMode(settings_file_);
  if (mode == proc_mode) return;
  proc_mode = mode;
  if (std::optional<int> id = CalcForMode(proc_mode, edt_name.Text(), cbx_job.ItemIndex())) {
    cur_id = *id;
  }
  Redraw();
}

void Tfrm_main::FormMouseDown(kit::MouseButton, unsigned, int x, int y) {
  ReleaseCapture();
  if (HitTest(x, y, kCloseArea)) {
    kit::Application::Instance().Terminate();
  } else if (HitTest(x, y, kModeArea)) {
    // A mode with no calculator stays as it is, and so does the ID.
    if (IsCalcMode(proc_mode)) {
      proc_mode = (proc_mode + 1) % kModeCount;
      if (std::optional<int> id = CalcForMode(proc_mode, edt_name.Text(), cbx_job.ItemIndex())) {
        cur_id = *id;
      }
    }
    // A failed save does not undo the switch: the window shows the new mode
    // before the failure is reported.
    try {
      SaveProcMode();
    } catch (const SettingsWriteError&) {
      Redraw();
      throw;
    }
    Redraw();
  } else if (HitTest(x, y, kMoveArea)) {
    BeginMove();
  }
}

void Tfrm_main::Redraw() {
  cbx_job.SetVisible(proc_mode != 0);
  if (IsCalcMode(proc_mode)) {
    const int height = kFaceRect.Height();
    back_buf->CopyRect(kFaceRect, img_base.Picture(),
                       {0, height * proc_mode, kFaceRect.Width(), height * (proc_mode + 1)});
  }
  if (cur_id >= 0) {
    const int height = kEmblemRect.Height();
    back_buf->CopyRect(kEmblemRect, img_id.Picture(),
                       {0, height * cur_id, kEmblemRect.Width(), height * (cur_id + 1)});
  }
  Repaint();
  // The same face in words, for screen readers. A mode with no panel leaves
  // the panel drawn before, and so its subtitle, on the face.
  SetFaceWords(cur_id >= 0 ? id_names[cur_id] : "",
               IsCalcMode(proc_mode) ? kModeSubtitles[proc_mode] : FaceSubtitle());
}

bool Tfrm_main::HitTest(int x, int y, const HitArea& area) {
  return area.left <= x && x <= area.right && area.top <= y && y <= area.bottom;
}

void Tfrm_main::LoadProcMode() {
  proc_mode = ReadProcMode(settings_file_);
}

void Tfrm_main::SaveProcMode() {
  WriteProcMode(settings_file_, proc_mode);
}

}  // namespace zantu
