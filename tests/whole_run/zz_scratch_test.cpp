/*
 * Runs the configuration dialog with "/c" and, in steps queued before the run starts, clicks the
 * help button, saves a screenshot and presses Escape three times.
 */
#include "config_dialog_run.h"
#include "resources/resource_ids.h"
class Scratch : public ConfigDialogRun { protected: Scratch() : ConfigDialogRun({1600, 1200}, 192) {} };
TEST_F(Scratch, Help) {
  scene::WriteControlIni(Windows(), {{"IMAGE DIR", Folder()}});
  m_run.At(100, [&] { Click(Control(CONFIGURE_HELP_BUTTON)); });
  m_run.At(500, [&] { m_platform.save_screenshot("/tmp/hd/help192.png"); m_platform.key(VK_ESCAPE); });
  m_run.At(600, [&] { m_platform.key(VK_ESCAPE); });
  m_run.At(700, [&] { m_platform.key(VK_ESCAPE); });
  m_run.Run("/c");
}
