// How a console command text reaches the command interpreter: which
// interpreter runs it, how the text is handed over, and how a program path is
// put into a command so that exactly that program runs with exactly its
// arguments.
#pragma once
#include "base/text.h"

// What follows the Windows folder (no trailing backslash) in the
// interpreter's path. A 32-bit process on 64-bit Windows reaches the native
// cmd.exe through "\sysnative"; a 64-bit process has no such alias and
// finds the native cmd.exe in "\system32". Windows before 5.1 has only
// command.com.
Text InterpreterSuffix(int is64BitWindows, unsigned short osVersionWord, bool is64BitProcess);

// The command text with every "\sysnative" (this letter case only) turned
// into "\system32".
Text ReplaceSysnative(const Text& command);

// What follows the interpreter's name on its command line. cmd.exe gets
// " /d /v:off /s /c " and the command in one pair of quotes, which it strips
// again, so that the command runs exactly as written: no AutoRun command
// runs first, "!" is plain text, and quotes inside the command keep their
// meaning. command.com only knows " /c ".
Text InterpreterArguments(const Text& command, bool useCmdSwitches);

// The program path in double quotes, so that blanks, parentheses, "&", "|",
// "^", "<" and ">" in it are plain text for cmd.exe. "" when the path cannot
// be made safe: it is empty, holds a double quote, a "%" (cmd.exe expands
// %NAME% even inside quotes) or a control character.
Text QuoteProgramPath(const Text& path);

// The quoted program path directly followed by `arguments` (which begin
// with a blank), or "" when the path cannot be quoted safely.
Text ProgramCommand(const Text& programPath, const Text& arguments);

// The command line of a program started directly, without the interpreter:
// the path in double quotes directly followed by `arguments` (which begin
// with a blank). Nothing in it is expanded, so "%" is plain text; "" when
// the path is empty or holds a double quote or a control character.
Text DirectCommandLine(const Text& programPath, const Text& arguments);

// The program path at the start of a command text: the text inside the
// leading quotes, or (unquoted) everything before the first blank. `rest`
// receives what follows it.
Text ProgramOfCommand(const Text& command, Text& rest);
