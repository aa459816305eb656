#pragma once

// Every action class of the engine, for code that builds actions of many kinds.
#include "engine/actions/Action.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposites.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionIntervals.h"
#include "engine/actions/ProgressActions.h"
#include "engine/actions/ProgressTarget.h"
#include "engine/actions/Speed.h"
