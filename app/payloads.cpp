// Placeholder until the payloads land.
#include "app/payloads.h"

void ExtractPayloads() {}
int CreateFolderPath(const Text&) { return 0; }
