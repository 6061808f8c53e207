// The tally of Zindle.exe's screen copies: how many copies it made, of how many parts and pixels,
// and where its thread's time went (the copies, the questions about windows, the pointer and keys,
// drawing its window, the search, the waits for messages), kept in memory that other programs of
// the session can read by name (the end-to-end tests read it to run a bare copier at the same rate
// and to print where the time goes). Counting costs a few stores per copy, and two reads of the
// performance counter per call timed.
#pragma once

#include <cstdint>

#include "platform/win32/win32_api.h"

namespace zindle::win32 {

inline constexpr wchar_t kCopyTallyName[] = L"Local\\ZindleScreenCopies";

// What the thread's time is spent on. Each span of time goes to the innermost kind under way:
// a copy made while the search is under way counts as a copy only.
enum class Spent : int {
  Other,            // everything not named below: the loop's handling, reading, deciding
  Copies,           // CaptureArea and CaptureParts
  WindowQuestions,  // windows, their titles, places and children, the displays and their DPI
  PointerAndKeys,   // the pointer, clicks and the Ctrl key
  Drawing,          // painting Zindle's window, and its labels, menus and slider changed
  Search,           // the slices of the word search, as the core tells them
  Waiting,          // the loop asleep until a message arrives or the task's time is up
};
inline constexpr int kSpentKinds = 7;
// The copies of CaptureParts are counted by their number of rectangles up to this many, the last
// count holding those of as many or more.
inline constexpr int kCountedParts = 33;

struct CopyTally {
  volatile std::int64_t copies;                  // calls of CaptureArea and CaptureParts
  volatile std::int64_t parts;                   // rectangles copied by them
  volatile std::int64_t pixels;                  // pixels copied by them
  volatile std::int64_t wholes;                  // of the calls, those of CaptureArea
  volatile std::int64_t countsPerSecond;         // of the performance counter, for the times below
  volatile std::int64_t spent[kSpentKinds];      // performance-counter counts spent on each kind
  volatile std::int64_t entered[kSpentKinds];    // how often each kind was entered
  volatile std::int64_t byParts[kCountedParts];  // CaptureParts' copies by their rectangles
  // The kind under way now (a Spent), so that a sampler outside can tell what the thread is
  // doing whenever the system shows it running: a store each time the kind changes.
  volatile std::int32_t underWay;
};

// The tally's memory, made or opened by name; nullptr when the system gives none. With `open`
// only an existing tally is opened. `mapping` receives the handle to close with the view.
inline CopyTally* MapCopyTally(bool open, HANDLE& mapping) {
  mapping = open ? OpenFileMappingW(FILE_MAP_READ, FALSE, kCopyTallyName)
                 : CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(CopyTally), kCopyTallyName);
  if (!mapping) return nullptr;
  // A reader maps the whole tally, whatever its size: one made by an older Zindle.exe (without
  // the fields at the end, which then read 0 in the rest of its page) is read all the same.
  void* view = MapViewOfFile(mapping, open ? FILE_MAP_READ : FILE_MAP_WRITE, 0, 0,
                             open ? 0 : sizeof(CopyTally));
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
