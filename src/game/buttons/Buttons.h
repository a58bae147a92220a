#pragma once

// buttons: the game scene's tap and click handlers, each a small component on the control it
// serves: the continue and OK controls and the ending card (taps on their colliders), and the
// settings panel's and loop result's UI buttons (SimpleButton).
// Design: a control reaches the plot presentation through the game flow controller's
// presentation, as the design's buttons do, and does nothing while the settings panel or the
// loop result is open.
// Depends on: engine (components, sprites, UI buttons), flow (GameManager, PlotScreen),
// game/AudioManager.

#include "game/buttons/ContinueButton.h"
#include "game/buttons/EndCard.h"
#include "game/buttons/OkButton.h"
#include "game/buttons/SimpleButton.h"
