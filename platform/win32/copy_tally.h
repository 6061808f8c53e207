// The tally of Zindle.exe's screen copies: how many copies it made, of how many parts and pixels,
// kept in memory that other programs of the session can read by name (the end-to-end tests read
// it to run a bare copier at the same rate). Counting costs a few stores per copy.
#pragma once

#include <cstdint>

#include "platform/win32/win32_api.h"

namespace zindle::win32 {

inline constexpr wchar_t kCopyTallyName[] = L"Local\\ZindleScreenCopies";

struct CopyTally {
  volatile std::int64_t copies;   // calls of CaptureArea and CaptureParts
  volatile std::int64_t parts;    // rectangles copied by them
  volatile std::int64_t pixels;   // pixels copied by them
  volatile std::int64_t wholes;   // of the calls, those of CaptureArea
};

// The tally's memory, made or opened by name; nullptr when the system gives none. With `open`
// only an existing tally is opened. `mapping` receives the handle to close with the view.
inline CopyTally* MapCopyTally(bool open, HANDLE& mapping) {
  mapping = open ? OpenFileMappingW(FILE_MAP_READ, FALSE, kCopyTallyName)
                 : CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(CopyTally), kCopyTallyName);
  if (!mapping) return nullptr;
  void* view = MapViewOfFile(mapping, open ? FILE_MAP_READ : FILE_MAP_WRITE, 0, 0,
                             sizeof(CopyTally));
  if (!view) {
    CloseHandle(mapping);
    mapping = nullptr;
  }
  return static_cast<CopyTally*>(view);
}

inline void UnmapCopyTally(CopyTally* tally, HANDLE mapping) {
  if (tally) UnmapViewOfFile(const_cast<CopyTally*>(tally));
  if (mapping) CloseHandle(mapping);
}

}  // namespace zindle::win32
