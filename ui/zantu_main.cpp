#include "ui/zantu_main.h"

#include <exception>
#include <optional>
#include <utility>

#include "calc/id_calc.h"
#include "settings/mode_settings.h"
#include "ui/zantu_main_form.h"

namespace zantu {

Tfrm_main::Tfrm_main(std::string settings_file)
    : kit::Form(kFrmMain),
      img_base(kImgBase, kSkinPicture),
      img_id(kImgId, kEmblemPicture),
      cbx_job(*this, kCbxJob),
      edt_name(*this, kEdtName),
      settings_file_(std::move(settings_file)) {
  OnCreate = [this] { FormCreate(); };
  OnDestroy = [this] { FormDestroy(); };
  OnPaint = [this] { FormPaint(); };
  OnMouseDown = [this](kit::MouseButton button, unsigned shift, int x, int y) {
    FormMouseDown(button, shift, x, y);
  };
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

void Tfrm_main::FormMouseDown(kit::MouseButton, unsigned, int x, int y) {
  ReleaseCapture();
  if (HitTest(x, y, kCloseArea.left, kCloseArea.top, kCloseArea.right, kCloseArea.bottom)) {
    kit::Application::Instance().Terminate();
  } else if (HitTest(x, y, kModeArea.left, kModeArea.top, kModeArea.right, kModeArea.bottom)) {
    // A mode with no calculator stays as it is, and so does the ID.
    if (proc_mode >= 0 && proc_mode < kPanelCount) {
      proc_mode = (proc_mode + 1) % kPanelCount;
      cur_id = *CalcForMode(proc_mode, edt_name.Text(), cbx_job.ItemIndex());
    }
    // A failed save does not undo the switch: the window shows the new mode
    // before the failure is reported.
    std::exception_ptr save_failure;
    try {
      SaveProcMode();
    } catch (const SettingsWriteError&) {
      save_failure = std::current_exception();
    }
    Redraw();
    if (save_failure) std::rethrow_exception(save_failure);
  } else if (HitTest(x, y, kMoveArea.left, kMoveArea.top, kMoveArea.right, kMoveArea.bottom)) {
    BeginMove();
  }
}

void Tfrm_main::Redraw() {
  cbx_job.SetVisible(proc_mode != 0);
  if (proc_mode >= 0 && proc_mode < kPanelCount) {
    const int top = kPanelHeight * proc_mode;
    back_buf->CopyRect(kFaceRect, img_base.Picture(),
                       {0, top, kFaceRect.right, top + kPanelHeight});
  }
  if (cur_id >= 0) {
    const int top = kEmblemHeight * cur_id;
    back_buf->CopyRect(kEmblemRect, img_id.Picture(), {0, top, kEmblemWidth, top + kEmblemHeight});
  }
  Draw(0, 0, *back_buf);
}

bool Tfrm_main::HitTest(int x, int y, int left, int top, int right, int bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

void Tfrm_main::LoadProcMode() {
  proc_mode = ReadProcMode(settings_file_);
}

void Tfrm_main::SaveProcMode() {
  WriteProcMode(settings_file_, proc_mode);
}

}  // namespace zantu
