#include "platform/win32/crash_record.h"

// clang-format off
#include "platform/win32/win32_api.h"
#include <dbghelp.h>
#include <psapi.h>
// clang-format on

#include <cxxabi.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <typeinfo>

#include "host/event_log.h"

namespace zindle::win32 {
namespace {

constexpr wchar_t kDumpFileName[] = L"Zindle.dmp";
// What the C++ runtime raises for a throw. One that no catch takes reaches the filter here, which
// replaced the runtime's own: like that one it lets the throw go on, and the runtime then calls
// std::terminate.
constexpr DWORD kCppThrow = 0x20474343;
// What the terminate handler raises, so that an unhandled C++ exception is recorded as a fault is.
constexpr DWORD kUnhandledCppException = 0xE05A4358;
// How long the crashing thread waits for the record before the system ends the process anyway.
constexpr DWORD kRecordWaitMs = 60000;
constexpr DWORD kPathRoom = 32768;  // the longest path Windows has

using WriteDumpFunction = BOOL(WINAPI*)(HANDLE, DWORD, HANDLE, MINIDUMP_TYPE,
                                        PMINIDUMP_EXCEPTION_INFORMATION,
                                        PMINIDUMP_USER_STREAM_INFORMATION,
                                        PMINIDUMP_CALLBACK_INFORMATION);

struct CodeName {
  DWORD code;
  const char* name;
};

constexpr CodeName kCodeNames[] = {
    {EXCEPTION_ACCESS_VIOLATION, "access violation"},
    {EXCEPTION_IN_PAGE_ERROR, "in-page error"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "illegal instruction"},
    {EXCEPTION_PRIV_INSTRUCTION, "privileged instruction"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "integer divide by zero"},
    {EXCEPTION_INT_OVERFLOW, "integer overflow"},
    {EXCEPTION_STACK_OVERFLOW, "stack overflow"},
    {EXCEPTION_BREAKPOINT, "breakpoint"},
    {EXCEPTION_SINGLE_STEP, "single step"},
    {EXCEPTION_DATATYPE_MISALIGNMENT, "datatype misalignment"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "array bounds exceeded"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "floating-point divide by zero"},
    {EXCEPTION_FLT_INVALID_OPERATION, "floating-point invalid operation"},
    {EXCEPTION_FLT_OVERFLOW, "floating-point overflow"},
    {EXCEPTION_FLT_UNDERFLOW, "floating-point underflow"},
    {EXCEPTION_FLT_INEXACT_RESULT, "floating-point inexact result"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, "floating-point denormal operand"},
    {EXCEPTION_FLT_STACK_CHECK, "floating-point stack check"},
    {EXCEPTION_GUARD_PAGE, "guard page"},
    {EXCEPTION_INVALID_HANDLE, "invalid handle"},
    {EXCEPTION_NONCONTINUABLE_EXCEPTION, "noncontinuable exception"},
    {EXCEPTION_INVALID_DISPOSITION, "invalid disposition"},
    {kUnhandledCppException, "unhandled C++ exception"},
};

// One line of text in a fixed buffer; what does not fit is cut, leaving room for the line end.
struct Line {
  char text[2048];
  std::size_t length = 0;

