// Recorded machines write no payloads: the paths stay empty.
#include "app/payloads.h"

void* ExtractPayloads() { return nullptr; }
bool CreateFolderPath(const Text& path) { return !path.empty(); }
bool SecureWorkFolder(Text&) { return false; }
int WritePayloadFiles(const Text&, const std::vector<PayloadFile>&) { return 0; }
bool FileHoldsExactly(const Text&, const unsigned char*, std::size_t) { return false; }
