// Everything a window declaration needs from the toolkit.
#ifndef VODRIX_UI_CONTROLS_H_
#define VODRIX_UI_CONTROLS_H_

#include "ui/application.h"
#include "ui/buttons.h"
#include "ui/containers.h"
#include "ui/control.h"
#include "ui/dates.h"
#include "ui/decorations.h"
#include "ui/dialogs.h"
#include "ui/edits.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/lists.h"
#include "ui/menus.h"
#include "ui/timer.h"

#endif  // VODRIX_UI_CONTROLS_H_
