// The calculator window: a name box, a class list and the emblem of the ID.
#pragma once

#include <memory>
#include <string>

#include "kit/forms.h"

namespace zantu {

class Tfrm_main : public kit::Form {
 public:
  // `settings_file` is where the mode is kept between runs, named as the
  // system names files (see SettingsFileFullPath).
  explicit Tfrm_main(std::string settings_file);
  ~Tfrm_main() override;

  // What the window shows, for those who look from outside.
  int ProcMode() const { return proc_mode; }
  int CurId() const { return cur_id; }
  const kit::Bitmap* BackBuffer() const { return back_buf.get(); }

  kit::Image img_base;
  kit::Image img_id;
  kit::ComboBox cbx_job;
  kit::Edit edt_name;

  // Event handlers, bound to the form's and the controls' events.
  void FormCreate();
  void FormDestroy();
  void FormPaint();
  void FormMouseDown(kit::MouseButton button, unsigned shift, int x, int y);
  void edt_nameChange();

 private:
  void Redraw();
  static bool HitTest(int x, int y, int left, int top, int right, int bottom);
  void LoadProcMode();
  void SaveProcMode();

  std::string settings_file_;
  int proc_mode = 0;
  int cur_id = -1;
  std::unique_ptr<kit::Bitmap> back_buf;
};

}  // namespace zantu
