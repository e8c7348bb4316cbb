// A monitor's EDID (VESA E-EDID 1.x): who made it, what it is called, its
// size, native mode and age, read from the raw bytes Windows keeps for every
// monitor, and the same bytes read back from a saved file.
//
// Decoding never fails: a block shorter than 128 bytes, a wrong header or a
// bad checksum still give whatever lies in the bytes present.
#pragma once
#include <vector>

#include "base/text.h"

struct EdidFacts {
  bool hasHeader = false;        // 00 FF FF FF FF FF FF 00
  bool checksumOk = false;       // the base block's bytes sum to 0
  size_t length = 0;             // bytes given
  Text manufacturerId;           // "BOE" (three letters of bytes 8-9)
  unsigned productCode = 0;      // bytes 10-11, little-endian
  bool hasProductCode = false;
  Text productName;              // 0xFC descriptor, cleaned
  TextList dataStrings;          // each 0xFE descriptor, cleaned, in order
  Text partNumber;               // the panel's model among the 0xFE strings
  bool partNumberCut = false;    // the Dell-style field held more than fits
  int imageWidthMm = 0, imageHeightMm = 0;  // first detailed timing
  int imageWidthCm = 0, imageHeightCm = 0;  // bytes 21-22
  int width = 0, height = 0;     // first detailed timing's active pixels
  bool interlaced = false;
  int week = 0;                  // byte 16; 0xFF: the year is a model year
  int year = 0;                  // byte 17 + 1990 (0 without the byte)
  bool yearUnset = false;        // byte 17 is 0: no year given
  bool isModelYear = false;
  int version = 0, revision = 0; // bytes 18-19
};

EdidFacts DecodeEdid(const std::vector<unsigned char>& bytes);

// The product code as Windows writes it into the monitor's hardware ID,
// MONITOR\BOE0A1C: the manufacturer ID and four upper-case hex digits; ""
// without a manufacturer ID.
Text EdidProductId(const EdidFacts& edid);

// The diagonal in tenths of an inch from the first timing's millimetres,
// else (none, or 4095: filler) from the basic block's centimetres; 0 when
// neither is known.
int EdidDiagonalTenthsOfInch(const EdidFacts& edid);

// Bytes of a saved EDID: raw bytes (128 or more, starting with the header),
// or hex text (pairs separated by blanks or not, any line layout; the hex of
// a decoder's printout ends at its first line of dashes). Hex is taken when
// the content is not raw EDID; `bytes` is empty when neither reads.
bool ReadSavedEdid(const Text& content, std::vector<unsigned char>& bytes);

// Upper-case hex of the bytes, no separators (the tool prints the raw EDID
// so that a recording can be decoded again).
Text EdidHexText(const std::vector<unsigned char>& bytes);
