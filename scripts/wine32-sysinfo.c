/* sysinfo() for the 32-bit processes of the 32-bit lane (scripts/wine32-lane).

   qemu-i386 copies the host's 64-bit struct sysinfo into the 32-bit one
   field by field and leaves mem_unit at 1, so on a host with more than 4 GiB
   every size arrives modulo 4 GiB (a 23.5 GiB machine reads as 3.5 GiB).
   A 32-bit Linux kernel would have raised mem_unit instead. Wine's 32-bit
   ntdll takes the physical memory size that GlobalMemoryStatusEx answers
   from sysinfo(), so under the lane a 32-bit program would see a size no
   Windows gives (Windows answers every process, large-address aware or not,
   the whole physical memory there). This sysinfo() answers as the kernel
   does: the sizes from /proc/meminfo, in KiB (mem_unit 1024).

   Built freestanding (no C library: the host has no i386 one), with the
   system calls made directly; loaded through the chroot's /etc/ld.so.preload.
   Its 64-bit twin is empty: 64-bit processes run natively and are right. */

struct kx_sysinfo {
  long uptime;
  unsigned long loads[3];
  unsigned long totalram, freeram, sharedram, bufferram, totalswap, freeswap;
  unsigned short procs, pad;
  unsigned long totalhigh, freehigh;
  unsigned int mem_unit;
  char reserved[8];
};

enum { kSysRead = 3, kSysOpen = 5, kSysClose = 6, kSysSysinfo = 116 };

static long kx_syscall3(long number, long a, long b, long c) {
  long result;
  __asm__ volatile("int $0x80" : "=a"(result) : "a"(number), "b"(a), "c"(b), "d"(c) : "memory");
  return result;
}

static int starts_with(const char* line, const char* end, const char* key) {
  while (*key) {
    if (line == end || *line != *key) return 0;
    ++line, ++key;
  }
  return 1;
}

/* The number after "Key:" on the line that starts with it, in KiB; 0 when
   the line is not there. */
static unsigned long kib_of(const char* text, const char* end, const char* key) {
  const char* line = text;
  while (line < end) {
    if (starts_with(line, end, key)) {
      const char* p = line;
      unsigned long value = 0;
      while (p < end && *p != ':') ++p;
      while (p < end && (*p == ':' || *p == ' ')) ++p;
      while (p < end && *p >= '0' && *p <= '9') value = value * 10 + (unsigned long)(*p++ - '0');
      return value;
    }
    while (line < end && *line != '\n') ++line;
    ++line;
  }
  return 0;
}

int sysinfo(struct kx_sysinfo* info) {
  char text[8192];
  long fd, length = 0, got;
  if (kx_syscall3(kSysSysinfo, (long)info, 0, 0) < 0) return -1;
  fd = kx_syscall3(kSysOpen, (long)"/proc/meminfo", 0 /* O_RDONLY */, 0);
  if (fd < 0) return 0;
  while (length < (long)sizeof text &&
         (got = kx_syscall3(kSysRead, fd, (long)(text + length), (long)sizeof text - length)) > 0)
    length += got;
  kx_syscall3(kSysClose, fd, 0, 0);
  {
    const char* end = text + (length > 0 ? length : 0);
    unsigned long total = kib_of(text, end, "MemTotal:");
    if (total == 0) return 0;
    info->totalram = total;
    info->freeram = kib_of(text, end, "MemFree:");
    info->sharedram = kib_of(text, end, "Shmem:");
    info->bufferram = kib_of(text, end, "Buffers:");
    info->totalswap = kib_of(text, end, "SwapTotal:");
    info->freeswap = kib_of(text, end, "SwapFree:");
    info->totalhigh = 0;
    info->freehigh = 0;
    info->mem_unit = 1024;
  }
  return 0;
}
