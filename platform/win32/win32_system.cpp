#include "platform/win32/win32_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/win32/wide_text.h"

namespace zindle::win32 {
namespace {

constexpr wchar_t kWindowClass[] = L"ZindleMain";

std::wstring ClaimName() {
  // In the namespace of the user session: one Zindle a session, whichever folder it runs from;
  // Zindles of other users on the same machine have their own.
  return L"Local\\" + Widen(kOneZindleClaim);
}


UINT GroupingFromLocale(const wchar_t* text) {
  UINT grouping = 0;
  bool endsWithZero = false;
  for (const wchar_t* p = text; *p; ++p) {
    if (*p >= L'0' && *p <= L'9') {
      grouping = grouping * 10 + static_cast<UINT>(*p - L'0');
      endsWithZero = *p == L'0' && (p == text || p[-1] == L';');
    }
  }
  return endsWithZero ? grouping / 10 : grouping * 10;
}

DWORD LocaleNumber(LCTYPE type, DWORD fallback) {
  DWORD value = fallback;
  if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&value), sizeof(value) / sizeof(wchar_t)))
    return fallback;
  return value;
}

}  // namespace

Win32System::~Win32System() {
  if (folderLock_ != INVALID_HANDLE_VALUE) CloseHandle(folderLock_);
  if (claim_) CloseHandle(claim_);
}

bool Win32System::ClaimOnlyInstance() {
  if (claim_) return true;
  claim_ = CreateMutexW(nullptr, FALSE, ClaimName().c_str());
  // A mutex that exists already belongs to a Zindle that runs; one that cannot be made at all (the
  // name taken by something else) leaves the session to no Zindle but the first.
  if (claim_ && GetLastError() != ERROR_ALREADY_EXISTS && ClaimFolder()) return true;
  if (claim_) CloseHandle(claim_);
  claim_ = nullptr;
  return false;
}

bool Win32System::ClaimFolder() {
  // The mutex above is the session's own: a Zindle of another logon, of a remote desktop or of
  // another machine that shares the folder does not see it, yet writes the same files. They all
  // see the lock of one byte of this file, which the system lets go when the process ends, however
  // it ends. The file is opened as it is, or made empty, and never written: a second Zindle that
  // finds the byte locked has changed nothing. It is opened for writing all the same: under wine
  // the lock is the file system's, and only a file open for writing takes one that excludes.
  const std::wstring path = Widen(ProgramFolder() + std::string(kFolderLockName));
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  // A folder that takes no file keeps nothing of any Zindle: start-up tells the user so.
  if (file == INVALID_HANDLE_VALUE) return true;
  OVERLAPPED first{};
  if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &first)) {
    CloseHandle(file);
    return false;
  }
  folderLock_ = file;
  return true;
}

void Win32System::ShowOtherInstance() {
  // The other Zindle's main window: of the same class, in another process.
  struct Search {
    DWORD self;
    HWND found;
  } search{GetCurrentProcessId(), nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == s.self || std::wstring_view(name) != kWindowClass) return TRUE;
        s.found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found) return;
  if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
  SetForegroundWindow(search.found);
}

std::string Win32System::ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path: try again with room for it
  }
  const std::size_t slash = path.find_last_of(L'\\');
  std::wstring folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
  if (folder.empty() || folder.back() != L'\\') folder += L'\\';
  return Narrow(folder);
}

std::string Win32System::FormatNumber(double value, int decimals, bool grouping) {
  decimals = std::clamp(decimals, 0, 9);
  std::vector<char> plain(
      static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, value) + 1));
  std::snprintf(plain.data(), plain.size(), "%.*f", decimals, value);
  if (!std::isfinite(value)) return plain.data();

  wchar_t decimalSep[8] = L".";
  wchar_t thousandSep[8] = L",";
  wchar_t groupingText[16] = L"3;0";
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, decimalSep, 8);
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, thousandSep, 8);
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SGROUPING, groupingText, 16);
  NUMBERFMTW format{};
  format.NumDigits = static_cast<UINT>(decimals);
  format.LeadingZero = LocaleNumber(LOCALE_ILZERO, 1);
  format.Grouping = grouping ? GroupingFromLocale(groupingText) : 0;
  format.lpDecimalSep = decimalSep;
  format.lpThousandSep = thousandSep;
  format.NegativeOrder = LocaleNumber(LOCALE_INEGNUMBER, 1);

  const std::wstring number = Widen(plain.data());
  const int length =
      GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, number.c_str(), &format, nullptr, 0);
  if (length <= 0) return plain.data();
  std::wstring formatted(static_cast<std::size_t>(length), L'\0');
  GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, number.c_str(), &format, formatted.data(), length);
  formatted.resize(static_cast<std::size_t>(length - 1));  // the count includes the terminator
  return Narrow(formatted);
}

std::string Win32System::CodePageChar(unsigned char code) {
  // CP_ACP is the ANSI code page, GetACP(). A byte it does not define (or a lone lead byte of a
  // double-byte code page) fails the conversion.
  const char byte = static_cast<char>(code);
  wchar_t wide[2] = {};
  const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, wide, 2);
  if (length <= 0) return "\xEF\xBF\xBD";  // U+FFFD
  return Narrow(std::wstring_view(wide, static_cast<std::size_t>(length)));
}

}  // namespace zindle::win32
