// Everything a window declaration needs from the toolkit.
#ifndef VODRIX_UI_CONTROLS_CONTROLS_H_
#define VODRIX_UI_CONTROLS_CONTROLS_H_

#include "ui/application.h"
#include "ui/controls/buttons.h"
#include "ui/controls/containers.h"
#include "ui/controls/control.h"
#include "ui/controls/dates.h"
#include "ui/controls/decorations.h"
#include "ui/controls/edits.h"
#include "ui/controls/keys.h"
#include "ui/controls/lists.h"
#include "ui/controls/menus.h"
#include "ui/controls/timer.h"
#include "ui/dialogs.h"
#include "ui/form.h"

#endif  // VODRIX_UI_CONTROLS_CONTROLS_H_
