// The program's start: one application, one window.
#include "forms.h"
#include "mode_settings.h"
#include "zantu_main.h"

int main(int argc, char** argv) {
  zantu::kit::Application application(argc, argv);
  application.SetTitle("zantu");
  zantu::Tfrm_main frm_main(zantu::SettingsFileFullPath());
  return application.Run(frm_main);
}
