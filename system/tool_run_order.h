// The order in which a report starts its tool runs.
#pragma once
#include <cstddef>
#include <vector>

#include "base/text.h"

// The order in which the runs of `options` are started (indices into it):
// the options that wait for a system component to start up (" --gpu" for
// the graphics stack, " --audio" for the audio service) first, since the
// report waits for its slowest run; the others as given. Starting a process
// takes a while, so the first ones started get the longest head start.
std::vector<size_t> ToolRunStartOrder(const TextList& options);