  std::size_t Room() const { return sizeof text - 2 - length; }
  void Add(const char* s) {
    while (*s && Room() > 0) text[length++] = *s++;
  }
  void AddHex(std::uint64_t value, int minDigits) {
    char digits[16];
    int n = 0;
    do {
      digits[n++] = "0123456789ABCDEF"[value & 15];
      value >>= 4;
    } while (value != 0 || n < minDigits);
    while (n > 0 && Room() > 0) text[length++] = digits[--n];
  }
  void AddDecimal(unsigned value, int digits) {
    char out[10];
    for (int i = digits - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
    for (int i = 0; i < digits && Room() > 0; ++i) text[length++] = out[i];
  }
  // UTF-16 text as UTF-8; text that does not fit whole is left out.
  void AddWide(const wchar_t* s, int count) {
    if (Room() == 0) return;  // with no room the conversion would only count
    const int written = WideCharToMultiByte(CP_UTF8, 0, s, count, text + length,
                                            static_cast<int>(Room()), nullptr, nullptr);
    length += static_cast<std::size_t>(written > 0 ? written : 0);
  }
  void End() {
    text[length++] = '\r';
    text[length++] = '\n';
  }
};

// Everything the record needs, ready before anything can go wrong: no allocation after install.
struct Record {
  wchar_t logPath[kPathRoom];
  wchar_t dumpPath[kPathRoom];
  wchar_t moduleName[kPathRoom];
  WriteDumpFunction writeDump = nullptr;
  HANDLE request = nullptr;  // set by the crashing thread once `pointers` is in place
  HANDLE written = nullptr;  // set by the writer once the line and the dump are written
  DWORD writerThread = 0;
  std::atomic<DWORD> crashingThread{0};
  EXCEPTION_POINTERS* pointers = nullptr;
  Line line;
};
Record record;

const char* CodeNameOf(DWORD code) {
  for (const CodeName& c : kCodeNames)
    if (c.code == code) return c.name;
  return "unknown exception";
}

// " in Zindle.exe+0x123A4", or " in no module" for an address in no mapped image. The name is the
// mapped file's, which the system keeps without the loader's lock.
void AddPlace(Line& line, const void* address) {
  MEMORY_BASIC_INFORMATION memory{};
  if (VirtualQuery(address, &memory, sizeof memory) != sizeof memory || memory.Type != MEM_IMAGE ||
      !memory.AllocationBase) {
    line.Add(" in no module");
    return;
  }
  const auto base = reinterpret_cast<std::uintptr_t>(memory.AllocationBase);
  const DWORD length =
      GetMappedFileNameW(GetCurrentProcess(), memory.AllocationBase, record.moduleName, kPathRoom);
  line.Add(" in ");
  if (length == 0 || length >= kPathRoom) {
    line.Add("the module at 0x");
    line.AddHex(base, 16);
  } else {
    DWORD name = length;
    while (name > 0 && record.moduleName[name - 1] != L'\\') --name;
    line.AddWide(record.moduleName + name, static_cast<int>(length - name));
  }
  line.Add("+0x");
  line.AddHex(reinterpret_cast<std::uintptr_t>(address) - base, 1);
}

// "2026-12-13 09:05:07.042  Crash: exception 0xC0000005 (access violation writing
// 0x0000000000000000) at 0x00000001400123A4 in Zindle.exe+0x123A4", as Zindle.log's other lines
// are dated.
void FormatLine(const EXCEPTION_RECORD& e) {
  Line& line = record.line;
  line.length = 0;
  SYSTEMTIME t;
  GetLocalTime(&t);
  line.AddDecimal(t.wYear, 4);
  line.Add("-");
  line.AddDecimal(t.wMonth, 2);
  line.Add("-");
  line.AddDecimal(t.wDay, 2);
  line.Add(" ");
  line.AddDecimal(t.wHour, 2);
  line.Add(":");
  line.AddDecimal(t.wMinute, 2);
  line.Add(":");
  line.AddDecimal(t.wSecond, 2);
  line.Add(".");
  line.AddDecimal(t.wMilliseconds, 3);
  line.Add("  Crash: exception 0x");
  line.AddHex(e.ExceptionCode, 8);
  line.Add(" (");
  line.Add(CodeNameOf(e.ExceptionCode));
  if ((e.ExceptionCode == EXCEPTION_ACCESS_VIOLATION ||
       e.ExceptionCode == EXCEPTION_IN_PAGE_ERROR) &&
      e.NumberParameters >= 2) {
    const ULONG_PTR kind = e.ExceptionInformation[0];
    line.Add(kind == 0 ? " reading 0x" : kind == 1 ? " writing 0x" : " executing 0x");
    line.AddHex(e.ExceptionInformation[1], 16);
  }
  if (e.ExceptionCode == kUnhandledCppException && e.NumberParameters >= 1 &&
      e.ExceptionInformation[0] != 0) {
    // The exception's type as the runtime names it ("St13runtime_error"), printable characters
    // only.
    line.Add(" ");
    const auto* type = reinterpret_cast<const char*>(e.ExceptionInformation[0]);
    for (int i = 0; type[i] != '\0' && i < 200 && line.Room() > 0; ++i)
      line.text[line.length++] = type[i] > ' ' && type[i] < 127 ? type[i] : '?';
  }
  line.Add(") at 0x");
  line.AddHex(reinterpret_cast<std::uintptr_t>(e.ExceptionAddress), 16);
  AddPlace(line, e.ExceptionAddress);
  line.End();
}

// Appends the line to Zindle.log, creating it when missing. The log's own writer keeps it below
// its limit; one line more than that is harmless.
void WriteLine() {
  HANDLE file = CreateFileW(record.logPath, FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, record.line.text, static_cast<DWORD>(record.line.length), &written, nullptr);
  CloseHandle(file);
}

// Leaves the writer's own thread out of the dump: it only shows the record being written.
BOOL CALLBACK DumpCallback(PVOID, PMINIDUMP_CALLBACK_INPUT input,
                           PMINIDUMP_CALLBACK_OUTPUT output) {
  if (input->CallbackType == IncludeThreadCallback)
    return input->IncludeThread.ThreadId != record.writerThread;
  if (input->CallbackType == ThreadCallback && input->Thread.ThreadId == record.writerThread)
    output->ThreadWriteFlags = 0;
  return TRUE;
}

// Replaces Zindle.dmp with a normal dump of the process and the crashing thread's exception; a
// dump that could not be written whole is removed.
void WriteDump() {
  if (!record.writeDump) return;
  HANDLE file = CreateFileW(record.dumpPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  MINIDUMP_EXCEPTION_INFORMATION exception{record.crashingThread.load(), record.pointers, FALSE};
  MINIDUMP_CALLBACK_INFORMATION callback{&DumpCallback, nullptr};
  const BOOL ok = record.writeDump(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpNormal,
                                   &exception, nullptr, &callback);
  CloseHandle(file);
  if (!ok) DeleteFileW(record.dumpPath);
}

void WriteRecord() {
  FormatLine(*record.pointers->ExceptionRecord);
  WriteLine();
  WriteDump();
}

// The writer waits from install on, so that a crashing thread, whose own stack may be all but
// used up, needs nothing more than to wake it; the dump then also shows the crashing thread as it
// stopped.
DWORD WINAPI WriterThread(LPVOID) {
  if (WaitForSingleObject(record.request, INFINITE) == WAIT_OBJECT_0) {
    WriteRecord();
    SetEvent(record.written);
  }
  return 0;
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD& e = *pointers->ExceptionRecord;
  // A C++ throw that no catch takes: the runtime goes on to std::terminate, which is recorded.
  if (e.ExceptionCode == kCppThrow && (e.ExceptionFlags & EXCEPTION_NONCONTINUABLE) == 0)
    return EXCEPTION_CONTINUE_EXECUTION;
  const DWORD self = GetCurrentThreadId();
  if (self == record.writerThread) return EXCEPTION_CONTINUE_SEARCH;  // the record itself failed
  DWORD first = 0;
  if (!record.crashingThread.compare_exchange_strong(first, self)) {
    if (first == self) return EXCEPTION_CONTINUE_SEARCH;  // a fault while being recorded
    Sleep(INFINITE);  // another thread's crash is being recorded; its end ends this thread too
  }
  record.pointers = pointers;
  if (record.writerThread) {
    SetEvent(record.request);
    WaitForSingleObject(record.written, kRecordWaitMs);
  } else {
    WriteRecord();
  }
  return EXCEPTION_CONTINUE_SEARCH;  // the system's own handling ends the process
}

[[noreturn]] void OnTerminate() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  const ULONG_PTR name = reinterpret_cast<ULONG_PTR>(type ? type->name() : nullptr);
  RaiseException(kUnhandledCppException, EXCEPTION_NONCONTINUABLE, 1, &name);
  TerminateProcess(GetCurrentProcess(), kUnhandledCppException);  // nobody continues the above
  for (;;) Sleep(INFINITE);
}

}  // namespace

void InstallCrashRecord() {
  // Zindle.log and Zindle.dmp beside the program.
  const DWORD length = GetModuleFileNameW(nullptr, record.logPath, kPathRoom);
  if (length == 0 || length >= kPathRoom) return;
  DWORD folder = length;
  while (folder > 0 && record.logPath[folder - 1] != L'\\') --folder;
  const auto place = [folder](wchar_t* path, const wchar_t* name, std::size_t count) {
    if (folder + count >= kPathRoom) return false;
    for (DWORD i = 0; i < folder; ++i) path[i] = record.logPath[i];
    for (std::size_t i = 0; i < count; ++i) path[folder + i] = name[i];
    path[folder + count] = L'\0';
    return true;
  };
  wchar_t logName[kLogFileName.size()];
  for (std::size_t i = 0; i < kLogFileName.size(); ++i) logName[i] = kLogFileName[i];
  if (!place(record.dumpPath, kDumpFileName, sizeof kDumpFileName / sizeof(wchar_t) - 1) ||
      !place(record.logPath, logName, kLogFileName.size()))
    return;

  // The dump writer from the system's own dbghelp.dll, never one that lies beside the program.
  wchar_t dbghelp[MAX_PATH + 16];
  const UINT system = GetSystemDirectoryW(dbghelp, MAX_PATH);
  if (system > 0 && system < MAX_PATH) {
    const wchar_t name[] = L"\\dbghelp.dll";
    for (std::size_t i = 0; i < sizeof name / sizeof(wchar_t); ++i) dbghelp[system + i] = name[i];
    if (HMODULE module = LoadLibraryW(dbghelp)) {
      record.writeDump = reinterpret_cast<WriteDumpFunction>(
          reinterpret_cast<void*>(GetProcAddress(module, "MiniDumpWriteDump")));
    }
  }

  record.request = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  record.written = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (record.request && record.written) {
    DWORD id = 0;
    if (HANDLE writer = CreateThread(nullptr, 0, &WriterThread, nullptr, 0, &id)) {
      record.writerThread = id;
      CloseHandle(writer);
    }
  }

  SetUnhandledExceptionFilter(&OnUnhandledException);
  std::set_terminate(&OnTerminate);
}

}  // namespace zindle::win32
