/*
 * Runs TGrendakOptForm as the main window of its own titled application, ignores the arguments,
 * and returns 0 once it closes.
 */
#include "companions/grendak_main.h"

#include "companions/grendak_opt_form.h"

namespace companions {

int GrendakMain(const Services& services, const std::vector<std::string>& /*args*/) {
  ui::Application app(services.backend);
  app.SetTitle(kGrendakTitle);
  TGrendakOptForm form(app, services);
  app.Run(form);
  return 0;
}

}  // namespace companions
