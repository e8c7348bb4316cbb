// The work folder and the files the report tool needs in it.
#pragma once
#include <cstddef>

#include "base/text.h"

// Where the report runs: the work folder (ends in a backslash), the report
// tool in it ("" when none may be run) and the system's reg.exe.
struct WorkFolderPaths {
  Text workFolder;
  Text toolPath;
  Text regExePath;
};

// Fills `paths` and writes the payload files.
// Returns the work folder held open (see HoldWorkFolder), nullptr when there
// is no safe one; the caller closes it and removes the folder with
// RemoveWorkFolderIfUnused when the program closes.
//
// The work folder lies under the Windows folder's Temp folder, where any
// user may create folders, and the program runs elevated: the folder is
// created with an explicit access list (SYSTEM and Administrators only, no
// inherited entries), a folder found there that is not owned and locked
// down that way is moved aside (or, failing that, a fresh folder with a
// random name is used), and the tool path is left empty unless the file there
// holds exactly the embedded tool, so that nothing a standard user placed
// or changed is ever run. A payload file that already holds its bytes is
// kept as it is: the tool of another start may be running from it.
void* ExtractPayloads(WorkFolderPaths& paths);
// True when every folder along the path exists afterwards.
bool CreateFolderPath(const Text& path);

// The folders CreateFolderPath makes sure of, outermost first, after the
// path is normalised ("C:\Windows\\Temp\X" gives C:\Windows, C:\Windows\Temp
// and C:\Windows\Temp\X; a bare drive gives only itself).
TextList FolderPathSteps(const Text& path);

// One payload: its file name in the work folder, its bytes and their
// SHA-256 made when they were embedded ("" when unknown: then they are
// written from memory).
struct PayloadFile {
  Text name;                      // "\Tarnbiosinfo.exe"
  const unsigned char* bytes = nullptr;
  std::size_t size = 0;
  Text sha256;
};

// Makes `folder` (ending in a backslash) a folder that only SYSTEM and
// Administrators can change: creates it with that access list, keeps it
// when it already is such a folder, else moves it aside and creates it anew;
// when that fails, switches `folder` to a fresh randomly named sibling.
// Every folder it makes is checked again right after it is made.
// True on success (`folder` may have changed), false when no safe folder
// exists.
bool SecureWorkFolder(Text& folder);
// Writes each payload into `folder` (created or replaced whole), through the
// program's file where it can (see WriteImageBytesToFile). Returns the
// number of payloads whose file afterwards holds exactly their bytes.
int WritePayloadFiles(const Text& folder, const std::vector<PayloadFile>& files);
// SecureWorkFolder, then the folder it settled on held open (see
// HoldWorkFolder) and its lock-down checked on that very handle: nullptr
// when there is no safe folder. Once held, the folder cannot be renamed,
// moved or removed, so the name keeps naming what was checked; it is never
// made again by name afterwards.
void* SecureAndHoldWorkFolder(Text& folder);
// The lock-down check of IsLockedDownWorkFolder on a handle HoldWorkFolder
// gave.
bool IsLockedDownHeldFolder(void* hold);

// Extraction, pruning and removal of the work folders take this lock, so
// that starts in any session never do them at the same time. It is a mutex
// in a private namespace whose boundary is the Administrators group: a
// standard user can neither create nor open it (a name in Global\ anyone
// may create first). A start that cannot have it within the bound goes on
// without it, in a work folder of its own with a fresh random name; it
// prunes nothing then. The lock-down check on the held folder still decides
// what is trusted.
const wchar_t kWorkFolderNamespace[] = L"Kestrix";
// Where the system has no private namespaces (Wine) the mutex has this name.
const wchar_t kWorkFolderMutexName[] = L"Global\\KestrixWorkFolder";
const unsigned long kWorkFolderLockWaitMs = 30000;
class WorkFolderLock {
 public:
  WorkFolderLock();  // waits for the lock, at most kWorkFolderLockWaitMs
  ~WorkFolderLock();
  WorkFolderLock(const WorkFolderLock&) = delete;
  WorkFolderLock& operator=(const WorkFolderLock&) = delete;
  bool owned() const { return owned_; }

 private:
  void* boundary_ = nullptr;
  void* namespace_ = nullptr;
  void* mutex_ = nullptr;
  bool owned_ = false;
};

// Whether the file holds exactly these bytes (read with writers shut out).
bool FileHoldsExactly(const Text& path, const unsigned char* bytes, std::size_t size);

// Whether `name` (a folder name beside the work folder) is one that an
// earlier start left: the work folder's name `base` followed by "-" (a fresh
// randomly named folder) or ".untrusted-" (a foreign folder moved aside) and
// 16 hexadecimal digits.
bool IsLeftoverWorkFolderName(const Text& base, const Text& name);

// Whether the folder is owned and locked down as the program makes its
// folders (see SecureWorkFolder).
bool IsLockedDownWorkFolder(const Text& folder);

// The work folder is removed when the program closes. A running program
// holds its work folder open without delete sharing, which tells any other
// start that it is in use: it is neither pruned nor removed then. The
// handle (nullptr on failure) is the caller's to close; it may also read
// the folder's access list.
void* HoldWorkFolder(const Text& folder);
// Removes the folder with everything in it, links inside removed as links
// (never followed). Nothing happens while another program holds it. Only
// for a folder SecureWorkFolder gave: no standard user can change what is
// in it while it is removed. True when the folder is gone.
bool RemoveWorkFolderIfUnused(const Text& folder);
// Removes the leftover folders beside `folder` (the work folder the program
// asks for) that are locked down as the program makes its folders and not
// in use; a foreign folder moved aside stays.
void PruneLeftoverWorkFolders(const Text& folder);
