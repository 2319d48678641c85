// The calculator window: a name box, a class list and the emblem of the ID.
#pragma once

#include <memory>
#include <string>

#include "forms.h"
#include "zantu_main_form.h"

namespace zantu {

class Tfrm_main : public kit::Form {
 public:
  // `settings_file` is where the mode is kept between runs, in UTF-8 (see
  // SettingsFileFullPath).
  explicit Tfrm_main(std::string settings_file);
  ~Tfrm_main() override;

  kit::Image img_base;
  kit::Image img_id;
  kit::ComboBox cbx_job;
  kit::Edit edt_name;

  // Event handlers, bound to the form's and the controls' events.
  void FormCreate();
  void FormDestroy();
  void FormPaint();
  // Catches a failed save; never inlined, since the web page lets only the
  // functions it names catch.
  [[gnu::noinline]] void FormMouseDown(kit::MouseButton button, unsigned shift, int x, int y);
  void edt_nameChange();
  void FormSettingsChange();

  // The window's state: the calculation mode, the ID shown (-1 for none)
  // and the face composed for the window between repaints.
  int proc_mode = 0;
  int cur_id = -1;
  std::unique_ptr<kit::Bitmap> back_buf;

 private:
  void Redraw();
  static bool HitTest(int x, int y, const HitArea& area);
  void LoadProcMode();
  void SaveProcMode();

  std::string settings_file_;
};

}  // namespace zantu
