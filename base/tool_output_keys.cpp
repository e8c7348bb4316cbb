/*
 * Builds the markers that find keys in tool output: a key name after `indent` spaces, then ': '
 * for a value or ':' for a node, or a '- ' prefix for a row. LineAfter reads the rest of the line
 * after such a marker. Text is quoted in single quotes with inner quotes doubled, and CPU kind
 * names and markers are built per package.
 */
#include "base/tool_output_keys.h"

#include <string>

Text IndentedKey(ToolKey key) { return Text(static_cast<size_t>(key.indent), ' ') + key.name; }

Text KeyMarker(ToolKey key) { return IndentedKey(key) + ": "; }

Text NodeMarker(ToolKey key) { return IndentedKey(key) + ":"; }

Text RowMarker(ToolKey key) { return Text(static_cast<size_t>(key.indent), ' ') + "- " + key.name + ":"; }

// Case is ignored and the first marker wins; no CRLF after the marker gives "".
Text LineAfter(const Text& text, const Text& marker) { return TextBetween(text, marker, "\r\n"); }

Text ToolValue(const Text& text, ToolKey key) { return LineAfter(text, KeyMarker(key)); }

// The writer (tool/yaml_writer.cpp) quotes through this function; the reader
// below undoes exactly what it does.
Text QuoteToolText(const Text& escaped) {
  if (escaped.empty()) return "'~'";
  Text out = "'";
  for (char c : escaped) {
    out += c;
    if (c == '\'') out += '\'';
  }
  out += "'";
  return out;
}

// An unpaired quote toggles the quoted state and is dropped, a doubled quote inside quotes gives
// one, and CR or LF ends any quote: 'it''s' reads as it's.
Text UnquoteToolText(const Text& text) {
  // Byte-wise: no GBK trailing byte is a quote, CR or LF.
  Text out;
  out.reserve(text.size());
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\'') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '\'') {
        out += '\'';
        ++i;
      } else {
        quoted = !quoted;
      }
    } else {
      if (c == '\r' || c == '\n') quoted = false;
      out += c;
    }
  }
  return out;
}

Text CpuKindName(int package, const Text& letter) {
  return Text(tool_keys::kCpuKindNode.name) + std::to_string(package) + "-" + letter;
}

Text CpuKindMarker(int package) { return IndentedKey(tool_keys::kCpuKindNode) + std::to_string(package) + "-"; }
