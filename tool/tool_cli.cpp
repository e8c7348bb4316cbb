#include "tool/tool_cli.h"

namespace {

Text LowerAscii(const Text& text) {
  Text out = text;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

int FindOption(const ToolOption* table, int count, const Text& name) {
  for (int i = 0; i < count; ++i)
    if (name == table[i].name) return i;
  return -1;
}

}  // namespace

int ParseToolArguments(const TextList& arguments, const ToolOption* table, int count,
                       ToolRequest& request, Text& error) {
  request.help = 0;
  request.given.assign(static_cast<size_t>(count), 0);
  request.values.assign(static_cast<size_t>(count), Text());
  for (const Text& argument : arguments) {
    Text body;
    if (argument.compare(0, 2, "--") == 0) {
      body = argument.substr(2);
    } else if (!argument.empty() && argument[0] == '/') {
      body = argument.substr(1);
    } else {
      error = "Unknown option: " + argument + " (try --help)";
      return 0;
    }
    Text name = body;
    Text value;
    size_t equals = body.find('=');
    if (equals != Text::npos) {
      name = body.substr(0, equals);
      value = body.substr(equals + 1);
    }
    name = LowerAscii(name);
    if (name == "help" || name == "?") {
      request.help = 1;
      continue;
    }
    int index = FindOption(table, count, name);
    if (index < 0 || name.empty()) {
      error = "Unknown option: " + argument + " (try --help)";
      return 0;
    }
    request.given[static_cast<size_t>(index)] = 1;
    request.values[static_cast<size_t>(index)] = value;
  }
  return 1;
}

Text ToolHelpText(const ToolOption* table, int count) {
  Text out = "Tarnbiosinfo: hardware information for Kestrix\r\n";
  out += "Usage: Tarnbiosinfo [OPTION]...\r\n";
  out += "Options (--name or /name, any letter case):\r\n";
  for (int i = 0; i < count; ++i) {
    Text left = Text("  --") + table[i].name;
    if (table[i].valueHint) left += Text("=") + table[i].valueHint;
    if (left.size() < 28) left += Text(28 - left.size(), ' ');
    else left += "  ";
    out += left + table[i].help + "\r\n";
  }
  out += "  --help                    Show this help\r\n";
  return out;
}

int RunToolRequest(const ToolRequest& request, const ToolOption* table, int count,
                   YamlWriter& writer) {
  std::vector<int> run(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    if (!request.given[static_cast<size_t>(i)]) continue;
    if (table[i].handler) {
      run[static_cast<size_t>(i)] = 1;
      continue;
    }
    // A setting given alone runs the options that read it.
    for (int k = 0; k < count; ++k)
      if (table[k].argumentFrom && Text(table[k].argumentFrom) == table[i].name)
        run[static_cast<size_t>(k)] = 1;
  }
  int status = 0;
  for (int i = 0; i < count; ++i) {
    if (!run[static_cast<size_t>(i)] || !table[i].handler) continue;
    Text argument = request.values[static_cast<size_t>(i)];
    if (table[i].argumentFrom) {
      int from = FindOption(table, count, table[i].argumentFrom);
      argument = from >= 0 ? request.values[static_cast<size_t>(from)] : Text();
    }
    int result = table[i].handler(argument, writer);
    if (result != 0 && status == 0) status = result;
  }
  return status;
}

int RunToolCommandLine(const TextList& arguments, const ToolOption* table, int count,
                       YamlWriter& writer, Text& out, Text& err) {
  ToolRequest request;
  Text error;
  if (!ParseToolArguments(arguments, table, count, request, error)) {
    err = error + "\r\n";
    return 1;
  }
  bool any = false;
  for (int g : request.given) any = any || g;
  if (request.help || !any) {
    out = ToolHelpText(table, count);
    return 0;
  }
  int status = RunToolRequest(request, table, count, writer);
  out = FormatYamlDocument(writer);
  return status;
}
