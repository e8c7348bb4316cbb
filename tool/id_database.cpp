/*
 * Looks up names in a tab-indented ID list text. Vendors sit at column 0 as four hex digits,
 * devices under them at one tab, subsystems at two tabs, and class lines start with "C ".
 * MakeIdDatabase keeps the whole text but indexes only vendor and class line offsets, with vendors
 * sorted by ID. Each lookup finds its vendor or class line and walks the deeper-indented lines
 * below it, skipping comments and blank lines. Any ID that is not found gives an empty string.
 */
#include "tool/id_database.h"

#include <algorithm>

#include "base/bytes.h"

namespace {

// Only space and tab count as blanks; LineAt strips a trailing CR.
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// One line of the file without its line end.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;   // excludes CR and LF
  std::size_t next = 0;  // start of the following line
};

Line LineAt(const std::string& text, std::size_t begin) {
  Line line;
  line.begin = begin;
  std::size_t lf = text.find('\n', begin);
  line.next = lf == std::string::npos ? text.size() : lf + 1;
  line.end = lf == std::string::npos ? text.size() : lf;
  // One trailing CR is dropped, so CRLF and LF files give the same line bounds.
  if (line.end > begin && text[line.end - 1] == '\r') --line.end;
  return line;
}

// Reads `digits` hex digits at `pos` that are followed by a blank or the
// line end; moves `pos` past them.
bool ReadHex(const std::string& text, std::size_t& pos, std::size_t end, int digits,
             unsigned& value) {
  // A line too short for the digits fails before any character is read.
  if (pos + digits > end) return false;
  unsigned v = 0;
  for (int i = 0; i < digits; ++i) {
    int d = HexDigitValue(text[pos + i]);
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  // The digits must end at a blank or the line end, so "12345" does not match as "1234".
  if (pos + digits < end && !IsSpace(text[pos + digits])) return false;
  pos += digits;
  value = v;
  return true;
}

std::string NameFrom(const std::string& text, std::size_t pos, std::size_t end) {
  while (pos < end && IsSpace(text[pos])) ++pos;
  while (end > pos && IsSpace(text[end - 1])) --end;
  // Trims blanks on both sides; an all-blank range gives "".
  return text.substr(pos, end - pos);
}

std::size_t Tabs(const std::string& text, const Line& line) {
  std::size_t n = 0;
  while (line.begin + n < line.end && text[line.begin + n] == '\t') ++n;
  return n;
}

bool IsCommentOrEmpty(const std::string& text, const Line& line) {
  std::size_t p = line.begin;
  while (p < line.end && IsSpace(text[p])) ++p;
  // A line whose first non-blank character is '#' is a comment even when indented.
  return p == line.end || text[p] == '#';
}

const IdVendorLine* FindVendor(const IdDatabase& db, unsigned vendor) {
  // Binary search over the vendors sorted in MakeIdDatabase. With a duplicate ID, lower_bound
  // returns the first entry, which stable_sort keeps in file order.
  auto it = std::lower_bound(db.vendors.begin(), db.vendors.end(), vendor,
                             [](const IdVendorLine& v, unsigned id) { return v.id < id; });
  if (it == db.vendors.end() || it->id != vendor) return nullptr;
  return &*it;
}

// Walks the lines below a line at `start` that are indented deeper than
// `depth` tabs, calling `visit(line, tabs)` until it answers true. Stops at
// the first line of `depth` tabs or fewer.
template <typename Visit>
void WalkBlock(const std::string& text, std::size_t start, std::size_t depth, Visit visit) {
  // The start line itself is skipped; the walk begins at the line after it.
  Line line = LineAt(text, start);
  std::size_t pos = line.next;
  while (pos < text.size()) {
    line = LineAt(text, pos);
    pos = line.next;
    if (IsCommentOrEmpty(text, line)) continue;
    std::size_t tabs = Tabs(text, line);
    // For example, with depth 0 the next vendor line (0 tabs) ends a vendor's device list.
    if (tabs <= depth) return;
    if (visit(line, tabs)) return;
  }
}

// Offset of the device line `device` under the vendor, or npos.
std::size_t FindDeviceLine(const IdDatabase& db, unsigned vendor, unsigned device) {
  const IdVendorLine* v = FindVendor(db, vendor);
  if (!v) return std::string::npos;
  std::size_t found = std::string::npos;
  WalkBlock(db.text, v->offset, 0, [&](const Line& line, std::size_t tabs) {
    // Only one-tab lines are devices. Two-tab subsystem lines are passed over without ending the
    // walk.
    if (tabs != 1) return false;
    std::size_t p = line.begin + 1;
    unsigned id = 0;
    if (ReadHex(db.text, p, line.end, 4, id) && id == device) {
      found = line.begin;
      return true;
    }
    return false;
  });
  return found;
}

std::size_t FindClassLine(const IdDatabase& db, unsigned baseClass) {
  for (std::size_t offset : db.classLines) {
    Line line = LineAt(db.text, offset);
    // A class line reads "C " followed by two hex digits, so the ID starts at column 2.
    std::size_t p = line.begin + 2;
    unsigned id = 0;
    // This is a linear scan in file order; the first matching class line wins.
    if (ReadHex(db.text, p, line.end, 2, id) && id == baseClass) return offset;
  }
  return std::string::npos;
}

}  // namespace

