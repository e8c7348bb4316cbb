// Command line of the report tool: options are "--name" or "/name", matched
// without regard to case, "=value" where the option takes one. Sections are
// printed in the order of the option table, whatever the order given.
#pragma once
#include "base/text.h"
#include "tool/yaml_writer.h"

using OptionHandler = int (*)(const Text& argument, YamlWriter& writer);

struct ToolOption {
  const char* name;        // lower case, without "--"
  const char* valueHint;   // shown in --help ("CLASS[,CLASS]"), nullptr: no value
  const char* help;        // one line for --help
  OptionHandler handler;   // nullptr: a setting that another option reads
  const char* argumentFrom;  // nullptr: the handler gets its own value; else
                             // the value of the named option (--smbios reads
                             // --smbios-file)
};

struct ToolRequest {
  int help = 0;
  // One value per table entry: given[i] is 1 when option i was named.
  std::vector<int> given;
  TextList values;
};

// Parses the arguments (without the program name). Returns 1, or 0 with
// `error` set to a one-line message for an unknown option.
int ParseToolArguments(const TextList& arguments, const ToolOption* table, int count,
                       ToolRequest& request, Text& error);

// The --help text (CR LF lines).
Text ToolHelpText(const ToolOption* table, int count);

// Runs every requested handler in table order into `writer`. A setting given
// alone (--smbios-file without --smbios) runs the option that reads it.
// Returns the first non-zero handler status, else 0.
int RunToolRequest(const ToolRequest& request, const ToolOption* table, int count,
                   YamlWriter& writer);

// Whole run: parse, then help or handlers; `out` gets standard output,
// `err` standard error. Returns the exit status (1 for a bad command line).
int RunToolCommandLine(const TextList& arguments, const ToolOption* table, int count,
                       YamlWriter& writer, Text& out, Text& err);
