// Reading a machine folder from disk (host side).
#include <dirent.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "replay/machine.h"

namespace {

bool ReadWholeFile(const std::string& path, Text& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return false;
  bytes = buffer.str();
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

bool IsReadableFolder(const std::string& path) {
  if (!IsFolder(path)) return false;
  DIR* dir = opendir(path.c_str());
  if (!dir) return false;
  closedir(dir);
  return true;
}

}  // namespace

bool LoadRecordedMachine(const std::string& folder, RecordedMachine& machine, Text& error) {
  if (!IsReadableFolder(folder)) {
    error = folder + ": not a readable folder";
    return false;
  }
  std::string ini = folder + "/machine.ini";
  if (PathExists(ini) && !IsFile(ini)) {
    error = ini + ": not a file";
    return false;
  }
  if (IsFile(ini)) {
    Text text;
    if (!ReadWholeFile(ini, text)) {
      error = ini + ": cannot be read";
      return false;
    }
    Text reason;
    if (!ParseMachineIni(text, machine, reason)) {
      error = ini + ":" + reason;
      return false;
    }
  }
  const struct { const char* sub; std::map<std::string, Text>* into; } folders[] = {
      {"tool", &machine.toolOutputs}, {"commands", &machine.commandOutputs}};
  for (const auto& f : folders) {
    std::string path = folder + "/" + f.sub;
    if (!PathExists(path)) continue;
    DIR* dir = opendir(path.c_str());
    if (!dir) {
      error = path + ": not a readable folder";
      return false;
    }
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
      Text bytes;
      if (!ReadWholeFile(path + "/" + name, bytes)) {
        closedir(dir);
        error = path + "/" + name + ": cannot be read";
        return false;
      }
      (*f.into)[name.substr(0, name.size() - 4)] = bytes;
    }
    closedir(dir);
  }
  return true;
}

