#include "replay/machine_writer.h"

const char kRecordingReadme[] =
    "这个文件夹是 Kestrix 记录下的本机硬件信息,开发人员可以用它原样重现您看到的报告。\r\n"
    "\r\n"
    "其中包含:\r\n"
    "  machine.ini  Windows 文件夹和系统文件夹、位数、固件类型、计算机名、内存大小、处理器名称、\r\n"
    "               是否虚拟机,以及报告读取的注册表值(Windows 版本、版本号、安装日期、电脑厂家和型号、\r\n"
    "               BitLocker 状态等);\r\n"
    "  tool\\       硬件报告工具的完整输出:主板、BIOS、内存、处理器、显卡、屏幕(EDID)、网卡、硬盘、电池、\r\n"
    "               声卡和设备列表,其中包括电脑、主板、屏幕、硬盘和电池的序列号,计算机名,\r\n"
    "               以及各磁盘分区的卷标和盘符或挂载路径;\r\n"
    "  commands\\   bcdedit 的输出(如果运行过)。\r\n"
    "不包含:您的文件、用户名(报告工具输出中的用户名一行已删去)、密码、网络地址或其他个人数据。\r\n"
    "\r\n"
    "如果您不希望发送序列号,可以在发送前打开 tool 文件夹中的文本文件删除它们(报告中的序列号也会随之消失)。\r\n"
    "将整个文件夹压缩后发送给开发人员即可。\r\n";

namespace {

const char kHexDigits[] = "0123456789abcdef";

bool HasLineBreak(const Text& text) { return text.find_first_of("\r\n") != Text::npos; }

Text IniHeader() {
  return "; Recorded by Kestrix /record: the facts its report read on this machine.\r\n";
}

}  // namespace

Text RegistryLineData(const RegistryValue& value) {
  const Text& bytes = value.bytes;
  const bool textType = value.type == 1 || value.type == 2;  // REG_SZ, REG_EXPAND_SZ
  if (textType && !bytes.empty() && bytes.find('\0') == bytes.size() - 1) {
    Text text = bytes.substr(0, bytes.size() - 1);
    if (!HasLineBreak(text)) return "sz:" + text;
  }
  if (value.type == 4 && bytes.size() == 4) {  // REG_DWORD
    unsigned long long number = 0;
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(bytes[i]);
    return "dword:" + IntegerToText(static_cast<long long>(number));
  }
  Text hex = "hex:";
  for (unsigned char byte : bytes) {
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 15];
  }
  return hex;
}

std::vector<MachineFolderFile> MachineFolderFiles(const MachineRecording& recording) {
  const RecordedMachine& machine = recording.machine;
  Text ini = IniHeader() + "[system]\r\nformat=" + IntegerToText(kMachineFormat) + "\r\n";
  for (const std::string& key : recording.systemOrder) {
    auto it = machine.system.find(key);
    if (it != machine.system.end()) ini += key + "=" + it->second + "\r\n";
  }
  Text registry;
  for (const RecordedRegistryValue& entry : recording.registry) {
    const Text trimmed = TrimBlanks(entry.path);
    if (entry.path.find('=') != Text::npos || HasLineBreak(entry.path) || trimmed.empty() || trimmed[0] == ';' ||
        trimmed[0] == '[')
      continue;
    registry += entry.path + "=" + RegistryLineData(entry.value) + "\r\n";
  }
  if (!registry.empty()) ini += "\r\n[registry]\r\n" + registry;
  if (machine.hasMarker) ini += "\r\n[marker]\r\nname=" + machine.markerName + "\r\n";

  std::vector<MachineFolderFile> files;
  files.push_back({"machine.ini", ini});
  files.push_back({"README.txt", kRecordingReadme});
  for (const auto& output : machine.toolOutputs) files.push_back({"tool/" + output.first + ".txt", output.second});
  for (const auto& output : machine.commandOutputs)
    files.push_back({"commands/" + output.first + ".txt", output.second});
  return files;
}
