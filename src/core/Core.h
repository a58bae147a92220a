#pragma once

// core: the engine-free base of loopverdict, in four topics: log/ (the debug log and its sinks),
// clock/ (subscriber lists, the frame clock and its coroutine tasks), json/ (the JSON conventions
// of every content and save file, ordered tables), files/ (packaged read-only folder, per-user
// folder, atomic replace, background writer).
// Design: no SDL, no globals beyond the log's sink list; time only advances when the owner of a
// FrameClock ticks it, so everything above can be tested frame by frame.
// Depends on: the standard library and nlohmann/json.

#include "core/clock/Callback.h"
#include "core/clock/FrameClock.h"
#include "core/clock/Task.h"
#include "core/files/AtomicFile.h"
#include "core/files/BackgroundWriter.h"
#include "core/files/FileOps.h"
#include "core/json/Json.h"
#include "core/json/OrderedMap.h"
#include "core/log/Log.h"