IdDatabase MakeIdDatabase(std::string text) {
  IdDatabase db;
  db.text = std::move(text);
  std::size_t pos = 0;
  while (pos < db.text.size()) {
    Line line = LineAt(db.text, pos);
    pos = line.next;
    if (line.end == line.begin) continue;
    char first = db.text[line.begin];
    // This test comes before the vendor test because 'C' is itself a hex digit. It needs at least
    // one character after "C ".
    if (first == 'C' && line.end - line.begin > 2 && db.text[line.begin + 1] == ' ') {
      db.classLines.push_back(line.begin);
      continue;
    }
    std::size_t p = line.begin;
    unsigned id = 0;
    // Indented device lines begin with a tab and fail here, so only column-0 lines become vendors.
    if (ReadHex(db.text, p, line.end, 4, id)) db.vendors.push_back({id, line.begin});
  }
  std::stable_sort(db.vendors.begin(), db.vendors.end(),
                   [](const IdVendorLine& a, const IdVendorLine& b) { return a.id < b.id; });
  return db;
}

std::string IdDatabaseVersion(const IdDatabase& db) {
  std::size_t pos = 0;
  while (pos < db.text.size()) {
    Line line = LineAt(db.text, pos);
    pos = line.next;
    if (line.end == line.begin) continue;
    // The scan stops at the first non-empty line that does not start with '#', so a "Version:"
    // further down is never seen.
    if (db.text[line.begin] != '#') break;  // the header is the leading comment block
    // find can match past this line, hence the check that the match lies before line.end; 8 is the
    // length of "Version:".
    std::size_t key = db.text.find("Version:", line.begin);
    if (key != std::string::npos && key < line.end)
      return NameFrom(db.text, key + 8, line.end);
  }
  return "";
}

std::string IdVendorName(const IdDatabase& db, unsigned vendor) {
  const IdVendorLine* v = FindVendor(db, vendor);
  if (!v) return "";
  Line line = LineAt(db.text, v->offset);
  // The name starts at column 4, after the four digits; NameFrom trims the blanks that follow.
  return NameFrom(db.text, line.begin + 4, line.end);
}

std::string IdDeviceName(const IdDatabase& db, unsigned vendor, unsigned device) {
  std::size_t offset = FindDeviceLine(db, vendor, device);
  if (offset == std::string::npos) return "";
  Line line = LineAt(db.text, offset);
  // Column 5 is past the tab and the four device digits.
  return NameFrom(db.text, line.begin + 5, line.end);
}

std::string IdSubsystemName(const IdDatabase& db, unsigned vendor, unsigned device,
                            unsigned subVendor, unsigned subDevice) {
  std::size_t offset = FindDeviceLine(db, vendor, device);
  if (offset == std::string::npos) return "";
  std::string name;
  // With depth 1, the walk ends at the next device or vendor line.
  WalkBlock(db.text, offset, 1, [&](const Line& line, std::size_t tabs) {
    if (tabs != 2) return false;
    // A subsystem line is two tabs, then the subvendor and subdevice IDs, separated by any number
    // of blanks.
    std::size_t p = line.begin + 2;
    unsigned sv = 0, sd = 0;
    if (!ReadHex(db.text, p, line.end, 4, sv)) return false;
    while (p < line.end && IsSpace(db.text[p])) ++p;
    if (!ReadHex(db.text, p, line.end, 4, sd)) return false;
    if (sv != subVendor || sd != subDevice) return false;
    // `p` now stands just past the subdevice ID, so the name is the rest of the line.
    name = NameFrom(db.text, p, line.end);
    return true;
  });
  return name;
}

std::string IdClassName(const IdDatabase& db, unsigned baseClass) {
  std::size_t offset = FindClassLine(db, baseClass);
  if (offset == std::string::npos) return "";
  Line line = LineAt(db.text, offset);
  // Column 4 is past "C " and the two class digits.
  return NameFrom(db.text, line.begin + 4, line.end);
}

std::string IdSubclassName(const IdDatabase& db, unsigned baseClass, unsigned subClass) {
  std::size_t offset = FindClassLine(db, baseClass);
  if (offset == std::string::npos) return "";
  std::string name;
  // With depth 0 under a class line, the walk ends at the next column-0 line, such as the next
  // class.
  WalkBlock(db.text, offset, 0, [&](const Line& line, std::size_t tabs) {
    if (tabs != 1) return false;
    std::size_t p = line.begin + 1;
    unsigned id = 0;
    // A subclass is two hex digits after one tab, and its name follows them.
    if (ReadHex(db.text, p, line.end, 2, id) && id == subClass) {
      name = NameFrom(db.text, p, line.end);
      return true;
    }
    return false;
  });
  return name;
}
