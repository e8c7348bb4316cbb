// The report tool's output: a tree of nodes printed as indented YAML.
//
// Build the tree, then print it once with FormatYamlDocument:
//
//   YamlWriter writer;                                 // root "Tarnbiosinfo"
//   YamlNode& section = AddYamlChild(writer.root, "SMBIOS");
//   YamlNode& row = AddYamlRow(section, "Table");      // "- Table:" list row
//   SetYamlNumber(row, "Table Type", 17);              // Table Type: 17
//   SetYamlText(row, "Part Number", "M471A1K43DB1");   // Part Number: 'M471A1K43DB1'
//   Text out = FormatYamlDocument(writer);
//
// Layout (what the Kestrix probes rely on; the keys they read and the
// reader of the quoting are in base/tool_output_keys.h):
// - the first line is "---", then the root node at column 0;
// - a node at depth d prints at 4*d blanks, its values and children at
//   4*(d+1); a list row prints "- Name:" with the dash at 4*d;
// - a node prints its values first (in the order first set; setting a key
//   again replaces the value in place), then its children in the order added;
// - a node with nothing in it prints "Name: ~";
// - strings are single-quoted with ' doubled, "" prints '~' (QuoteToolText;
//   UnquoteToolText reads them back); numbers and
//   booleans are bare; an absent number prints ~; lists print on one line as
//   [ 'a', 'b' ] or [  ] when empty;
// - inside keys and values LF prints as \n, CR as \r, TAB as \t, any other
//   control byte (0x00-0x1F, 0x7F) as a blank; bytes 0x80 and above pass
//   through, so texts are in the ANSI code page (GBK) as the caller gave them;
// - every line ends in CR LF, the last one too.
//
// References returned by AddYamlChild/AddYamlRow stay valid while the tree
// grows (children are kept in a std::list).
#pragma once
#include <list>

#include "base/text.h"

struct YamlNode {
  Text name;
  int isRow = 0;        // 1: prints as "- name:"
  TextList keys;        // value keys, in first-set order
  TextList values;      // the printed form of each value
  std::list<YamlNode> children;
};

struct YamlWriter {
  YamlNode root;        // named "Tarnbiosinfo"
  TextList errors;      // what could not be read; printed as the root's "Error" list
  YamlWriter();
};

// A plain child node; when `parent` already has a plain child of that name,
// that child is returned, so a name never appears twice in one node.
YamlNode& AddYamlChild(YamlNode& parent, const Text& name);
// A new list row ("- name:"); rows of one list repeat the same name.
YamlNode& AddYamlRow(YamlNode& parent, const Text& name);

void SetYamlText(YamlNode& node, const Text& key, const Text& value);
void SetYamlNumber(YamlNode& node, const Text& key, long long value);
void SetYamlUnsigned(YamlNode& node, const Text& key, unsigned long long value);
// A bare decimal with `decimals` digits after the point ("0.00").
void SetYamlDecimal(YamlNode& node, const Text& key, double value, int decimals);
void SetYamlBool(YamlNode& node, const Text& key, bool value);
// A number that is not known: prints a bare ~.
void SetYamlNoNumber(YamlNode& node, const Text& key);
void SetYamlList(YamlNode& node, const Text& key, const TextList& items);

// Records one thing that could not be read (each text once).
void AddYamlError(YamlWriter& writer, const Text& error);

// The whole document: "---", the root with its values, the "Error" list when
// there is one, then every section.
Text FormatYamlDocument(const YamlWriter& writer);

// Building blocks, exposed for tests.
Text EscapeYamlText(const Text& text);
Text QuoteYamlText(const Text& text);
