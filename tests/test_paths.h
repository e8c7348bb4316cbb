// Where tests find their fixtures: the source tree, the build tree, and the
// team's shared reference data beside the checkout.
#pragma once
#include <string>

std::string SourcePath(const std::string& relative);
std::string BuildPath(const std::string& relative);
std::string SharedPath(const std::string& relative);
