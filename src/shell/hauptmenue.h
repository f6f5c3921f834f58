// The main window. Here it carries what the start-up and shutdown need:
// the version label and the menu item "B&eenden"; its menus, tool bar,
// panels and handlers are built with the work on the main window.
#ifndef VODRIX_SHELL_HAUPTMENUE_H_
#define VODRIX_SHELL_HAUPTMENUE_H_

#include "ui/controls.h"

namespace shell {

class Program;

class THauptmenue : public ui::Form {
 public:
  explicit THauptmenue(Program& program);

  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem Dienstgeber1{&MainMenu1, "Dienstgeber1", "&Dienstgeber"};
  ui::MenuItem Beenden1{&Dienstgeber1, "Beenden1", "B&eenden"};
  ui::Label EldaModulLabel{this, "EldaModulLabel"};

 private:
  // Writes the settings, then closes the window, which ends the program.
  void Beenden1Click();

  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_HAUPTMENUE_H_
