/*
 * Turns a tree of YamlNode values into indented YAML text. Each SetYaml function stores its value
 * already in printed form (quoted, bare or ~) in the node's parallel keys and values lists through
 * SetValue, so printing only copies strings. FormatYamlDocument runs last: it copies the root,
 * adds the writer's errors as an "Error" list and walks the copy with PrintNode.
 */
#include "tool/yaml_writer.h"

#include <cstdio>

#include "base/tool_output_keys.h"

YamlWriter::YamlWriter() { root.name = "Tarnbiosinfo"; }

namespace {

// keys and values stay the same length. A linear search finds a key set before, so setting it
// again overwrites its value at the first position rather than adding a second line.
void SetValue(YamlNode& node, const Text& key, const Text& printed) {
  for (size_t i = 0; i < node.keys.size(); ++i) {
    if (node.keys[i] == key) {
      node.values[i] = printed;
      return;
    }
  }
  node.keys.push_back(key);
  node.values.push_back(printed);
}

// Depth 2 indents 8 blanks and its values 12. Keys are escaped here, but values were already
// escaped when they were set.
void PrintNode(const YamlNode& node, int depth, Text& out) {
  Text indent(static_cast<size_t>(depth) * 4, ' ');
  out += indent;
  if (node.isRow) out += "- ";
  out += EscapeYamlText(node.name);
  // A node with no values and no children prints "Name: ~" on a single line, and its block is
  // skipped.
  if (node.keys.empty() && node.children.empty()) {
    out += ": ~\r\n";
    return;
  }
  out += ":\r\n";
  Text inner(static_cast<size_t>(depth + 1) * 4, ' ');
  for (size_t i = 0; i < node.keys.size(); ++i) {
    out += inner;
    out += EscapeYamlText(node.keys[i]);
    out += ": ";
    out += node.values[i];
    out += "\r\n";
  }
  // Children print after every value, whatever order they were added in.
  for (const YamlNode& child : node.children) PrintNode(child, depth + 1, out);
}

}  // namespace

YamlNode& AddYamlChild(YamlNode& parent, const Text& name) {
  // Only plain children can match, so a row that has the same name is passed over and a new plain
  // node is made.
  for (YamlNode& child : parent.children)
    if (!child.isRow && child.name == name) return child;
  parent.children.emplace_back();
  parent.children.back().name = name;
  return parent.children.back();
}

YamlNode& AddYamlRow(YamlNode& parent, const Text& name) {
  parent.children.emplace_back();
  parent.children.back().name = name;
  parent.children.back().isRow = 1;
  return parent.children.back();
}

Text EscapeYamlText(const Text& text) {
  Text out;
  out.reserve(text.size());
  for (char c : text) {
    // The unsigned copy makes bytes 0x80 and above compare as large rather than negative, so they
    // fall through to the last branch unchanged.
    unsigned char b = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The quoting rule lives beside its reader, UnquoteToolText, which the
// probes use.
Text QuoteYamlText(const Text& text) { return QuoteToolText(EscapeYamlText(text)); }

void SetYamlText(YamlNode& node, const Text& key, const Text& value) {
  SetValue(node, key, QuoteYamlText(value));
}

void SetYamlNumber(YamlNode& node, const Text& key, long long value) {
  SetValue(node, key, std::to_string(value));
}

void SetYamlUnsigned(YamlNode& node, const Text& key, unsigned long long value) {
  SetValue(node, key, std::to_string(value));
}

void SetYamlDecimal(YamlNode& node, const Text& key, double value, int decimals) {
  // Precision is clamped to 0..9. For example, 1005.0 with 2 decimals prints "1005.00".
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  SetValue(node, key, buffer);
}

void SetYamlBool(YamlNode& node, const Text& key, bool value) {
  SetValue(node, key, value ? tool_keys::kTrue : tool_keys::kFalse);
}

void SetYamlNoNumber(YamlNode& node, const Text& key) { SetValue(node, key, "~"); }

void SetYamlList(YamlNode& node, const Text& key, const TextList& items) {
  Text printed = "[ ";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) printed += ", ";
    printed += QuoteYamlText(items[i]);
  }
  printed += " ]";
  SetValue(node, key, printed);
}

void AddYamlError(YamlWriter& writer, const Text& error) {
  for (const Text& e : writer.errors)
    if (e == error) return;
  writer.errors.push_back(error);
}

Text FormatYamlDocument(const YamlWriter& writer) {
  // Working on a copy leaves the writer's tree without an Error key. Because the list is set after
  // the root's own values, it prints after them and before every section.
  YamlNode root = writer.root;
  if (!writer.errors.empty()) SetYamlList(root, "Error", writer.errors);
  Text out = "---\r\n";
  PrintNode(root, 0, out);
  return out;
}
