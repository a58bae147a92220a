#pragma once

// widgets: the game scene's animated pieces, each a component that a scene builder sets up as an
// editor would and the plot presentation calls by one operation.
// Holds the observation and judgement openings (IntroControllerWorld, JudgeAnimation), the
// portrait flip (Flipper), the sliding banners (SlideInOut, NewBug), the error flash and popup
// (SyntaxErrorFlash, SyntaxErrorPopupNoGroup), and WidgetPlacement, which builds them for the
// reference screen.
// Design: every animation is tweens and sequences on the engine's clock, started by a call that
// returns at once; nothing reports back to its caller. Pieces the scene may destroy are held by
// engine::Ref, so a late callback finds them gone instead of touching freed memory.
// Depends on: engine (scene, tweens, sprites, text, UI), game/AudioManager for the effects.

#include "game/widgets/Flipper.h"
#include "game/widgets/IntroControllerWorld.h"
#include "game/widgets/JudgeAnimation.h"
#include "game/widgets/NewBug.h"
#include "game/widgets/SlideInOut.h"
#include "game/widgets/SyntaxErrorFlash.h"
#include "game/widgets/SyntaxErrorPopupNoGroup.h"
#include "game/widgets/WidgetPlacement.h"
